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

TEST(Share, NoticeInTheSystemsLanguageElseTheDefaultEntry) {
  const engine::sdl::SdlPlatform::Notices notices = {
      {"Japanese", {"コピー", "jp_font"}}, {"ChineseTraditional", {"複製", "ch_font2"}}, {"", {"Copied", "jp_font"}}};
  const struct {
    const char* language;
    std::optional<std::string> text, font;
  } cases[] = {{"Japanese", "コピー", "jp_font"},
               {"ChineseTraditional", "複製", "ch_font2"},
               {"German", "Copied", "jp_font"},
               {"Unknown", "Copied", "jp_font"}};
  for (const auto& c : cases) {
    const auto notice = engine::sdl::NoticeFor(notices, c.language);
    ASSERT_TRUE(notice) << c.language;
    EXPECT_EQ(notice->text, c.text) << c.language;
    EXPECT_EQ(notice->font, c.font) << c.language;
  }
  EXPECT_FALSE(engine::sdl::NoticeFor({{"Japanese", {"コピー", "jp_font"}}}, "English")) << "no default entry";
  EXPECT_FALSE(engine::sdl::NoticeFor({}, "Japanese"));
}

TEST(OpenURL, OnlyWebAddressesGoToTheSystem) {
  for (const char* ok : {"https://example.com", "http://example.com/a?b=c&d=e#f"}) EXPECT_TRUE(IsWebAddress(ok)) << ok;
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "example.com",
                              "https://example.com/a b", "https://example.com/\"$(reboot)\"", "", "HTTPS:/x"})
    EXPECT_FALSE(IsWebAddress(refused)) << refused;
}

TEST(AssetNames, OnlyPlainRelativeNamesAddressFiles) {
  for (const char* ok : {"hex/cell", "SE/kettei", "BGM/Tittle", "chara/idle_2", "a-b"})
    EXPECT_TRUE(IsSafeAssetName(ok)) << ok;
  for (const char* refused : {"", "/etc/passwd", "../secret", "a/../b", "a//b", "a/", "hex/cell.png", "a b", "a\\b"})
    EXPECT_FALSE(IsSafeAssetName(refused)) << refused;
}

}  // namespace
