// A scene: a named set of root objects built by a registered builder function.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  // Live scenes run: their components wake, update and can be found.
  bool live() const { return live_; }
  // The engine that made the scene; none for one made by hand.
  const Engine* engine() const { return engine_; }

  Object& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Depth-first, in creation order; includes inactive objects when asked.
  template <class Fn>
  void ForEachObject(Fn&& fn, bool includeInactive = true) const {
    for (const auto& root : roots_) Visit(*root, fn, includeInactive);
  }

  // First active object whose name, or path ending ("Parent/Child"), matches.
  Object* FindObject(std::string_view nameOrPath) const;

 private:
  friend class Engine;
  friend class Object;
  template <class Fn>
  static void Visit(Object& o, Fn& fn, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return;
    fn(o);
    for (size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], fn, includeInactive);
  }
  void Adopt(std::unique_ptr<Object> root);
  std::unique_ptr<Object> Release(Object& root);

  std::string name_;
  const Engine* engine_ = nullptr;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

// True when `path` is the object's name or the tail of its path ("Parent/Child").
bool PathMatches(const Object& object, std::string_view nameOrPath);

}  // namespace engine
