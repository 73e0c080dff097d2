// The colours of the game's look, named once: the night sky, the navy boards with their gold outline and cream
// text, and the warm lights of the fireworks. The drawings and the scenes' content take them from here.
#pragma once

#include "engine/render/Color.h"

namespace palette {

inline constexpr engine::Color kSkyTop = engine::Color::Hex(0x0b1030);
inline constexpr engine::Color kSkyHorizon = engine::Color::Hex(0x27336b);
inline constexpr engine::Color kSkyGlow = engine::Color::Hex(0x3b3f7a);    // faint, low in the middle
inline constexpr engine::Color kStarTint = engine::Color::Hex(0xfff2c0);   // the warmest stars' pale yellow
inline constexpr engine::Color kPanel = engine::Color::Hex(0x141a3d);      // the boards' navy
inline constexpr engine::Color kButtonTop = engine::Color::Hex(0x222b60);  // a button's lighter top
inline constexpr engine::Color kTrack = engine::Color::Hex(0x0d1230);      // a bar's dark track
inline constexpr engine::Color kOutline = engine::Color::Hex(0xf3d38a);    // their gold outline
inline constexpr engine::Color kText = engine::Color::Hex(0xfff8e6);       // cream text and trim
inline constexpr engine::Color kGoldLight = engine::Color::Hex(0xfff1c4);  // the pale gold of a burst
inline constexpr engine::Color kInk = engine::Color::Hex(0x2a2036);        // dark text on cream
inline constexpr engine::Color kFire = engine::Color::Hex(0xffc46a);       // a flame's glow
inline constexpr engine::Color kSpark = engine::Color::Hex(0xffd27a);      // sparks and lit windows
inline constexpr engine::Color kFlash = engine::Color::Hex(0xfffbe8);      // the white core of a light
inline constexpr engine::Color kBloom = engine::Color::Hex(0xffe6a8);      // the hanabi picture's tint
inline constexpr engine::Color kRed = engine::Color::Hex(0xe8483f);        // bands and the stamp
inline constexpr engine::Color kWood = engine::Color::Hex(0x8a5a36);

}  // namespace palette
