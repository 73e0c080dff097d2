// A timeline of nodes, each placed at a start time; it plays them as its playhead passes, in start order.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Node.h"

namespace engine::tween {

class SequenceNode : public Node {
 public:
  double CycleDuration() const override;

  // Places a node at a start time (seconds from the sequence's start, after its delay).
  void Insert(double start, std::shared_ptr<Node> node);
  // Lengthens the timeline to at least `end` (an interval).
  void Extend(double end) { intervalEnd_ = std::max(intervalEnd_, end); }
  // Moves everything later by `seconds`.
  void ShiftAll(double seconds);
  // Start of the most recently placed node.
  double lastStart() const { return lastStart_; }
  // Whether `node` is this sequence or one that encloses it.
  bool IsSelfOrAncestor(const Node& node) const;

  void Visit(const std::function<void(Node&)>& fn) override;

 private:
  struct Item {
    double start;
    std::shared_ptr<Node> node;
  };

  bool Render(double from, double to) override;
  void RewindCycle() override;

  std::vector<Item> items_;  // ordered by start; equal starts keep their insertion order
  double intervalEnd_ = 0;
  double lastStart_ = 0;
};

}  // namespace engine::tween
