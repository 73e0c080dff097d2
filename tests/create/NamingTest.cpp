// The naming board of the create scene: echoes, the first-change silence of each entry, what is committed and
// when, what the entries refuse, and the fixed labels in each language.
#include "CreateScene.h"

#include "game/GameSub.h"

namespace create_test {
namespace {

using Naming = CreateScene;

TEST_F(Naming, StartsWithNothingCommittedAndEmptyEntries) {
  Open(0);
  EXPECT_EQ(naming().originalStageName, "");
  EXPECT_EQ(naming().originalMessage, "");
  EXPECT_EQ(Entry("inputField").text(), "");
  EXPECT_EQ(Plain("text"), "");
  // These flags record whether each entry has had its first change, which is the silent one. Both
  // must start false.
  EXPECT_FALSE(naming().syokai_name);
  EXPECT_FALSE(naming().syokai_name2);
  EXPECT_FALSE(Shown("wait"));
}

TEST_F(Naming, TheFirstChangeOfEachEntryIsSilentAndEveryLaterOneSounds) {
  Design(0);
  // Later checks compare with this count, since opening the scene may already have played the same
  // sound.
  const int before = Played("SE/nyu");
  Type("inputField", "ha", false);
  EXPECT_EQ(Played("SE/nyu") - before, 1) << "the first letter is silent, the second sounds";
  Type("inputField2", "y", false);
  EXPECT_EQ(Played("SE/nyu") - before, 1) << "the message entry counts its own first change";
  Type("inputField2", "ay", false);
  // Both letters sound now that the entry's first change is over: 1 from the name plus 2 here
  // makes 3.
  EXPECT_EQ(Played("SE/nyu") - before, 3);
  EXPECT_TRUE(naming().syokai_name);
  EXPECT_TRUE(naming().syokai_name2);
}

TEST_F(Naming, TypingEchoesAtOnceAndOnlyTheEndOfAnEditCommits) {
  // Language 2 is used so that the echo and the title can be checked for the Chinese font as well.
  Design(0, 2);
  Type("inputField", "hana", false);
  EXPECT_EQ(Plain("text"), "hana");
  EXPECT_EQ(h.Get<engine::Label>("text").font, "ch_font");
  EXPECT_EQ(naming().originalStageName, "");
  // This label shows the committed name, so it stays empty while the echo already reads "hana".
  EXPECT_EQ(h.Text("titlle"), "");

  const int decided = Played("SE/kettei");
  h.input.SubmitFocused();
  EXPECT_EQ(Played("SE/kettei") - decided, 1);
  EXPECT_EQ(naming().originalStageName, "hana");
  EXPECT_EQ(Plain("titlle"), "hana");
  EXPECT_EQ(h.Get<engine::Label>("titlle").font, "ch_font");

  // Typing goes on after the committed text, so "hana" becomes "hanabi" in the entry while the
  // commit keeps the old name.
  Type("inputField", "bi", false);
  EXPECT_EQ(Plain("text"), "hanabi");
  EXPECT_EQ(naming().originalStageName, "hana") << "still the committed name";
  Type("inputField2", "see you", false);
  EXPECT_EQ(Plain("text2"), "see you");
  EXPECT_EQ(naming().originalMessage, "");
  // Losing the focus commits just as submitting does. Without that, a player who typed a message
  // and pressed another button would lose it.
  h.Tap("Asobikata");  // a press elsewhere ends the edit
  EXPECT_EQ(naming().originalMessage, "see you");
}

TEST_F(Naming, PlayerTextIsShownAsTyped) {
  Design(0);
  Type("inputField", "<b>x");
  EXPECT_EQ(Plain("titlle"), "<b>x");
  // The stored name keeps the raw tag; just the display treats it as plain characters.
  EXPECT_EQ(naming().originalStageName, "<b>x");
}

TEST_F(Naming, EntriesRefuseCommasAndControlCharactersAndHoldWhatTheLabelsAnnounce) {
  Design(0);
  struct Case {
    const char* entry;
    const char* typed;
    const char* kept;
  };
  // Refused characters are dropped one by one and the text after them is kept, so "a,b" gives
  // "ab". Commas matter most, as they separate the items of the saved record. The limits count
  // characters, not bytes: 7 of the 9 kanji stay, which is 21 bytes.
  const Case cases[] = {
      {"inputField", "a,b\tc\nd", "abcd"},
      {"inputField", "一二三四五六七八九", "一二三四五六七"},
      {"inputField2", "12345678901234567890xyz", "12345678901234567890"},
      {"inputField2", "so,long\x7f", "solong"},
      {"inputField2", "\xe2\x80\xaeso\xe2\x80\xaalong", "solong"},  // bidirectional overrides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Entries keep their text between rows and typing appends, so each row has to start by
    // emptying its entry.
    Entry(c.entry).SetText("");
    Type(c.entry, c.typed);
    EXPECT_EQ(Entry(c.entry).text(), c.kept);
  }
  // Committed values are those of the last row for each entry, the second row for the name and the
  // fifth for the message.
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
    // Reopens the scene for each language, since the labels are filled in when it starts.
    Open(0, c.sub);
    EXPECT_EQ(h.Text("NamingBoard/mess9"), c.nameCaption);
    EXPECT_EQ(h.Get<engine::Label>("NamingBoard/mess9").font, c.font);
    // The launch caption has its own lookup, with the font named inside the text by tags instead
    // of through the label's font.
    EXPECT_EQ(h.Text("ExpButton/mess_0"), c.launchCaption);
    EXPECT_EQ(Any("retryButton")->Find("mess7")->GetComponent<engine::Label>()->text, c.retry);
    // This label later receives the creator's message, so any fixed text here would show before
    // there is one.
    EXPECT_EQ(Any("miman")->Find("mimanMessage")->GetComponent<engine::Label>()->text, "") << "label 4 is empty";
  }
}

TEST_F(Naming, AnUnknownLanguageLeavesTheLabelsAsTheSceneGivesThem) {
  Open(0, 0);
  // Taken from the scene in language 0 and used as the reference, as language 7 has no texts of
  // its own to compare with.
  const std::string japanese = h.Text("NamingBoard/mess9");
  Open(0, 7);
  EXPECT_EQ(h.Text("NamingBoard/mess9"), japanese);
  EXPECT_EQ(h.Text("ExpButton/mess_0"), "決定");
}

TEST_F(Naming, TheGameLabelsTheBoardDoesNotOwnFollowTheLanguageToo) {
  Open(0, 1);
  // This label is held by the game's localiser, not the naming board's, so both have to run in the
  // create scene.
  EXPECT_EQ(Any("nextButton")->Find("mess10")->GetComponent<engine::Label>()->text, "Next stage");
  EXPECT_EQ(h.Text("otehonTable/mess2"), "【Model】");
}

// The naming board's localiser and the game's both hold an array `mess`. A label is named after its entry in the
// array that holds it, so an index both arrays use names two labels; the parent's name tells them apart.
TEST_F(Naming, HeldLabelsAreReachedByTheirParentAndTheNameOfTheirField) {
  Open(0);
  const GameSub& game = *GameSub::Instance();
  struct Held {
    const engine::Label* label;
    const char* path;
  };
  // Index 5 shows the clash: the board's label is found under Canvas and the game's under
  // notEnoughAnimObj0, both called mess5. The board's entry 4 and the game's entry 3 are the rows
  // named for their use and not for their index.
  const Held held[] = {
      {naming().mess[0].get(), "Asobikata/mess0"},
      {naming().mess[1].get(), "Retry/mess1"},
      {naming().mess[2].get(), "NamingBoard/mess2"},
      {naming().mess[3].get(), "inputField2/mess3"},
      {naming().mess[4].get(), "miman/mimanMessage"},
      {naming().mess[5].get(), "Canvas/mess5"},
      {naming().mess[6].get(), "Gunpowder/mess6"},
      {naming().mess[7].get(), "retryButton/mess7"},
      {naming().mess[8].get(), "StageKoukai/mess8"},
      {naming().mess[9].get(), "NamingBoard/mess9"},
      {naming().mess_[0].get(), "ExpButton/mess_0"},
      {game.mess[2].get(), "otehonTable/mess2"},
      {game.mess[3].get(), "Guide/guideText"},
      {game.mess[5].get(), "notEnoughAnimObj0/mess5"},
      {game.mess[6].get(), "notEnoughAnimObj1/mess6"},
      {game.mess[7].get(), "notEnoughAnimObj2/mess7"},
      {game.mess[10].get(), "nextButton/mess10"},
      {game.mess[11].get(), "Shout/mess11"},
      {naming().titlle.get(), "titlle"},
      {naming().tyuui.get(), "tyuui"},
      {naming().text.get(), "inputField/text"},
      {naming().text2.get(), "inputField2/text2"},
  };
  for (const Held& e : held) {
    // Stops at a null entry, because the next line takes the label's object.
    ASSERT_TRUE(e.label) << e.path;
    EXPECT_TRUE(h.MeansOnly(e.path, e.label->object()));
  }
  EXPECT_TRUE(h.MeansOnly("mimanMessage", naming().mess[4]->object())) << "the label the launch writes the message in";
  // These entries of the game's array are null in the create scene, so code that walks the array
  // has to expect gaps.
  for (int handed : {0, 1, 4, 8, 9, 12}) EXPECT_EQ(game.mess[static_cast<size_t>(handed)].get(), nullptr) << handed;
  // Looking up by path must reach two different objects, although both are named mess2.
  EXPECT_EQ(h.Find("NamingBoard/mess2"), &naming().mess[2]->object());
  EXPECT_EQ(h.Find("otehonTable/mess2"), &game.mess[2]->object());
}

TEST_F(Naming, ThePublishButtonIsCaptionedInTheLanguage) {
  Open(0, 0);
  EXPECT_EQ(Any("StageKoukai")->Find("mess8")->GetComponent<engine::Label>()->text, "花火を公開する！");
}

}  // namespace
}  // namespace create_test
