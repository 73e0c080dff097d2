// The texts of play feel: the notes on typed text, the two questions and the colour aid's legend exist in every
// language, differ between languages, and are nothing outside them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "text/AidTexts.h"
#include "text/EntryTexts.h"
#include "text/Language.h"

namespace {

TEST(EntryTexts, EveryTextInEveryLanguageAndNoneOutside) {
  using Text = std::function<std::optional<std::string_view>(int)>;
  const struct {
    const char* what;
    Text text;
  } texts[] = {
      {"left out", [](int sub) { return text::EntryNoteText(text::EntryNote::LeftOut, sub); }},
      {"nothing left", [](int sub) { return text::EntryNoteText(text::EntryNote::NothingLeft, sub); }},
      {"leave question", text::LeaveDesignQuestion},
      {"leave", text::LeaveDesignYes},
      {"keep designing", text::LeaveDesignNo},
      {"name question", text::PublishNameQuestion},
      {"publish", text::PublishNameGo},
      {"aid legend", text::ColourAidLegend},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.what);
    std::set<std::string> seen;
    for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub) {
      const auto words = t.text(sub);
      ASSERT_TRUE(words) << sub;
      EXPECT_FALSE(words->empty()) << sub;
      seen.emplace(*words);
    }
    EXPECT_GE(seen.size(), 3u) << "the languages have their own words (the two Chinese may share some)";
    EXPECT_FALSE(t.text(-1));
    EXPECT_FALSE(t.text(text::LANGUAGE_COUNT));
  }
}

}  // namespace
