// The create-mode launch: its checks in order, the one launch of a double press, the record it saves, the saved
// notice with the creator's message, the end buttons and the share text.
#include "CreateScene.h"

#include <optional>

#include "app/FireworkLink.h"
#include "board/Seeds.h"
#include "engine/ui/RichText.h"

namespace create_test {
namespace {

// Drives the create scene's launch as a player does: open a slot, commit a name and a message, lay
// seeds, press ExpButton, then let time run to the saved notice and the end buttons. Name, message
// and seed must be in before the press, because one missing stops the launch with a warning. The
// outcome is read from the labels, the cues heard, the slot's stored record and the shares the
// platform received. Taking the cues empties their list, so tests do it just before the step whose
// sounds they compare.
class CriateLaunch : public CreateScene {
 protected:
  float LocalY(const std::string& name) const { return Any(name)->transform().localPosition.y; }
  std::string MessageLine() const { return Any("miman")->Find("mimanMessage")->GetComponent<engine::Label>()->text; }
  // Looks at two signs, so a refused press must neither set the field's flag nor bring up
  // last_canvas.
  bool Launched() const { return field().launched() || Shown("last_canvas"); }
};

// The rows with several things missing fix the order: the first lacks all three and is told of the
// name, the third lacks message and seed and is told of the message, and the fifth lacks just the
// seed.
TEST_F(CriateLaunch, ChecksTheNameThenTheMessageThenTheSeedsAndShowsOnlyTheFirstMissing) {
  struct Case {
    const char* name;
    const char* message;
    bool seed;
    int sub;
    std::optional<std::string> shown;  // none: nothing shown
  };
  const Case cases[] = {
      {"", "", false, 0, "花火名を入力してね！"},
      {"", "see you", true, 1, "Enter the fireworks name！"},
      {"hana", "", false, 0, "クリアした人へのメッセージを書いてね！"},
      {"hana", "", true, 3, "請給80分以上的人留言"},
      {"hana", "see you", false, 2, "放置至少一枚火药！"},
      {" \u3000 ", "see you", true, 1, "Enter the fireworks name！"},  // spaces alone are no name
      {"", "", false, 9, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name '" << c.name << "' message '" << c.message << "' seed " << c.seed
                                    << " language " << c.sub);
    Design(0, c.sub);
    if (*c.name) Type("inputField", c.name);
    if (*c.message) Type("inputField2", c.message);
    if (c.seed) Place({{5, 5}});
    // Drops the cues of typing and placing, so that those compared below come from the press
    // alone.
    h.audio.Take();
    h.Tap("ExpButton");
    // A warning that has a text brings a second SE/nyu. Language 9 has none, so one cue is heard
    // and tyuui stays empty.
    const std::vector<std::string> sounds =
        c.shown ? std::vector<std::string>{"SE/nyu", "SE/nyu"} : std::vector<std::string>{"SE/nyu"};
    EXPECT_EQ(h.audio.Take(), sounds);
    EXPECT_EQ(h.Text("tyuui"), c.shown.value_or(""));
    EXPECT_FALSE(Launched());
  }
}

TEST_F(CriateLaunch, ANameTypedButNotCommittedIsStillMissing) {
  Design(0, 0);
  // The message goes first so that the name, typed last, keeps the keyboard with its edit still
  // open.
  Type("inputField2", "see you");
  Type("inputField", "hana", false);
  // Called directly, not by a tap on the button, so that nothing can end the edit before the check
  // runs.
  field().Criate_ExplosionPanels();  // while the entry still has the keyboard
  EXPECT_EQ(h.Text("tyuui"), "花火名を入力してね！");
  EXPECT_FALSE(Launched());
}

TEST_F(CriateLaunch, TwoQuickPressesStartOneLaunch) {
  Design(0);
  Name("hana", "see you");
  Place({{5, 5}});
  h.audio.Take();
  h.Tap("ExpButton");
  h.Tap("ExpButton");
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/kettei"})) << "the second press is ignored silently";
  // Runs the launch to its end, since a second one that started without a cue of its own would
  // still show as a second SE/fire0 or SE/end.
  h.Wait(kLaunchToEnd);
  EXPECT_EQ(Played("SE/fire0"), 1);
  EXPECT_EQ(Played("SE/end"), 1);
}

TEST_F(CriateLaunch, TheHeldBallIsPutAwayWithTheFieldAndStaysAway) {
  Design(0);
  Name("hana", "see you");
  Place({{5, 5}});
  // Without a ball in hand at the start, finding it inactive later would prove nothing.
  ASSERT_TRUE(field().heldBomb() && field().heldBomb()->activeInHierarchy()) << "create mode keeps a ball in hand";
  h.Tap("ExpButton");
  h.Wait(0.6);
  // activeSelf asks whether the ball itself was switched off; activeInHierarchy would also be
  // false if just a parent were hidden.
  EXPECT_FALSE(field().heldBomb()->activeSelf());
  h.Wait(kLaunchToEnd);
  EXPECT_FALSE(field().heldBomb()->activeSelf());
}

TEST_F(CriateLaunch, SavesTheDesignIntoItsSlotAsARecordOfTheSeedsUsedAndShowsTheMessage) {
  // The built-in stage with the slot's number gets a known goal, because the launched design is
  // measured against it and SAVE3 is checked below.
  WriteStage(3, Goal(kFlower, COL::RED), {1, 0, 0, 0});
  Design(3);
  Name("hana", "<color=#ff0000>yay");
  Place({{5, 5}, {7, 2}});
  SelectColor(COL::BLUE);
  Place({{2, 8}});
  h.audio.Take();
  h.Tap("ExpButton");
  // Stops one frame short of the commit, when the slot must still be empty. The next wait adds the
  // remainder, so the two together come to kLaunchToEnd.
  h.Wait(3.25 - testing_support::GameHarness::kDt);
  EXPECT_EQ(Slot(3), "") << "saved at the commit, 3.25 s after the press";
  h.Wait(kLaunchToEnd - 3.25 + testing_support::GameHarness::kDt);

  const board::PlacedSeed seeds[] = {{5, 5, COL::RED}, {7, 2, COL::RED}, {2, 8, COL::BLUE}};
  // The record holds the field as the launch leaves it, not the seeds as laid, so the expected
  // grid is worked out by board::Launch.
  const board::FieldData grid = board::Launch(seeds);
  // The counts are the seeds used by colour, not the scene's stock: two red come first and one
  // blue third, giving 2,0,1,0.
  std::string record = "hana,2,0,1,0";
  // The cells run through y within x; with the loops swapped, the expected grid would come out
  // transposed.
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) record += "," + std::to_string(grid(x, y));
  // The message closes the record with its tag as typed. It is made literal when shown, as
  // MessageLine is checked for below.
  record += ",<color=#ff0000>yay";
  EXPECT_EQ(Slot(3), record);
  EXPECT_EQ(Slot(0), "");
  EXPECT_EQ(field().GetFieldData(), grid);

  EXPECT_EQ(Any("kuoriteliText")->GetComponent<engine::Label>()->text, "<size=100>花火を保存しました！</size>");
  EXPECT_TRUE(Shown("miman"));
  EXPECT_EQ(MessageLine(), engine::RichText::Literal("<color=#ff0000>yay"));
  EXPECT_FALSE(Shown("stamp"));
  EXPECT_EQ(Played("SE/end"), 1);
  EXPECT_EQ(Played("SE/end_cool") + Played("SE/end_dame"), 0) << "no verdict";
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 0) << "create mode does not count toward the review";
  EXPECT_EQ(h.engine.prefs().GetInt("SAVE3", 0), 1) << "the design met the built-in goal of its slot's number";
  for (const auto& [button, y] : {std::pair{"retryButton", -335.0f},
                                  {"nextButton", -190.0f},
                                  {"homeButton", -335.0f},
                                  {"tweetButton", -335.0f}}) {
    SCOPED_TRACE(button);
    EXPECT_FLOAT_EQ(LocalY(button), y);
  }

  h.audio.Take();
  field().Criate_ExplosionPanels();  // the result now covers the button
  EXPECT_EQ(h.Text("tyuui"), "火薬は１こ以上配置しよう！") << "the seeds went with the launch";
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/nyu", "SE/nyu"}));
}

TEST_F(CriateLaunch, NextLeavesCreateModeForTheFollowingBuiltInStage) {
  // Stage 4 is the one after slot 3. Its stock of a single seed cannot be mistaken for what the
  // create scene hands out.
  WriteStage(4, Goal(kFlower, COL::RED), {1, 0, 0, 0});
  Design(3);
  Name("hana", "yay");
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(kLaunchToEnd);
  h.Tap("nextButton");
  h.Wait(3);
  EXPECT_EQ(h.engine.activeScene()->name(), "GameMain");
  EXPECT_EQ(h.engine.FindFirst<Data>()->play, data::PlayRequest::BuiltIn(4))
      << "a built-in stage with the create scene's unlimited stock would be wrong";
  EXPECT_EQ(gm().round().stock(), (board::Stock{1, 0, 0})) << "the stage's own stock";
}

TEST_F(CriateLaunch, SavedNoticeIsInTheLanguageAndJapaneseForAnUnknownOne) {
  // Unlike the launch warnings, which show nothing for language 9, this notice falls back to
  // Japanese.
  const std::pair<int, const char*> cases[] = {{1, "<size=100>I saved the fireworks!</size>"},
                                               {2, "<size=100><font=\"ch\" material=\"ch\">保存已完成的烟花</size>"},
                                               {9, "<size=100>花火を保存しました！</size>"}};
  for (const auto& [sub, notice] : cases) {
    SCOPED_TRACE(sub);
    Design(1, sub);
    Name("hana", "yay");
    Place({{5, 5}});
    h.Tap("ExpButton");
    h.Wait(kLaunchToEnd);
    EXPECT_EQ(Any("kuoriteliText")->GetComponent<engine::Label>()->text, notice);
    // Nine characters cover the name, the one red seed and the zero after it.
    EXPECT_EQ(Slot(1).substr(0, 9), "hana,1,0,");
  }
}

// The share text takes the name last committed, so the hanabi left open in the entry changes
// nothing.
TEST_F(CriateLaunch, TheShareTextNamesTheFireworkByItsCommittedName) {
  Design(0, 1);
  data().USER_NAME = "Mika";
  Name("hana", "yay");
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(kLaunchToEnd);
  Entry("inputField").SetText("hanabi");  // typed, never committed
  gm().TweetProcess();
  ASSERT_EQ(h.platform.shares.size(), 1u);
  EXPECT_EQ(h.platform.shares[0].text, "I made fireworks 『hana 』! byMika　#StarWindowGame　");
}

// In a browser, a firework made here is shared with the page's address, and with its link once published.
TEST_F(CriateLaunch, InABrowserTheShareCarriesThePageAndOncePublishedTheLink) {
  // The sign-in and published state live outside the scene, so what an earlier test left must go
  // first.
  app::ForgetFireworkLinks();
  h.platform.page = "https://play.example/";
  app::SignedInAs("0123456789abcdef");
  Design(0, 1);
  Name("hana", "yay");
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(kLaunchToEnd);
  gm().TweetProcess();
  // The one change between the two shares: before it the URL is the bare page, after it the
  // signed-in ID follows as the firework parameter.
  app::OwnFireworkPublished();
  gm().TweetProcess();
  // Cleared ahead of the assertion, because a failing ASSERT leaves the test at once and would
  // pass this state on to the next.
  app::ForgetFireworkLinks();
  ASSERT_EQ(h.platform.shares.size(), 2u);
  EXPECT_EQ(h.platform.shares[0].url, "https://play.example/");
  EXPECT_EQ(h.platform.shares[1].url, "https://play.example/?firework=0123456789abcdef");
}

TEST_F(CriateLaunch, ANameClearedDuringTheLaunchIsSavedAndSharedAsTheDefaultName) {
  Design(0, 1);
  data().USER_NAME = "Mika";
  Name("hana", "yay");
  Place({{5, 5}});
  h.Tap("ExpButton");
  // One second in, the checks are passed but the record, written 3.25 s after the press, is still
  // to come, so the name can change in between.
  h.Wait(1);
  Entry("inputField").SetText("");
  Entry("inputField").Submit();
  ASSERT_EQ(naming().originalStageName, "");
  h.Wait(kLaunchToEnd);
  // In UTF-8 the seven characters of the default name take 21 bytes, and the comma makes 22.
  EXPECT_EQ(Slot(0).substr(0, 22), "オリジナル花火,");
  // The default is also written back to the naming board, which is why the share below carries it
  // too.
  EXPECT_EQ(naming().originalStageName, "オリジナル花火");
  gm().TweetProcess();
  ASSERT_EQ(h.platform.shares.size(), 1u);
  EXPECT_EQ(h.platform.shares[0].text, "I made fireworks 『オリジナル花火 』! byMika　#StarWindowGame　");
}

}  // namespace
}  // namespace create_test
