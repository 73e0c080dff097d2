// The naming board of the create scene: echoes, the first-change silence of each entry, what is committed and
// when, what the entries refuse, and the fixed labels in each language.
#include "CreateScene.h"

namespace create_test {
namespace {

using Naming = CreateScene;

TEST_F(Naming, StartsWithNothingCommittedAndEmptyEntries) {
  Open(0);
  EXPECT_EQ(naming().originalStageName, "");
  EXPECT_EQ(naming().originalMessage, "");
  EXPECT_EQ(Entry("inputField").text(), "");
  EXPECT_EQ(Plain("text"), "");
  EXPECT_FALSE(naming().syokai_name);
  EXPECT_FALSE(naming().syokai_name2);
  EXPECT_FALSE(Shown("wait"));
}

TEST_F(Naming, TheFirstChangeOfEachEntryIsSilentAndEveryLaterOneSounds) {
  Design(0);
  const int before = Played("SE/nyu");
  Type("inputField", "ha", false);
  EXPECT_EQ(Played("SE/nyu") - before, 1) << "the first letter is silent, the second sounds";
  Type("inputField2", "y", false);
  EXPECT_EQ(Played("SE/nyu") - before, 1) << "the message entry counts its own first change";
  Type("inputField2", "ay", false);
  EXPECT_EQ(Played("SE/nyu") - before, 3);
  EXPECT_TRUE(naming().syokai_name);
  EXPECT_TRUE(naming().syokai_name2);
}

TEST_F(Naming, TypingEchoesAtOnceAndOnlyTheEndOfAnEditCommits) {
  Design(0, 2);
  Type("inputField", "hana", false);
  EXPECT_EQ(Plain("text"), "hana");
  EXPECT_EQ(h.Get<engine::Label>("text").font, "ch_font");
  EXPECT_EQ(naming().originalStageName, "");
  EXPECT_EQ(h.Text("titlle"), "");

  const int decided = Played("SE/kettei");
  h.input.SubmitFocused();
  EXPECT_EQ(Played("SE/kettei") - decided, 1);
  EXPECT_EQ(naming().originalStageName, "hana");
  EXPECT_EQ(Plain("titlle"), "hana");
  EXPECT_EQ(h.Get<engine::Label>("titlle").font, "ch_font");

  Type("inputField", "bi", false);
  EXPECT_EQ(Plain("text"), "hanabi");
  EXPECT_EQ(naming().originalStageName, "hana") << "still the committed name";
  Type("inputField2", "see you", false);
  EXPECT_EQ(Plain("text2"), "see you");
  EXPECT_EQ(naming().originalMessage, "");
  h.Tap("Asobikata");  // a press elsewhere ends the edit
  EXPECT_EQ(naming().originalMessage, "see you");
}

TEST_F(Naming, PlayerTextIsShownAsTyped) {
  Design(0);
  Type("inputField", "<b>x");
  EXPECT_EQ(Plain("titlle"), "<b>x");
  EXPECT_EQ(naming().originalStageName, "<b>x");
}

TEST_F(Naming, EntriesRefuseCommasAndControlCharactersAndHoldWhatTheLabelsAnnounce) {
  Design(0);
  struct Case {
    const char* entry;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"inputField", "a,b\tc\nd", "abcd"},
      {"inputField", "一二三四五六七八九", "一二三四五六七"},
      {"inputField2", "12345678901234567890xyz", "12345678901234567890"},
      {"inputField2", "so,long\x7f", "solong"},
      {"inputField2", "\xe2\x80\xaeso\xe2\x80\xaalong", "solong"},  // bidirectional overrides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Entry(c.entry).SetText("");
    Type(c.entry, c.typed);
    EXPECT_EQ(Entry(c.entry).text(), c.kept);
  }
  EXPECT_EQ(naming().originalStageName, "一二三四五六七");
  EXPECT_EQ(naming().originalMessage, "solong");
}

TEST_F(Naming, FixedLabelsTakeTheLanguageAndItsFont) {
  struct Case {
    int sub;
    const char* font;
    const char* nameCaption;
    const char* launchCaption;
    const char* retry;
  };
  const Case cases[] = {
      {0, "jp_font", "花火名（7文字）", "決定", "リトライ"},
      {1, "jp_font", "Fireworks name (7 characters)", "Decision", "Retry"},
      {2, "ch_font", "烟花名称（7个字符）", "<font=\"ch\" material=\"ch\">决断", "再来一遍"},
      {3, "ch_font2", "煙花名稱（7個字符）", "<font=\"ch2\" material=\"ch2\">決斷", "再來一遍"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    Open(0, c.sub);
    EXPECT_EQ(h.Text("NameCaption"), c.nameCaption);
    EXPECT_EQ(h.Get<engine::Label>("NameCaption").font, c.font);
    EXPECT_EQ(h.Text("ExpButton/Text"), c.launchCaption);
    EXPECT_EQ(Any("retryButton")->Find("Text")->GetComponent<engine::Label>()->text, c.retry);
    EXPECT_EQ(Any("miman")->Find("Text")->GetComponent<engine::Label>()->text, "") << "label 4 is empty";
  }
}

TEST_F(Naming, AnUnknownLanguageLeavesTheLabelsAsTheSceneGivesThem) {
  Open(0, 0);
  const std::string japanese = h.Text("NameCaption");
  Open(0, 7);
  EXPECT_EQ(h.Text("NameCaption"), japanese);
  EXPECT_EQ(h.Text("ExpButton/Text"), "決定");
}

TEST_F(Naming, TheGameLabelsTheBoardDoesNotOwnFollowTheLanguageToo) {
  Open(0, 1);
  EXPECT_EQ(Any("nextButton")->Find("Text")->GetComponent<engine::Label>()->text, "Next stage");
  EXPECT_EQ(h.Text("ModelCaption"), "【Model】");
}

TEST_F(Naming, ThePublishButtonIsCaptionedInTheLanguage) {
  Open(0, 0);
  EXPECT_EQ(Any("StageKoukai")->Find("Text")->GetComponent<engine::Label>()->text, "花火を公開する！");
}

}  // namespace
}  // namespace create_test
