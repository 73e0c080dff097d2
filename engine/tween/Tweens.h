// The tweening library of the game. Each function starts a tween on the current engine's TweenSystem and
// returns its handle for configuration:
//
//   tween::LocalMoveY(button, -335, 0.5f).SetEase(Ease::OutBounce);
//   auto seq = tween::NewSequence();
//   seq.Append(tween::Scale(cell, 0.0f, 0.01f))
//      .Append(tween::Scale(cell, 7.0f, 3))
//      .Join(tween::Rotate(cell, 360, 3, RotateMode::Beyond360))
//      .OnComplete([] { ... });
//
// Targets are held weakly: a tween whose object or component is destroyed stops without calling back.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Graphic.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Handles.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
class CanvasGroup;
}

namespace engine::tween {

enum class RotateMode {
  Shortest,   // at most half a turn, to the same angle modulo 360
  Beyond360,  // through every degree from start to end: 0 to 720 spins twice
};

// Positions: world (Move) or relative to the parent (LocalMove); all axes or one.
Tween Move(Object& object, Vec3 world, float duration);
Tween MoveX(Object& object, float world, float duration);
Tween MoveY(Object& object, float world, float duration);
Tween MoveZ(Object& object, float world, float duration);
Tween LocalMove(Object& object, Vec3 local, float duration);
Tween LocalMoveX(Object& object, float local, float duration);
Tween LocalMoveY(Object& object, float local, float duration);
Tween LocalMoveZ(Object& object, float local, float duration);

// Local scale, the same on all three axes or per axis.
Tween Scale(Object& object, float uniform, float duration);
Tween Scale(Object& object, Vec3 scale, float duration);

// Local rotation about Z, in degrees.
Tween Rotate(Object& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

// Along a Catmull-Rom curve from the current position through the waypoints, at constant speed; `resolution`
// samples per segment measure its length.
Tween Path(Object& object, std::vector<Vec3> world, float duration, int resolution = 10);
Tween LocalPath(Object& object, std::vector<Vec3> local, float duration, int resolution = 10);

// To a local position while hopping `count` times, `height` above the straight line (count 0: no hop).
Tween LocalJump(Object& object, Vec3 local, float height, int count, float duration);

// Alpha or whole colour of a sprite, image or label; opacity of a CanvasGroup.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Tint(Graphic& graphic, Color color, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

// A float through a getter and a setter, read when the tween starts; or from a fixed start. Both stop when
// `owner` goes, since the functions usually reach into it.
Tween To(const Trackable& owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween Float(const Trackable& owner, float from, float to, float duration, std::function<void(float)> set);

// An empty sequence, playing from the next frame on.
Sequence NewSequence();

// Stops the tweens of a target or with an id (see TweenSystem::Kill).
int Kill(const Trackable& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);

}  // namespace engine::tween
