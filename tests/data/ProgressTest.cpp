// Data: progress read at start-up, cleared flags written back, the language fix and the share hand-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/core/Prefs.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

class ProgressTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("progress-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / "prefs.sqlite3";

  // Clears what an earlier run may have left and makes no directory, so a first run finds neither
  // the file nor its folder.
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Values stored before the game starts.
  void Store(const std::function<void(engine::Prefs&)>& fill) {
    // Has to run before the GameHarness on the same file is made, since the game reads its
    // progress at start-up. This Prefs is closed again on return.
    engine::Prefs prefs(file);
    fill(prefs);
    prefs.Save();
  }

  // Starts a title scene holding the Data object.
  Data& Start(testing_support::GameHarness& h) {
    // Data comes to life through a scene, as in the game: the load takes effect in the frame that
    // follows, and only then is Instance() set. The reference returned belongs to the harness's
    // scene and must not be used after h is gone.
    h.engine.RegisterScene("Title", [](engine::Scene& s) { s.CreateRoot("Data").AddComponent<Data>(); });
    h.engine.LoadScene("Title");
    h.Frames(1);
    Data* data = Data::Instance();
    EXPECT_NE(data, nullptr);
    return *data;
  }
};

TEST_F(ProgressTest, FirstRunStartsEmpty) {
  testing_support::GameHarness h(file);
  Data& data = Start(h);
  EXPECT_EQ(data.clearedFlag, std::vector<bool>(30, false));
  EXPECT_EQ(data.USER_NAME, "NoName");
  EXPECT_EQ(data.play, data::PlayRequest::BuiltIn(0));
  EXPECT_FALSE(data.titleClicked);
  // Without a stored SUB nothing is chosen, written or logged; the language is fixed only when the
  // mark -1 is found, as tested below.
  EXPECT_FALSE(h.engine.prefs().HasKey("SUB"));
  EXPECT_TRUE(h.log.Texts(engine::LogLevel::Info).empty());
}

TEST_F(ProgressTest, OnlyAStoredOneCountsAsCleared) {
  // The 2 under SAVE4 must not count as cleared: the flag is set for exactly 1, not for anything
  // other than zero. SAVE29 is the last of the 30 stages.
  Store([](engine::Prefs& p) {
    p.SetInt("SAVE3", 1);
    p.SetInt("SAVE4", 2);
    p.SetInt("SAVE29", 1);
    p.SetString("USER_NAME", "ほし");
  });
  testing_support::GameHarness h(file);
  Data& data = Start(h);
  std::vector<bool> expected(30, false);
  expected[3] = expected[29] = true;
  EXPECT_EQ(data.clearedFlag, expected);
  EXPECT_EQ(data.USER_NAME, "ほし");
}

TEST_F(ProgressTest, ClearSaveWritesOnesOnlyAndSaves) {
  Store([](engine::Prefs& p) { p.SetInt("SAVE3", 1); });
  {
    // The inner scope ends the game before the file is opened again, so the check sees what was
    // stored and not what was in memory.
    testing_support::GameHarness h(file);
    Data& data = Start(h);
    data.clearedFlag[7] = true;
    data.ClearSave();
  }
  engine::Prefs reopened(file);
  std::map<std::string, int> saves;
  // Only keys that begin with SAVE are compared, so other values the game stores do not matter.
  // The 28 stages not cleared must have no key at all, not a zero.
  for (const auto& [key, value] : reopened.values())
    if (key.rfind("SAVE", 0) == 0) saves[key] = std::get<int>(value);
  EXPECT_EQ(saves, (std::map<std::string, int>{{"SAVE3", 1}, {"SAVE7", 1}}));
}

TEST_F(ProgressTest, MarkedLanguageIsFixedAtStart) {
  // -1 marks a language still to be chosen. The start replaces it by the number for the platform's
  // language, 2 for "English" here, and logs that once.
  Store([](engine::Prefs& p) { p.SetInt("SUB", -1); });
  {
    testing_support::GameHarness h(file);
    h.platform.language = "English";
    Data& data = Start(h);
    EXPECT_EQ(data.sub, 2);
    EXPECT_EQ(h.log.Texts(engine::LogLevel::Info), std::vector<std::string>{"言語ローカライズ：English"});
  }
  // Read from the file after the game has ended, so the choice was saved and will not be made
  // again at the next start.
  EXPECT_EQ(engine::Prefs(file).GetInt("SUB", 0), 2);
}

TEST_F(ProgressTest, StoredLanguageIsLeftAlone) {
  Store([](engine::Prefs& p) { p.SetInt("SUB", 1); });
  testing_support::GameHarness h(file);
  Start(h);
  EXPECT_EQ(h.engine.prefs().GetInt("SUB", 0), 1);
  EXPECT_TRUE(h.log.Texts(engine::LogLevel::Info).empty());
}

// The desktop shares the news page, with or without a link; a browser shares its page's address and the link.
TEST_F(ProgressTest, TweetSharesWithTheNewsPageOrThePagesAddress) {
  // The link brings its own "?", so the address is page and link simply joined. An empty page
  // stands for the desktop, where the link is dropped.
  const struct {
    std::string page, link, url;
  } cases[] = {
      {"", "", "https://starwindow.example/news"},
      {"", "?firework=ABC", "https://starwindow.example/news"},
      {"https://play.example/sw/", "", "https://play.example/sw/"},
      {"https://play.example/sw/", "?firework=ABC", "https://play.example/sw/?firework=ABC"},
  };
  for (const auto& c : cases) {
    // A new harness for each case, so exactly one share is recorded and shares[0] is this case's.
    testing_support::GameHarness h;
    h.platform.page = c.page;
    Start(h).Tweet("花火を打ち上げた！", c.link);
    ASSERT_EQ(h.platform.shares.size(), 1u);
    EXPECT_EQ(h.platform.shares[0].text, "花火を打ち上げた！");
    EXPECT_EQ(h.platform.shares[0].url, c.url) << c.page << c.link;
  }
}

TEST_F(ProgressTest, KeyFamilies) {
  // Stored progress is found under these exact strings; a changed spelling would make existing
  // saves look empty.
  EXPECT_EQ(Data::KEY_SAVE[0], "SAVE0");
  EXPECT_EQ(Data::KEY_SAVE[29], "SAVE29");
  EXPECT_EQ(PrefKeys::OriginalStageKey(9), "ORIGINAL_STAGE9");
}

}  // namespace
