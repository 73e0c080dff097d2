// A named node of the scene tree: owns its transform, its components and its children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object : public Trackable {
 public:
  explicit Object(std::string name, Scene* scene = nullptr, Object* parent = nullptr);
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf" from the scene root.
  std::string Path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

  // Creates a child at the end of the child list (drawn above its earlier siblings).
  Object& AddChild(std::string name);
  // Moves this object under another parent, keeping its local transform.
  void SetParent(Object& newParent);
  int SiblingIndex() const;
  void SetAsLastSibling();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Destruction is deferred to the end of the frame.
  bool destroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !IsPendingDestroy(*c)) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !IsPendingDestroy(*c)) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds a descendant by a relative path of names ("Panel/Label").
  Object* Find(std::string_view path) const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  static bool IsPendingDestroy(const Component& c);
  void NotifyActiveChanged(bool wasActive);
  std::unique_ptr<Object> DetachChild(Object& child);

  std::string name_;
  Transform transform_;
  Scene* scene_;  // set on roots; children ask their root
  Object* parent_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

}  // namespace engine
