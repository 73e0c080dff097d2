/*
 * Checks the link state that the app functions share between calls: the id asked for, who is
 * signed in and whether their firework is published. That state outlives a test, so the fixture
 * forgets it before and after each one.
 */
#include "app/FireworkLink.h"

#include <gtest/gtest.h>

namespace {

struct FireworkLinkTest : testing::Test {
  void SetUp() override { app::ForgetFireworkLinks(); }
  void TearDown() override { app::ForgetFireworkLinks(); }
};

TEST_F(FireworkLinkTest, OnlyPlainIdsCanBeLinked) {
  const struct {
    std::string id;
    bool linkable;
  } cases[] = {
      {"A1b2-C3_d4", true}, {std::string(64, 'x'), true},
      {"", false},          {std::string(65, 'x'), false},
      {"a b", false},       {"a/../b", false},
      {"a&b=c", false},     {"名前", false},
  };
  // The longest id accepted here has 64 characters; 65 is refused.
  for (const auto& c : cases) EXPECT_EQ(app::IsLinkablePlayerId(c.id), c.linkable) << c.id;
}

TEST_F(FireworkLinkTest, TheFireworkAskedForIsTakenOnceAndABadIdIsDropped) {
  app::AskForFirework("ABC123");
  EXPECT_EQ(app::TakeFireworkAsked(), "ABC123");
  EXPECT_EQ(app::TakeFireworkAsked(), std::nullopt);
  app::AskForFirework("<script>");
  EXPECT_EQ(app::TakeFireworkAsked(), std::nullopt);
}

TEST_F(FireworkLinkTest, TheOwnLinkNeedsTheSignInAndThePublish) {
  EXPECT_EQ(app::OwnFireworkLink(), "");
  app::SignedInAs("P1");
  EXPECT_EQ(app::OwnFireworkLink(), "") << "not published yet";
  app::OwnFireworkPublished();
  EXPECT_EQ(app::OwnFireworkLink(), "?firework=P1");
  app::ForgetFireworkLinks();
  // Forgetting has also dropped P1, so publishing alone leaves the link empty.
  app::OwnFireworkPublished();
  EXPECT_EQ(app::OwnFireworkLink(), "") << "published, but nobody signed in";
}

}  // namespace
