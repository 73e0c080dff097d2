// Every text that numbers a stage, on every screen, in every language.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/Language.h"
#include "text/StageNumberTexts.h"

namespace {

// Reduces captions with different parameters to one function of the language, so that a single
// table or loop can cover all the screens.
struct Screen {
  const char* name;
  std::function<std::optional<std::string>(int sub)> text;  // stage or slot index 9, named "X" where named
};

// Index 9 is used throughout because it must read 10, which shows both the step from zero-based to
// one-based and a two-digit number.
const std::vector<Screen> kScreens = {
    {"stage board", [](int sub) { return text::BuiltInStageLabel(9, sub); }},
    {"open stage button", [](int sub) { return text::OpenStageCaption(9, "X", sub); }},
    {"locked stage button", [](int sub) { return text::LockedStageCaption(9, sub); }},
    {"relabelled stage button", [](int sub) { return text::RelabelledStageCaption(9, "X", sub); }},
    {"empty slot", [](int sub) { return text::SlotCaption(9, std::nullopt, sub); }},
    {"slot", [](int sub) { return text::SlotCaption(9, "X", sub); }},
};

// An unknown name throws, so a misspelt screen in a case row fails the test instead of being
// passed over.
const Screen& ScreenNamed(const std::string& name) {
  for (const Screen& s : kScreens)
    if (s.name == name) return s;
  throw std::runtime_error("no screen " + name);
}

// Indexes outside the four languages matter here too: the board, the locked button and the slot
// use the Simplified Chinese wording for 7, -1 and 4, but the relabelled button returns nothing
// for 5. Spacing and tag placement differ between screens and are part of what is compared.
TEST(StageNumberTexts, EachScreenInEachLanguage) {
  const struct {
    const char* screen;
    int sub;
    std::optional<std::string> text;
  } cases[] = {
      {"stage board", 0, "<size=40>ステージ</size> 10"},
      {"stage board", 1, "<size=40>STAGE</size> 10"},
      {"stage board", 2, "<size=40>第</size> 10 <size=40>关</size> "},
      {"stage board", 3, "<size=40>第</size> 10 <size=40>關</size> "},
      {"stage board", 7, "<size=40>第</size> 10 <size=40>关</size> "},
      {"open stage button", 0, "<size=20>ステージ</size> 10\nX"},
      {"open stage button", 1, "<size=20>STAGE</size> 10\nX"},
      {"open stage button", 2, "<size=20>第</size> 10<size=20> 关</size>\nX"},
      {"open stage button", 3, "<size=20>第</size> 10<size=20> 關</size>\nX"},
      {"locked stage button", 1, "<size=20>STAGE</size> 10\n？？？？？"},
      {"locked stage button", 2, "<size=20>第</size> 10<size=20> 关</size>\n？？？？？"},
      {"locked stage button", -1, "<size=20>第</size> 10<size=20> 关</size>\n？？？？？"},
      {"relabelled stage button", 0, "<size=20>ステージ 10</size> \nX"},
      {"relabelled stage button", 1, "<size=20>STAGE 10</size> \nX"},
      {"relabelled stage button", 2, "<size=20>第 10关</size> \nX"},
      {"relabelled stage button", 3, "<size=20>第10關</size> \nX"},
      {"relabelled stage button", 5, std::nullopt},
      {"empty slot", 0, "<size=20>ステージ 10</size>\nNoData"},
      {"empty slot", 1, "<size=20>STAGE 10</size>\nNoData"},
      {"empty slot", 2, "<size=20>第10关</size>\nNoData"},
      {"empty slot", 3, "<size=20>第10關</size>\nNoData"},
      {"slot", 2, "<size=20>第10关</size>\nX"},
      {"slot", 4, "<size=20>第10关</size>\nX"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScreenNamed(c.screen).text(c.sub), c.text) << c.screen << ", language " << c.sub;
}

// Index 0 tells the padding apart: the open stage button shows 01, while the board and the slot
// show a plain 1. Index 29 is the thirtieth stage.
TEST(StageNumberTexts, NumbersStartAtOneAndButtonsShowTwoDigits) {
  EXPECT_EQ(text::BuiltInStageLabel(0, text::ENGLISH), "<size=40>STAGE</size> 1");
  EXPECT_EQ(text::OpenStageCaption(0, "", text::ENGLISH), "<size=20>STAGE</size> 01\n");
  EXPECT_EQ(text::RelabelledStageCaption(29, "", text::ENGLISH), "<size=20>STAGE 30</size> \n");
  EXPECT_EQ(text::SlotCaption(0, "", text::ENGLISH), "<size=20>STAGE 1</size>\n");
}

// Each language numbers with its own word and never with another language's.
TEST(StageNumberTexts, NoScreenNumbersInAnotherLanguagesWords) {
  // Listed in language index order. The two Chinese words are different characters, so Simplified
  // and Traditional are told apart. The stage name X and "NoData" contain none of the four, so a
  // match can only come from the numbering.
  const char* words[text::LANGUAGE_COUNT] = {"ステージ", "STAGE", "关", "關"};
  for (const Screen& screen : kScreens)
    for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub) {
      const auto shown = screen.text(sub);
      // An empty optional ends the test here, before shown is dereferenced below.
      ASSERT_TRUE(shown) << screen.name << ", language " << sub;
      // One comparison checks both directions: the language's own word must be found and the other
      // three must not.
      for (int other = 0; other < text::LANGUAGE_COUNT; ++other)
        EXPECT_EQ(shown->find(words[other]) != std::string::npos, other == sub)
            << screen.name << ", language " << sub << ": " << *shown;
    }
}

}  // namespace
