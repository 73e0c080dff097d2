// The title's menus move by time, not by frames: at 30, 60 and 144 frames a second the greeting's menu rising
// into place and the stage panel sliding out for a page turn pass the positions of one path, a follow that
// covers 15 % of the way every 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "TitleFixture.h"

namespace title_test {
namespace {

// Times every rate reaches in whole frames.
constexpr double kSamples[] = {1.0 / 6, 1.0 / 3, 1.0 / 2, 1.0};

// The share of the way still left after `seconds`.
double Left(double seconds) { return std::pow(1 - TitleManager::FOLLOW, 60 * seconds); }

class TitleMotion : public TitleFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Run(double seconds) {
    const int rate = GetParam();
    const int frames = static_cast<int>(std::lround(seconds * rate));
    for (int i = 0; i < frames; ++i) h.engine.Step(1.0f / static_cast<float>(rate));
  }
};

TEST_P(TitleMotion, TheMenusFollowOnePathAtAnyFrameRate) {
  TitleManager& title = OpenTitle();
  ASSERT_EQ(title.press(), TitleManager::Press::Waiting);
  engine::Object& menu = Part("selectPartsGroup");
  h.TapAt({0, 400});  // its release frame, 1/60 s, is the menu's first step
  const double tapped = 1.0 / 60;
  const float start = menu.transform().localPosition.y;
  std::vector<float> risen;
  double at = 0;
  for (double sample : kSamples) {
    Run(sample - at);
    at = sample;
    risen.push_back(menu.transform().localPosition.y);
  }
  Run(1);
  ASSERT_EQ(title.press(), TitleManager::Press::Done);
  const float rest = menu.transform().localPosition.y;
  ASSERT_NEAR(rest - start, TitleManager::PRESS_DROP * Left(tapped), 0.5) << "the menu rose from its drop";
  for (std::size_t i = 0; i < risen.size(); ++i)
    EXPECT_NEAR(risen[i], rest - TitleManager::PRESS_DROP * Left(tapped + kSamples[i]), 0.5)
        << "at " << kSamples[i] << " s";

  engine::Object& panel = Part("stageButtonsParent");
  const float centre = panel.transform().localPosition.x;
  title.StartTarning(1);
  Run(kSamples[0]);  // still sliding out, toward the left
  EXPECT_NEAR(panel.transform().localPosition.x, centre + (-TitleManager::TURN_SIDE - centre) * (1 - Left(kSamples[0])),
              0.5);
}

INSTANTIATE_TEST_SUITE_P(Rates, TitleMotion, ::testing::Values(30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "Hz"; });

}  // namespace
}  // namespace title_test
