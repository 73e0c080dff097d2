/*
 * Checks which font and which inline tag each language index selects: 0 and 1 share a font and
 * take no tag, while -1 and 4 have no font at all.
 */
#include "text/Language.h"

#include <gtest/gtest.h>

namespace {

struct FontCase {
  int sub;
  std::optional<std::string_view> font;
  std::string_view tag;
};

TEST(Language, FontAndInlineTagByIndex) {
  const FontCase cases[] = {
      {-1, std::nullopt, ""},
      {0, "jp_font", ""},
      {1, "jp_font", ""},
      {2, "ch_font", "<font=\"ch\" material=\"ch\">"},
      {3, "ch_font2", "<font=\"ch2\" material=\"ch2\">"},
      {4, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    EXPECT_EQ(text::PlainFont(c.sub), c.font);
    EXPECT_EQ(text::InlineFontTag(c.sub), c.tag);
  }
}

}  // namespace
