// The my-fireworks menu of the title: its panels and prompts, the slot captions, which slots can be pressed,
// and the ways into a stored firework or into the create scene.
#include <gtest/gtest.h>

#include "board/DailyStage.h"
#include "board/FieldData.h"
#include "data/DailyDate.h"
#include "data/PrefKeys.h"
#include "data/CriateModeOnly.h"
#include "data/StageRecord.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "text/CreateTexts.h"
#include "title/TitleFixture.h"

namespace create_test {
namespace {

// Walks the title's my-fireworks menu from its buttons through the slot chooser into the scene a
// slot leads to. Tests put records straight into the preferences before opening the menu, so a
// slot can hold a good record, a nameless one or a damaged one without the create scene being run.
// They then compare captions and buttons, or press a slot and look at the play request and stage
// the next scene started with. Slots count from 0 in keys and requests but from 1 in what the
// player reads.
class MyFireworks : public title_test::TitleFixture {
 protected:
  // Empty and without a call to the base, so the TearDown that TitleFixture has or inherits does
  // not run for these tests.
  void TearDown() override {}

  void Store(int slot, const std::string& record) {
    h.engine.prefs().SetString("ORIGINAL_STAGE" + std::to_string(slot), record);
  }
  // Built by the game's own formatter, so it keeps to the stored format: one red cell at (5, 5)
  // and a stock of one red seed to match.
  static std::string Record(const std::string& name, const std::string& message = "yay") {
    board::FieldData grid = board::EmptyField();
    grid(5, 5) = COL::RED;
    const std::int32_t stock[] = {1, 0, 0, 0};
    return data::FormatStageRecord(name, stock, grid, message);
  }

  // Opens the title's menu and the slot chooser for play or design.
  TitleManager& Chooser(bool play) {
    TitleManager& title = OpenMenu();
    h.Tap("CriateTap");
    h.Tap(play ? "OriginalGameStart" : "OriginalGameCriate");
    // Gives the sliding buttons time to come to rest before one is pressed.
    h.Wait(0.5);
    return title;
  }
  engine::Label& SlotCaption(int slot) {
    // Searches below the slot's own button, as the child is called Text under every slot read
    // here.
    return *h.Find("OriginalButtons" + std::to_string(slot))->Find("Text")->GetComponent<engine::Label>();
  }
  bool Pressable(int slot) { return h.Get<engine::Button>("OriginalButtons" + std::to_string(slot)).IsInteractable(); }
  // Presses a slot and runs until the scene it leads to has started.
  void Leave(int slot, const std::string& scene) {
    h.Tap("OriginalButtons" + std::to_string(slot));
    // The limit of 600 frames turns a scene that is not reached into a failure below instead of an
    // endless loop.
    for (int i = 0; i < 600 && h.engine.activeScene()->name() != scene; ++i) h.Frames(1);
    // A failing ASSERT here leaves just this helper; the calling test goes on.
    ASSERT_EQ(h.engine.activeScene()->name(), scene);
    h.Frames(2);
  }
};

TEST_F(MyFireworks, MenuAndChooserOpenAndCloseOneLevelAtATime) {
  OpenMenu();
  h.audio.Take();
  h.Tap("CriateTap");
  EXPECT_FALSE(h.Find("startButtons"));
  EXPECT_TRUE(h.Find("originalButton"));
  h.Tap("OriginalGameStart");
  EXPECT_FALSE(h.Find("originalButton"));
  EXPECT_TRUE(h.Find("criaterButton"));
  EXPECT_EQ(h.Text("message"), "您要启动哪自己创造的烟花？");
  EXPECT_EQ(h.Get<engine::Label>("message").font, "ch_font");
  h.Wait(0.5);
  EXPECT_EQ(h.Find("criaterButton")->transform().localPosition.y, -190) << "slid back to where it rests";
  h.Tap("OriginalGameStart_");
  EXPECT_EQ(h.Text("message"), "");
  EXPECT_TRUE(h.Find("originalButton"));
  h.Tap("CriateTap_");
  EXPECT_TRUE(h.Find("startButtons"));
  // The two steps in sound SE/kettei and the two steps back SE/nyu.
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/kettei", "SE/kettei", "SE/nyu", "SE/nyu"}));
}

TEST_F(MyFireworks, SlotsAreCaptionedByTheNameOfTheirFirework) {
  Store(0, Record("hana"));
  Store(1, Record(""));
  Store(4, Record("<b>x"));
  // Set before the menu opens. The prompt follows the language, while the captions below keep
  // their 第…关 form.
  h.engine.prefs().SetInt("SUB", 0);
  Chooser(false);
  EXPECT_EQ(h.Text("message"), "マイ花火をどこに保存する？");
  // The name is wrapped as literal text, so that a name such as <b>x in slot 4 reads as typed
  // instead of turning bold.
  EXPECT_EQ(SlotCaption(0).text, "<size=20>第1关</size>\n" + engine::RichText::Literal("hana"));
  EXPECT_EQ(Shown(SlotCaption(1)), "第2关\n") << "an empty name ends in the line break";
  EXPECT_EQ(SlotCaption(2).text, "<size=20>第3关</size>\nNoData");
  EXPECT_EQ(SlotCaption(4).text, "<size=20>第5关</size>\n" + engine::RichText::Literal("<b>x"));
  EXPECT_EQ(SlotCaption(9).text, "<size=20>第10关</size>\nNoData");
}

TEST_F(MyFireworks, PlayOffersOnlyUsedSlotsAndDesignOffersEverySlot) {
  Store(0, Record("hana"));
  // A record with an empty name still makes the slot a used one; what counts is that a record is
  // there.
  Store(7, Record(""));
  Chooser(true);
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(Pressable(slot), slot == 0 || slot == 7) << slot;
  EXPECT_EQ(h.Text("message"), *text::SlotChooserPrompt(true, Data::Language()));
  // The same ten buttons serve both choosers, so those disabled for play must be enabled again
  // when design is opened.
  h.Tap("OriginalGameStart_");
  h.Tap("OriginalGameCriate");
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(Pressable(slot)) << slot;
  EXPECT_EQ(h.Text("message"), *text::SlotChooserPrompt(false, Data::Language()));
}

TEST_F(MyFireworks, PlayingSlotZeroPlaysStage1000WithTheFireworksName) {
  Store(0, Record("hana", "well done"));
  Chooser(true);
  h.audio.Take();
  Leave(0, "GameMain");
  EXPECT_EQ(Data::Instance()->play, data::PlayRequest::Own(0));
  // Playing slot 0 gives stage number 1000, apart from the built-in stages, while the label
  // further down counts it as 1.
  EXPECT_EQ(Data::Instance()->nowStageNum(), 1000);
  EXPECT_EQ(h.engine.FindFirst<GameManager>()->firework().message, "well done");
  h.Wait(0.5);
  EXPECT_EQ(Shown(h.Get<engine::Label>("hanabiNameText")), "hana");
  EXPECT_EQ(h.Text("stageText"), "<size=40>MY STAGE</size> 1");
}

TEST_F(MyFireworks, TodaysButtonShowsTodaysIsClearedAndTheDaysInARow) {
  // Held as sys_days because whole days can be subtracted from it across the end of a month or
  // year, which year_month_day does not offer.
  const std::chrono::sys_days today{*data::ParseDate(data::TodayText())};
  // Marks today and yesterday as cleared, which makes the 2 days in a row of the caption.
  for (int back : {0, 1})
    h.engine.prefs().SetInt(PrefKeys::DailyKey(data::DateText(std::chrono::year_month_day(today - std::chrono::days(back)))),
                            PrefKeys::DAILY_CLEARED);
  OpenMenu();
  h.Tap("CriateTap");
  EXPECT_EQ(h.Get<engine::Label>("dailyText").text, "今日烟花\n<size=28>已完成・连续2天</size>");
}

TEST_F(MyFireworks, TodaysFireworkPlaysTheStageOfTodaysDate) {
  OpenMenu();
  h.Tap("CriateTap");
  // With no clear stored, the caption is the title alone, without the second line.
  EXPECT_EQ(Shown(h.Get<engine::Label>("dailyText")), "今日烟花");
  h.Tap("TodayFirework");
  for (int i = 0; i < 600 && h.engine.activeScene()->name() != "GameMain"; ++i) h.Frames(1);
  ASSERT_EQ(h.engine.activeScene()->name(), "GameMain");
  h.Frames(2);
  const std::string today = data::TodayText();
  EXPECT_EQ(Data::Instance()->play, data::PlayRequest::Daily(today));
  // The expected stage is worked out afresh from the date, so the test holds just as long as one
  // date gives one and the same stage.
  const auto stage = board::DailyStage(*data::ParseDate(today));
  ASSERT_TRUE(stage);
  EXPECT_EQ(h.engine.FindFirst<GameManager>()->round().goal(), stage->goal);
  h.Wait(0.5);
  EXPECT_EQ(Shown(h.Get<engine::Label>("hanabiNameText")), today);
  EXPECT_EQ(Shown(h.Get<engine::Label>("stageText")), "今日烟花");
}

TEST_F(MyFireworks, DesigningIntoSlotNineOpensTheCreateSceneOnStageNine) {
  Store(9, Record("old"));
  Chooser(false);
  Leave(9, "CriateMode");
  EXPECT_EQ(Data::Instance()->play, data::PlayRequest::Create(9));
  // Design uses the slot number itself as the stage number, where playing slot 0 gave 1000.
  EXPECT_EQ(Data::Instance()->nowStageNum(), 9);
  ASSERT_NE(CriateModeOnly::Instance(), nullptr);
  EXPECT_EQ(CriateModeOnly::Instance()->originalStageName, "") << "a used slot is not loaded back";
  // The scene's own stock, not the single seed of the record stored in the slot.
  EXPECT_EQ(h.Text("SeedCountText0"), "99");
}

TEST_F(MyFireworks, ADamagedSlotPlaysTheFallbackStage) {
  // A name and two numbers, with the remaining counts, the grid and the message absent.
  Store(2, "broken,1,2");
  Chooser(true);
  ASSERT_TRUE(Pressable(2)) << "the slot holds a record";
  Leave(2, "GameMain");
  GameManager& gm = *h.engine.FindFirst<GameManager>();
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "FileInput Error"));
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "オリジナル・フィールドデータを読み込み:失敗"));
  // The fallback is a goal of white cells throughout with three seeds of each colour, so the
  // player still gets a stage.
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) ASSERT_EQ(gm.round().goal()(x, y), COL::WHITE);
  EXPECT_EQ(gm.round().stock(), (board::Stock{3, 3, 3}));
  h.Wait(0.5);
  // The name is still taken from the damaged record, whose first field can be read.
  EXPECT_EQ(Shown(h.Get<engine::Label>("hanabiNameText")), "broken");
}

}  // namespace
}  // namespace create_test
