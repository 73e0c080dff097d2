// Today's firework in the game scene: the stage of a fixed date played to a clear and stored under that date,
// its label and shared text naming the date, and a date that does not exist.
#include <algorithm>

#include "GameScene.h"
#include "board/DailyStage.h"
#include "data/DailyDate.h"
#include "engine/ui/RichText.h"

namespace game_test {
namespace {

// Plays the stage of one fixed date in the real scene, once to a clear and once to a miss, and
// checks the round, labels, stored entry and shared text. The expected goal, the stock and the
// seeds to tap all come from board::DailyStage for that date, so no layout is written out here.
// The last test needs no scene and covers the date text alone.
constexpr const char* kDate = "2026-12-23";  // a Wednesday: the middle of the week

class Daily : public GameScene {
 protected:
  // A missing stage is reported with EXPECT, because ASSERT cannot be used in a function that
  // returns a value. The list is then empty, and the clear test stops on that.
  std::vector<board::PlacedSeed> Answer() const {
    const auto stage = board::DailyStage(*data::ParseDate(kDate));
    EXPECT_TRUE(stage);
    return stage ? stage->seeds : std::vector<board::PlacedSeed>{};
  }
  float Y(const std::string& name) const { return Any(name)->transform().localPosition.y; }
  std::string Plain(const std::string& label) const {
    const engine::Label& l = h.Get<engine::Label>(label);
    return engine::RichText::PlainText(engine::RichText::Parse(l.text, static_cast<float>(l.fontSize)));
  }
};

TEST_F(Daily, TheStageOfADateIsPlayedToAClearAndStoredUnderThatDate) {
  const std::vector<board::PlacedSeed> answer = Answer();
  ASSERT_FALSE(answer.empty());
  Play(data::PlayRequest::Daily(kDate), text::ENGLISH);
  // Read before the intro and the result screen, as the baseline for the check that the button has
  // not moved.
  const float restingNext = Y("nextButton");
  h.Wait(kIntro);
  const auto stage = board::DailyStage(*data::ParseDate(kDate));
  EXPECT_EQ(gm().round().goal(), stage->goal);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(gm().round().stock()[c], stage->stock[c]);
  EXPECT_EQ(Plain("stageText"), "Today's firework");
  EXPECT_EQ(Plain("hanabiNameText"), kDate);
  for (const auto& s : answer) {
    SelectColor(s.color);
    TapCell(s.x, s.y);
  }
  h.Wait(kThrow);
  LaunchToEnd();
  EXPECT_TRUE(gm().round().cleared());
  auto& prefs = h.engine.prefs();
  EXPECT_EQ(prefs.GetInt(std::string("DAILY_") + kDate), 1);
  EXPECT_FALSE(prefs.HasKey("DAILY_2026-12-24"));
  EXPECT_FALSE(prefs.HasKey("SAVE0")) << "no built-in stage is cleared by it";
  EXPECT_FLOAT_EQ(Y("nextButton"), restingNext) << "there is no next stage after today's firework";
  EXPECT_FLOAT_EQ(Y("retryButton"), -335);
  h.Tap("tweetButton");
  ASSERT_FALSE(h.platform.shares.empty());
  EXPECT_EQ(h.platform.shares.back().text,
            "I Launched『Today's firework 2026-12-23 』!(Quality of fireworks:100point）#StarWindowGame\u3000");
}

TEST_F(Daily, AMissedLaunchStoresNothing) {
  Play(data::PlayRequest::Daily(kDate));
  h.Wait(kIntro);
  // The whole stock, one seed a cell beside its place.
  std::vector<board::PlacedSeed> answer = Answer();
  // Each seed takes the first free cell in its row. With (6, 5) taken, a seed at (5, 5) goes to
  // (4, 5). Seeds moved earlier count at their new places, and the break keeps later offsets from
  // being added to the changed x.
  for (auto& s : answer)
    for (int dx : {1, -1, 2, -2, 3})
      if (board::IsCell(s.x + dx, s.y) &&
          std::none_of(answer.begin(), answer.end(), [&](const auto& o) { return o.x == s.x + dx && o.y == s.y; })) {
        s.x += dx;
        break;
      }
  for (const auto& s : answer) {
    SelectColor(s.color);
    TapCell(s.x, s.y);
  }
  h.Wait(kThrow);
  ASSERT_TRUE(Shown("ExpButton"));
  LaunchToEnd();
  EXPECT_FALSE(gm().round().cleared());
  // Tests for the key itself, so even a stored 0 would fail.
  EXPECT_FALSE(h.engine.prefs().HasKey(std::string("DAILY_") + kDate));
  EXPECT_FALSE(Shown("miman")) << "no promise of a next stage";
}

TEST_F(Daily, ADateThatDoesNotExistPlaysTheFallbackStage) {
  Play(data::PlayRequest::Daily("2026-02-30"));
  h.Wait(kIntro);
  EXPECT_EQ(gm().round().goal()(5, 5), COL::WHITE);
  EXPECT_EQ(gm().round().stock()[0], GameManager::FALLBACK_SEEDS);
}

TEST(DailyDate, ReadsAndWritesTheDateOfADay) {
  using namespace std::chrono;
  EXPECT_EQ(data::DateText(year_month_day{year(2026), month(1), day(5)}), "2026-01-05");
  EXPECT_EQ(data::ParseDate("2024-02-29"), (year_month_day{year(2024), month(2), day(29)}));
  // Several of these are exactly ten characters long, so a length check alone would not reject
  // them; 2023-02-29 is well formed but falls outside a leap year.
  for (const char* bad : {"", "2026-1-05", "2023-02-29", "2026-13-01", "2026-00-10", "20261225xx", "2026-12-2a",
                          "2026/12/25", " 2026-12-2"})
    EXPECT_FALSE(data::ParseDate(bad)) << bad;
  EXPECT_TRUE(data::ParseDate(data::TodayText()));
}

}  // namespace
}  // namespace game_test
