// Product settings: the shipped file, what the reader accepts and what it refuses.
#include <gtest/gtest.h>

#include "app/ProductSettings.h"
#include "engine/core/Log.h"
#include "support/GameHarness.h"

namespace {

// Reads the real asset folder, so a change to the shipped file, such as a fourth credit name, must
// be matched here.
TEST(ProductSettings, TheShippedFileNamesTheStoreAndTheNewsPage) {
  engine::LogCapture log;
  const auto s = app::LoadProductSettings(engine::Resources(testing_support::AssetDir()));
  // A missing file logs a warning and gives defaults, so an empty list shows that these values
  // were really read.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_FALSE(s.androidID.empty());
  EXPECT_TRUE(s.newsPage.starts_with("https://"));
  EXPECT_TRUE(s.developerPage.starts_with("https://"));
  EXPECT_EQ(s.creditNames.size(), 3u);
  EXPECT_FALSE(s.canReviewInApp);
}

TEST(ProductSettings, MissingFieldsKeepTheirDefaults) {
  const auto s = app::ParseProductSettings(R"({"newsPage":"https://a.example/n"})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->newsPage, "https://a.example/n");
  EXPECT_EQ(s->androidID, "");
  EXPECT_FALSE(s->canReviewInApp);
  EXPECT_TRUE(s->creditNames.empty());
}

TEST(ProductSettings, RefusesWrongKindsAndUnsafeValues) {
  // The first two have no JSON object at the top. The next four hold a value of the wrong kind,
  // such as a number for a flag. Then come store ids with a stray character or an empty part
  // beside a dot, and last two page addresses that do not use https.
  const char* refused[] = {
      "not json",
      "[1,2]",
      R"({"store":[]})",
      R"({"store":{"iosID":"12"}})",
      R"({"store":{"canReviewInApp":1}})",
      R"({"credits":"a, b"})",
      R"({"store":{"androidID":"jp.x&id=evil"}})",
      R"({"store":{"androidID":"jp..x"}})",
      R"({"store":{"androidID":".jp"}})",
      R"j({"newsPage":"javascript:alert(1)"})j",
      R"({"store":{"developerPage":"http://plain.example"}})",
  };
  for (const char* text : refused) {
    const auto settings = app::ParseProductSettings(text);
    ASSERT_FALSE(settings) << text;
    // A refusal must also carry a text saying why.
    EXPECT_FALSE(settings.error().empty()) << text;
  }
}

TEST(ProductSettings, AMissingFileGivesDefaultsAndAWarning) {
  engine::LogCapture log;
  const auto s = app::LoadProductSettings(engine::Resources("/nonexistent"));
  EXPECT_TRUE(s.newsPage.empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
