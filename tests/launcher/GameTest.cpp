// The game's backend follows the "server" member of the asset folder's product file, and without one the
// embedded backend serves from the data folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "launcher/Game.h"
#include "online/client/MakeBackendClient.h"
#include "support/TempDir.h"

namespace {

TEST(LauncherGame, TheAssetsProductFileNamesTheBackend) {
  unsetenv(std::string(online::SERVER_ENV).c_str());
  struct Case {
    const char* what;
    const char* product;  // the product file's text, or none
    std::string logged;   // with the data folder in place of {data}
  };
  const Case cases[] = {
      {"a server", R"({"server":"https://p.example"})", "backend: server https://p.example:443 (product.json)"},
      {"no product file", nullptr, "backend: embedded, {data}/backend.sqlite3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir assets, data;
    if (c.product) std::ofstream(assets.path() / "product.json") << c.product;
    engine::LogCapture log;
    launcher::Options options;
    options.assetDir = assets.path();
    options.dataDir = data.path();
    {
      launcher::Game game(options);
      ASSERT_NE(game.backend, nullptr);
    }
    std::string expected = c.logged;
    if (auto at = expected.find("{data}"); at != std::string::npos) expected.replace(at, 6, data.path().string());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, expected)) << expected;
  }
}

// The rig the tests and benchmarks run: without a data folder the preferences and the backend stay in memory
// (nothing is written where the run happens to start), and the recording platform is the game's platform.
TEST(LauncherGame, AHeadlessGameWithoutADataFolderWritesNothing) {
  testing_support::TempDir here;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(here.path());
  {
    engine::LogCapture log;
    launcher::HeadlessGame game({.assetDir = STARWINDOW_TEST_ASSET_DIR});
    EXPECT_EQ(game.engine.Find<engine::PlatformServices>(), &game.platform);
    game.engine.prefs().SetInt("BGM", 3);
    game.Start();
    for (int i = 0; i < 3; ++i) game.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(game.engine.prefs().GetInt("BGM"), 3);
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(here.path()));
}

}  // namespace
