// The hint button: marks in order at their cells, marks taken away by the right seed, a whole placement that
// clears, the player's seeds kept and the wrong one marked for taking back, the thinking caption, and the record
// of a clear with hints.
#include <algorithm>
#include <tuple>

#include "GameScene.h"
#include "board/Seeds.h"
#include "compat/StopToken.h"
#include "data/HintRecord.h"
#include "data/PrefKeys.h"
#include "engine/render/Sprite.h"
#include "game/HintGiver.h"
#include "game/TableColor.h"

namespace game_test {
namespace {

using board::PlacedSeed;

// Three seeds far apart, each the only way to light its ring: one placement clears, in grid order.
const std::vector<PlacedSeed> kDesign = {{1, 1, COL::RED}, {5, 5, COL::GREEN}, {7, 8, COL::BLUE}};
// Six seeds of a flower and its petals that only this placement makes.
const std::vector<PlacedSeed> kBigDesign = {{1, 3, COL::RED}, {2, 7, COL::GREEN}, {5, 1, COL::BLUE},
                                            {5, 5, COL::RED}, {8, 3, COL::GREEN}, {8, 7, COL::BLUE}};

class Hints : public GameScene {
 protected:
  void Stage(const std::vector<PlacedSeed>& design) {
    std::vector<std::int32_t> stock(4, 0);
    for (const auto& s : design) ++stock[s.color - COL::RED];
    WriteStage(0, board::Launch(design), stock);
  }
  HintGiver& giver() const { return *h.engine.FindFirst<HintGiver>(); }
  // Presses the hint button and waits for the answer.
  void Hint() {
    ASSERT_TRUE(h.Tap("HintButton"));
    for (int i = 0; i < 600 && giver().Marked().size() < static_cast<std::size_t>(pressesAnswered_ + 1); ++i)
      h.Frames(1);
    ++pressesAnswered_;
  }
  void Lay(const PlacedSeed& s) {
    SelectColor(s.color);
    TapCell(s.x, s.y);
  }
  int pressesAnswered_ = 0;
};

TEST_F(Hints, EachPressMarksTheNextCellInItsColourAtItsPlace) {
  Stage(kDesign);
  PlayPastIntro(0);
  EXPECT_FALSE(Any("HintMarker0"));
  for (std::size_t n = 0; n < kDesign.size(); ++n) {
    Hint();
    const std::string name = "HintMarker" + std::to_string(n);
    engine::Object* marker = h.Find(name);
    ASSERT_TRUE(marker) << name;
    const PlacedSeed& want = kDesign[n];
    const auto at = marker->transform().position(), cellAt = cell(want.x, want.y).transform().position();
    EXPECT_FLOAT_EQ(at.x, cellAt.x) << name;
    EXPECT_FLOAT_EQ(at.y, cellAt.y) << name;
    const auto* seed = marker->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    const engine::Color colour = game::TableColor(want.color);
    EXPECT_EQ(seed->color.r, colour.r) << name;
    EXPECT_EQ(seed->color.g, colour.g) << name;
    EXPECT_EQ(seed->color.b, colour.b) << name;
  }
  EXPECT_EQ(giver().Marked(), kDesign);
  // Every cell is marked: a further press adds nothing.
  h.Tap("HintButton");
  h.Frames(3);
  EXPECT_FALSE(Any("HintMarker3"));
  EXPECT_TRUE(gm().hintUsed);
}

TEST_F(Hints, ASeedOfTheMarkedColourTakesTheMarkAwayAndAnotherColourDoesNot) {
  Stage(kDesign);
  PlayPastIntro(0);
  Hint();
  Hint();
  ASSERT_TRUE(Shown("HintMarker1"));
  Lay({kDesign[1].x, kDesign[1].y, COL::RED});
  h.Wait(kThrow);
  EXPECT_TRUE(Shown("HintMarker1")) << "a red seed on the green mark";
  TapCell(kDesign[1].x, kDesign[1].y);  // takes it back
  h.Wait(kThrow);
  Lay(kDesign[1]);
  h.Frames(2);
  EXPECT_FALSE(Any("HintMarker1"));
  EXPECT_TRUE(Shown("HintMarker0"));
  EXPECT_EQ(giver().Marked(), std::vector<PlacedSeed>{kDesign[0]});
}

TEST_F(Hints, AsManyPressesAsSeedsShowAPlacementThatClears) {
  Stage(kBigDesign);
  PlayPastIntro(0);
  for (std::size_t n = 0; n < kBigDesign.size(); ++n) Hint();
  const std::vector<PlacedSeed> marked = giver().Marked();
  ASSERT_EQ(marked.size(), kBigDesign.size());
  for (const PlacedSeed& s : marked) Lay(s);
  h.Wait(kThrow);
  EXPECT_TRUE(giver().Marked().empty());
  EXPECT_FALSE(Any("HintMarker0"));
  LaunchToEnd();
  EXPECT_TRUE(gm().round().cleared());
  EXPECT_FLOAT_EQ(gm().round().quality().ten, 100.0f);
  auto& prefs = h.engine.prefs();
  EXPECT_EQ(prefs.GetInt("SAVE0"), 1) << "a clear with hints is a clear";
  EXPECT_EQ(prefs.GetInt("HINTED0"), 1);
  EXPECT_FALSE(data::ClearedWithoutHints(prefs, 0, true));
}

TEST_F(Hints, TheWrongSeedIsMarkedForTakingBackFirstAndTheRightOnesStay) {
  Stage(kBigDesign);
  PlayPastIntro(0);
  Lay(kBigDesign[0]);
  Lay(kBigDesign[3]);
  const PlacedSeed wrong{6, 9, COL::BLUE};  // spoils the cells round it
  Lay(wrong);
  h.Wait(kThrow);
  ASSERT_TRUE(h.Tap("HintButton"));
  for (int i = 0; i < 600 && giver().MarkedForTakeBack().empty(); ++i) h.Frames(1);
  EXPECT_EQ(giver().MarkedForTakeBack(), std::vector<PlacedSeed>{wrong});
  EXPECT_TRUE(giver().Marked().empty());
  engine::Object* mark = h.Find("HintMarker0");
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->Find("Cross")) << "a take-back mark shows its cross";
  for (int n = 0; n < 4; ++n) Hint();
  std::vector<PlacedSeed> marked = giver().Marked();
  std::sort(marked.begin(), marked.end(), [](const auto& a, const auto& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  const std::vector<PlacedSeed> rest = {kBigDesign[1], kBigDesign[2], kBigDesign[4], kBigDesign[5]};
  EXPECT_EQ(marked, rest) << "the placement keeps both right seeds";
  // Taking the wrong seed back takes its mark away; the marks laid: a clear.
  TapCell(wrong.x, wrong.y);
  h.Frames(2);
  EXPECT_TRUE(giver().MarkedForTakeBack().empty());
  EXPECT_FALSE(Any("HintMarker0"));
  for (const PlacedSeed& s : giver().Marked()) Lay(s);
  h.Wait(kThrow);
  LaunchToEnd();
  EXPECT_TRUE(gm().round().cleared());
}

// Heart as it was drawn before its re-curving, with three placements: after five marks the player lays a seed
// that a 100 % placement holds but none with all five marks; the next hint keeps the seed and drops marks.
TEST_F(Hints, ASeedThePlayerLaysAfterMarksOutweighsThem) {
  const std::vector<PlacedSeed> heart = {{2, 2, COL::RED}, {2, 4, COL::RED}, {3, 7, COL::RED}, {3, 9, COL::RED},
                                         {4, 5, COL::RED}, {5, 2, COL::RED}, {5, 5, COL::BLUE}, {5, 7, COL::RED},
                                         {6, 5, COL::RED}, {7, 4, COL::RED}};
  Stage(heart);
  PlayPastIntro(0);
  for (int n = 0; n < 5; ++n) Hint();
  const std::vector<PlacedSeed> firstMarks = giver().Marked();
  ASSERT_EQ(firstMarks.size(), 5u);
  const PlacedSeed laid{3, 10, COL::RED};
  Lay(laid);
  h.Wait(kThrow);
  ASSERT_TRUE(h.Tap("HintButton"));
  for (int i = 0; i < 600 && giver().Marked() == firstMarks; ++i) h.Frames(1);
  EXPECT_TRUE(giver().MarkedForTakeBack().empty()) << "the laid seed is kept";
  const std::vector<PlacedSeed> now = giver().Marked();
  EXPECT_TRUE(std::any_of(firstMarks.begin(), firstMarks.end(),
                          [&](const PlacedSeed& m) { return std::find(now.begin(), now.end(), m) == now.end(); }))
      << "a mark that does not fit beside the seed goes";
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(h.Tap("HintButton"));
    h.Frames(3);
  }
  for (const PlacedSeed& s : giver().Marked()) Lay(s);
  h.Wait(kThrow);
  EXPECT_EQ(gm().round().SeedsLeft(), 0);
  LaunchToEnd();
  EXPECT_EQ(gm().round().quality().percent, 100);
}

TEST_F(Hints, TheButtonSaysItIsThinkingWhileTheAnswerTakesLongerThanAFrame) {
  if (!compat::kThreads) GTEST_SKIP() << "no threads in this build: the answer comes at once";
  // Every cell coloured with no design behind it: far more than a frame of search.
  board::FieldData goal = board::EmptyField();
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) goal(x, y) = 1 + (x * 5 + y * 3 + x * y) % 7;
  WriteStage(0, goal, {7, 9, 10, 0});
  PlayPastIntro(0, text::ENGLISH);
  EXPECT_EQ(h.Get<engine::Label>("hintText").text, "Hint");
  h.Tap("HintButton");
  h.Frames(2);
  EXPECT_EQ(h.Get<engine::Label>("hintText").text, "Thinking…");
  // Leaving the stage stops the search.
  h.engine.LoadScene("GameMain");
  h.Frames(2);
  EXPECT_EQ(h.Get<engine::Label>("hintText").text, "Hint");
}

TEST_F(Hints, NoHintButtonInCreateMode) {
  Stage(kDesign);
  h.engine.prefs().SetInt("SUB", 0);
  Data::Live().play = data::PlayRequest::Create(0);
  h.engine.LoadScene("CriateMode");
  h.Wait(kIntro);
  EXPECT_FALSE(Shown("HintButton"));
  EXPECT_FALSE(giver().used());
}

TEST_F(Hints, ACaptionInEveryLanguage) {
  Stage(kDesign);
  const char* captions[] = {"ヒント", "Hint", "提示", "提示"};
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub) {
    Started(0, sub);
    h.Frames(1);
    EXPECT_EQ(h.Get<engine::Label>("hintText").text, captions[sub]) << "language " << sub;
  }
}

// A clear without hints marks the stage for good; a first clear with them marks it as helped; saves from before
// hints count every clear as one without.
TEST(HintRecord, ClearsWithAndWithoutHints) {
  engine::Prefs prefs;
  struct Case {
    std::vector<bool> clears;  // with hints, in order
    bool without;
  };
  const Case cases[] = {
      {{}, false},           {{true}, false},       {{false}, true},
      {{true, false}, true}, {{false, true}, true}, {{true, true}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int stage = static_cast<int>(i);
    bool cleared = false;
    for (bool hinted : cases[i].clears) {
      data::RecordHints(prefs, stage, hinted, cleared);
      cleared = true;
    }
    EXPECT_EQ(data::ClearedWithoutHints(prefs, stage, cleared), cases[i].without) << "case " << i;
  }
  // An old save: SAVE29 cleared, no hint entry.
  EXPECT_TRUE(data::ClearedWithoutHints(prefs, 29, true));
  EXPECT_FALSE(prefs.HasKey(PrefKeys::HintedKey(29)));
}

}  // namespace
}  // namespace game_test
