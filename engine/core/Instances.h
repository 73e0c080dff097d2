// Keeps every living object of a class in a list: `class Camera : public Component, public Instances<Camera>`,
// then Camera::All() is every camera that exists, in creation order.
#pragma once

#include <vector>

namespace engine {

template <class T>
class Instances {
 public:
  static const std::vector<T*>& All() { return List(); }

 protected:
  Instances() { List().push_back(static_cast<T*>(this)); }
  ~Instances() { std::erase(List(), static_cast<T*>(this)); }
  Instances(const Instances&) = delete;
  Instances& operator=(const Instances&) = delete;

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
