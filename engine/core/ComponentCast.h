// dynamic_cast<T*> of a component, remembered per class: the renderer and the input ask every object for a few
// kinds of component each frame, and most answers are "no", which a dynamic_cast finds only by walking the
// class's bases and comparing their names. The first cast of each class to T is a real one; later components of
// that class are answered from a small table.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
    return dynamic_cast<T*>(c);
  } else {
    struct Seen {
      const std::type_info* type;
      bool isT;
    };
    thread_local std::array<Seen, 128> seen{};
    const std::type_info* type = &typeid(*c);
    size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % seen.size();
    for (size_t probe = 0; probe < seen.size(); ++probe, slot = (slot + 1) % seen.size()) {
      Seen& s = seen[slot];
      if (s.type == type) return s.isT ? static_cast<T*>(c) : nullptr;
      if (!s.type) {
        T* t = dynamic_cast<T*>(c);
        s = {type, t != nullptr};
        return t;
      }
    }
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
