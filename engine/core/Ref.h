// Weak handles to engine-owned things (objects, components) that read empty once the target is gone.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The life token dies with the target.
class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  std::weak_ptr<char> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = target->LifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.get()), life_(other.target_ ? other.life_ : std::weak_ptr<char>{}) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  // Dereferencing an empty handle is a fault of the caller; debug builds stop at it.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* Checked() const {
    T* target = get();
    assert(target && "dereferenced an empty Ref");
    return target;
  }
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
