// How the create scene meets a new player: going back while typing leaves the entry only, an unsaved design is
// left only after a question, typed text the game cannot show is left out or refused with the reason on the
// warning line, and a first publish under the default name asks for a name first.
#include "CreateScene.h"

#include "data/Data.h"
#include "game/GUIController.h"
#include "text/EntryTexts.h"

namespace create_test {
namespace {

class PlayFeel : public CreateScene {
 protected:
  GUIController& gui() const { return *h.engine.FindFirst<GUIController>(); }
  void Back() {
    h.input.QueueBack();
    h.Frames(1);
  }
  // Names the open design, lays one seed, launches it to its save and presses publish, the cues till then taken.
  void NameLaunchAndPublish() {
    Name("hana", "well done");
    Place({{5, 5}});
    h.Tap("ExpButton");
    h.Wait(kLaunchToEnd);
    h.audio.Take();
    h.Tap("StageKoukai");
  }
  std::string Note(text::EntryNote note, int sub = 1) const {
    return std::string(text::EntryNoteText(note, sub).value_or(""));
  }
};

TEST_F(PlayFeel, BackWhileTypingLeavesTheEntryAndCommitsItButNotTheScene) {
  Design(0, 1);
  Type("inputField", "hana", false);
  ASSERT_NE(h.input.focused(), nullptr);
  Back();
  EXPECT_EQ(h.input.focused(), nullptr);
  EXPECT_EQ(naming().originalStageName, "hana") << "leaving the entry ends its edit";
  EXPECT_FALSE(Shown("leaveQuestion"));
  EXPECT_FALSE(gm().Leaving());
}

TEST_F(PlayFeel, AnUnsavedDesignIsLeftOnlyAfterTheQuestion) {
  struct Case {
    const char* what;
    bool seed;
    const char* name;
    bool asks;
  };
  const Case cases[] = {
      {"nothing designed", false, "", false},
      {"a seed laid", true, "", true},
      {"a name given", false, "hana", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design(0, 1);
    if (c.seed) Place({{5, 5}});
    if (*c.name) Type("inputField", c.name);
    Back();
    EXPECT_EQ(Shown("leaveQuestion"), c.asks);
    EXPECT_EQ(gm().Leaving(), !c.asks);
    if (!c.asks) continue;
    EXPECT_EQ(h.Text("leaveText"), *text::LeaveDesignQuestion(1));
    Back();  // going back again answers "keep designing"
    EXPECT_FALSE(Shown("leaveQuestion"));
    EXPECT_FALSE(gm().Leaving());
    Back();
    h.Tap("leaveNo");
    h.Frames(1);
    EXPECT_FALSE(Shown("leaveQuestion"));
    EXPECT_FALSE(gm().Leaving());
    Back();
    h.Tap("leaveYes");
    h.Frames(1);
    EXPECT_TRUE(gm().Leaving());
  }
}

TEST_F(PlayFeel, ASavedDesignIsLeftWithoutAQuestion) {
  Design(0, 1);
  Name("hana", "well done");
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(kLaunchToEnd);
  Back();
  EXPECT_FALSE(Shown("leaveQuestion"));
  EXPECT_TRUE(gm().Leaving());
}

TEST_F(PlayFeel, TypedTextIsTrimmedAndRefusedWithTheReasonWhenNothingShowableIsLeft) {
  struct Case {
    const char* entry;
    const char* typed;
    const char* committed;
    text::EntryNote note;
    bool noted;
  };
  const Case cases[] = {
      {"inputField", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", "", text::EntryNote::NothingLeft,
       true},  // Hebrew words: one space would be left
      {"inputField", "  hana\u3000", "hana", {}, false},
      {"inputField", "hi\xF0\x9F\x98\x80", "hi", text::EntryNote::LeftOut, true},  // an emoji
      {"inputField2", "\xF0\x9F\x8E\x86 ", "", text::EntryNote::NothingLeft, true},
      {"inputField2", " see you ", "see you", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Design(0, 1);
    Type(c.entry, c.typed);
    const std::string& committed =
        std::string(c.entry) == "inputField" ? naming().originalStageName : naming().originalMessage;
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(h.Text("tyuui"), c.noted ? Note(c.note) : "");
  }
}

TEST_F(PlayFeel, ARefusedNameIsNotLaunched) {
  Design(0, 1);
  Type("inputField", "\xD7\xA9 \xD7\x9C");
  Type("inputField2", "see you");
  Place({{5, 5}});
  h.Tap("ExpButton");
  EXPECT_FALSE(field().launched());
  EXPECT_EQ(h.Text("tyuui"), "Enter the fireworks name！");
}

TEST_F(PlayFeel, TheFirstPublishUnderTheDefaultNameAsksForANameFirst) {
  Design(0, 1);
  ASSERT_EQ(data().USER_NAME, "NoName");
  NameLaunchAndPublish();
  EXPECT_TRUE(Shown("nameQuestion"));
  EXPECT_EQ(h.Text("nameQuestionText"), *text::PublishNameQuestion(1));
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/sw1"}) << "nothing is published yet";
  EXPECT_FALSE(Shown("wait"));

  h.input.TypeText("\xF0\x9F\x8E\x86 ");  // the entry has the keyboard at once
  EXPECT_EQ(h.Text("nameNote"), Note(text::EntryNote::LeftOut));
  h.Tap("nameGo");
  EXPECT_TRUE(Shown("nameQuestion")) << "a name of nothing showable is refused";
  EXPECT_EQ(h.Text("nameNote"), Note(text::EntryNote::NothingLeft));
  EXPECT_FALSE(h.engine.prefs().HasKey("USER_NAME"));

  Type("nameEntry", " Akari ", false);
  h.audio.Take();
  h.Tap("nameGo");
  EXPECT_FALSE(Shown("nameQuestion"));
  EXPECT_EQ(data().USER_NAME, "Akari");
  EXPECT_EQ(h.engine.prefs().GetString("USER_NAME", ""), "Akari");
  const auto cues = h.audio.Take();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "SE/kaisyu"), cues.end()) << "then the publish goes on";
}

TEST_F(PlayFeel, APlayerWhoChoseANamePublishesWithoutTheQuestion) {
  h.engine.prefs().SetString("USER_NAME", "NoName");  // chosen in the settings, even if it is the default
  Design(0, 1);
  NameLaunchAndPublish();
  EXPECT_FALSE(Shown("nameQuestion"));
  EXPECT_EQ(h.audio.Take().front(), "SE/kaisyu");
}

}  // namespace
}  // namespace create_test
