// The launch: its timeline, the score and its verdict, the end buttons, the clear record and the review counter.
#include "GameScene.h"

#include <algorithm>
#include <cmath>

#include "board/Expansion.h"
#include "data/StageRecord.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/WindowLook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ReviewManager.h"
#include "game/ScoreText.h"
#include "game/ShapeFieldViewer.h"

namespace game_test {
namespace {

// Launches from the shipped-stage fixtures are timed from the press itself: Press stores the frame
// in which the button fired, and At runs forward to a moment measured from it. Tests therefore
// name times such as 3.25 s directly, and must ask for them in rising order because the clock
// cannot go back.
class Launch : public GameScene {
 protected:
  void SetUp() override {
    WriteStage(0, Goal(kFlower, COL::RED), {1, 0, 0, 0});    // one red seed in the middle clears it
    WriteStage(1, Goal(kFlower, COL::GREEN), {1, 0, 0, 0});  // the red seed misses every cell
  }
  float LocalY(const std::string& name) const { return Any(name)->transform().localPosition.y; }
  bool NextInteractable() const {
    return Any("nextButton")->GetComponentInChildren<engine::Button>(true)->interactable;
  }
  std::string Quality() const { return Any("kuoriteliText")->GetComponent<engine::Label>()->text; }

  // Presses a button and remembers the frame it fired in (its release).
  void Press(const std::string& button) {
    h.Tap(button);
    pressed_ = h.engine.time().frameCount;
  }
  // Runs to the frame `seconds` after the press.
  void At(double seconds) {
    // Rounded to the nearest frame, since the division can come out a hair below a whole number
    // and plain truncation would then stop one frame early. The tests that look one frame before
    // and one frame after a step depend on this.
    const auto frame = pressed_ + static_cast<uint64_t>(std::lround(seconds / testing_support::GameHarness::kDt));
    // Both counts are unsigned, so a moment already passed would wrap to a huge number in the
    // subtraction below. The failed assertion leaves At, but not the test that called it.
    ASSERT_GE(frame, h.engine.time().frameCount);
    // Runs just the frames still missing, so successive calls do not add up their times; asking
    // for the current frame runs none.
    h.Frames(static_cast<int>(frame - h.engine.time().frameCount));
  }

 private:
  uint64_t pressed_ = 0;
};

// One launch followed through its whole timeline: cues and camera first, the commit at 3.25 s,
// half a second of counting, the verdict at 3.75 s and then the buttons. Steps that must fall on
// an exact frame are checked one frame before and on the frame itself.
TEST_F(Launch, SeedsAreCommittedAt325AndTheScoreCountsUpToItsVerdictAt375) {
  PlayPastIntro(0);
  Place({{5, 5}});
  ASSERT_TRUE(Shown("ExpButton"));
  // Take hands over the cues gathered so far and empties the list, so dropping those of the intro
  // and the placing leaves the next call with the cues of the press alone.
  h.audio.Take();
  Press("ExpButton");
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/kettei"}));
  EXPECT_TRUE(field().launched());
  engine::Object& camera = h.engine.FindFirst<engine::Camera>()->object();

  At(0.5);
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/fire0", "SE/hanabi"}));
  EXPECT_FALSE(Any("goalObject")->activeSelf());
  EXPECT_TRUE(Shown("bg"));
  At(0.6);
  EXPECT_FLOAT_EQ(camera.transform().localPosition.y, -10.6f);
  At(2.5);
  EXPECT_FLOAT_EQ(camera.transform().localPosition.y, 0);
  EXPECT_TRUE(Shown("kayaku"));
  EXPECT_EQ(Any("kayaku")->GetComponent<engine::Animator>()->lastTrigger(), "bakuha");

  // One frame short of the commit the seed still lies on the field and its cell has no colour.
  // Together with the next stop this pins the commit to a single frame.
  At(3.25 - testing_support::GameHarness::kDt);
  EXPECT_EQ(SeedsLying(), 1) << "not yet committed";
  EXPECT_EQ(cell(5, 5).colorNum, COL::NONE);
  At(3.25);
  EXPECT_EQ(SeedsLying(), 0);
  // The committed field must be what a lone red seed at (5, 5) expands to. As the stage's goal is
  // the same red flower, the score is the full 100.
  EXPECT_EQ(field().GetFieldData(), board::ExpandColor(Goal({{5, 5}}, COL::RED)));
  EXPECT_FLOAT_EQ(field().ten(), 100);
  EXPECT_EQ(gm().round().consumed()[0], 1);
  // The viewer has to follow the field, so one cell the burst colours and one it leaves empty are
  // both looked at.
  EXPECT_EQ(gm().shapeFieldViewer->shapes[4][4]->colorNum, COL::RED);
  EXPECT_EQ(gm().shapeFieldViewer->shapes[7][5]->colorNum, COL::NONE);
  EXPECT_EQ(h.engine.prefs().GetInt("SAVE0", 0), 1) << "recorded at the judge, before the count-up";

  // Halfway between the commit at 3.25 s and the verdict at 3.75 s, so the number must still be on
  // its way up.
  At(3.5);
  const std::string counting = Quality();
  // rfind with position 0 can match only at the very start, which makes this a test for the
  // prefix.
  EXPECT_EQ(counting.rfind("<size=100>花火のクオリティ</size>\n", 0), 0u) << counting;
  EXPECT_EQ(counting.find("<color="), std::string::npos) << counting;
  // The label for 100 is where the count ends. Differing from it shows that the number has not
  // arrived yet, without fixing which number this frame shows.
  EXPECT_NE(counting, game::CountingLabel(text::QualityCaptionOf(0), 100)) << "still counting";
  // Drops the cues up to 3.5 s, so that the silence checked next covers the rest of the count up
  // to its last frame.
  h.audio.Take();
  At(3.75 - testing_support::GameHarness::kDt);
  EXPECT_TRUE(h.audio.Take().empty());
  At(3.75);
  EXPECT_EQ(Quality(), "<size=100>花火のクオリティ</size>\n<color=#fffcaf>100点");
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/end_cool", "SE/end"}));
  EXPECT_TRUE(Shown("stamp"));
  EXPECT_FALSE(Any("miman")->activeSelf());
  EXPECT_TRUE(NextInteractable());

  // By now the slide is over: three buttons share one height and the next button stands 145 above
  // them.
  At(4.3);
  EXPECT_FLOAT_EQ(LocalY("retryButton"), -335);
  EXPECT_FLOAT_EQ(LocalY("nextButton"), -190);
  EXPECT_FLOAT_EQ(LocalY("homeButton"), -335);
  EXPECT_FLOAT_EQ(LocalY("tweetButton"), -335);
}

TEST_F(Launch, TheBurstPictureOpensAndIsGoneOnceFullyOpen) {
  PlayPastIntro(0);
  Place({{5, 5}});
  Press("ExpButton");
  const auto* picture = Any("hanabi")->GetComponent<engine::SpriteRenderer>();
  At(4.5);
  EXPECT_GT(picture->color.a, 0.1f) << "opening";
  // 8.6 s after the press: the commit at 3.25 s, 5.25 s for the opening, and 0.1 s of slack.
  At(3.25 + 5.25 + 0.1);
  EXPECT_FLOAT_EQ(Any("hanabi")->transform().localScale.x, 3);
  EXPECT_EQ(picture->color.a, 0) << "nothing is left standing behind the end buttons";
}

TEST_F(Launch, ATapDuringTheLaunchHurriesItToTheVerdictWithEveryStep) {
  PlayPastIntro(0);
  Place({{5, 5}});
  h.audio.Take();
  Press("ExpButton");
  At(1.0);
  h.TapAt({0, 0});
  // The remaining 2.75 s to the verdict run four times faster.
  const double verdict = 1.0 + (3.75 - 1.0) / 4;
  // The verdict falls at 1 + 2.75 / 4 = 1.6875 s, so the two looks come at about 1.59 s and 1.79
  // s. At normal speed neither would have reached it.
  At(verdict - 0.1);
  const auto before = h.audio.Take();
  EXPECT_EQ(std::count(before.begin(), before.end(), "SE/end"), 0);
  At(verdict + 0.1);
  const auto after = h.audio.Take();
  for (const char* cue : {"SE/end_cool", "SE/end"}) EXPECT_EQ(std::count(after.begin(), after.end(), cue), 1) << cue;
  // Joining both lists covers everything since the press. A step skipped by the hurry would count
  // 0 here and a repeated one 2.
  std::vector<std::string> all = before;
  all.insert(all.end(), after.begin(), after.end());
  for (const char* cue : {"SE/kettei", "SE/fire0", "SE/hanabi"})
    EXPECT_EQ(std::count(all.begin(), all.end(), cue), 1) << cue;
  EXPECT_EQ(Quality(), "<size=100>花火のクオリティ</size>\n<color=#fffcaf>100点");
  EXPECT_EQ(gm().round().consumed()[0], 1);
  EXPECT_EQ(h.engine.prefs().GetInt("SAVE0", 0), 1);
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 1);
  EXPECT_EQ(h.engine.time().timeScale, 1) << "the end buttons come at their own pace";
  // The slide needs its normal time again, counted from the hurried verdict; the retry button has
  // to be in place 0.7 s later.
  At(verdict + 0.7);
  EXPECT_FLOAT_EQ(LocalY("retryButton"), -335);
}

// The caption stands small in the upper left while the burst is brightest, clear of the field's middle where
// the sparks open, and is back at its place, below the band of the copied notice, a second later.
TEST_F(Launch, TheScoreCaptionStepsAsideForTheBrightSecondAndClearsTheNoticeBand) {
  PlayPastIntro(0);
  Place({{5, 5}});
  engine::Object& caption = *Any("kuoriteliText");
  // A copy taken before the launch, to compare with once the caption has come back.
  const engine::Vec3 home = caption.transform().localPosition;
  const float halfHeight = caption.GetComponent<engine::RectTransform>()->size.y / 2;
  EXPECT_LE(home.y + halfHeight, 540 - engine::kNoticeBand) << "the copied notice leaves the heading readable";
  Press("ExpButton");
  // One moment before the verdict at 3.75 s and one after it, so the caption has to stay aside
  // through the count and the first look at the result.
  for (const double t : {3.3, 4.0}) {
    At(t);
    const engine::Vec3 at = caption.transform().localPosition;
    EXPECT_LT(at.x, -400) << t;
    EXPECT_GT(at.y, home.y) << t;
    EXPECT_LT(caption.transform().localScale.x, 0.6f) << t;
  }
  At(4.7);
  EXPECT_FLOAT_EQ(caption.transform().localPosition.x, home.x);
  EXPECT_FLOAT_EQ(caption.transform().localPosition.y, home.y);
  EXPECT_FLOAT_EQ(caption.transform().localScale.x, 1);
}

// The result is not left silent: the title's music starts once the verdict has rung out, and gives way to the
// game's own music when the stage is played again.
TEST_F(Launch, TheTitlesMusicPlaysUnderTheResultAndGivesWayOnARetry) {
  PlayPastIntro(0);
  Place({{5, 5}});
  Press("ExpButton");
  // 2.25 s after the verdict the title's track must still be absent; at 6.4 s it must be the sole
  // track, so its start lies between the two.
  At(6.0);
  std::vector<std::string> tracks = h.audio.PlayingTracks();
  EXPECT_TRUE(std::find(tracks.begin(), tracks.end(), "Tittle") == tracks.end()) << "the verdict rings out first";
  At(6.4);
  tracks = h.audio.PlayingTracks();
  EXPECT_EQ(tracks, std::vector<std::string>{"Tittle"});
  h.Tap("retryButton");
  // 0.2 s into the fade both tracks are playing. Half a second later the title's must have ended,
  // not merely have become quieter.
  h.Wait(1.2);  // the new intro starts the game's music at 1 s
  EXPECT_EQ(h.audio.PlayingTracks(), (std::vector<std::string>{"Tittle", "game"})) << "fading over";
  h.Wait(0.5);
  EXPECT_EQ(h.audio.PlayingTracks(), std::vector<std::string>{"game"});
}

TEST_F(Launch, BackWaitsForTheVerdictThenGoesHome) {
  PlayPastIntro(0);
  Place({{5, 5}});
  Press("ExpButton");
  At(1.0);
  h.input.QueueBack();
  // The queued press needs a frame to be read before its effect can be checked.
  h.Frames(1);
  EXPECT_FALSE(gm().Leaving()) << "the launch runs on";
  At(4.5);
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_TRUE(gm().Leaving()) << "from the result, as the home button";
}

// Stage 1 wants green, so the red seed matches nothing and scores 0. The buttons still arrive as
// after a clear, but the next one cannot be pressed and no clear is stored.
TEST_F(Launch, AFailedLaunchShowsTheNoticeInLilacAndLocksTheNextButton) {
  PlayPastIntro(1);
  Place({{5, 5}});
  h.audio.Take();
  LaunchToEnd();
  const auto cues = h.audio.Take();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "SE/end_dame"), cues.end());
  EXPECT_EQ(std::find(cues.begin(), cues.end(), "SE/end_cool"), cues.end());
  EXPECT_EQ(Quality(), "<size=100>花火のクオリティ</size>\n<color=#cfa6ee>0点");
  EXPECT_TRUE(Shown("miman"));
  EXPECT_FALSE(Any("stamp")->activeSelf());
  EXPECT_FALSE(NextInteractable());
  EXPECT_FLOAT_EQ(LocalY("nextButton"), -190) << "it slides in all the same";
  EXPECT_EQ(h.engine.prefs().GetInt("SAVE1", 0), 0);
}

TEST_F(Launch, ASecondPressOfTheLaunchButtonDoesNothing) {
  PlayPastIntro(0);
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(1);
  h.audio.Take();
  // Calls the launch method itself instead of tapping, so the refusal has to come from the method
  // and not from the button being hidden or covered.
  field().ExplosionPanels();
  EXPECT_TRUE(h.audio.Take().empty());
  // 4.5 s after the press the verdict is past, so a launch started twice would have had time to
  // show in the counter.
  h.Wait(3.5);
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 1) << "one launch counted";
}

TEST_F(Launch, AClearIsRecordedOncePerPlay) {
  PlayPastIntro(0);
  Place({{5, 5}});
  LaunchToEnd();
  ASSERT_TRUE(gm().isStageCleared);
  EXPECT_TRUE(data().clearedFlag[0]);
  // The record would hold 1 after a first and a second write alike. With the key deleted, a
  // repeated write shows up as the key coming back.
  h.engine.prefs().DeleteKey("SAVE0");
  gm().InPlayerAction_After();
  EXPECT_FALSE(h.engine.prefs().HasKey("SAVE0")) << "a second clear in the same play writes nothing";
}

TEST_F(Launch, AThrowStillFlyingAtTheCommitLandsAfterwardsWithoutTouchingTheResult) {
  WriteStage(2, Goal(kFlower, COL::RED), {1, 1, 0, 0});
  PlayPastIntro(2);
  Place({{5, 5}});
  SelectColor(COL::GREEN);
  h.Wait(1);  // the next bomb is ready to throw
  // A green seed is still in stock, and the launch button shows in play once the stock is used up,
  // so the launch is started by the method.
  field().ExplosionPanels();
  h.Wait(3.25 - 0.3);
  // Thrown 2.95 s after the launch, the seed has been in the air for 0.3 s when the commit comes.
  // It must count neither as consumed nor in the score.
  field().CreateSeed(0, 0);  // the launch layer covers the field; the placement itself is not blocked
  h.Wait(0.3);
  EXPECT_TRUE(gm().round().Flying(0, 0));
  EXPECT_EQ(gm().round().consumed()[0], 1);
  EXPECT_EQ(gm().round().consumed()[1], 0);
  EXPECT_EQ(cell(0, 0).colorNum, COL::NONE);
  EXPECT_FLOAT_EQ(field().ten(), 100);
  h.Wait(1);
  EXPECT_FALSE(gm().round().Flying(0, 0));
  // The late seed does come down and lies on the field, but its cell stays uncoloured because the
  // burst has already been worked out.
  ASSERT_NE(field().GetPlacedSeed(0, 0), nullptr);
  EXPECT_EQ(gm().round().stock()[1], 0) << "the stock was taken at the tap and is not taken again";
  EXPECT_EQ(gm().round().consumed()[1], 0);
  EXPECT_EQ(cell(0, 0).colorNum, COL::NONE);
}

// Plays a firework stored as text in the preferences instead of a built-in stage. Stage number
// 1000 opens slot 0, the slot SaveOwn fills, so the record must be saved before the play starts.
class PlayerMade : public Launch {
 protected:
  // An own firework in slot 0 whose goal is the flower in `color`.
  void SaveOwn(int color, const std::string& message) {
    const std::int32_t stock[] = {1, 0, 0, 0};
    h.engine.prefs().SetString("ORIGINAL_STAGE0",
                               data::FormatStageRecord("Mine", stock, Goal(kFlower, color), message));
  }
};

TEST_F(PlayerMade, ASuccessShowsTheCreatorsMessageAsTypedAndNoNextButton) {
  // The message carries markup on purpose: the label must show the tags as typed instead of
  // colouring the words.
  const std::string message = "<color=#ff0000>well done</color>";
  SaveOwn(COL::RED, message);
  PlayPastIntro(1000);
  // Read before the launch, because the check is that the next button stays where it was while the
  // others slide in.
  const float restingNext = LocalY("nextButton");
  Place({{5, 5}});
  LaunchToEnd();
  EXPECT_TRUE(Shown("miman"));
  EXPECT_EQ(Any("mimanMessage")->GetComponent<engine::Label>()->text, engine::RichText::Literal(message));
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, message));
  EXPECT_TRUE(Shown("stamp"));
  EXPECT_FLOAT_EQ(LocalY("nextButton"), restingNext);
  EXPECT_FLOAT_EQ(LocalY("retryButton"), -335);
  // Looks for the keys rather than their values, so even a stored 0 would be found: clearing an
  // own firework must leave no record for the stages 0 to 29.
  for (int n = 0; n < 30; ++n) EXPECT_FALSE(h.engine.prefs().HasKey("SAVE" + std::to_string(n))) << n;
}

TEST_F(PlayerMade, AFailureHidesTheNotice) {
  // A blue goal that the single red seed cannot match, so the launch fails.
  SaveOwn(COL::BLUE, "hello");
  PlayPastIntro(1000);
  Place({{5, 5}});
  LaunchToEnd();
  EXPECT_FALSE(Any("miman")->activeSelf());
  EXPECT_FALSE(NextInteractable());
}

// Starts the stored launch counter at a chosen value and runs one launch to its end, to see at
// which count the store page opens and what the counter holds afterwards.
class Review : public Launch {
 protected:
  void LaunchWithCounter(int before, bool canReview) {
    h.engine.prefs().SetInt("REVIW", before);
    PlayPastIntro(0);
    // Set once the scene is running, since the manager belongs to it, and before the launch that
    // consults the flag.
    ReviewManager::Instance()->_canReviewInApp = canReview;
    Place({{5, 5}});
    LaunchToEnd();
  }
};

TEST_F(Review, TheTenthLaunchAsksOnceWhereTheStoreCanReview) {
  // The launch raises 9 to 10, which opens the store page, and the counter is then left at 100
  // instead of 10.
  LaunchWithCounter(9, true);
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 100);
  ASSERT_EQ(h.platform.opened.size(), 1u);
  EXPECT_EQ(h.platform.opened[0].rfind("market://details?id=", 0), 0u) << h.platform.opened[0];
}

TEST_F(Review, WhereItCannotTheCountStartsOver) {
  // The same tenth launch without the permission: nothing opens and the counter returns to 0.
  LaunchWithCounter(9, false);
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 0);
  EXPECT_TRUE(h.platform.opened.empty());
}

TEST_F(Review, EarlierLaunchesOnlyCount) {
  LaunchWithCounter(3, true);
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", 0), 4);
  EXPECT_TRUE(h.platform.opened.empty());
}

}  // namespace
}  // namespace game_test
