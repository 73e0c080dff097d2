// Around a play: the failure fallback, retry, the next stage with its advertisement counter, the title and the
// share texts.
#include "GameScene.h"

#include "app/AdHooks.h"
#include "data/FileManager.h"
#include "data/StageRecord.h"
#include "engine/core/Log.h"

namespace game_test {
namespace {

// Drives the buttons of the result screen and checks which stage, scene, advertisement count and
// share text follow. Stages 0, 3 and 29 are written beforehand; other built-in numbers have no
// file here and get the fallback. A test usually plays one seed through to the verdict, taps a
// button and runs some frames, since the scene switch is held for a while. A changed GameManager
// address shows that the scene was replaced, so the old pointer is only compared.
class Flow : public GameScene {
 protected:
  void SetUp() override {
    WriteStage(0, Goal(kFlower, COL::RED), {1, 0, 0, 0});
    // Seven of the eight coloured goal cells can be hit: 87.5.
    auto goal = Goal(kFlower, COL::RED);
    // The seed at (5, 5) does not reach this cell, so 7 of 8 gives 87.5. It also tells stage 3
    // from the other two, which the loader test relies on.
    goal(0, 0) = COL::RED;
    WriteStage(3, goal, {1, 0, 0, 0});
    WriteStage(29, Goal(kFlower, COL::RED), {1, 0, 0, 0});
  }
  // Presses a button of the result screen and lets the held switch finish.
  void PressAndSettle(const std::string& button) {
    h.Tap(button);
    h.Frames(10);
  }
  // No colour is selected, so this relies on red being in hand when the stage starts.
  void PlayAndLaunch(int stage, int language = 0) {
    PlayPastIntro(stage, language);
    Place({{5, 5}});
    LaunchToEnd();
  }
};

TEST_F(Flow, TheLoaderCanOpenABuiltInStageDirectly) {
  // What `starwindow --stage 3` does before the loader scene opens.
  h.engine.prefs().SetInt("SUB", 1);
  scenes::RegisterScenes(h.engine, data::PlayRequest::BuiltIn(3));
  h.engine.LoadScene(scenes::kLoaderScene);
  h.Frames(30);
  ASSERT_NE(h.engine.FindFirst<GameManager>(), nullptr);
  EXPECT_EQ(data().play, data::PlayRequest::BuiltIn(3));
  EXPECT_EQ(data().sub, 1) << "the language the title would have read";
  EXPECT_EQ(gm().round().goal()(0, 0), COL::RED);
  EXPECT_EQ(Counter(COL::RED), "1");
}

TEST_F(Flow, AStageThatDoesNotLoadIsAllWhiteWithThreeSeedsOfEachColour) {
  Started(7);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "フィールドデータを読み込み:失敗"));
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "FileInput Error"));
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) EXPECT_EQ(gm().round().goal()(x, y), COL::WHITE) << x << "," << y;
  EXPECT_EQ(gm().round().stock()[0], 3);
  EXPECT_EQ(gm().round().stock()[1], 3);
  EXPECT_EQ(gm().round().stock()[2], 3);
  EXPECT_EQ(Counter(COL::GREEN), "3");
}

TEST_F(Flow, LoadLinesNameTheKindOfStage) {
  Started(0);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "フィールドデータを読み込み:成功"));
  // 1004 is slot 4 of the player's own fireworks (1004 - 1000), and nothing has been stored there.
  Started(1004);  // an empty slot
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "オリジナル・フィールドデータを読み込み:失敗"));
  EXPECT_EQ(gm().round().stock()[2], 3);
}

TEST_F(Flow, RetryReloadsTheSameStageAtOnce) {
  PlayAndLaunch(3);
  GameManager* before = &gm();
  // Empties the list of sounds so that the next Take holds just those that follow the tap.
  h.audio.Take();
  h.Tap("retryButton");
  EXPECT_EQ(h.audio.Take(), (std::vector<std::string>{"SE/decision9", "SE/sw1"})) << "the new intro begins at once";
  h.Frames(1);
  EXPECT_NE(&gm(), before);
  EXPECT_EQ(data().nowStageNum(), 3);
  EXPECT_FALSE(field().launched());
}

TEST_F(Flow, NextStageLoadsBehindTheLoadingPanelAndCountsTowardTheAdvertisement) {
  PlayAndLaunch(0);
  GameManager* before = &gm();
  h.Tap("nextButton");
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(data().nowStageNum(), 1);
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(h.engine.prefs().GetInt("Ad", -1), 1);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "1"));
  h.Frames(10);
  EXPECT_NE(&gm(), before) << "the switch is released";
  EXPECT_EQ(data().nowStageNum(), 1);
  EXPECT_FALSE(gm().SceneJump) << "the one-shot flag is used up";
}

TEST_F(Flow, TheGameScenesInterstitialHookReleasesItsSwitch) {
  PlayPastIntro(0);
  EXPECT_FALSE(gm().SceneJump);
  AdHooks::Instance()->Int();
  EXPECT_FALSE(gm().SceneJump) << "the title's hook is not the game scene's";
  AdHooks::Instance()->Int2();
  EXPECT_TRUE(gm().SceneJump);
}

TEST_F(Flow, EveryFifthAdvancePassesTheAdvertisementHookAndStartsTheCountAgain) {
  // Starting from 3, the first advance stores 4 and the second reaches five and stores 0, while
  // the stage goes from 0 to 1 to 2.
  h.engine.prefs().SetInt("Ad", 3);
  PlayAndLaunch(0);
  PressAndSettle("nextButton");
  EXPECT_EQ(h.engine.prefs().GetInt("Ad", -1), 4);
  GameManager* before = &gm();
  // Called directly, so that stage 1 need not be played to its result screen.
  gm().StartNextStage();
  EXPECT_EQ(h.engine.prefs().GetInt("Ad", -1), 0);
  EXPECT_EQ(gm().ad, 0);
  h.Frames(10);
  EXPECT_NE(&gm(), before) << "released after the hook as well";
  EXPECT_EQ(data().nowStageNum(), 2);
}

TEST_F(Flow, TheAdvertOfTheFifthAdvanceHoldsTheSwitchUntilItEnds) {
  h.engine.prefs().SetInt("Ad", 4);
  PlayAndLaunch(0);
  engine::Event<>* showing = nullptr;
  // Keeps the end event instead of invoking it, which leaves the advert running until the test
  // ends it.
  AdHooks::Instance()->showAdvert = [&](engine::Event<>& ended) { showing = &ended; };
  GameManager* before = &gm();
  h.Tap("nextButton");
  ASSERT_NE(showing, nullptr) << "the advert is shown";
  // Three times the frames that are enough for a switch that is not held.
  h.Frames(30);
  EXPECT_EQ(&gm(), before) << "held while the advert plays";
  EXPECT_TRUE(Shown("Loading"));
  showing->Invoke();
  h.Frames(10);
  EXPECT_NE(&gm(), before) << "released by the advert's end";
  EXPECT_EQ(data().nowStageNum(), 1);
}

TEST_F(Flow, AfterTheLastStageComesTheFirst) {
  PlayAndLaunch(29);
  PressAndSettle("nextButton");
  // The number after 29 is logged as 30 before the stage wraps round to 0.
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "30"));
  EXPECT_EQ(data().nowStageNum(), 0);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Info, "フィールドデータを読み込み:成功"));
}

TEST_F(Flow, HomeReturnsToTheTitle) {
  PlayAndLaunch(0);
  h.audio.Take();
  h.Tap("homeButton");
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/nyu"});
  EXPECT_TRUE(Shown("Loading"));
  h.Frames(10);
  ASSERT_NE(h.engine.activeScene(), nullptr);
  EXPECT_EQ(h.engine.activeScene()->name(), "Title");
}

TEST_F(Flow, ShareTextsCarryTheScoreWithItsFractionCutOffInEachLanguage) {
  const struct {
    int language;
    const char* text;
  } cases[] = {
      {0, "練習（南十字）を打ち上げた！（花火のクオリティ:87点）#ほしまど\u3000"},
      {1, "I Launched『Practice④ 』!(Quality of fireworks:87point）#StarWindowGame\u3000"},
      {2, "燃放了实践烟花④烟花！（烟花质量：87点）#星窗游戏\u3000"},
      {3, "實踐煙花④を打ち上げた！（煙花質量:87点）#星窗遊戲\u3000"},
  };
  for (const auto& c : cases) {
    PlayAndLaunch(3, c.language);
    // Pins the unrounded score, so the 87 in the texts proves that the fraction is cut off;
    // rounding would give 88.
    ASSERT_FLOAT_EQ(field().ten(), 87.5f);
    h.Tap("tweetButton");
    ASSERT_FALSE(h.platform.shares.empty()) << c.language;
    EXPECT_EQ(h.platform.shares.back().text, c.text);
    // rfind from position 0 matches only at the start, which makes this a prefix check.
    EXPECT_EQ(h.platform.shares.back().url.rfind("https://", 0), 0u);
  }
}

TEST_F(Flow, AnOwnFireworkIsSharedUnderItsName) {
  const std::int32_t stock[] = {1, 0, 0, 0};
  // Stage number 1002 below means slot 2, hence this key. The goal is just the flower, so one red
  // seed scores 100.
  h.engine.prefs().SetString("ORIGINAL_STAGE2",
                             data::FormatStageRecord("Comet", stock, Goal(kFlower, COL::RED), "thanks"));
  PlayAndLaunch(1002, 1);
  h.Tap("tweetButton");
  ASSERT_FALSE(h.platform.shares.empty());
  EXPECT_EQ(h.platform.shares.back().text,
            "I Launched『Comet 』!(Quality of fireworks:100point）#StarWindowGame\u3000");
}

}  // namespace
}  // namespace game_test
