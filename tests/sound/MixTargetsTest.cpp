// The balance of the cues as the mixer plays them at volume 1, measured as a listener's loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MasterBus.h"
#include "scenes/sound/CueRecipes.h"
#include "tests/sound/Played.h"
#include "tools/sound/Loudness.h"

namespace {

using sound::Stereo;

const Stereo& Played(const std::string& cue) { return soundtest::Heard(cue); }

// The loudest 400 ms window, not the average, so a cue's silent tail does not make it count as
// quieter.
double Loudest(const std::string& cue) { return sound::MomentaryMax(Played(cue)); }

bool IsTick(const std::string& cue) { return cue == "SE/sw1" || cue == "SE/sw2" || cue == "SE/none"; }
// The launch whistle leads up to the burst and sits under it by design (below).
bool IsLeadIn(const std::string& cue) { return cue == "SE/fire0"; }

double Phone(const std::string& cue) { return sound::MomentaryMax(sound::PhoneBand(Played(cue))); }

TEST(MixTargets, TheMainEffectsLieWithinSixLuOfEachOther) {
  double quietest = 0, loudest = -100;
  std::string quiet, loud;
  for (const auto& cue : scenes::sound::CueRecipes()) {
    if (cue.recipe.loop || IsTick(cue.path) || IsLeadIn(cue.path)) continue;
    const double l = Loudest(cue.path);
    if (l < quietest) quietest = l, quiet = cue.path;
    if (l > loudest) loudest = l, loud = cue.path;
  }
  EXPECT_LE(loudest - quietest, 6.0) << loud << " " << loudest << " against " << quiet << " " << quietest;
}

// At its loudest moment, integrated and on a phone's speaker (300-3400 Hz), the burst stands 4 LU or more over
// the whistle, which stays within 8 LU of it so that it is still heard.
TEST(MixTargets, TheBurstStandsWellOverItsWhistleAlsoOnAPhoneSpeaker) {
  const struct {
    const char* measure;
    double (*level)(const std::string&);
  } measures[] = {
      {"loudest", Loudest},
      {"integrated", [](const std::string& cue) { return sound::Measure(Played(cue), false).integrated; }},
      {"phone", Phone},
  };
  for (const auto& m : measures) {
    const double over = m.level("SE/hanabi") - m.level("SE/fire0");
    EXPECT_GE(over, 4.0) << m.measure;
    EXPECT_LE(over, 8.0) << m.measure;
  }
}

// Every effect keeps its body on a phone's speaker: it loses at most 3 LU there (the band of its loudest
// moment), and the none-left knock lies within 6 LU of every main effect as a phone plays them.
TEST(MixTargets, EffectsKeepTheirBodyOnAPhoneSpeaker) {
  for (const auto& cue : scenes::sound::CueRecipes()) {
    if (cue.recipe.loop) continue;
    EXPECT_LE(Loudest(cue.path) - Phone(cue.path), 3.0) << cue.path;
    if (IsTick(cue.path) || IsLeadIn(cue.path)) continue;
    EXPECT_LE(std::abs(Phone("SE/none") - Phone(cue.path)), 6.0) << cue.path;
  }
}

// Seconds into the cue where its loudest 50 ms begin.
double LoudestMoment(const std::string& cue) {
  const Stereo& s = Played(cue);
  // 50 ms, which is 2205 frames at 44100 Hz. The window moves by half its length, so the result is
  // exact to about 25 ms.
  const size_t window = static_cast<size_t>(s.rate / 20);
  // Below any energy, so even a silent first window is taken. Later windows must be strictly
  // louder, which keeps the earliest of equal ones.
  double best = -1;
  size_t at = 0;
  for (size_t start = 0; start + window <= s.frames(); start += window / 2) {
    double energy = 0;
    for (size_t i = 2 * start; i < 2 * (start + window); ++i) energy += double(s.samples[i]) * s.samples[i];
    if (energy > best) best = energy, at = start;
  }
  return static_cast<double>(at) / s.rate;
}

// Both cues start half a second into the launch, as the camera reaches the mortar; the shell leaves it at
// 1.48 s and the pattern blooms at 3.25 s.
TEST(MixTargets, TheWhistleRisesWithTheShellAndTheBoomLandsWithTheBloom) {
  // Seconds into the launch. The burst's loudest moment must therefore lie 2.55 to 2.95 s into its
  // own cue, and the whistle's no earlier than 0.93 s.
  constexpr double kCueStart = 0.5, kShellLeaves = 1.48, kBloom = 3.25;
  EXPECT_NEAR(LoudestMoment("SE/hanabi") + kCueStart, kBloom, 0.2);
  EXPECT_GE(LoudestMoment("SE/fire0") + kCueStart, kShellLeaves - 0.05) << "not while the shell still waits";
}

// At least 3 LU under either one, so the chord supports the verdict that sounds with it and does
// not cover it.
TEST(MixTargets, TheGenericVerdictChordSitsUnderTheFanfareAndTheFailurePhrase) {
  for (const char* verdict : {"SE/end_cool", "SE/end_dame"})
    EXPECT_LE(Loudest("SE/end") + 3, Loudest(verdict)) << verdict;
}

TEST(MixTargets, NoCueOnItsOwnReachesTheLimiter) {
  for (const auto& cue : scenes::sound::CueRecipes()) {
    const auto& s = Played(cue.path);
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::abs(v));
    // Strictly below: a cue that the limiter had held back could sit at the ceiling itself.
    EXPECT_LT(peak, engine::audio::MasterBus::kCeiling) << cue.path;
  }
}

class Music : public testing::TestWithParam<const char*> {};

TEST_P(Music, SitsAroundMinus18LufsWithCleanOnsetsAndTheTicksCarryOverIt) {
  const auto levels = sound::Measure(Played(GetParam()), true);
  EXPECT_NEAR(levels.integrated, -18, 1.0);
  EXPECT_LE(levels.largestStep, 0.15);
  // Sets the tick's loudest window against the music's average, so a tick can still be masked for
  // a moment by a louder passage.
  for (const char* tick : {"SE/sw1", "SE/sw2"}) EXPECT_GT(Loudest(tick), levels.integrated) << tick;
}

// Dropping the four characters of "BGM/" also removes the slash, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(Loops, Music, testing::Values("BGM/Tittle", "BGM/game", "BGM/criate"),
                         [](const auto& info) { return std::string(info.param).substr(4); });

}  // namespace
