/*
 * Holds the top-level nodes and, once per Tweens phase, adds the frame's scaled or real delta to
 * each one's elapsed time and advances it to that point. A node that has gained a parent is
 * skipped and dropped here, since its sequence now drives it. Kills just mark nodes, and the
 * marked entries leave roots_ at the end of the next phase.
 */
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  engine_.Provide<TweenSystem>(this);
  engine_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
  engine_.RemoveSystem(this);
  engine_.Provide<TweenSystem>(nullptr);
}

TweenSystem& Tweens() { return Engine::Get().Require<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<Node> node) {
  roots_.push_back(Root{std::move(node), engine_.time().frameCount});
}

void TweenSystem::RunPhase(Phase phase) {
  if (phase != Phase::Tweens) return;
  const Time& time = engine_.time();
  // Index loop: callbacks may start further tweens, which wait for the next frame.
  for (size_t i = 0; i < roots_.size(); ++i) {
    // Copied because a callback that starts a tween can reallocate roots_ while this node is still
    // advancing.
    const std::shared_ptr<Node> node = roots_[i].node;
    if (node->parent() || node->finished() || roots_[i].startFrame >= time.frameCount) continue;
    roots_[i].elapsed += node->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    if (!node->Advance(roots_[i].elapsed)) node->Kill();
  }
  std::erase_if(roots_, [](const Root& r) { return r.node->parent() || r.node->finished(); });
}

// Matches are collected before anything completes, so tweens started by completion callbacks are
// not hit. A matching sequence precedes its children, so a matching child is already finished when
// its turn comes, yet still counts in the result.
int TweenSystem::KillWhere(const std::function<bool(const Node&)>& match, bool complete) {
  std::vector<Node*> matched;
  const auto roots = roots_;  // keeps every node alive while completions call back
  for (const Root& r : roots)
    if (!r.node->parent())
      r.node->Visit([&](Node& n) {
        if (match(n) && !n.finished()) matched.push_back(&n);
      });
  for (Node* n : matched) {
    if (n->finished()) continue;
    if (complete) n->Complete();
    n->Kill();
  }
  return static_cast<int>(matched.size());
}

int TweenSystem::Kill(const Trackable& target, bool complete) {
  return KillWhere([&](const Node& n) { return n.Matches(target); }, complete);
}

// Nodes without an id hold an empty one, so an empty `id` must match nothing rather than all of
// them.
int TweenSystem::KillById(std::string_view id, bool complete) {
  return KillWhere([&](const Node& n) { return !n.id.empty() && n.id == id; }, complete);
}

// Children stop through their parent's mark. roots_ keeps its size, so a callback can call this
// during RunPhase without upsetting the index.
void TweenSystem::KillAll() {
  for (const Root& r : roots_) r.node->Kill();
}

size_t TweenSystem::playing() const {
  size_t n = 0;
  for (const Root& r : roots_)
    if (!r.node->parent() && !r.node->finished()) ++n;
  return n;
}

}  // namespace engine::tween
