/*
 * Implements the chained calls that set up and control tweens and sequences by forwarding them to
 * the node behind the handle. When node() is null a setter does nothing and still returns the
 * handle, so chains need no checks. Everything added to a sequence, callbacks included, goes
 * through Place, which decides whether the child may enter.
 */
#include "engine/tween/Handles.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Leaf.h"
#include "engine/tween/SequenceNode.h"

namespace engine::tween {

bool HandleBase::IsActive() const {
  auto n = node();
  return n && !n->finished();
}

double HandleBase::Duration() const {
  auto n = node();
  return n ? n->Span() : 0;
}

// Completing comes before killing, and a finished node is left alone, so a second Kill has no
// effect.
void HandleBase::Kill(bool complete) const {
  auto n = node();
  if (!n || n->finished()) return;
  if (complete) n->Complete();
  n->Kill();
}

template <class Self>
Self& Handle<Self>::SetDelay(float seconds) {
  if (auto n = node()) n->delay = seconds > 0 ? seconds : 0;
  return self();
}

template <class Self>
Self& Handle<Self>::SetUpdate(bool unscaled) {
  if (auto n = node()) n->unscaled = unscaled;
  return self();
}

template <class Self>
Self& Handle<Self>::SetId(std::string id) {
  if (auto n = node()) n->id = std::move(id);
  return self();
}

template <class Self>
Self& Handle<Self>::SetLink(const Trackable& owner) {
  if (auto n = node()) n->link = Target::Of(owner);
  return self();
}

template <class Self>
Self& Handle<Self>::OnUpdate(std::function<void()> fn) {
  if (auto n = node()) n->onUpdate = std::move(fn);
  return self();
}

template <class Self>
Self& Handle<Self>::OnComplete(std::function<void()> fn) {
  if (auto n = node()) n->onComplete = std::move(fn);
  return self();
}

// The setters' bodies are in this source file, so other files can link only against the
// instantiations named here; a new handle type needs its own line.
template class Handle<Tween>;
template class Handle<Sequence>;

// ---------------------------------------------------------------- Tween

namespace {
// These casts are unchecked: a Tween must hold a Leaf and a Sequence a SequenceNode.
std::shared_ptr<Leaf> AsLeaf(const std::shared_ptr<Node>& n) { return std::static_pointer_cast<Leaf>(n); }
std::shared_ptr<SequenceNode> AsSequence(const std::shared_ptr<Node>& n) {
  return std::static_pointer_cast<SequenceNode>(n);
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (auto n = node()) AsLeaf(n)->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto n = node()) {
    // Any negative count becomes -1, which means endless; 0 is raised to 1.
    n->loops = count < 0 ? -1 : std::max(count, 1);
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto n = node()) AsLeaf(n)->relative = relative;
  return *this;
}

// ---------------------------------------------------------------- Sequence

double Sequence::End() const {
  auto n = node();
  // Children are placed within one cycle, so this asks for CycleDuration where Duration asks for
  // Span.
  return n ? n->CycleDuration() : 0;
}

double Sequence::LastStart() const {
  auto n = node();
  return n ? AsSequence(n)->lastStart() : 0;
}

Sequence& Sequence::Place(double start, std::shared_ptr<Node> child) {
  auto seq = node();
  if (!seq || !child) return *this;
  // The last test keeps the nodes a tree: a sequence added to itself, or to one nested inside it,
  // would otherwise contain itself.
  if (child->parent() || child->begun() || AsSequence(seq)->IsSelfOrAncestor(*child)) {
    Log::Warning("Tween: a tween that already runs or belongs to a sequence cannot be added to another");
    return *this;
  }
  // An endless child has no end for a later Append to follow, so its own loop count is changed to
  // one play.
  if (child->loops < 0) {
    Log::Warning("Tween: endless loops inside a sequence play once");
    child->loops = 1;
  }
  AsSequence(seq)->Insert(start < 0 ? 0 : start, std::move(child));
  return *this;
}

// The position is read from the sequence at the time of the call, so the order of Append and Join
// calls sets the timing.
Sequence& Sequence::Append(const HandleBase& tween) { return Place(End(), tween.node()); }

Sequence& Sequence::Join(const HandleBase& tween) { return Place(LastStart(), tween.node()); }

Sequence& Sequence::Insert(float at, const HandleBase& tween) { return Place(at, tween.node()); }

Sequence& Sequence::AppendInterval(float seconds) {
  // The pause is not a child but a later end: with End() at 2, an interval of 0.5 extends to 2.5.
  if (auto n = node(); n && seconds > 0) AsSequence(n)->Extend(End() + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto n = node(); n && seconds > 0) AsSequence(n)->ShiftAll(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return Place(End(), std::make_shared<CallbackNode>(std::move(fn)));
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
  return Place(LastStart(), std::make_shared<CallbackNode>(std::move(fn)));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  return Place(at, std::make_shared<CallbackNode>(std::move(fn)));
}

Sequence& Sequence::SetLoops(int count) {
  if (auto n = node()) n->loops = count < 0 ? -1 : std::max(count, 1);
  return *this;
}

}  // namespace engine::tween
