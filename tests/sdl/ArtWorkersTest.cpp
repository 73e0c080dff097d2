// Drawings made ahead on worker threads: the same pixels as drawing them on the spot, each handed out once; a
// drawing with a cache version is drawn once and read back at the next start, and drawn anew over a bad file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "engine/art/ArtLibrary.h"
#include "engine/sdl/ArtWorkers.h"

namespace {

using engine::art::ArtSpec;
using engine::art::Pixmap;
using engine::sdl::ArtWorkers;

// A gradient whose every pixel depends on its place and on `tone`.
ArtSpec Gradient(int width, int height, uint8_t tone, std::atomic<int>* draws = nullptr, uint32_t cacheVersion = 0) {
  return {width, height, 0, 1,
          [=](Pixmap& px) {
            if (draws) ++*draws;
            for (int y = 0; y < px.height(); ++y)
              for (int x = 0; x < px.width(); ++x)
                px.at(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), tone, 255};
          },
          cacheVersion};
}

bool Same(const Pixmap& a, const Pixmap& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels().data(), b.pixels().data(), a.pixels().size() * sizeof a.pixels()[0]) == 0;
}

Pixmap DrawnHere(const ArtSpec& drawing) {
  Pixmap px(drawing.width, drawing.height);
  drawing.draw(px);
  return px;
}

TEST(ArtWorkers, DrawingsMadeAheadMatchDrawingsMadeOnTheSpotAndAreTakenOnce) {
  ArtWorkers workers(3);
  std::atomic<int> draws = 0;
  const ArtSpec drawings[] = {Gradient(200, 120, 10, &draws), Gradient(64, 64, 90, &draws),
                           Gradient(33, 250, 200, &draws)};
  const char* ids[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) workers.Request(ids[i], drawings[i]);
  workers.Request("a", drawings[0]);  // asked twice, drawn once
  for (int i = 0; i < 3; ++i) {
    const auto got = workers.Take(ids[i]);
    ASSERT_TRUE(got.has_value()) << ids[i];
    EXPECT_TRUE(Same(got->pixels, DrawnHere(drawings[i]))) << ids[i];
    EXPECT_TRUE(got->alpha.opaque) << ids[i] << ": its alpha read with it";
  }
  EXPECT_EQ(draws.load(), 3 + 3) << "each requested drawing made once, plus the three comparisons";
  EXPECT_FALSE(workers.Take("a").has_value()) << "handed out once";
  EXPECT_FALSE(workers.Take("never asked").has_value());
}

TEST(ArtWorkers, AFinishedDrawingCanBeTakenWithoutWaiting) {
  ArtWorkers workers(2);
  EXPECT_FALSE(workers.TakeIfDrawn("never asked").has_value());
  ASSERT_TRUE(workers.Request("g", Gradient(40, 30, 5)));
  EXPECT_FALSE(workers.Request("nothing", ArtSpec{0, 0, 0, 1, nullptr})) << "nothing to draw";
  std::optional<ArtWorkers::Picture> got;
  for (int i = 0; i < 2000 && !got; ++i) {
    got = workers.TakeIfDrawn("g");
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(got.has_value()) << "finished within two seconds";
  EXPECT_TRUE(Same(got->pixels, DrawnHere(Gradient(40, 30, 5))));
  EXPECT_FALSE(workers.TakeIfDrawn("g").has_value()) << "handed out once";
}

#if defined(__linux__)
// The frames come first where processors are scarce.
TEST(ArtWorkers, DrawBelowThePriorityOfTheThreadThatAsks) {
  ArtWorkers workers(1);
  std::atomic<int> drawnAt = -100;
  ASSERT_TRUE(workers.Request("nice", ArtSpec{1, 1, 0, 1, [&](Pixmap&) { drawnAt = getpriority(PRIO_PROCESS, 0); }}));
  std::optional<ArtWorkers::Picture> got;
  for (int i = 0; i < 2000 && !got; ++i) {  // taken once drawn there, never drawn here
    got = workers.TakeIfDrawn("nice");
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_GT(drawnAt.load(), getpriority(PRIO_PROCESS, 0));
}
#endif

TEST(ArtWorkers, ClearedRequestsAreNotHandedOut) {
  ArtWorkers workers(1);
  for (int i = 0; i < 20; ++i) workers.Request("art" + std::to_string(i), Gradient(300, 300, 1));
  workers.Clear();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(workers.Take("art" + std::to_string(i)).has_value());
  workers.Request("art0", Gradient(8, 8, 7));
  const auto again = workers.Take("art0");
  ASSERT_TRUE(again.has_value()) << "asked for anew after the clear";
  EXPECT_TRUE(Same(again->pixels, DrawnHere(Gradient(8, 8, 7))));
}

TEST(ArtWorkers, AKeptDrawingIsDrawnAtTheFirstStartOnlyAndAgainOverABadFile) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "starwindow-art-workers-cache";
  fs::remove_all(folder);
  std::atomic<int> draws = 0;
  const ArtSpec kept = Gradient(120, 90, 44, &draws, 1);
  const Pixmap expected = DrawnHere(Gradient(120, 90, 44));

  for (int start = 0; start < 2; ++start) {  // a start with the workers, a start drawing on the spot
    ArtWorkers workers(2, folder);
    ASSERT_TRUE(workers.Request("test/kept", kept));
    const auto ahead = workers.Take("test/kept");
    ASSERT_TRUE(ahead.has_value());
    EXPECT_TRUE(Same(ahead->pixels, expected));
    EXPECT_TRUE(Same(workers.Make("test/kept", kept), expected));
  }
  EXPECT_EQ(draws.load(), 1) << "drawn once, then read back";

  const fs::path file = ArtWorkers(0, folder).cache().FileFor("test/kept");
  std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).seekp(100) << "damage";
  ArtWorkers workers(1, folder);
  EXPECT_TRUE(Same(workers.Make("test/kept", kept), expected)) << "the damaged file is not shown";
  EXPECT_EQ(draws.load(), 2) << "drawn anew";
  EXPECT_TRUE(workers.cache().Load("test/kept", kept).has_value()) << "and the file replaced";
  fs::remove_all(folder);
}

}  // namespace
