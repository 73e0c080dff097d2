// FileManager: the built-in stage loader, the export, and the saved-stage record written and read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/Color.h"
#include "board/Hex.h"
#include "data/Data.h"
#include "data/FileManager.h"
#include "data/StageResource.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// The record line with item `index` replaced.
std::string WithItem(const std::string& line, int index, const std::string& value) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = line.find(',', start) + 1;
  const std::size_t end = line.find(',', start);
  return line.substr(0, start) + value + line.substr(end);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A goal in every colour the create mode can make.
board::FieldData Firework() {
  board::FieldData grid = board::EmptyField();
  grid(5, 5) = COL::WHITE;
  grid(3, 7) = COL::CYAN;
  grid(0, 0) = COL::RED;
  grid(10, 5) = COL::MAGENTA;
  return grid;
}

class FileManagerTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("filemanager-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  testing_support::GameHarness h{dir / "data" / "prefs.sqlite3"};
  // What a caller puts in place before loading; a failed load must leave it.
  board::FieldData fallback = [] {
    board::FieldData g;
    g(1, 1) = COL::WHITE;
    return g;
  }();
  board::FieldData grid = fallback;
  std::vector<std::int32_t> stock = {3, 3, 3, 7};
  FileManager::Firework firework{"before", "unchanged"};

  void SetUp() override { fs::create_directories(dir / "data"); }
  void TearDown() override { fs::remove_all(dir); }

  bool Errors(const char* line) const { return h.log.Contains(engine::LogLevel::Error, line); }
  // The error lines since the previous call.
  std::vector<std::string> NewErrors() {
    std::vector<std::string> errors;
    for (const auto& line : h.log.Take())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
  void ExpectUntouched() const {
    EXPECT_EQ(grid, fallback);
    EXPECT_EQ(stock, (std::vector<std::int32_t>{3, 3, 3, 7}));
    EXPECT_EQ(firework.message, "unchanged");
  }
};

TEST_F(FileManagerTest, BuiltInStageFromItsResource) {
  ASSERT_TRUE(FileManager::LoadFieldColors(5, grid, stock));
  const auto stored = data::ParseStageResource(ReadFile(testing_support::AssetDir() / "Stages" / "s05.json"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(grid, stored->goal);
  EXPECT_EQ(stock, stored->seeds);
  EXPECT_FALSE(Errors("FileInput Error"));
}

TEST_F(FileManagerTest, MissingStageFailsAndKeepsTheFallback) {
  EXPECT_FALSE(FileManager::LoadFieldColors(99, grid, stock));
  EXPECT_TRUE(Errors("FileInput Error"));
  ExpectUntouched();
}

TEST_F(FileManagerTest, DamagedStageFileNamesItselfAndTheReason) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"{\"seeds\":[1,0,0,0],\"formats\":", "Stages/s05.json: not JSON"},
      {"[1,2]", "Stages/s05.json: not a JSON object"},
      {"{\"seeds\":[1,0,0,0]}", "Stages/s05.json: no \"formats\" list"},
  };
  fs::create_directories(dir / "assets" / "Stages");
  h.engine.resources().SetRoot(dir / "assets");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(dir / "assets" / "Stages" / "s05.json", std::ios::trunc) << c.text;
    h.log.Take();
    EXPECT_FALSE(FileManager::LoadFieldColors(5, grid, stock));
    EXPECT_EQ(NewErrors(), (std::vector<std::string>{"FileInput Error", c.line}));
    ExpectUntouched();
  }
}

TEST_F(FileManagerTest, SavedRecordReadsBackItemForItem) {
  std::string name = "夏の夜";
  const std::int32_t consumed[] = {2, 1, 3, 0};
  ASSERT_TRUE(FileManager::Prefs_SaveFieldColors(4, Firework(), consumed, name, "また見てね"));
  EXPECT_EQ(name, "夏の夜");
  {
    engine::Prefs reopened(dir / "data" / "prefs.sqlite3");  // saved, not only pending
    EXPECT_EQ(reopened.GetString("ORIGINAL_STAGE4").substr(0, 18), "夏の夜,2,1,3,0,");
  }
  ASSERT_TRUE(FileManager::Criate_LoadFieldColors(4, grid, stock, firework));
  EXPECT_EQ(grid, Firework());
  EXPECT_EQ(stock, (std::vector<std::int32_t>{2, 1, 3, 0}));
  EXPECT_EQ(firework.name, "夏の夜");
  EXPECT_EQ(firework.message, "また見てね");
}

TEST_F(FileManagerTest, EmptyNameIsSavedAsTheDefault) {
  std::string name;
  const std::int32_t consumed[] = {1, 0, 0, 0};
  ASSERT_TRUE(FileManager::Prefs_SaveFieldColors(0, Firework(), consumed, name, ""));
  EXPECT_EQ(name, "オリジナル花火");
  EXPECT_EQ(h.engine.prefs().GetString("ORIGINAL_STAGE0").substr(0, 22), "オリジナル花火,");
}

TEST_F(FileManagerTest, WriterRefusesBadSlotsAndShortStocks) {
  std::string name = "x";
  const std::int32_t four[] = {1, 0, 0, 0};
  const std::int32_t three[] = {1, 0, 0};
  EXPECT_FALSE(FileManager::Prefs_SaveFieldColors(10, Firework(), four, name, ""));
  EXPECT_FALSE(FileManager::Prefs_SaveFieldColors(-1, Firework(), four, name, ""));
  EXPECT_FALSE(FileManager::Prefs_SaveFieldColors(0, Firework(), three, name, ""));
  EXPECT_TRUE(Errors("FileOutput Error"));
  EXPECT_FALSE(h.engine.prefs().HasKey("ORIGINAL_STAGE10"));
  EXPECT_FALSE(h.engine.prefs().HasKey("ORIGINAL_STAGE0"));
}

TEST_F(FileManagerTest, EmptySlotFails) {
  EXPECT_FALSE(FileManager::Criate_LoadFieldColors(2, grid, stock, firework));
  EXPECT_TRUE(Errors("FileInput Error"));
  EXPECT_EQ(firework.name, "");
  ExpectUntouched();
}

TEST_F(FileManagerTest, DamagedPublishedRecordNeverReachesThePlay) {
  std::string good;
  {
    std::string name = "他の人";
    const std::int32_t consumed[] = {1, 1, 1, 0};
    ASSERT_TRUE(FileManager::Prefs_SaveFieldColors(9, Firework(), consumed, name, "msg"));
    good = h.engine.prefs().GetString("ORIGINAL_STAGE9");
  }
  ASSERT_TRUE(FileManager::Criate_LoadFieldColors(9, grid, stock, firework)) << "the undamaged record reads";
  grid = fallback;
  stock = {3, 3, 3, 7};
  firework.message = "unchanged";
  const std::string damaged[] = {
      WithItem(good, 5 + 11 * 3 + 7, "12"),  // colour 12 on a cell
      WithItem(good, 5 + 11 * 6, "0"),       // a colour off the board
      WithItem(good, 5, "-1"),               // a cell marked as no cell
      WithItem(good, 1, "-4"),               // negative stock
      WithItem(good, 2, "1000"),             // absurd stock
      WithItem(good, 3, "x"),                // not a number
  };
  for (const std::string& line : damaged) {
    h.log.Take();
    EXPECT_FALSE(FileManager::Minna_LoadFieldColors(line, grid, stock, firework)) << line;
    ExpectUntouched();
    const auto errors = NewErrors();
    ASSERT_EQ(errors.size(), 2u) << line;
    EXPECT_EQ(errors[0], "FileInput Error");
    EXPECT_TRUE(errors[1].starts_with("published firework: ")) << errors[1];
  }
}

TEST_F(FileManagerTest, PublishedMessageIsTheTextAfterTheLastComma) {
  std::string name = "みんな";
  const std::int32_t consumed[] = {0, 2, 0, 0};
  ASSERT_TRUE(FileManager::Prefs_SaveFieldColors(0, Firework(), consumed, name, "hello"));
  const std::string record = h.engine.prefs().GetString("ORIGINAL_STAGE0") + ",extra,last words";
  ASSERT_TRUE(FileManager::Minna_LoadFieldColors(record, grid, stock, firework));
  EXPECT_EQ(firework.message, "last words");
  EXPECT_EQ(firework.name, "みんな");
  EXPECT_EQ(grid, Firework());
  EXPECT_EQ(stock, (std::vector<std::int32_t>{0, 2, 0, 0}));
}

}  // namespace
