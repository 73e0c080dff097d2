/*
 * Feeds literal strings straight into the functions that build a share's text, decide which
 * addresses go to the system and which asset names may address files, so no window is opened.
 */
#include <gtest/gtest.h>

#include "engine/sdl/AssetPath.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

using engine::sdl::IsSafeAssetName;
using engine::sdl::IsWebAddress;
using engine::sdl::ShareText;

TEST(Share, TextThenAddressOnItsOwnLine) {
  EXPECT_EQ(ShareText("ほしまど 82点", "https://example.com/news"), "ほしまど 82点\nhttps://example.com/news");
  EXPECT_EQ(ShareText("", "https://example.com"), "https://example.com");
  EXPECT_EQ(ShareText("only text", ""), "only text");
}

TEST(OpenURL, OnlyWebAddressesGoToTheSystem) {
  for (const char* ok : {"https://example.com", "http://example.com/a?b=c&d=e#f"}) EXPECT_TRUE(IsWebAddress(ok)) << ok;
  // A web prefix is not enough: a space or a quote later in the address refuses it too.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "example.com",
                              "https://example.com/a b", "https://example.com/\"$(reboot)\"", "", "HTTPS:/x"})
    EXPECT_FALSE(IsWebAddress(refused)) << refused;
}

TEST(AssetNames, OnlyPlainRelativeNamesAddressFiles) {
  for (const char* ok : {"hex/cell", "SE/kettei", "BGM/Tittle", "chara/idle_2", "a-b"})
    EXPECT_TRUE(IsSafeAssetName(ok)) << ok;
  // The dot in "hex/cell.png" refuses it: asset names carry no extension.
  for (const char* refused : {"", "/etc/passwd", "../secret", "a/../b", "a//b", "a/", "hex/cell.png", "a b", "a\\b"})
    EXPECT_FALSE(IsSafeAssetName(refused)) << refused;
}

}  // namespace
