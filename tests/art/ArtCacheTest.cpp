// The art cache: what it stores reads back pixel for pixel; a file that is damaged, truncated, longer, of
// another drawing, version or size, or not an art file at all reads as nothing; a folder it cannot write to
// fails cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/art/ArtCache.h"

namespace {

using engine::art::ArtCache;
using engine::art::ArtSpec;
using engine::art::Pixmap;
namespace fs = std::filesystem;

// A drawing whose pixels depend on their position, so shifted or swapped data shows. Width, height
// and version can be chosen freely; version 0 makes it a drawing that is not kept.
ArtSpec Gradient(int width, int height, uint32_t version) {
  return {.width = width,
          .height = height,
          .draw =
              [](Pixmap& px) {
                // Values past 255 wrap in the cast: at x = 37 red is 259, stored as 3. Pixel (0,
                // 0) has alpha 0 but blue 90, so the cache must also preserve the colour of fully
                // transparent pixels.
                for (int y = 0; y < px.height(); ++y)
                  for (int x = 0; x < px.width(); ++x)
                    px.at(x, y) = {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), 90,
                                   static_cast<uint8_t>(x + y)};
              },
          .cacheVersion = version};
}

// Draws afresh on each call. Comparing two results works because the drawing depends on nothing
// but its size.
Pixmap Drawn(const ArtSpec& drawing) {
  Pixmap px(drawing.width, drawing.height);
  drawing.draw(px);
  return px;
}

// The sizes are compared first, so memcmp never runs past the smaller picture, and 40×30 does not
// pass for 30×40 although both hold 1200 pixels.
bool Same(const Pixmap& a, const Pixmap& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels().data(), b.pixels().data(), a.pixels().size() * sizeof a.pixels()[0]) == 0;
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // next Load. Truncating matters where the damaged content is shorter than the good one.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ArtCacheFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so tests run side by side do not share files. A
    // repeat gets the same path again, which is why leftovers are removed before the test as well
    // as after it.
    folder_ = fs::temp_directory_path() /
              ("starwindow-art-cache-" +
               std::to_string(std::hash<std::string>()(testing::UnitTest::GetInstance()->current_test_info()->name())));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(ArtCacheFolder, StoredPixelsReadBackExactlyAndOnlyKeptDrawingsAreStored) {
  ArtCache cache(folder_ / "art");
  const ArtSpec kept = Gradient(37, 21, 3);
  EXPECT_FALSE(cache.Load("test/gradient", kept).has_value()) << "nothing stored yet";
  ASSERT_TRUE(cache.Store("test/gradient", kept, Drawn(kept))) << "the folder is made when first needed";
  const auto back = cache.Load("test/gradient", kept);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(Same(*back, Drawn(kept)));
  for (const auto& entry : fs::directory_iterator(folder_ / "art"))
    EXPECT_EQ(entry.path().extension(), ".art") << "no temporary file is left: " << entry.path();

  // Asked for under the id that does have a file, the unversioned drawing must still be turned
  // away.
  const ArtSpec unversioned = Gradient(37, 21, 0);
  EXPECT_FALSE(cache.Store("test/plain", unversioned, Drawn(unversioned)));
  EXPECT_FALSE(fs::exists(cache.FileFor("test/plain")));
  EXPECT_FALSE(cache.Load("test/gradient", unversioned).has_value()) << "a drawing without a version is never read";

  // Without a folder the cache is switched off: storing and loading give nothing, yet this does
  // not count as a failure, unlike a folder that cannot be written.
  ArtCache none;
  EXPECT_FALSE(none.enabled());
  EXPECT_FALSE(none.Store("test/gradient", kept, Drawn(kept)));
  EXPECT_FALSE(none.Load("test/gradient", kept).has_value());
  EXPECT_FALSE(none.failed());
}

TEST_F(ArtCacheFolder, AFileThatIsNotExactlyThisDrawingReadsAsNothing) {
  ArtCache cache(folder_);
  const ArtSpec drawing = Gradient(40, 30, 2);
  ASSERT_TRUE(cache.Store("test/gradient", drawing, Drawn(drawing)));
  const fs::path file = cache.FileFor("test/gradient");
  const std::string good = Read(file);
  // The pixels are the last 40 × 30 × 4 = 4800 bytes, so the header's length follows from the file
  // and is not fixed here.
  const size_t pixelStart = good.size() - 40 * 30 * 4;

  // Each case turns the good bytes into the file's content and names the drawing to ask for. The
  // last two leave the bytes alone and ask for something else.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
    ArtSpec asked;
  };
  // The case of another size keeps the pixel count at 1200, so the file's length alone cannot tell
  // the two apart.
  const Case cases[] = {
      {"empty", [](std::string) { return std::string(); }, drawing},
      {"header cut short", [](std::string s) { return s.substr(0, 20); }, drawing},
      {"header only", [&](std::string s) { return s.substr(0, pixelStart); }, drawing},
      {"half the pixels", [&](std::string s) { return s.substr(0, pixelStart + 40 * 15 * 4); }, drawing},
      {"one byte short", [](std::string s) { return s.substr(0, s.size() - 1); }, drawing},
      {"one byte more", [](std::string s) { return s + '\0'; }, drawing},
      {"a pixel changed",
       [&](std::string s) {
         // Flips one bit and leaves the length as it was, so only a check of the pixel data can
         // notice.
         s[pixelStart + 1234] ^= 0x10;
         return s;
       },
       drawing},
      {"another magic",
       [](std::string s) {
         s[0] = 'X';
         return s;
       },
       drawing},
      {"not an art file", [](std::string) { return std::string(5000, 'x'); }, drawing},
      {"an older version", [](std::string s) { return s; }, Gradient(40, 30, 3)},
      {"another size", [](std::string s) { return s; }, Gradient(30, 40, 2)},
  };
  for (const Case& c : cases) {
    // Starts from the good bytes every time, so damage does not add up from case to case.
    Write(file, c.damage(good));
    EXPECT_FALSE(cache.Load("test/gradient", c.asked).has_value()) << c.what;
  }

  Write(file, good);
  // The copy is intact and the same drawing is asked for; only the id differs, so the file's
  // content has to be tied to its id.
  fs::copy_file(file, cache.FileFor("test/other"));
  EXPECT_FALSE(cache.Load("test/other", drawing).has_value()) << "the file of another drawing";
  EXPECT_TRUE(cache.Load("test/gradient", drawing).has_value()) << "the good file still reads";
}

TEST_F(ArtCacheFolder, AFolderThatCannotBeWrittenFailsCleanly) {
  fs::create_directories(folder_);
  // A plain file in the folder's place makes creating the folder fail whatever rights the user
  // has, which removing write permission would not ensure.
  Write(folder_ / "taken", "a file where the folder should be");
  ArtCache cache(folder_ / "taken");
  const ArtSpec drawing = Gradient(8, 8, 1);
  EXPECT_FALSE(cache.Store("test/gradient", drawing, Drawn(drawing)));
  EXPECT_TRUE(cache.failed());
  EXPECT_FALSE(cache.Load("test/gradient", drawing).has_value());
  EXPECT_EQ(Read(folder_ / "taken"), "a file where the folder should be");
}

}  // namespace
