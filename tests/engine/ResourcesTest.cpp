/*
 * Writes a small asset tree into a temporary folder and checks which file a path without its
 * extension resolves to, and that paths leading out of the asset folder give no text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "support/TempDir.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Resources, FindsTextByPathInsideTheAssetFolderOnly) {
  testing_support::TempDir dir;
  const auto assets = dir.path() / "assets";
  Write(assets / "Stages/s05.json", "json");
  Write(assets / "Stages/s05.txt", "txt");
  Write(assets / "notes.txt", "notes");
  Write(assets / "raw.bin", "raw");
  // Lies one level above the assets, exactly where both climbing paths lead once .json is added.
  // The file exists, so an empty result means the path was refused, not that nothing was found.
  Write(dir.path() / "secret.json", "secret");
  const engine::Resources resources(assets);

  struct Case {
    const char* path;
    std::optional<std::string> text;
  } cases[] = {
      {"Stages/s05", "json"},                            // .json before .txt
      {"notes", "notes"},           {"raw.bin", "raw"},  // the bare path last
      {"Stages/s06", std::nullopt}, {"../secret", std::nullopt}, {"Stages/../../secret", std::nullopt},
      {"Stages/..", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(resources.LoadText(c.path), c.text) << c.path;
  EXPECT_EQ(resources.LoadText((dir.path() / "secret").string()), std::nullopt) << "an absolute path";
}

}  // namespace
