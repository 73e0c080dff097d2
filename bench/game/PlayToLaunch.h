// Plays built-in stage 0 from its start to the press of the launch button, for the launch benchmarks: with its
// solution (one red seed in the middle) or, when `full`, with a seed on every other cell in turn of the three
// colours (the fullest firework the field can make); or any built-in stage with the seeds of its design.
#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace benchgame {

inline constexpr float kDt = 1.0f / 60;
inline constexpr int kFramesPerSecond = 60;

// Steps the engine through `seconds` of frames; `frame` runs one frame (a window also presents it).
template <class Frame>
void Steps(Frame&& frame, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond + 0.5); ++i) frame();
}

void PlayToLaunch(engine::Engine& e, bool full, const std::function<void()>& frame);
// Plays built-in stage `stage` with the seeds of its design (tools/stages) to the press of the launch button:
// the firework the stage was drawn as. False when the design cannot be read.
bool PlayDesignToLaunch(engine::Engine& e, int stage, const std::function<void()>& frame);

}  // namespace benchgame
