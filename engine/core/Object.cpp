/*
 * Keeps the ownership tree of objects and the active state that flows down it. Each parent owns
 * its children through unique_ptr, while parent_ and scene_ are plain back pointers that must be
 * updated whenever ownership moves. Activity is computed by walking up the parents, so a change to
 * one flag can affect a whole subtree. Attaching components and changing activity are reported to
 * the current Engine, if there is one.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name, Scene* scene, Object* parent)
    : name_(std::move(name)), transform_(*this), scene_(scene), parent_(parent) {}

Object::~Object() {
  // Children first, so no child outlives the components it may point at.
  children_.clear();
  components_.clear();
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

Object& Object::AddChild(std::string name) {
  children_.push_back(std::make_unique<Object>(std::move(name), nullptr, this));
  return *children_.back();
}

// Hands ownership to the caller, who must keep the result or the child is destroyed. Returns null
// when the object is not a direct child.
std::unique_ptr<Object> Object::DetachChild(Object& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

// Takes ownership from the old parent or the scene, then appends to the new parent's list, so the
// object becomes its last child. An object that neither owns is left where it is.
void Object::SetParent(Object& newParent) {
  if (&newParent == parent_ || &newParent == this) return;
  for (const Object* p = &newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  std::unique_ptr<Object> owned;
  if (parent_) {
    owned = parent_->DetachChild(*this);
  } else if (scene_) {
    owned = scene_->Release(*this);
    scene_ = nullptr;
  }
  if (!owned) return;
  owned->parent_ = &newParent;
  newParent.children_.push_back(std::move(owned));
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& c) { return c.get() == this; });
  // Moves this object to the end and keeps the order of the rest: A in [A, B, C] gives [B, C, A].
  std::rotate(it, it + 1, s.end());
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so
  // nothing is notified.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  NotifyActiveChanged(wasActive);
}

void Object::NotifyActiveChanged(bool wasActive) {
  if (!Engine::HasCurrent()) return;
  const bool isActive = activeInHierarchy();
  if (wasActive == isActive) return;
  if (isActive) {
    Engine::Get().MarkWakeDirty();
    Engine::Get().WakePending();
    return;
  }
  // Routines stop when their object is deactivated.
  std::vector<Component*> all;
  // Inactive objects must be included: this object is already inactive, and the search would
  // otherwise return at once with nothing.
  GetComponentsInChildren(all, true);
  for (Component* c : all) Engine::Get().StopRoutines(*c);
}

void Object::Attach(std::unique_ptr<Component> component) {
  // The owner is set and the component stored before the engine hears of it.
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  if (Engine::HasCurrent()) Engine::Get().OnComponentAdded(c);
}

bool Object::IsPendingDestroy(const Component& c) { return c.destroyPending_; }

// Takes one name per turn: "Panel/Label" finds Panel, then looks for Label among its children. The
// first match wins among equal names, inactive objects are found too, and an empty path returns
// this object.
Object* Object::Find(std::string_view path) const {
  const Object* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& child : node->children_)
      if (child->name_ == head && !child->destroyPending_) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(node);
}

}  // namespace engine
