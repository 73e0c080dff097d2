// The art cache's keys: every drawing kept between runs is listed here with its version and the hash of its
// pixels. When a drawing's pixels change, this fails until its cacheVersion is raised and the new hash written
// down, so a cache made by an older build is never shown for a newer drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/art/ArtCache.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/TitleArt.h"

namespace {

using engine::art::ArtLibrary;
using engine::art::Pixmap;

struct Kept {
  const char* id;
  uint32_t version;
  uint64_t pixels;  // PixelHash of the drawing at that version
};

constexpr Kept kKept[] = {
    {"bg/sky", 1, 0xed43b3399018f931},
    {"chara/empty", 1, 0x56072125fc2756a5},
    {"chara/idle", 1, 0xd40e625876d63aac},
    {"chara/launch", 1, 0x9a962b3589e2fb6e},
    {"chara/throw", 1, 0xc19b4c501fc1a9d1},
    {"game/bubble", 1, 0x2670e262cce34305},
    {"game/launch_button", 1, 0x0453b9c06ff5cf6a},
    {"launch/hanabi", 1, 0xc241b6116dfde945},
    {"launch/stamp", 1, 0xf14a72467b9bf6c8},
    {"launch/town", 1, 0x9ddc698e5a89892d},
    {"title/town", 1, 0x9db8476d5071daad},
};

std::string Hex(uint64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

TEST(ArtCacheKeys, EveryKeptDrawingIsListedWithItsVersionAndItsPixels) {
  ArtLibrary art;
  scenes::art::AddCommonArt(art);
  scenes::art::AddGameArt(art);
  scenes::art::AddTitleArt(art);
  for (const std::string& id : art.Ids()) {
    const auto* drawing = art.Find(id);
    if (drawing->cacheVersion == 0) continue;
    const Kept* listed = nullptr;
    for (const Kept& k : kKept)
      if (k.id == id) listed = &k;
    Pixmap px(drawing->width, drawing->height);
    drawing->draw(px);
    const uint64_t hash = engine::art::PixelHash(px);
    if (!listed) {
      ADD_FAILURE() << id << " is kept in the art cache but not listed here: add {\"" << id << "\", "
                    << drawing->cacheVersion << ", " << Hex(hash) << "}";
      continue;
    }
    EXPECT_EQ(listed->version, drawing->cacheVersion)
        << id << ": its cacheVersion changed; write down the new one with the hash " << Hex(hash);
    EXPECT_EQ(listed->pixels, hash) << "the pixels of " << id << " changed: raise its cacheVersion (now "
                                    << drawing->cacheVersion << ") and write down the new hash " << Hex(hash);
  }
  for (const Kept& k : kKept) {
    const auto* drawing = art.Find(k.id);
    EXPECT_TRUE(drawing && drawing->cacheVersion != 0) << k.id << " is listed but no longer kept";
  }
}

}  // namespace
