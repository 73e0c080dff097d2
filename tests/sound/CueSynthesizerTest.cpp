/*
 * Tests the queue that turns recipes into samples, and the renderer behind it. Requests go in by
 * name, some urgent, and finished sounds are taken out by polling until enough have come or time
 * runs out. The same test runs with a worker thread and without one, and the order and the samples
 * must agree in both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/CueSynthesizer.h"

namespace {

using engine::audio::CueSynthesizer;
using engine::audio::synth::Recipe;
using engine::audio::synth::Voice;

constexpr int kRate = 22050;

// Puts a note at every quarter second, so Tone(0.5f) has two, at 0 and 0.25. Equal arguments give
// equal recipes, which lets a test rebuild one for comparison.
std::shared_ptr<const Recipe> Tone(float seconds, bool loop = false) {
  Recipe r{seconds, loop, 0.1f, 0.5f, {}};
  for (float at = 0; at < seconds; at += 0.25f) r.notes.push_back({at, 0.2f, 72, 0.8f, Voice::Pad, 0});
  return std::make_shared<const Recipe>(std::move(r));
}

// Takes finished sounds until `count` have come, for at most ten seconds.
std::vector<CueSynthesizer::Done> Collect(CueSynthesizer& synth, size_t count) {
  std::vector<CueSynthesizer::Done> done;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (done.size() < count && std::chrono::steady_clock::now() < giveUp) {
    for (auto& d : synth.Take()) done.push_back(std::move(d));
    std::this_thread::yield();
  }
  // May hold fewer than count after a timeout, so callers check the size first.
  return done;
}

// On a worker thread, and without one (a browser page), where each Take synthesizes one cue first.
class CueSynthesizerTest : public testing::TestWithParam<bool> {};

TEST_P(CueSynthesizerTest, MakesWhatTheMixerHoldsAndPutsUrgentCuesFirst) {
  if (GetParam() && !compat::kThreads) GTEST_SKIP() << "no threads in this build";
  CueSynthesizer synth(kRate, GetParam());
  // The 20 s cue goes first to keep a worker busy while the others queue up behind it.
  synth.Request("long", Tone(20, true), false);
  synth.Request("a", Tone(0.5f), false);
  synth.Request("b", Tone(0.5f), false);
  synth.Request("c", Tone(0.5f), false);
  synth.Request("now", Tone(0.5f), true);
  // Hurried after "now" was requested as urgent, "c" still comes out ahead of it; "a" and "b" keep
  // the order of their requests.
  synth.Hurry("c");
  const auto done = Collect(synth, 5);
  ASSERT_EQ(done.size(), 5u);
  std::vector<std::string> order;  // "long" may or may not be in hand already
  for (const auto& d : done)
    if (d.path != "long") order.push_back(d.path);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "now", "a", "b"}));
  for (const auto& d : done) {
    const auto recipe = d.path == "long" ? Tone(20, true) : Tone(0.5f);
    // Compared exactly: the queue must hand out just what a direct render of the same recipe
    // gives.
    EXPECT_EQ(d.pcm, engine::audio::RenderForMixer(*recipe, kRate)) << d.path;
  }
}

INSTANTIATE_TEST_SUITE_P(Synthesis, CueSynthesizerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Worker" : "MainThread"; });

TEST(RenderForMixer, IsEmptyWhenStoppedEarly) {
  // The stop is requested before rendering starts, so the result is empty and not a partial sound.
  // Without a token, 1 s gives a full 2 * 22050 samples.
  compat::stop_source stop;
  stop.request_stop();
  EXPECT_TRUE(engine::audio::RenderForMixer(*Tone(1), kRate, stop.get_token()).empty());
  EXPECT_EQ(engine::audio::RenderForMixer(*Tone(1), kRate).size(), 2u * kRate);
}

}  // namespace
