// Placing and taking back seeds against the stock, in play and in create mode.
#include "GameScene.h"

#include "scenes/art/GameArt.h"

namespace game_test {
namespace {

// Each test starts with two red seeds and one green. The stock falls at the tap, while the seed
// lies on the field only after a flight of kThrow, so the checks distinguish the two moments.
class Stock : public GameScene {
 protected:
  void SetUp() override { WriteStage(0, Goal(kFlower, COL::RED), {2, 1, 0, 0}); }
  int RedStock() const { return gm().round().stock()[0]; }
};

TEST_F(Stock, TwoSeedsUseTheStockAndTheLaunchButtonFollowsTheLanding) {
  PlayPastIntro(0);
  EXPECT_EQ(Counter(COL::RED), "2");
  SelectColor(COL::GREEN);
  Place({{1, 1}});
  SelectColor(COL::RED);
  // Tapped without waiting in between, so both throws are in the air together and the stock is at
  // 0 before either lands.
  TapCell(2, 5);
  TapCell(8, 5);
  EXPECT_EQ(Counter(COL::RED), "0");
  EXPECT_EQ(RedStock(), 0);
  h.Wait(kThrow - 0.1);
  EXPECT_FALSE(Shown("ExpButton")) << "the stock display waits for the landing";
  EXPECT_TRUE(Shown("hukidashi"));
  // Completes the flight: the launch button replaces the speech element in the same step in which
  // the last seed lands.
  h.Wait(0.1);
  EXPECT_TRUE(Shown("ExpButton"));
  EXPECT_FALSE(Shown("hukidashi"));
  EXPECT_EQ(SeedsLying(), 3);
  EXPECT_EQ(h.Get<engine::Image>("chara").sprite, scenes::art::kCharaEmpty);
  EXPECT_FALSE(field().heldBomb()->activeSelf()) << "no ball to hold once the stock is used up";
}

// The stock display waits for the ball itself, not for a time the throw happens to take: with the game's time
// slowed (as a hurried launch changes it) the throws land late, and the thrower is still shown empty-handed.
TEST_F(Stock, TheLastThrowsLandingShowsTheUsedUpStockWhateverTheTimeScale) {
  PlayPastIntro(0);
  SelectColor(COL::GREEN);
  Place({{1, 1}});
  SelectColor(COL::RED);
  h.engine.time().timeScale = 0.5f;
  TapCell(2, 5);
  TapCell(8, 5);
  // At half speed a flight takes 2 * kThrow of waiting time. A display timed by kThrow alone would
  // already have changed here.
  h.Wait(2 * kThrow - 0.1);
  EXPECT_FALSE(Shown("ExpButton")) << "the balls are still flying";
  EXPECT_EQ(SeedsLying(), 1);
  h.Wait(0.2);
  EXPECT_EQ(SeedsLying(), 3);
  EXPECT_TRUE(Shown("ExpButton"));
  EXPECT_EQ(h.Get<engine::Image>("chara").sprite, scenes::art::kCharaEmpty) << "the landing did not undo the pose";
  // Puts the normal pace back after the slowed flight.
  h.engine.time().timeScale = 1;
}

TEST_F(Stock, ATapWithNoSeedOfTheColourLeftShowsTheMarkerShakesTheCounterAndChangesNothing) {
  PlayPastIntro(0);
  Place({{2, 5}, {8, 5}});
  h.audio.Take();
  engine::Transform& counter = gm().SeedCountText[0]->transform();
  // `counter` is a reference and moves with the shake, so the resting place is kept as a copy.
  const engine::Vec3 rest = counter.localPosition;
  TapCell(5, 5);
  EXPECT_TRUE(Shown("notEnoughAnimObj0"));
  EXPECT_FALSE(Any("notEnoughAnimObj1")->activeSelf());
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/none"}) << "a soft cue, not the take-back pop";
  h.Wait(0.05);
  EXPECT_GT(std::abs(counter.localPosition.x - rest.x), 1) << "the red counter shakes";
  h.Wait(0.5);
  EXPECT_FLOAT_EQ(counter.localPosition.x, rest.x) << "and comes to rest where it was";
  EXPECT_EQ(RedStock(), 0);
  // The refused tap must not have started a throw; the wait that follows makes sure nothing lands
  // later either.
  EXPECT_FALSE(gm().round().Flying(5, 5));
  h.Wait(kThrow);
  EXPECT_EQ(SeedsLying(), 2);
  EXPECT_EQ(field().GetPlacedSeed(5, 5), nullptr);
}

TEST_F(Stock, ChoosingAColourWithNoneLeftShakesItsCounterToTheSoftCue) {
  PlayPastIntro(0);  // two red and one green
  struct Case {
    int color;
    std::string cue;
  };
  // One green seed is left and no blue one, so the same steps cover a choice that succeeds and one
  // that is refused.
  for (const Case& c : {Case{COL::GREEN, "SE/decision9"}, Case{COL::BLUE, "SE/none"}}) {
    SCOPED_TRACE(c.color);
    h.audio.Take();
    // Colours count from 1 and the counters from 0, hence the minus one.
    engine::Transform& counter = gm().SeedCountText[static_cast<size_t>(c.color - 1)]->transform();
    const float rest = counter.localPosition.x;
    SelectColor(c.color);
    EXPECT_EQ(h.audio.Take(), std::vector<std::string>{c.cue});
    h.Wait(0.05);
    // Compares two truths: the counter has to shake for the refused colour and must stay still for
    // the other.
    EXPECT_EQ(std::abs(counter.localPosition.x - rest) > 1, c.cue == "SE/none");
    h.Wait(0.5);
  }
}

TEST_F(Stock, TappingASeedOfAnotherColourTakesItBackAndHidesTheLaunchButtonAtOnce) {
  PlayPastIntro(0);
  SelectColor(COL::GREEN);
  Place({{3, 3}});
  SelectColor(COL::RED);
  Place({{2, 5}, {8, 5}});
  ASSERT_TRUE(Shown("ExpButton"));
  h.audio.Take();
  // Red is selected and used up, yet the tap on the green seed takes it back instead of being
  // refused.
  TapCell(3, 3);
  EXPECT_EQ(gm().round().stock()[1], 1);
  EXPECT_EQ(Counter(COL::GREEN), "1");
  EXPECT_EQ(RedStock(), 0) << "the selected colour does not matter";
  EXPECT_FALSE(Shown("ExpButton"));
  EXPECT_TRUE(Shown("hukidashi"));
  EXPECT_EQ(field().GetPlacedSeed(3, 3), nullptr);
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/kaisyu"});
}

TEST_F(Stock, ATapOnASeedStillFlyingIsIgnoredUntilItHasLanded) {
  PlayPastIntro(0);
  TapCell(4, 4);
  h.Frames(2);
  h.audio.Take();
  TapCell(4, 4);
  EXPECT_TRUE(h.audio.Take().empty());
  // The first tap took one of the two red seeds. The second neither took another nor gave the
  // first one back.
  EXPECT_EQ(RedStock(), 1);
  h.Wait(kThrow);
  ASSERT_NE(field().GetPlacedSeed(4, 4), nullptr);
  EXPECT_EQ(field().GetPlacedSeed(4, 4)->colorNum, COL::RED);
  TapCell(4, 4);
  EXPECT_EQ(field().GetPlacedSeed(4, 4), nullptr);
  EXPECT_EQ(RedStock(), 2);
}

TEST_F(Stock, TapsBeforeTheFirstBombAndWhileHowToPlayIsOpenPlaceNothing) {
  Play(0);
  // Half a second in, the intro is still running and there is no bomb to throw.
  h.Wait(0.5);
  TapCell(2, 2);
  EXPECT_EQ(RedStock(), 2);
  h.Wait(kIntro);
  gm().gUIController->Asobikata();
  TapCell(2, 2);
  EXPECT_EQ(RedStock(), 2);
  EXPECT_FALSE(gm().round().Flying(2, 2));
}

TEST_F(Stock, ASeedIsThrownInTheColourSelectedAtTheTap) {
  PlayPastIntro(0);
  TapCell(6, 6);
  // Changed while the red seed is in the air: the landing must use the colour and the stock of the
  // tap, leaving green at 1.
  SelectColor(COL::GREEN);
  h.Wait(kThrow);
  ASSERT_NE(field().GetPlacedSeed(6, 6), nullptr);
  EXPECT_EQ(field().GetPlacedSeed(6, 6)->colorNum, COL::RED);
  EXPECT_EQ(RedStock(), 1);
  EXPECT_EQ(gm().round().stock()[1], 1);
}

TEST_F(Stock, CreateModeNeverRunsOutAndAlwaysOffersTheLaunch) {
  Started(data::PlayRequest::Create(0));
  EXPECT_TRUE(gm().round().unlimited());
  EXPECT_EQ(Counter(COL::RED), "99");
  EXPECT_EQ(Counter(COL::BLUE), "99");
  h.Wait(kIntro);
  EXPECT_TRUE(Shown("ExpButton"));
  // A copy of the whole stock, so that four throws and one take-back can be shown to change no
  // colour's count.
  const board::Stock before = gm().round().stock();
  Place({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(SeedsLying(), 4);
  // A tap on a lying seed still takes it back in create mode, though there is no stock to return
  // it to.
  TapCell(1, 0);
  h.Wait(kThrow);
  EXPECT_EQ(SeedsLying(), 3);
  EXPECT_EQ(gm().round().stock(), before);
  EXPECT_EQ(Counter(COL::RED), "99");
  EXPECT_TRUE(Shown("ExpButton"));
  EXPECT_FALSE(Shown("hukidashi"));
}

}  // namespace
}  // namespace game_test
