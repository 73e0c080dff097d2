/*
 * Builds the node for each kind of tween, from a target, a getter, a setter and an end value, and
 * registers it with the current TweenSystem. The getters and setters hold raw pointers to what
 * they animate; Node::Advance checks the target before it uses them, so the target given must
 * cover whatever the functions touch. Nothing is read when the tween is made: the getter first
 * runs once the delay is over. The system owns the node, and the returned handle just observes it.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/Leaf.h"
#include "engine/tween/SequenceNode.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace {

// The local shared_ptr ends with this function, so Add must take its share before the weak handle
// is returned, or the handle would be empty at once.
template <class L, class... Args>
Tween Start(Target target, Args&&... args) {
  auto leaf = std::make_shared<L>(std::forward<Args>(args)...);
  leaf->target = std::move(target);
  Tweens().Add(leaf);
  return Tween(leaf);
}

// Callers name V explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class V>
Tween StartValue(Target target, float duration, std::function<V()> get, std::function<void(const V&)> set, V end) {
  return Start<ValueLeaf<V>>(std::move(target), duration, std::move(get), std::move(set), end);
}

std::function<Vec3()> WorldGetter(Transform* t) {
  return [t] { return t->position(); };
}
std::function<void(const Vec3&)> WorldSetter(Transform* t) {
  return [t](const Vec3& v) { t->SetPosition(v); };
}
std::function<Vec3()> LocalGetter(Transform* t) {
  return [t] { return t->localPosition; };
}
std::function<void(const Vec3&)> LocalSetter(Transform* t) {
  return [t](const Vec3& v) { t->localPosition = v; };
}

// The setter reads the position afresh and replaces one axis, so a MoveX and a MoveY can run
// together on one object. Writing back a position remembered from the start would undo the other
// tween's progress.
Tween WorldAxis(Object& object, float Vec3::*axis, float end, float duration) {
  Transform* t = &object.transform();
  return StartValue<float>(
      Target::Of(object), duration, [t, axis] { return t->position().*axis; },
      [t, axis](const float& v) {
        Vec3 p = t->position();
        p.*axis = v;
        t->SetPosition(p);
      },
      end);
}

// localPosition is a plain member, so the single axis is written in place and the other two are
// left alone.
Tween LocalAxis(Object& object, float Vec3::*axis, float end, float duration) {
  Transform* t = &object.transform();
  return StartValue<float>(
      Target::Of(object), duration, [t, axis] { return t->localPosition.*axis; },
      [t, axis](const float& v) { t->localPosition.*axis = v; }, end);
}

}  // namespace

// Writes all three axes each frame. If a top-level MoveX runs on the same object, the one started
// later writes last and decides x.
Tween Move(Object& object, Vec3 world, float duration) {
  Transform* t = &object.transform();
  return StartValue<Vec3>(Target::Of(object), duration, WorldGetter(t), WorldSetter(t), world);
}
Tween MoveX(Object& object, float world, float duration) { return WorldAxis(object, &Vec3::x, world, duration); }
Tween MoveY(Object& object, float world, float duration) { return WorldAxis(object, &Vec3::y, world, duration); }
Tween MoveZ(Object& object, float world, float duration) { return WorldAxis(object, &Vec3::z, world, duration); }

Tween LocalMove(Object& object, Vec3 local, float duration) {
  Transform* t = &object.transform();
  return StartValue<Vec3>(Target::Of(object), duration, LocalGetter(t), LocalSetter(t), local);
}
Tween LocalMoveX(Object& object, float local, float duration) { return LocalAxis(object, &Vec3::x, local, duration); }
Tween LocalMoveY(Object& object, float local, float duration) { return LocalAxis(object, &Vec3::y, local, duration); }
Tween LocalMoveZ(Object& object, float local, float duration) { return LocalAxis(object, &Vec3::z, local, duration); }

Tween Scale(Object& object, float uniform, float duration) {
  return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}

// SetRelative adds to the scale rather than multiplying it: from 2 with an end of 0.5, the tween
// ends at 2.5.
Tween Scale(Object& object, Vec3 scale, float duration) {
  Transform* t = &object.transform();
  return StartValue<Vec3>(
      Target::Of(object), duration, [t] { return t->localScale; }, [t](const Vec3& v) { t->localScale = v; }, scale);
}

// From 90 to 450, Shortest finds a turn of 0 and stays in place, while Beyond360 makes one full
// turn.
Tween Rotate(Object& object, float degrees, float duration, RotateMode mode) {
  Transform* t = &object.transform();
  return Start<RotateLeaf>(
      Target::Of(object), duration, [t] { return t->localRotation; }, [t](const float& v) { t->localRotation = v; },
      degrees, mode == RotateMode::Shortest);
}

// The waypoints leave out the current position, which is put in front of them at capture. After
// SetRelative each waypoint is an offset from that start, not from the waypoint before: starting
// at x 1, offsets 1 and 2 lead through x 2 and 3.
Tween Path(Object& object, std::vector<Vec3> world, float duration, int resolution) {
  Transform* t = &object.transform();
  return Start<PathLeaf>(Target::Of(object), duration, WorldGetter(t), WorldSetter(t), std::move(world), resolution);
}

Tween LocalPath(Object& object, std::vector<Vec3> local, float duration, int resolution) {
  Transform* t = &object.transform();
  return Start<PathLeaf>(Target::Of(object), duration, LocalGetter(t), LocalSetter(t), std::move(local), resolution);
}

// An ease set on the handle shapes the travel along the line, while the hops keep equal lengths of
// time.
Tween LocalJump(Object& object, Vec3 local, float height, int count, float duration) {
  Transform* t = &object.transform();
  return Start<JumpLeaf>(Target::Of(object), duration, LocalGetter(t), LocalSetter(t), local, height, count);
}

// Touches alpha alone, so the red, green and blue set elsewhere stay as they are.
Tween Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return StartValue<float>(
      Target::Of(graphic), duration, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha);
}

// Alpha is blended too, so a Fade running on the same graphic competes with this for color.a.
Tween Tint(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return StartValue<Color>(
      Target::Of(graphic), duration, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, color);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return StartValue<float>(
      Target::Of(group), duration, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha);
}

// `owner` is the only thing checked before the functions run, so it must live at least as long as
// whatever they capture. The lambda adapts a setter taking a float to the reference form ValueLeaf
// stores.
Tween To(const Trackable& owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
  return StartValue<float>(
      Target::Of(owner), duration, std::move(get), [set = std::move(set)](const float& v) { set(v); }, end);
}

// The getter returns the constant `from`, so nothing outside is read at capture. With SetRelative,
// `to` becomes an offset from it: 10 and 5 end at 15.
Tween Float(const Trackable& owner, float from, float to, float duration, std::function<void(float)> set) {
  return To(
      owner, [from] { return from; }, std::move(set), to, duration);
}

// Registered while still empty, which works because the length is computed from the children on
// each advance. If nothing has been added by the next frame and no delay is set, it finishes then
// and calls OnComplete.
Sequence NewSequence() {
  auto seq = std::make_shared<SequenceNode>();
  Tweens().Add(seq);
  return Sequence(seq);
}

// Safe to call while the engine shuts down (from OnDestroy, say), when the tween system may be gone already.
int Kill(const Trackable& target, bool complete) {
  // Find can give null, unlike the Require behind Tweens(), and with no system there is nothing to
  // stop, hence 0.
  auto* system = Engine::Get().Find<TweenSystem>();
  return system ? system->Kill(target, complete) : 0;
}

// An empty `id` stops nothing and gives 0.
int KillById(std::string_view id, bool complete) {
  auto* system = Engine::Get().Find<TweenSystem>();
  return system ? system->KillById(id, complete) : 0;
}

}  // namespace engine::tween
