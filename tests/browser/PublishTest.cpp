// Publishing from the create scene: the slot's firework reaches the backend under the player's name and shows as
// published; a publish that fails takes the wait down and says so; a published firework lists on the same data
// folder's backend.
#include "BrowserFixture.h"
#include "data/CriateModeOnly.h"
#include "text/OnlineTexts.h"

namespace browser_test {
namespace {

// Each test saves a firework through CreateAndSave, which ends on the result where StageKoukai can
// be tapped, and then follows the publish from waiting to done or failed. Progress is read from
// the label, the wait object, the button and the sound cues, and Players reads the backend as
// another account. Settle has to come before any check of the outcome. kChinese matches the
// language index CreateAndSave falls back to when none is stored.
constexpr int kChinese = 2;

class PublishTest : public BrowserFixture {
 protected:
  std::string Slot(int slot) { return h.engine.prefs().GetString("ORIGINAL_STAGE" + std::to_string(slot), ""); }
  std::string Quality() const { return h.Text("kuoriteliText"); }
  bool Waiting() const { return h.Find("wait") != nullptr; }
  // Counts over everything played since the fixture started, so a test with several passes
  // compares against a count taken earlier.
  int Played(const std::string& cue) const {
    return static_cast<int>(std::count(h.audio.played().begin(), h.audio.played().end(), cue));
  }
};

TEST_F(PublishTest, TheSlotBeingDesignedIsPublishedUnderThePlayersName) {
  // All passes share one fixture and so one player, which is why the board still holds a single
  // entry after the third.
  for (int slot : {0, 4, 9}) {
    SCOPED_TRACE(slot);
    const int pressed = Played("SE/kaisyu");
    CreateAndSave(slot, "hana" + std::to_string(slot));
    const std::string saved = Slot(slot);
    ASSERT_TRUE(saved.starts_with("hana" + std::to_string(slot) + ",")) << saved;
    h.Tap("StageKoukai");
    EXPECT_EQ(Played("SE/kaisyu"), pressed + 1);
    EXPECT_EQ(Quality(), *text::PublishWaitText(kChinese));
    EXPECT_TRUE(Waiting());

    ASSERT_TRUE(Settle());
    h.Frames(2);
    EXPECT_EQ(Quality(), *text::PublishDoneText(kChinese));
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(CriateModeOnly::Instance()->published()) << "the wait takes the flag";
    EXPECT_FALSE(h.Get<engine::Button>("StageKoukai").interactable) << "this firework is published";
    h.Tap("StageKoukai");
    EXPECT_EQ(Played("SE/kaisyu"), pressed + 1) << "a second press sends nothing";
    EXPECT_TRUE(Logged("プレイヤーデータの登録成功！ ！ "));
    EXPECT_TRUE(Logged("スコア(統計情報)の更新が成功しました"));
    const auto published = players.Published();
    ASSERT_EQ(published.size(), 1u) << "a new publish replaces the player's last one";
    EXPECT_EQ(published[0].at("PlayerData"), saved);
    EXPECT_EQ(published[0].at("Name"), "Hoshi");
  }
  EXPECT_EQ(Played("SE/decision9"), 3);
}

TEST_F(PublishTest, AFailedPublishTakesTheWaitDownAndSaysSo) {
  struct Case {
    const char* what;
    bool signedIn;
    // No value keeps the record as saved, while an empty string overwrites it with nothing.
    std::optional<std::string> slotAfterSave;
  };
  // The case without a sign-in comes first, because the client is shared by all passes and a later
  // one would follow a sign-in.
  for (const Case& c :
       {Case{"no sign-in", false, {}}, Case{"a damaged record", true, "x,1,2"}, Case{"an emptied slot", true, ""}}) {
    SCOPED_TRACE(c.what);
    CreateAndSave(2, "hana", c.signedIn);
    // Changed after the save and before the press, so the failure shows that publishing reads the
    // stored slot.
    if (c.slotAfterSave) h.engine.prefs().SetString("ORIGINAL_STAGE2", *c.slotAfterSave);
    const int done = Played("SE/decision9");
    h.Tap("StageKoukai");
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(h.Get<engine::Button>("StageKoukai").interactable) << "held off while it waits";
    ASSERT_TRUE(Settle());
    h.Frames(2);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Quality(), *text::PublishFailedText(kChinese));
    EXPECT_TRUE(h.Get<engine::Button>("StageKoukai").interactable) << "a failed publish may be tried again";

    // The wait has ended: a late flag completes nothing.
    CriateModeOnly::Instance()->PublishSucceeded();
    // Gives a wait that was still running the frames to notice the flag.
    h.Frames(3);
    EXPECT_EQ(Quality(), *text::PublishFailedText(kChinese));
    EXPECT_EQ(Played("SE/decision9"), done);
  }
  EXPECT_TRUE(players.Published().empty());
}

TEST_F(PublishTest, APublishedFireworkIsListedOnTheSameDataFolder) {
  CreateAndSave(5, "わたし");
  h.Tap("StageKoukai");
  ASSERT_TRUE(Settle());
  // Loads the title afresh with the same client, so the entry can only come from the backend.
  TitleManager& title = OpenList();
  EXPECT_EQ(ShownEntries(title), (std::vector<std::string>{"By Hoshi\nわたし"}));
}

}  // namespace
}  // namespace browser_test
