// Textures asked for ahead are drawn and uploaded before they are first drawn, also right after scene content
// registered its drawings; a drawing registered anew is drawn again; a picture file asked for ahead is read on
// the workers and shows the file's pixels, and a file that cannot be read falls back to the drawing. Art files
// that arrive late are awaited, then read. Art for later waits, without workers, until it is made one a frame or
// first drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/art/ArtLibrary.h"
#include "engine/sdl/ArtWorkers.h"
#include "engine/sdl/Textures.h"

namespace {

using engine::art::ArtSpec;
using engine::art::Pixmap;
using engine::sdl::Textures;

ArtSpec Counted(std::atomic<int>& draws, uint8_t tone) {
  return {48, 32, 0, 1, [&draws, tone](Pixmap& px) {
            ++draws;
            for (int y = 0; y < px.height(); ++y)
              for (int x = 0; x < px.width(); ++x) px.at(x, y) = {tone, 0, 0, 255};
          }};
}

class TexturesAhead : public testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TexturesAhead, RequestedArtIsReadyBeforeItsFirstDrawEvenRightAfterNewDrawingsWereRegistered) {
  static std::atomic<int> first, second;  // outlive the test: the drawings stay registered
  first = second = 0;
  engine::sdl::ArtWorkers workers(2);
  Textures textures(renderer_, "/nonexistent-art-folder", workers);
  // Registered after the textures were made, as scene content does once the window is open.
  engine::art::Art().Register("test/ahead", Counted(first, 10));
  engine::art::Art().Register("test/other", Counted(second, 20));

  textures.Request("test/ahead");
  textures.Request("test/other");
  textures.UploadRequested();
  EXPECT_EQ(first, 1) << "drawn while the scene loads";
  EXPECT_EQ(second, 1);

  const auto* art = textures.Get("test/ahead");
  ASSERT_NE(art, nullptr);
  EXPECT_NE(art->texture, nullptr);
  EXPECT_EQ(art->width, 48);
  EXPECT_TRUE(art->opaque);
  EXPECT_EQ(first, 1) << "the first draw takes the texture made ahead";

  // New content: what was made before is made again, ahead when asked for.
  engine::art::Art().Register("test/ahead", Counted(first, 30));
  textures.Request("test/ahead");
  textures.UploadRequested();
  EXPECT_EQ(first, 2);
  ASSERT_NE(textures.Get("test/ahead"), nullptr);
  EXPECT_EQ(first, 2);
}

TEST_F(TexturesAhead, ArtAskedForBeforeTheTexturesExistIsTakenNotDrawnAgain) {
  static std::atomic<int> draws;
  draws = 0;
  engine::art::Art().Register("test/early", Counted(draws, 40));
  engine::sdl::ArtWorkers workers(2);
  EXPECT_TRUE(Textures::Request(workers, "/nonexistent-art-folder", "test/early"));
  EXPECT_FALSE(Textures::Request(workers, "/nonexistent-art-folder", "test/unknown")) << "nothing to draw";

  Textures textures(renderer_, "/nonexistent-art-folder", workers);
  const auto* art = textures.Get("test/early");
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->width, 48);
  EXPECT_EQ(draws, 1);
}

TEST_F(TexturesAhead, APictureFileAskedForAheadIsReadOnTheWorkersAndABrokenOneFallsBackToTheDrawing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "starwindow-textures-files";
  fs::remove_all(dir);
  fs::create_directories(dir / "test");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 200, 0, 128));
  ASSERT_EQ(IMG_SavePNG(picture, (dir / "test/picture.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(picture);
  std::ofstream(dir / "test/broken.png") << "not a picture";
  static std::atomic<int> draws;
  draws = 0;
  engine::art::Art().Register("test/broken", Counted(draws, 50));

  engine::sdl::ArtWorkers workers(2);
  EXPECT_TRUE(Textures::Request(workers, dir, "test/picture"));
  EXPECT_TRUE(Textures::Request(workers, dir, "test/broken"));
  Textures textures(renderer_, dir, workers);
  const auto* art = textures.Get("test/picture");
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->width, 20);
  EXPECT_EQ(art->height, 10);
  EXPECT_FALSE(art->opaque) << "half transparent, as in the file";

  const auto* fallback = textures.Get("test/broken");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->width, 48) << "the drawing of the same id";
  EXPECT_EQ(draws, 1);
  fs::remove_all(dir);
}

TEST_F(TexturesAhead, WithoutWorkersArtForLaterIsMadeOneAFrameOrWhenFirstDrawnAndOnce) {
  static std::atomic<int> a, b, c;
  a = b = c = 0;
  engine::art::Art().Register("test/later_a", Counted(a, 60));
  engine::art::Art().Register("test/later_b", Counted(b, 70));
  engine::art::Art().Register("test/later_c", Counted(c, 80));
  engine::sdl::ArtWorkers none(0);
  Textures textures(renderer_, "/nonexistent-art-folder", none);
  for (const char* id : {"test/later_a", "test/later_b", "test/later_c", "test/later_a"}) textures.RequestLater(id);
  textures.UploadRequested();
  EXPECT_EQ(a + b + c, 0) << "nothing made while the scene loads";

  textures.MakeOneLater();
  EXPECT_EQ(a, 1) << "the oldest first";
  EXPECT_EQ(b, 0);
  ASSERT_NE(textures.Get("test/later_c"), nullptr);
  EXPECT_EQ(c, 1) << "made on the spot by the frame that needs it";
  textures.MakeOneLater();
  EXPECT_EQ(b, 1);
  textures.MakeOneLater();
  textures.MakeOneLater();
  EXPECT_EQ(a + b + c, 3) << "each made once, though asked for twice or drawn meanwhile";

  // Art that may be in files still to come is awaited as any other, hidden or not.
  textures.AwaitFiles();
  textures.RequestLater("late/hidden");
  EXPECT_TRUE(textures.awaiting());

  // With workers, art for later is asked for at once and ready when the scene shows.
  engine::sdl::ArtWorkers workers(1);
  Textures ahead(renderer_, "/nonexistent-art-folder", workers);
  ahead.RequestLater("test/later_a");
  ahead.UploadRequested();
  EXPECT_EQ(a, 2);
}

TEST_F(TexturesAhead, ArtOfFilesStillArrivingIsAwaitedThenReadAndOnlyThenMissing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("starwindow-late-art-" + std::to_string(::getpid()));
  fs::create_directories(dir / "late");
  engine::sdl::ArtWorkers workers(1);
  Textures textures(renderer_, dir, workers);

  // Without files on the way, art that is nowhere is missing and nothing waits for it.
  textures.Request("late/never");
  EXPECT_FALSE(textures.awaiting());
  EXPECT_EQ(textures.Get("late/never"), nullptr);

  textures.AwaitFiles();
  textures.Request("late/picture");
  EXPECT_TRUE(textures.awaiting());
  EXPECT_EQ(textures.Get("late/picture"), nullptr) << "not there yet";
  textures.Request("late/gone");
  EXPECT_TRUE(textures.awaiting());

  std::ofstream(dir / "late" / "picture.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#f00"/></svg>)";
  textures.FilesArrived();
  EXPECT_FALSE(textures.awaiting());
  const auto* art = textures.Get("late/picture");
  ASSERT_NE(art, nullptr) << "read once it has arrived, though asked for before";
  EXPECT_EQ(art->width, 8);
  EXPECT_EQ(textures.Get("late/gone"), nullptr) << "still absent once everything has arrived";
  textures.Request("late/gone");
  EXPECT_FALSE(textures.awaiting());
  fs::remove_all(dir);
}

}  // namespace
