// The built-in stages as a puzzle player meets them: each has one answer with its dark cells dark, the effort
// rises through each page of ten with at most one dip, and the finale is the hardest.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/Effort.h"
#include "data/StageResource.h"

namespace {

constexpr int kStages = 30, kPage = 10;

std::vector<board::Effort> MeasureAll() {
  std::vector<board::Effort> all;
  for (int n = 0; n < kStages; ++n) {
    const std::string path = std::string(STAGES) + "/s" + (n < 10 ? "0" : "") + std::to_string(n) + ".json";
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    const auto stage = data::ParseStageResource(text.str());
    EXPECT_TRUE(stage) << path;
    if (!stage) return {};
    all.push_back(board::MeasureEffort(stage->goal, {stage->seeds[0], stage->seeds[1], stage->seeds[2]}));
  }
  return all;
}

TEST(StageCurve, OneAnswerAndARisingEffort) {
  const std::vector<board::Effort> all = MeasureAll();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kStages));
  for (int n = 0; n < kStages; ++n) {
    EXPECT_TRUE(all[n].complete) << "stage " << n + 1;
    EXPECT_EQ(all[n].solutions, 1) << "stage " << n + 1;
  }
  for (int page = 0; page < kStages / kPage; ++page) {
    int dips = 0;
    for (int n = page * kPage + 1; n < (page + 1) * kPage; ++n) dips += all[n].effort < all[n - 1].effort;
    EXPECT_LE(dips, 1) << "page " << page + 1;
  }
  const auto hardest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.effort < b.effort;
  });
  EXPECT_EQ(hardest - all.begin(), kStages - 1) << "the finale is the hardest";
}

}  // namespace
