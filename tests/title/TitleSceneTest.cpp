// The title scene: greeting, progress, the stage select's pages and unlock rule, and the exit into a stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/AdHooks.h"
#include "data/StageNameDefine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "title/Settei.h"
#include "title/TitleFixture.h"
#include "title/TitleSub.h"

namespace title_test {
namespace {

// Where the scene lays the menu once it has risen in.
constexpr engine::Vec3 kMenuRest{0, 0, 0};

// Each test gets a new fixture, and with it a new harness, so stored values and the passed prompt
// never carry from one test to the next. Inside one test they do carry: a loop that opens the
// title again keeps the same engine, its prefs and the last play request, and several tests below
// depend on that.
class TitleScene : public TitleFixture {
 protected:
  // Turns with an arrow button and runs until the turn is over; returns the page reached.
  int Turn(TitleManager& title, int arrow) {
    // The tap goes to the arrow itself, StartTarning0 or StartTarning1, so the button's wiring is
    // tested too. The fixture's TurnTo calls the handler directly instead.
    EXPECT_TRUE(h.Tap("StartTarning" + std::to_string(arrow)));
    // The limit of 120 frames turns a turn that never ends into a failed check on the next line
    // instead of a test that hangs.
    for (int i = 0; i < 120 && title.turning() != TitleManager::Turning::Idle; ++i) h.Frames(1);
    EXPECT_EQ(title.turning(), TitleManager::Turning::Idle);
    return title.page();
  }
};

// Scripts and tests reach a held label by the name of the field that holds it, with the index of its entry for an
// array; a stage button's caption is found with its button's name.
TEST_F(TitleScene, HeldLabelsAreNamedAfterTheirFields) {
  TitleManager& title = OpenTitle();
  const TitleSub& sub = *TitleSub::Instance();
  ASSERT_EQ(sub.mess.size(), 11u);
  for (size_t i = 0; i < sub.mess.size(); ++i)
    EXPECT_TRUE(h.MeansOnly("mess" + std::to_string(i), sub.mess[i]->object()));
  // This has to stop the test on failure, because modoru[0] is read without a further check after
  // the loop.
  ASSERT_EQ(sub.modoru.size(), 6u);
  for (size_t i = 0; i < sub.modoru.size(); ++i)
    EXPECT_TRUE(h.MeansOnly("modoru" + std::to_string(i), sub.modoru[i]->object()));
  EXPECT_EQ(sub.modoru[0]->object().parent()->name(), "StartTurn");
  for (int i = 0; i < TitleManager::MAX_BUTTONS_NUM; ++i)
    EXPECT_TRUE(h.MeansOnly("selectButtonArray" + std::to_string(i) + "/buttonText", Caption(title, i).object()));
  const Settei& screen = Part<Settei>("settei");
  EXPECT_TRUE(h.MeansOnly("subbText", screen.subbText->object()));
  EXPECT_TRUE(h.MeansOnly("inputField/text", screen.text->object()));
  EXPECT_TRUE(h.MeansOnly("inputField/text_", screen.text_->object()));
  EXPECT_TRUE(h.MeansOnly("progText", title.progressLabel()->object()));
  // Part() takes the first object of a name, so the tests below reach the right one only while
  // each of these names occurs once in the scene.
  for (const char* name : {"pressLogo", "message", "fade", "main", "Loading", "Slider", "startButtons"})
    EXPECT_EQ(h.FindAll(name).size(), 1u) << name;
  EXPECT_TRUE(h.MeansOnly("l", sub.l->object()));
}

TEST_F(TitleScene, FirstVisitWaitsForATapThenFadesTheMenuIn) {
  // OpenTitle and not OpenMenu, since OpenMenu would tap the prompt away before it could be looked
  // at.
  TitleManager& title = OpenTitle();
  auto& group = Part<engine::CanvasGroup>("selectPartsGroup");
  const auto& prompt = Part<engine::Label>("pressLogo");
  EXPECT_EQ(title.press(), TitleManager::Press::Waiting);
  EXPECT_EQ(group.alpha, 0);
  // Until the tap the menu is both transparent and 1000 units below its rest, so the press-in has
  // to change two things: alpha and height.
  EXPECT_EQ(group.transform().localPosition.y, kMenuRest.y - 1000);
  EXPECT_TRUE(prompt.enabled);

  h.Wait(0.5);
  EXPECT_EQ(title.press(), TitleManager::Press::Waiting) << "nothing happens without a tap";
  EXPECT_FALSE(Played("SE/kettei"));

  h.TapAt({300, 420});
  EXPECT_EQ(title.press(), TitleManager::Press::FadingIn);
  EXPECT_TRUE(Played("SE/kettei"));
  // Alpha is read just after its 2/3 s. The height is checked only after one more second, 1.7 s
  // from the tap, when the press-in as a whole is done.
  h.Wait(0.7);
  EXPECT_EQ(group.alpha, 1) << "the menu is fully shown after 2/3 s";
  EXPECT_EQ(prompt.color.a, 0) << "and the prompt is gone";
  h.Wait(1.0);
  EXPECT_EQ(title.press(), TitleManager::Press::Done);
  EXPECT_NEAR(group.transform().localPosition.y, kMenuRest.y, 1) << "the menu has risen to rest";
}

TEST_F(TitleScene, ReturningVisitShowsTheMenuAtOnce) {
  // This first visit taps the prompt away. The next OpenTitle loads the scene again in the same
  // engine, which is what makes it a return.
  OpenMenu();
  TitleManager& again = OpenTitle();
  EXPECT_EQ(again.press(), TitleManager::Press::None);
  EXPECT_FALSE(Part<engine::Label>("pressLogo").enabled);
  EXPECT_EQ(Part<engine::CanvasGroup>("selectPartsGroup").alpha, 1);
  // Compared exactly, unlike after the press-in: here the menu is placed at rest, not moved there.
  EXPECT_EQ(Part("selectPartsGroup").transform().localPosition, kMenuRest);
  h.TapAt({300, 420});
  EXPECT_EQ(again.press(), TitleManager::Press::None) << "a tap does not start the press-in";

  OpenTitle();
  int records = 0;
  // Each object named Data adds one. The title has been loaded three times by now, so a record
  // created on every load would make this 3.
  h.engine.ForEachLiveObject([&](engine::Object& o) { records += o.name() == "Data"; });
  EXPECT_EQ(records, 1) << "one progress record however often the title is visited";
}

TEST_F(TitleScene, OnlyThePagesOwnButtonsLeadIntoAStage) {
  // With 0 to 12 cleared, stages 10 and 12 are open. Were index 10 taken as stage 10 * 0 + 10,
  // nothing about the unlock rule would refuse it, so the refusal has to come from the index being
  // outside the page.
  Clear({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});  // the stages past the page are open
  TitleManager& title = OpenMenu();
  // One index below the page, the first one past its ten buttons, and one further on.
  for (int index : {-1, 10, 12}) {
    SCOPED_TRACE(index);
    title.StartButton(index);
    // A refused press must leave no trace: no load begun, no stage chosen, no fade shown.
    EXPECT_EQ(title.pendingLoad(), nullptr);
    EXPECT_EQ(data().nowStageNum(), 0);
    EXPECT_FALSE(Part("fade").activeSelf());
  }
}

TEST_F(TitleScene, ProgressCountsClearedStages) {
  struct Case {
    std::initializer_list<int> cleared;
    const char* line;
    float fill;
  };
  const Case cases[] = {{{}, "达成关卡：00/30", 0}, {{0, 1, 2, 3, 4, 5, 6}, "达成关卡：07/30", 7 / 30.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case has its own engine, so cleared stages do not add up over the cases. The fixture's
    // engine never loads the title here, which leaves the title of this harness as the one that
    // Instance() returns.
    testing_support::GameHarness fresh;
    // SetUp registers the scenes only with the fixture's engine, so a harness made by hand has to
    // do it again before LoadScene.
    scenes::RegisterScenes(fresh.engine);
    for (int s : c.cleared) fresh.engine.prefs().SetInt("SAVE" + std::to_string(s), 1);
    fresh.engine.LoadScene("Title");
    fresh.Frames(2);
    TitleManager& title = *TitleManager::Instance();
    EXPECT_EQ(title.progressLabel()->text, c.line);
    EXPECT_EQ(title.progressLabel()->font, "ch_font");
    EXPECT_FLOAT_EQ(fresh.Get<engine::Image>("progImg").fillAmount, c.fill);
  }
}

TEST_F(TitleScene, ClearingAStageOpensTheNextEvenAcrossAPage) {
  // A stage is open when it is stage 0 or when the one before it is cleared; its own clear only
  // sets the mark. So 9 opens 10 across the page border, 10 opens 11 and 12 opens 13, while 9 and
  // 12 stay locked with their marks because 8 and 11 are not cleared.
  Clear({9, 10, 12});
  h.engine.prefs().SetInt("KITIKU", 3);  // all three pages
  TitleManager& title = OpenMenu();
  struct Expect {
    int stage;
    bool open, marked;
  };
  const Expect expect[] = {
      {0, true, false}, {1, false, false}, {8, false, false}, {9, false, true},  // cleared, yet still locked
      {10, true, true}, {11, true, false}, {12, false, true}, {13, true, false}, {14, false, false}, {29, false, false},
  };
  for (const auto& e : expect) {
    SCOPED_TRACE(e.stage);
    // Stage 29 is button 9 on page 2. The stages are listed in rising order, so TurnTo, which only
    // goes forward, moves from page 0 to 2 without wrapping.
    TurnTo(title, e.stage / 10);
    title.RefreshAllButtons();
    const int i = e.stage % 10;
    EXPECT_EQ(!Locked(title, i), e.open);
    EXPECT_EQ(Marked(title, i), e.marked);
    // Captions count from one and pad to two digits: stage 8 reads 09, stage 9 reads 10.
    const std::string n = (e.stage + 1 < 10 ? "0" : "") + std::to_string(e.stage + 1);
    if (e.open) {
      EXPECT_EQ(Caption(title, i).text,
                "<size=20>第</size> " + n + "<size=20> 关</size>\n" + StageNameDefine::DIC_STAGENAMES_CH1.at(e.stage));
    } else {
      // A locked stage keeps its number but not its name, even when it is marked as cleared, as 9
      // and 12 are.
      EXPECT_EQ(Caption(title, i).text, "<size=20>第</size> " + n + "<size=20> 关</size>\n？？？？？");
      EXPECT_EQ(Caption(title, i).font, "ch_font");
    }
  }
}

// The star beside the seal: a stage cleared without hints, including every clear of a save from before hints.
TEST_F(TitleScene, TheSelectMarksStagesClearedWithoutHints) {
  Clear({0, 1, 2});
  h.engine.prefs().SetInt("HINTED1", 1);
  h.engine.prefs().SetInt("HINTED2", 0);
  h.engine.prefs().SetInt("HINTED3", 0);  // not cleared: no star whatever the entry says
  TitleManager& title = OpenMenu();
  title.RefreshAllButtons();
  // Stage 0 has no hint entry and counts as cleared without hints; stage 1 has the entry at 1 and
  // loses the star; stage 2 has it at 0 and keeps the star; stage 3 is not cleared.
  const bool star[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(title, i).noHintImage->activeSelf(), star[i]) << "stage " << i;
}

TEST_F(TitleScene, StageSelectOpensWithPromptAndCloses) {
  OpenMenu();
  ASSERT_TRUE(h.Tap("StartTap"));
  EXPECT_TRUE(Part("stageSelectButton").activeSelf());
  EXPECT_FALSE(Part("startButtons").activeSelf());
  EXPECT_EQ(h.Text("message"), "选择一个关卡玩！");
  // Long enough for the slide to end, so that the height can be compared exactly on the next line.
  h.Wait(0.6);
  EXPECT_EQ(Part("stageSelectButton").transform().localPosition.y, -190) << "slid back to rest";
  ASSERT_TRUE(h.Tap("StartTurn"));
  EXPECT_TRUE(Played("SE/nyu"));
  EXPECT_EQ(h.Text("message"), "");
  EXPECT_TRUE(Part("startButtons").activeSelf());
  EXPECT_FALSE(Part("stageSelectButton").activeSelf());
}

TEST_F(TitleScene, PagesWrapBothWays) {
  struct Case {
    int kitiku;
    std::vector<int> nextPages, previousPages;
  };
  // Each list holds the page after every press and ends on page 0, so the second list starts where
  // the first one did. With three pages, forward goes 1, 2 and wraps to 0, and backward wraps to 2
  // at once. With two pages both directions give the same order.
  const Case cases[] = {
      {3, {1, 2, 0}, {2, 1, 0}},
      {2, {1, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kitiku);
    // Stored before the title opens, so that the new title finds the page count when it loads.
    h.engine.prefs().SetInt("KITIKU", c.kitiku);
    // In the second round the prompt has already been passed, so OpenMenu does not tap and the new
    // title starts on page 0.
    TitleManager& title = OpenMenu();
    EXPECT_EQ(title.pageCount(), c.kitiku);
    h.Tap("StartTap");
    h.Wait(0.6);
    // Taken before the first turn and compared exactly after the last, so a small offset left
    // behind by each turn would show up.
    const engine::Vec3 rest = Part("stageButtonsParent").transform().localPosition;
    for (int page : c.nextPages) EXPECT_EQ(Turn(title, 1), page);
    for (int page : c.previousPages) EXPECT_EQ(Turn(title, 0), page);
    EXPECT_EQ(Part("stageButtonsParent").transform().localPosition, rest);
  }
}

// What of a rectangle shows through the masks above it; empty (xMin >= xMax) when nothing does.
engine::Rect Visible(const engine::Object& o) {
  engine::Rect r = o.GetComponent<engine::RectTransform>()->CanvasRect();
  // The walk starts at the parent, so a mask on the object itself does not count.
  for (const engine::Object* up = o.parent(); up; up = up->parent())
    if (up->GetComponent<engine::RectMask>()) {
      const engine::Rect m = up->GetComponent<engine::RectTransform>()->CanvasRect();
      // Intersecting with every mask on the way up gives the part that all of them let through. A
      // button from 0 to 200 under a mask from -100 to 120 leaves 0 to 120. Under a mask that ends
      // at -10 it leaves xMin 0 and xMax -10, the empty case.
      r = {std::max(r.xMin, m.xMin), std::max(r.yMin, m.yMin), std::min(r.xMax, m.xMax), std::min(r.yMax, m.yMax)};
    }
  return r;
}

TEST_F(TitleScene, ATurningPageStaysInsideItsBoardBetweenTheArrows) {
  h.engine.prefs().SetInt("KITIKU", 3);
  TitleManager& title = OpenMenu();
  h.Tap("StartTap");
  h.Wait(0.6);
  // The inner edges of the two arrows: the right side of the left one and the left side of the
  // right one. The page may show only between them.
  const float left = h.Find("StartTarning0")->GetComponent<engine::RectTransform>()->CanvasRect().xMax;
  const float right = h.Find("StartTarning1")->GetComponent<engine::RectTransform>()->CanvasRect().xMin;
  const engine::Rect board = h.Find("stageSelectButton/Board")->GetComponent<engine::RectTransform>()->CanvasRect();
  // Forward and then back, so the slide is watched in both directions and the title ends on the
  // page it started with.
  for (int arrow : {1, 0}) {
    ASSERT_TRUE(h.Tap("StartTarning" + std::to_string(arrow)));
    bool slidOut = false;
    for (int frame = 0; frame < 60 && title.turning() != TitleManager::Turning::Idle; ++frame) {
      h.Frames(1);
      for (int i = 0; i < TitleManager::MAX_BUTTONS_NUM; ++i) {
        const engine::Object& b = Button(title, i).object();
        // This uses the unclipped rectangle on purpose. Without it, a page that never moved would
        // pass all the bounds below.
        slidOut |= b.GetComponent<engine::RectTransform>()->CanvasRect().xMax > right;
        const engine::Rect shown = Visible(b);
        // A button that is masked away entirely has crossed edges, and comparing those with the
        // arrows would mean nothing.
        if (shown.xMin >= shown.xMax) continue;
        EXPECT_GE(shown.xMin, left) << "frame " << frame << " button " << i;
        EXPECT_LE(shown.xMax, right) << "frame " << frame << " button " << i;
        EXPECT_GE(shown.yMin, board.yMin);
        EXPECT_LE(shown.yMax, board.yMax);
      }
    }
    EXPECT_TRUE(slidOut) << "the page did slide past the arrows";
  }
  EXPECT_EQ(Visible(Button(title, 4).object()).xMax,
            Button(title, 4).object().GetComponent<engine::RectTransform>()->CanvasRect().xMax)
      << "a page at rest shows whole";
}

TEST_F(TitleScene, BackClosesThePanelOnTopAsItsBackButtonDoes) {
  struct Case {
    std::vector<const char*> open;  // buttons tapped, in order
    const char* panel;              // the panel on top, closed by going back
    const char* under;              // what shows again
  };
  const Case cases[] = {
      {{"StartTap"}, "stageSelectButton", "startButtons"},
      {{"CriateTap"}, "originalButton", "startButtons"},
      {{"CriateTap", "OriginalGameStart"}, "criaterButton", "originalButton"},
      {{"CriateTap", "Minna"}, "minnanoHanabi", "originalButton"},
      {{"SetteiStart"}, "settei", "startButtons"},
      {{"CrezitButton"}, "Crezit", "startButtons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open.back());
    // Every case starts from a newly loaded title, so a panel left open by one case cannot be on
    // top in the next.
    OpenMenu();
    for (const char* button : c.open) {
      ASSERT_TRUE(h.Tap(button));
      // Opening a panel goes through a fade. The next button in the list can be tapped only once
      // its panel is there.
      h.Wait(1.2);
    }
    ASSERT_TRUE(Part(c.panel).activeInHierarchy());
    // Empties the record of cues. The buttons tapped on the way in may have made sounds, and the
    // last check of this case must hear only the way back.
    h.audio.Take();
    h.input.QueueBack();
    h.Frames(1);
    EXPECT_FALSE(h.input.backUntaken()) << "taken by the panel's back button";
    h.Wait(1.2);
    EXPECT_FALSE(Part(c.panel).activeInHierarchy());
    EXPECT_TRUE(Part(c.under).activeInHierarchy());
    EXPECT_TRUE(Played("SE/nyu")) << "the back button's own sound";
  }
  OpenMenu();
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_TRUE(h.input.backUntaken()) << "nothing to close on the menu itself: the back is the platform's";
  h.Wait(0.5);
  EXPECT_TRUE(Part("startButtons").activeInHierarchy());
}

TEST_F(TitleScene, BackDuringAFadeIsDroppedAndNotThePlatforms) {
  OpenMenu();
  ASSERT_TRUE(h.Tap("SetteiStart"));
  // A tap takes a few frames to become a click. The next line makes sure the fade is really
  // showing before the back is queued.
  h.Frames(2);
  ASSERT_TRUE(Part("fade").activeInHierarchy());
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_FALSE(h.input.backUntaken()) << "the title is on its way to a panel";
  h.Wait(1.2);
  // The back is lost, not kept for later: otherwise it would have closed the panel again by now.
  EXPECT_TRUE(Part("settei").activeInHierarchy()) << "the panel opens as it would have";
}

TEST_F(TitleScene, ArrowsAreIgnoredDuringATurnWhichRefreshesOnce) {
  TitleManager& title = OpenMenu();
  h.Tap("StartTap");
  h.Wait(0.6);
  h.audio.Take();
  ASSERT_TRUE(h.Tap("StartTarning1"));
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/sw1"});
  Caption(title, 0).text = "before";  // a refresh would overwrite it

  int refreshes = 0;
  std::optional<double> inSince;  // when the panel came in from the other side
  // Notes the time at which NextIn is first seen and returns the seconds since then, or 0 before
  // it. The loop calls it after each step that can run frames, so that the start is not noticed
  // late.
  auto in = [&] {
    if (title.turning() == TitleManager::Turning::NextIn && !inSince) inSince = h.engine.time().time;
    return inSince ? h.engine.time().time - *inSince : 0.0;
  };
  std::string seen = "before";
  for (int i = 0; i < 120 && title.turning() != TitleManager::Turning::Idle; ++i) {
    // Presses in every phase of the turn, on the buttons (clicked on release, two frames later, so not in the
    // turn's last frames) and straight to the handler.
    if (i % 4 == 0 && (title.turning() != TitleManager::Turning::NextIn || in() < 0.4))
      h.Tap("StartTarning" + std::to_string(i / 4 % 2));
    in();
    // The tap above runs frames, and the turn may have ended in them. Calling the handler on an
    // idle title would start a second turn and spoil the page and the refresh count.
    if (title.turning() == TitleManager::Turning::Idle) break;
    title.StartTarning(i % 2);
    h.Frames(1);
    in();
    // The caption serves as a marker. The first refresh overwrites "before" and is counted, then
    // the marker becomes "after", so a second refresh would differ again and raise the count to 2.
    if (Caption(title, 0).text != seen) {
      ++refreshes;
      EXPECT_EQ(title.turning(), TitleManager::Turning::NextIn)
          << "the refresh comes when the panel jumps to the other side";
      seen = Caption(title, 0).text = "after";
    }
  }
  EXPECT_EQ(title.turning(), TitleManager::Turning::Idle);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(title.page(), 1) << "one page on, nothing more";
  // The cue of the first press was taken before the loop, so anything found here would come from a
  // press made during the turn.
  EXPECT_TRUE(h.audio.Take().empty()) << "ignored presses play nothing";
}

TEST_F(TitleScene, StageButtonStartsTenTimesPagePlusIndex) {
  struct Case {
    int page, index;
  };
  // These stand for stages 0, 9, 10 and 27: the first and last button of a page, the first button
  // past the page border, and one in the middle of the last page.
  const Case cases[] = {{0, 0}, {0, 9}, {1, 0}, {2, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << "/" << c.index);
    testing_support::GameHarness fresh;
    scenes::RegisterScenes(fresh.engine);
    // SetUp gives the bare game scene only to the fixture's engine, and the tap below starts a
    // load of it in this one.
    fresh.engine.RegisterScene("GameMain", [](engine::Scene& s) { s.CreateRoot("Game"); });
    // With all 30 stages cleared no button is locked, so a tap that fails cannot be blamed on the
    // unlock rule.
    for (int s = 0; s < 30; ++s) fresh.engine.prefs().SetInt("SAVE" + std::to_string(s), 1);
    fresh.engine.prefs().SetInt("KITIKU", 3);
    fresh.engine.LoadScene("Title");
    fresh.Frames(2);
    TitleManager& title = *TitleManager::Instance();
    for (int turns = 0; turns < c.page; ++turns) {
      title.StartTarning(1);
      fresh.Wait(1);
    }
    ASSERT_EQ(title.page(), c.page);
    title.StartTap();
    fresh.Wait(0.6);
    ASSERT_TRUE(fresh.Tap("selectButtonArray" + std::to_string(c.index)));
    EXPECT_EQ(Data::Instance()->nowStageNum(), 10 * c.page + c.index);
  }
}

TEST_F(TitleScene, ExitCallsTheHookAndReleasesTheHeldLoadIntoTheGame) {
  // Clearing 9 opens stage 10, the first button of page 1, which is tapped below.
  Clear({9});
  TitleManager& title = OpenMenu();
  // A request of another kind is put in first, so the check after the tap proves that the press
  // replaced it.
  data().play = data::PlayRequest::Create(2);
  h.Tap("StartTap");
  h.Wait(0.6);
  title.StartTarning(1);
  h.Wait(1);
  h.audio.Take();
  ASSERT_TRUE(h.Tap("selectButtonArray0"));
  EXPECT_EQ(data().play, data::PlayRequest::BuiltIn(10));
  EXPECT_TRUE(title.switchReleased()) << "the interstitial hook set the release flag";
  // The title's components go with its scene; the load they hold outlives it. The switch consumes the flag in the
  // same step that lets the load go.
  const auto load = title.pendingLoad();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->sceneName(), "GameMain");
  EXPECT_FALSE(load->allowSceneActivation) << "held until the switch lets go";
  EXPECT_EQ(h.audio.Take(), std::vector<std::string>{"SE/kettei"});
  EXPECT_TRUE(Part("fade").activeSelf());

  // The two waits stand on either side of the one-second mark: at 0.8 s the overlay must still be
  // hidden, and 1.1 s is late enough for the music to have gone.
  h.Wait(0.8);
  EXPECT_EQ(h.engine.activeScene()->name(), "Title");
  EXPECT_FALSE(Part("Loading").activeSelf()) << "the overlay comes after a second";
  h.Wait(0.3);
  EXPECT_TRUE(h.audio.PlayingTracks().empty()) << "the title music has faded out";
  // The switch has no exact frame here, so up to 60 frames are allowed and the scene is checked
  // afterwards.
  for (int i = 0; i < 60 && h.engine.activeScene()->name() == "Title"; ++i) h.Frames(1);
  EXPECT_EQ(h.engine.activeScene()->name(), "GameMain");
  EXPECT_TRUE(load->allowSceneActivation) << "the switch consumed the flag and let the load go";
  EXPECT_EQ(data().play, data::PlayRequest::BuiltIn(10)) << "the game scene is told which stage";
}

TEST_F(TitleScene, WithoutTheHookTheHeldSwitchKeepsTheTitle) {
  TitleManager& title = OpenMenu();
  // This object's hook is what sets the release flag during the exit. Without it the flag stays
  // unset and the load is never let go.
  h.engine.Destroy(*AdHooks::Instance());
  h.Frames(1);
  title.StartButton(0);
  // Far longer than the exit with the hook needs, so still being in the title means that it is
  // held and not merely slow.
  h.Wait(3);
  EXPECT_EQ(h.engine.activeScene()->name(), "Title");
  EXPECT_TRUE(Part("Loading").activeSelf());
  EXPECT_FLOAT_EQ(Part<engine::Slider>("Slider").value(), 0.9f) << "the bar rests at the held progress";
}

TEST_F(TitleScene, AfterAPlayerMadeFireworkTheSelectOpensInsideTheCatalogue) {
  OpenMenu();
  data().play = Played(15);
  EXPECT_EQ(OpenTitle().page(), 1) << "the page of the last stage played";
  struct Case {
    int stage, page;
  };
  // The order matters, because a firework made by a player has no page of its own and keeps the
  // last built-in one. 1003 and the first 10000 stay on page 1 from stage 15, the second 10000
  // stays on page 2 from stage 25, and 1009 on page 0 from stage 4.
  const Case cases[] = {{1003, 1}, {10000, 1}, {25, 2}, {10000, 2}, {4, 0}, {1009, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    data().play = Played(c.stage);
    TitleManager& title = OpenTitle();
    EXPECT_EQ(title.page(), c.page);
    title.StartTap();
    for (int i = 0; i < 10; ++i) {
      const int n = 10 * c.page + i + 1;
      const std::string shown = Shown(Caption(title, i));
      // Only the first line is compared, since the second holds the name or question marks
      // depending on the lock. On page 1 the first button reads 第 11 关.
      EXPECT_EQ(shown.substr(0, shown.find('\n')), "第 " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " 关");
    }
    title.StartButton(3);
    EXPECT_EQ(data().nowStageNum(), 10 * c.page + 3);
    h.Frames(1);
    data().play = Played(c.stage);
  }
}

TEST_F(TitleScene, StoredPageCountStaysWithinTheCatalogue) {
  struct Case {
    int kitiku, pages;
  };
  // The stored count is held between 1 and 3: 7 becomes 3, while 0 and -4 become 1.
  const Case cases[] = {{7, 3}, {3, 3}, {1, 1}, {0, 1}, {-4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kitiku);
    h.engine.prefs().SetInt("KITIKU", c.kitiku);
    TitleManager& title = OpenTitle();
    EXPECT_EQ(title.pageCount(), c.pages);
    title.StartTarning(0);
    h.Wait(1);
    // With a single page this is page 0 again, so both turns must end where they began.
    EXPECT_EQ(title.page(), c.pages - 1) << "back from the first page to the last";
    title.StartTarning(1);
    h.Wait(1);
    EXPECT_EQ(title.page(), 0);
  }
}

}  // namespace
}  // namespace title_test
