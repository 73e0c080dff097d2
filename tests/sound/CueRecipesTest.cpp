/*
 * Checks the table of cue recipes and the sound each one gives. The first tests look at the table
 * alone: which cues exist and which are made at start. The rest are parameterized: Select splits
 * the table into one-shot effects and loops, and each suite runs once per cue. Their samples come
 * through Pcm from a cache shared by the whole process, so a cue is rendered once however many
 * tests read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "scenes/sound/CueRecipes.h"
#include "tests/sound/Played.h"

namespace scenes::sound {
// Has to live in CueRecipe's own namespace, where the test library finds it by argument lookup.
// Without it a failure would print the object's raw bytes.
void PrintTo(const CueRecipe& cue, std::ostream* os) { *os << cue.path; }
}  // namespace scenes::sound

namespace {

using scenes::sound::CueRecipe;
using scenes::sound::CueRecipes;

constexpr int kRate = 44100;

struct Levels {
  float peak = 0, rms = 0;
};

// Covers the half-open range [from, to) of interleaved samples, both channels together. The sum is
// kept in double so that long tracks lose no precision, and an empty range gives 0 instead of a
// division by zero.
Levels Measure(const std::vector<float>& pcm, size_t from, size_t to) {
  Levels l;
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    l.peak = std::max(l.peak, std::abs(pcm[i]));
    sum += double(pcm[i]) * pcm[i];
  }
  l.rms = to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0;
  return l;
}

TEST(CueRecipes, CoverEveryCueTheGamePlays) {
  const char* cues[] = {"BGM/Tittle", "BGM/game", "BGM/criate",  "SE/kettei",  "SE/nyu",       "SE/sw1",
                        "SE/sw2",     "SE/basi",  "SE/set",      "SE/kaisyu",  "SE/decision9", "SE/fire0",
                        "SE/hanabi",  "SE/end",   "SE/end_dame", "SE/end_cool", "SE/none"};
  for (const char* cue : cues) EXPECT_NE(scenes::sound::FindCueRecipe(cue), nullptr) << cue;
  // With every name found above, the equal count means the table holds no further recipe that this
  // list misses.
  EXPECT_EQ(CueRecipes().size(), std::size(cues));
}

TEST(CueRecipes, TheTitlesMusicIsMadeFirstAndTheOtherTracksWhenPlayed) {
  engine::audio::CueLibrary library;
  scenes::sound::AddCueRecipes(library);
  const auto atStart = library.MadeAtStart();
  ASSERT_FALSE(atStart.empty());
  EXPECT_EQ(atStart.front(), "BGM/Tittle");
  for (const auto& cue : CueRecipes()) {
    const bool made = std::find(atStart.begin(), atStart.end(), cue.path) != atStart.end();
    // Effects must be ready at once, so all are made at start; of the loops only the title's is.
    EXPECT_EQ(made, !cue.recipe.loop || cue.path == "BGM/Tittle") << cue.path;
  }
}

const std::vector<float>& Pcm(const CueRecipe& cue) { return soundtest::Heard(cue.path).samples; }

// Returns copies, which the suites below keep as their parameters.
std::vector<CueRecipe> Select(bool loops) {
  std::vector<CueRecipe> out;
  for (const auto& cue : CueRecipes())
    if (cue.recipe.loop == loops) out.push_back(cue);
  return out;
}

// Test names may not contain a slash, so "SE/sw1" becomes "SE_sw1".
std::string CueName(const testing::TestParamInfo<CueRecipe>& info) {
  std::string name = info.param.path;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

void ExpectAudibleWithoutClipping(const CueRecipe& cue) {
  const auto& pcm = Pcm(cue);
  // Two samples per frame: 0.5 s is 22050 frames and 44100 samples. The assertion leaves this
  // helper early, so Measure never runs on a wrong size.
  ASSERT_EQ(pcm.size(), 2 * static_cast<size_t>(std::lround(cue.recipe.seconds * kRate)));
  const Levels all = Measure(pcm, 0, pcm.size());
  EXPECT_LT(all.peak, 0.98f) << "clips";
  EXPECT_GT(all.peak, 0.15f) << "too quiet to hear";
  EXPECT_GT(all.rms, 0.01f) << "mostly silence";
}

class Effect : public testing::TestWithParam<CueRecipe> {};

TEST_P(Effect, IsAudibleAndNeverClips) { ExpectAudibleWithoutClipping(GetParam()); }

TEST_P(Effect, IsShort) {
  const CueRecipe& cue = GetParam();
  const bool tick = cue.path == "SE/sw1" || cue.path == "SE/sw2" || cue.path == "SE/kaisyu" || cue.path == "SE/none";
  EXPECT_LE(cue.recipe.seconds, tick ? 0.35f : 4.5f);
}

TEST_P(Effect, RingsOutBeforeItEnds) {
  const auto& pcm = Pcm(GetParam());
  const size_t lastTenth = pcm.size() - pcm.size() / 10;
  // The final stretch is quieter than the body, so the fade at the very end never cuts a note short.
  EXPECT_LT(Measure(pcm, lastTenth, pcm.size()).rms, Measure(pcm, 0, lastTenth).rms * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cues, Effect, testing::ValuesIn(Select(false)), CueName);

class Loop : public testing::TestWithParam<CueRecipe> {};

TEST_P(Loop, IsAudibleAndNeverClips) { ExpectAudibleWithoutClipping(GetParam()); }

TEST_P(Loop, LastsSixteenToThirtyTwoWholeBars) {
  const CueRecipe& cue = GetParam();
  // At 120 bpm with 4 beats to the bar, 32 s would give 32 * 120 / 60 / 4 = 16 bars. A fraction of
  // a bar would make the beat stumble at each repeat.
  const float bars = cue.recipe.seconds * cue.bpm / 60 / cue.beatsPerBar;
  EXPECT_NEAR(bars, std::round(bars), 1e-3);
  EXPECT_GE(std::round(bars), 16);
  EXPECT_LE(std::round(bars), 32);
}

TEST_P(Loop, JoinsWithoutAJumpAndNoBarFallsSilent) {
  const CueRecipe& cue = GetParam();
  const auto& pcm = Pcm(cue);
  for (int ch = 0; ch < 2; ++ch) {
    // The last frame is followed by the first when the track repeats, so a large difference
    // between them would be heard as a click.
    const float last = pcm[pcm.size() - 2 + ch], first = pcm[ch];
    EXPECT_LT(std::abs(last - first), 0.05f) << "channel " << ch;
  }
  // Truncates to whole frames before doubling, so each window starts on a left sample. At 120 bpm
  // and 4 beats a bar is 88200 frames, or 176400 samples.
  const size_t bar = 2 * static_cast<size_t>(kRate * 60 / cue.bpm * cue.beatsPerBar);
  for (size_t at = 0; at + bar <= pcm.size(); at += bar) EXPECT_GT(Measure(pcm, at, at + bar).rms, 0.01f) << at / bar;
}

INSTANTIATE_TEST_SUITE_P(Cues, Loop, testing::ValuesIn(Select(true)), CueName);

}  // namespace
