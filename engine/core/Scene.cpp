/*
 * Owns a scene's root objects and finds objects in their trees by name or path. Roots enter by
 * creation or adoption and leave through Release, which hands ownership to the caller, or gives
 * null when the object is not a root here.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { roots_.clear(); }

Object& Scene::CreateRoot(std::string name) {
  roots_.push_back(std::make_unique<Object>(std::move(name), this, nullptr));
  return *roots_.back();
}

void Scene::Adopt(std::unique_ptr<Object> root) {
  root->scene_ = this;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::Release(Object& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

bool PathMatches(const Object& object, std::string_view nameOrPath) {
  if (object.name() == nameOrPath) return true;
  if (nameOrPath.find('/') == std::string_view::npos) return false;
  const std::string path = object.Path();
  if (path.size() < nameOrPath.size()) return false;
  if (path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) != 0) return false;
  // The tail must start at a path boundary: "b/c" matches "a/b/c" but not "ab/c", where an 'a'
  // stands before the tail.
  return path.size() == nameOrPath.size() || path[path.size() - nameOrPath.size() - 1] == '/';
}

Object* Scene::FindObject(std::string_view nameOrPath) const {
  Object* found = nullptr;
  ForEachObject(
      [&](Object& o) {
        // The walk has no early exit, so the found check keeps the first match while the remaining
        // objects are still visited.
        if (!found && !o.destroyed() && PathMatches(o, nameOrPath)) found = &o;
      },
      false);
  return found;
}

}  // namespace engine
