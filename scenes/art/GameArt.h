// The game scene's own drawings, by art id. Sizes of the boxes they fill are set where the scene uses them.
#pragma once

#include "engine/art/ArtLibrary.h"

namespace scenes::art {

// The field.
inline constexpr const char* kCell = "game/cell";
inline constexpr const char* kWell = "game/well";
inline constexpr const char* kRim = "game/rim";
inline constexpr const char* kGoalMark = "game/goal";
inline constexpr const char* kSeed = "game/seed";
inline constexpr const char* kBomb = "game/bomb";
inline constexpr const char* kHintMarker = "game/hint";
inline constexpr const char* kTakeBackMark = "game/takeback";
inline constexpr const char* kAidMark = "game/aid";
inline constexpr const char* kGuidePlate = "game/plate";

// The thrower: at rest, throwing, out of gunpowder; and the launcher with the torch.
inline constexpr const char* kCharaIdle = "chara/idle";
inline constexpr const char* kCharaThrow = "chara/throw";
inline constexpr const char* kCharaEmpty = "chara/empty";
inline constexpr const char* kCharaLaunch = "chara/launch";

// The heads-up display.
inline constexpr const char* kFrame = "game/frame";
inline constexpr const char* kBubble = "game/bubble";
inline constexpr const char* kSeedButton = "game/seed_button";
inline constexpr const char* kSelectRing = "game/select";
inline constexpr const char* kLaunchButton = "game/launch_button";
inline constexpr const char* kNoMore = "game/no_more";
inline constexpr const char* kIconHelp = "icon/help";
inline constexpr const char* kIconEye = "icon/eye";
inline constexpr const char* kIconRetry = "icon/retry";
inline constexpr const char* kIconNext = "icon/next";
inline constexpr const char* kIconHome = "icon/home";
inline constexpr const char* kIconShare = "icon/share";
inline constexpr const char* kIconHint = "icon/hint";

// The launch.
inline constexpr const char* kLaunchSky = "launch/sky";
inline constexpr const char* kTown = "launch/town";
inline constexpr const char* kMortar = "launch/mortar";
inline constexpr const char* kShell = "launch/shell";
inline constexpr const char* kHanabi = "launch/hanabi";
inline constexpr const char* kStamp = "launch/stamp";

// How-to-play pictures, page 1 and 2, by language index (files under assets/art/tut).
const char* HowToPlayPicture(int page, int sub);

// Adds every drawing above once; later calls leave the library as it is.
void AddGameArt(engine::art::ArtLibrary& art);

void AddFieldArt(engine::art::ArtLibrary& art);
void AddCharacterArt(engine::art::ArtLibrary& art);
void AddHudArt(engine::art::ArtLibrary& art);
void AddLaunchArt(engine::art::ArtLibrary& art);

}  // namespace scenes::art
