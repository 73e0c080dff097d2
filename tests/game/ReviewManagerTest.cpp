// The review request: found as the scene's one review manager, allowed only when configured, and opening the
// store page of the configured app.
#include <gtest/gtest.h>

#include "game/ReviewManager.h"
#include "support/GameHarness.h"

namespace {

class ReviewManagerTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;
  void Load(std::function<void(engine::Scene&)> builder) {
    h.engine.RegisterScene("Review", std::move(builder));
    h.engine.LoadScene("Review");
    h.Frames(1);
  }
};

TEST_F(ReviewManagerTest, UnconfiguredItMayNotReview) {
  Load([](engine::Scene& s) { s.CreateRoot("Review").AddComponent<ReviewManager>(); });
  ASSERT_NE(ReviewManager::Instance(), nullptr);
  EXPECT_FALSE(ReviewManager::Instance()->CanReviewInApp());
}

TEST_F(ReviewManagerTest, OpensTheStorePageOfTheConfiguredApp) {
  Load([](engine::Scene& s) {
    auto& r = s.CreateRoot("Review").AddComponent<ReviewManager>();
    r._androidID = "jp.example.game";
    r._canReviewInApp = true;
  });
  ReviewManager* r = ReviewManager::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->CanReviewInApp());
  r->RequestReview();
  EXPECT_EQ(h.platform.opened, std::vector<std::string>{"market://details?id=jp.example.game"});
}

}  // namespace
