/*
 * Keeps child nodes ordered by start time and plays them by handing each one the sequence's cycle
 * time minus its own start. Children clamp that time to their own span, so passing a finished
 * child again does nothing. A child whose target is gone makes Render return false, which ends the
 * whole sequence.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine::tween {

double SequenceNode::CycleDuration() const {
  double end = intervalEnd_;
  for (const Item& item : items_) end = std::max(end, item.start + item.node->Span());
  return end;
}

void SequenceNode::Insert(double start, std::shared_ptr<Node> node) {
  node->SetParent(this);
  const auto at =
      std::upper_bound(items_.begin(), items_.end(), start, [](double s, const Item& item) { return s < item.start; });
  items_.insert(at, Item{start, std::move(node)});
  lastStart_ = start;
}

void SequenceNode::ShiftAll(double seconds) {
  for (Item& item : items_) item.start += seconds;
  intervalEnd_ += seconds;
  lastStart_ += seconds;
}

bool SequenceNode::IsSelfOrAncestor(const Node& node) const {
  for (const Node* n = this; n; n = n->parent())
    if (n == &node) return true;
  return false;
}

void SequenceNode::Visit(const std::function<void(Node&)>& fn) {
  fn(*this);
  for (const Item& item : items_) item.node->Visit(fn);
}

bool SequenceNode::Render(double, double to) {
  // Index loop: a callback may place further nodes into this sequence.
  for (size_t i = 0; i < items_.size() && items_[i].start <= to + kTimeEpsilon; ++i) {
    // The copy keeps the child alive and reachable if a callback's insertion reallocates items_.
    const std::shared_ptr<Node> node = items_[i].node;
    if (!node->Advance(to - items_[i].start)) return false;
    if (Stopped()) return true;
  }
  return true;
}

void SequenceNode::RewindCycle() {
  // Backwards, so that the earliest node on a shared value writes last: after 1 to 2 and then 2 to
  // 3, the value returns to 1.
  for (size_t i = items_.size(); i-- > 0;) items_[i].node->Rewind();
}

}  // namespace engine::tween
