// The heads-up display on the real game scene: the intro timeline, the hints, the how-to-play pages, the colour
// buttons and the stage label.
#include <algorithm>

#include "GameScene.h"
#include "data/FileManager.h"
#include "data/PrefKeys.h"
#include "data/StageRecord.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/GoalViewer.h"
#include "text/GameTexts.h"

namespace game_test {
namespace {

// The tests read the widgets through the live managers and advance time by hand. Times in the
// comments count from the scene start, and a tap also uses up frames.
class Hud : public GameScene {
 protected:
  // Two red seeds, so that placing one moves the counter from 2 to 1, and a green one, so that a
  // second colour can be chosen.
  void SetUp() override { WriteStage(0, Goal(kFlower, COL::RED), {2, 1, 0, 0}); }

  // Looked up afresh at each call, so it stays right after another Play has replaced the scene.
  GUIController& gui() const { return *gm().gUIController; }
  GoalViewer& goal() const { return *gm().goalViewer; }
  float LocalX(const engine::Ref<engine::RectTransform>& rt) const { return rt->transform().localPosition.x; }
  std::string Bubble() const { return gui().messaText->text; }
  int Placed() const { return SeedsLying(); }
  // Asks for one cue among others, for checks where further sounds may have been played in the
  // same span.
  bool Played(const std::vector<std::string>& cues, const std::string& cue) const {
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
  }
};

TEST_F(Hud, IntroSlidesTheBoardsInAndSpinsTheFieldIntoPlace) {
  Play(0);
  // Both boards start outside the canvas, the title on the left and the character on the right,
  // and slide inwards.
  EXPECT_EQ(LocalX(gui().tittleTable), -2000);
  EXPECT_EQ(LocalX(gui().character), 2000);
  EXPECT_FALSE(Shown("ExpButton"));
  h.Wait(0.3);
  EXPECT_FLOAT_EQ(LocalX(gui().tittleTable), -960);
  EXPECT_FLOAT_EQ(LocalX(gui().otehonTable), -960);
  EXPECT_NEAR(gui().miniGuide->transform().position().x, -3.55f, 1e-4f);
  h.Wait(0.3);
  EXPECT_FLOAT_EQ(gui().feelds[0]->transform().localScale.x, 0.95f);
  // Brings the clock to 0.3 + 0.3 + 1.5 = 2.1 s: the character and the buttons have arrived, and
  // the bubble has not begun to open.
  h.Wait(1.5);
  EXPECT_FLOAT_EQ(LocalX(gui().character), 710);
  for (const auto& b : gui().buttons) EXPECT_FLOAT_EQ(b->transform().localScale.x, 1) << b->object().name();
  // The bubble opens from 2.5 to 3.5 s.
  EXPECT_EQ(gui().hukidashiRect->transform().localScale.x, 0);
  // 3.6 s, just past the end of the bubble's opening.
  h.Wait(1.5);
  EXPECT_FLOAT_EQ(gui().hukidashiRect->transform().localScale.x, 1);
}

// The guide lives in world space and its board on the canvas, so two separate movements have to
// agree on screen in each frame, not only at their ends.
TEST_F(Hud, TheSmallGuideSlidesInWithItsBoardAsOne) {
  Play(0);
  const auto* camera = h.engine.FindFirst<engine::Camera>();
  // Where the guide stands on screen against the board's left edge.
  auto offset = [&] {
    // Projects the guide through the camera into canvas units, so that it can be subtracted from
    // the board's edge.
    const float guide = camera->WorldToCanvas(gui().miniGuide->transform().position()).x;
    return guide - gui().otehonTable->CanvasRect().xMin;
  };
  h.Frames(1);
  std::vector<float> seen;
  for (int frame = 0; frame < 18; ++frame) {
    h.Frames(1);
    seen.push_back(offset());
  }
  // Compares the largest and the smallest distance seen instead of naming a distance: the guide
  // may sit anywhere on its board as long as it does not drift against it by more than one canvas
  // unit.
  const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
  EXPECT_NEAR(*low, *high, 1.0f) << "no gap opens between them while they slide";
  // The guide has reached its resting place, so the samples took in the end of the slide as well.
  EXPECT_NEAR(gui().miniGuide->transform().position().x, -3.55f, 1e-4f);
}

TEST_F(Hud, IntroTimeline) {
  Play(0);
  // Before the first bomb there is nothing to throw; the guide toggle does nothing and plays nothing.
  h.Wait(0.9);
  EXPECT_FALSE(field().heldBomb());
  // Drops the intro's own sounds before the tap, so that only the tap could add the cue looked
  // for.
  h.audio.Take();
  h.Tap("Guide");
  EXPECT_FALSE(Played(h.audio.Take(), "SE/decision9"));
  EXPECT_FALSE(goal().isShow);

  // 1 s: the first bomb is made, invisible until 2 s; the game music starts.
  h.Wait(0.15);
  // Stops the test when there is no bomb, since the next line dereferences it.
  ASSERT_TRUE(field().heldBomb());
  EXPECT_EQ(field().heldBomb()->transform().localScale.x, 0);
  EXPECT_EQ(h.audio.PlayingTracks(), std::vector<std::string>{"game"});

  // 2 s on: the overlay blinks at 0.25 s steps and stays shown from 3 s.
  const struct {
    // Each time lies 0.1 s after a change of the overlay. It switches at 2, 2.25, 2.5, 2.75 and 3
    // s, so a frame more or less does not alter the result.
    double at;
    bool shown;
  } blink[] = {{2.1, true}, {2.35, false}, {2.6, true}, {2.85, false}, {3.1, true}};
  double now = 1.05;
  for (const auto& step : blink) {
    // Waits only for what is left until the step, at first 2.1 - 1.05 = 1.05 s.
    h.Wait(step.at - now);
    now = step.at;
    EXPECT_EQ(goal().isShow, step.shown) << step.at;
    if (step.at < 3) {  // during the blink a tap on the toggle neither sounds nor breaks the blink
      EXPECT_FALSE(gui().isGuideChangeEnable) << step.at;
      h.audio.Take();
      h.Tap("Guide");  // a press and a release: two frames
      // The tap has moved the clock on by itself. Unless it is counted, the following samples
      // would slip later with each step, towards the next change.
      now += 2 * h.kDt;
      EXPECT_FALSE(Played(h.audio.Take(), "SE/decision9")) << step.at;
      EXPECT_EQ(goal().isShow, step.shown) << step.at;
    }
  }
  // The bomb was made at scale 0 and has grown to its full held size by now.
  EXPECT_FLOAT_EQ(field().heldBomb()->transform().localScale.x, 0.25f);

  // The toggle works once the blink is over.
  EXPECT_TRUE(gui().isGuideChangeEnable);
  h.audio.Take();
  h.Tap("Guide");
  EXPECT_TRUE(Played(h.audio.Take(), "SE/decision9"));
  // The blink leaves the overlay shown, so the first tap hides it and the caption offers to show
  // it again; the second tap reverses both.
  EXPECT_FALSE(goal().isShow);
  EXPECT_EQ(gui().guideText->text, "ガイドを表示する");
  h.Tap("Guide");
  EXPECT_TRUE(goal().isShow);
  EXPECT_EQ(gui().guideText->text, "ガイドを非表示にする");
}

TEST_F(Hud, CreateModeShowsNoHintsNoBlinkAndKeepsTheGuideToggleOff) {
  Play(data::PlayRequest::Create(0));
  h.Frames(2);
  // A text that is no hint. If anything writes to the bubble later, the comparison near the end
  // fails.
  gui().messaText->text = "-";
  h.Wait(1.1);
  // Create mode has a track of its own in place of the game music.
  EXPECT_EQ(h.audio.PlayingTracks(), std::vector<std::string>{"criate"});
  EXPECT_TRUE(Shown("ExpButton"));
  for (double at : {2.1, 2.35, 2.6, 2.85, 3.1}) {
    h.Wait(0.25);
    EXPECT_FALSE(goal().isShow) << at;
  }
  h.Tap("Guide");
  EXPECT_FALSE(goal().isShow);
  EXPECT_FALSE(gui().isGuideChangeEnable);
  // Longer than two of the ten-second hint rounds, so a hint would have had its turn at least
  // twice.
  h.Wait(21);
  EXPECT_EQ(Bubble(), "-");
  EXPECT_GT(gui().comTime, 0);  // the timer still runs and resets
}

TEST_F(Hud, TheGuideCaptionFollowsTheLanguage) {
  PlayPastIntro(0, text::ENGLISH);
  // The overlay is on after the intro, so this tap turns it off, and the caption read next is the
  // one that offers to show it.
  h.Tap("Guide");
  EXPECT_EQ(gui().guideText->text, "Show guide");
  EXPECT_EQ(gui().guideText->font, "jp_font");
  // Loads the scene again in the second language, which has both its own caption and its own font.
  PlayPastIntro(0, text::CHINESE_TRADITIONAL);
  h.Tap("Guide");
  EXPECT_EQ(gui().guideText->text, "顯示指南");
  EXPECT_EQ(gui().guideText->font, "ch_font2");
}

TEST_F(Hud, AHintEveryTenSeconds) {
  Play(0, text::CHINESE_SIMPLIFIED);
  h.Frames(2);
  // Until the first hint the bubble greets in the player's language.
  EXPECT_EQ(Bubble(), text::Hint(1, text::CHINESE_SIMPLIFIED));
  const std::string greeting = Bubble();
  // Accepts any entry of the language's table, so the test does not depend on which hint comes up
  // or in what order.
  auto isHint = [](const std::string& s) {
    for (int i = 0; i < text::HINT_COUNT; ++i)
      if (text::Hint(i, text::CHINESE_SIMPLIFIED) == s) return true;
    return false;
  };
  // Just short of the first ten seconds, so the greeting must still stand.
  h.Wait(9.75);
  EXPECT_EQ(Bubble(), greeting);
  for (int round = 0; round < 3; ++round) {
    // Overwrites the bubble before each round. Otherwise the same hint coming twice in a row could
    // not be told from no hint at all.
    gui().messaText->text = "-";
    // The first round needs only the quarter second that completes 9.75 to 10 s; each later one
    // takes a full period.
    h.Wait(round == 0 ? 0.25 : 10);
    EXPECT_TRUE(isHint(Bubble())) << Bubble();
    EXPECT_EQ(gui().messaText->font, "ch_font");
  }
  gui().messaText->text = "-";
  // Half a second short of the fourth hint: the rounds keep their length and do not speed up.
  h.Wait(9.5);
  EXPECT_EQ(Bubble(), "-");
}

TEST_F(Hud, TheFirstVisitOfTheFirstStageOpensHowToPlayOnceTheIntroIsOver) {
  struct Case {
    int stage;
    bool seenBefore;
    bool opens;
  };
  const Case cases[] = {{0, false, true}, {0, true, false}, {1, false, false}};
  WriteStage(1, Goal(kFlower, COL::GREEN), {1, 0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " seen " << c.seenBefore);
    // Both branches set the entry outright, because the cases share one set of prefs and the case
    // before may have written it.
    if (c.seenBefore)
      h.engine.prefs().SetInt(PrefKeys::ASOBIKATA_SHOWN.name, 1);
    else
      h.engine.prefs().DeleteKey(PrefKeys::ASOBIKATA_SHOWN.name);
    Play(c.stage);
    h.Wait(2.9);
    EXPECT_FALSE(gui().HowToPlayOpen()) << "not during the intro";
    // Goes from 2.9 to 3.2 s, across the end of the intro, so the pages must open between the two
    // checks or not at all.
    h.Wait(0.3);
    EXPECT_EQ(gui().HowToPlayOpen(), c.opens);
    // The entry is written when the pages open. In the last case it has to remain 0: a visit to
    // stage 1 must not use up the first visit of stage 0.
    EXPECT_EQ(h.engine.prefs().GetInt(PrefKeys::ASOBIKATA_SHOWN.name, 0), c.opens || c.seenBefore ? 1 : 0);
  }
  h.engine.prefs().DeleteKey(PrefKeys::ASOBIKATA_SHOWN.name);
  // The prefs are left alone between the two plays, so the second stays closed only because the
  // first stored its mark.
  for (bool first : {true, false}) {
    Play(0);
    h.Wait(3.2);
    EXPECT_EQ(gui().HowToPlayOpen(), first) << "only the first time";
  }
}

TEST_F(Hud, BackClosesHowToPlayAndThenLeavesForTheTitle) {
  PlayPastIntro(0);
  h.Tap("Asobikata");
  // Moves on to page 2, to show that back closes the pages from there and does not turn to page 1.
  h.Tap("Asobikata_OK");  // on its second page
  ASSERT_TRUE(gui().HowToPlayOpen());
  h.audio.Take();
  // The press is only queued here; the game meets it in the next frame.
  h.input.QueueBack();
  h.Frames(1);
  // False means that the game took the press. One left untaken would be for the platform to
  // handle.
  EXPECT_FALSE(h.input.backUntaken());
  EXPECT_FALSE(gui().HowToPlayOpen());
  EXPECT_FALSE(gm().Leaving()) << "one step back at a time";
  // The state changes at once but the panel takes a moment to go, hence the wait before asking
  // whether it is still shown.
  h.Wait(0.5);
  EXPECT_FALSE(Shown("tut"));
  TapCell(5, 5);
  h.Wait(kThrow);
  EXPECT_EQ(Placed(), 1) << "the field takes taps again";
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_FALSE(h.input.backUntaken()) << "the game scene always goes back to the title";
  EXPECT_TRUE(gm().Leaving());
  const auto cues = h.audio.Take();
  EXPECT_TRUE(Played(cues, "SE/nyu")) << "as the home button sounds";
  // The switch to the title takes several frames. The limit of 300 makes one that never finishes
  // fail the check below, where an open loop would hang.
  for (int i = 0; i < 300 && h.engine.activeScene()->name() != "Title"; ++i) h.Frames(1);
  EXPECT_EQ(h.engine.activeScene()->name(), "Title");
}

TEST_F(Hud, HowToPlayPagesBlockPlacementUntilClosed) {
  PlayPastIntro(0, text::CHINESE_SIMPLIFIED);
  h.Tap("Asobikata");
  EXPECT_TRUE(Shown("tut"));
  EXPECT_EQ(gui().tu_mode, GUIController::HowToPlay::Page1);
  EXPECT_EQ(gui().tu_ButtonText->text, "下一页  (1/2)");
  // The pictures are indexed by language, and 2 is Simplified Chinese.
  EXPECT_EQ(gui().tu_Image->sprite, gui().tuP1[2]);
  // If both languages shared a picture, the check above would also pass with the Japanese one
  // showing.
  EXPECT_NE(gui().tuP1[2], gui().tuP1[0]);

  TapCell(5, 5);
  h.Wait(1);
  EXPECT_EQ(Placed(), 0);
  // The counter as well as the field: a tap behind the pages must not use up a seed that never
  // appears.
  EXPECT_EQ(Counter(COL::RED), "2");

  h.Tap("Asobikata_OK");
  EXPECT_EQ(gui().tu_mode, GUIController::HowToPlay::Page2);
  EXPECT_EQ(gui().tu_ButtonText->text, "关  闭  (2/2)");
  EXPECT_EQ(gui().tu_Image->sprite, gui().tuP2[2]);
  TapCell(5, 5);
  h.Wait(1);
  EXPECT_EQ(Placed(), 0);

  h.Tap("Asobikata_OK");
  // The mode is Closed as soon as the button is tapped, while the panel itself is gone only after
  // the wait.
  EXPECT_EQ(gui().tu_mode, GUIController::HowToPlay::Closed);
  h.Wait(0.5);
  EXPECT_FALSE(Shown("tut"));
  TapCell(5, 5);
  h.Wait(1);
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(Counter(COL::RED), "1");

  // Opening again starts at the first page.
  h.Tap("Asobikata");
  EXPECT_TRUE(Shown("tut"));
  EXPECT_EQ(gui().tu_mode, GUIController::HowToPlay::Page1);
  EXPECT_EQ(gui().tu_Image->sprite, gui().tuP1[2]);
}

TEST_F(Hud, AColourButtonSelectsHighlightsAndTintsTheBall) {
  PlayPastIntro(0);
  // The first colour is selected from the start, and its highlight must go out when another is
  // chosen.
  EXPECT_TRUE(Shown("select0"));
  SelectColor(COL::GREEN);
  EXPECT_EQ(gm().round().selected(), COL::GREEN);
  EXPECT_FALSE(Shown("select0"));
  EXPECT_TRUE(Shown("select1"));
  EXPECT_FALSE(Shown("select2"));
  // The bomb in hand was made before green was chosen, so it has to be tinted again and not just
  // the next one.
  auto* ball = field().heldBomb()->GetComponentInChildren<engine::SpriteRenderer>(true);
  EXPECT_EQ(ball->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(Hud, StageLabelByKindOfStage) {
  Play(0, text::ENGLISH);
  h.Wait(0.3);
  // Stage indices start at 0 and the label counts from 1.
  EXPECT_EQ(gui().stageText->text, "<size=40>第</size> 1 <size=40>关</size> ");
  EXPECT_FALSE(gui().hanabiNameText->text.empty());

  // Names players typed show as typed, tags and all, cut to what their entries hold (12 and 7 characters).
  const std::vector<std::int32_t> stock{1, 0, 0, 0};
  Play(data::PlayRequest::Published(data::FormatStageRecord("<size=300>big", stock, Goal(kFlower, COL::RED), "hi"),
                                    "<color=#ff0000>mallory", "hi"));
  h.Wait(0.3);
  // The cut comes before the escaping and counts typed characters: "<color=#ff00" is the first 12.
  // Literal then makes the rest of the tag show as text instead of colouring the label.
  EXPECT_EQ(gui().stageText->text, "<size=40>By</size> " + engine::RichText::Literal("<color=#ff00"));
  // Likewise cut to 7 characters, which leaves "<size=3" and no working size tag.
  EXPECT_EQ(gui().hanabiNameText->text, engine::RichText::Literal("<size=3"));

  // Request 1000 reads slot 0, which the label again shows counted from 1. The name passes through
  // Literal here too, so the player's own names get the same treatment as published ones.
  h.engine.prefs().SetString(PrefKeys::OriginalStageKey(0),
                             data::FormatStageRecord("mine", stock, Goal(kFlower, COL::RED), ""));
  Play(1000);
  h.Wait(0.3);
  EXPECT_EQ(gui().stageText->text, "<size=40>MY STAGE</size> 1");
  EXPECT_EQ(gui().hanabiNameText->text, engine::RichText::Literal("mine"));
}

}  // namespace
}  // namespace game_test
