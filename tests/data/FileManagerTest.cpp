// FileManager: the built-in stage loader and the saved-stage record written and read back; each failure comes
// back as the lines its caller logs.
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
  // Steps start past index commas, then cuts out the text up to the next one: item 2 of "a,b,c,d"
  // has start 4 and end 5. The index must not be that of the last item, because with no comma
  // after it substr would throw.
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = line.find(',', start) + 1;
  const std::size_t end = line.find(',', start);
  return line.substr(0, start) + value + line.substr(end);
}

// Read in binary so that the bytes reach the parser unchanged. A file that cannot be opened gives
// an empty string.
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
  // Column x = 10 has a single cell, at y = 5; any other y there would put a colour off the board
  // and the record would not read back.
  grid(10, 5) = COL::MAGENTA;
  return grid;
}

class FileManagerTest : public ::testing::Test {
 protected:
  // Process id and test name keep tests that run at the same time out of each other's files. dir
  // must be declared before h, whose preference file path is built from it.
  fs::path dir = fs::temp_directory_path() / ("filemanager-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  testing_support::GameHarness h{dir / "data" / "prefs.sqlite3"};

  void SetUp() override { fs::create_directories(dir / "data"); }
  void TearDown() override { fs::remove_all(dir); }

  // The lines a failure logs; and that the loader itself logged nothing.
  std::vector<std::string> Logged(const FileManager::Error& error) {
    // Taking the log empties it, so this first look also clears the way: what is returned below
    // comes from error.Log() alone, even when a test calls this in a loop.
    EXPECT_TRUE(NewErrors().empty()) << "the caller logs, not the loader";
    error.Log();
    return NewErrors();
  }
  std::vector<std::string> NewErrors() {
    std::vector<std::string> errors;
    for (const auto& line : h.log.Take())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
};

TEST_F(FileManagerTest, BuiltInStageFromItsResource) {
  // Stage 5 is looked up as s05.json, the number padded to two digits. The expected values are
  // parsed from the same asset, so the test holds when the stage is redesigned.
  const auto loaded = FileManager::LoadBuiltIn(5);
  ASSERT_TRUE(loaded);
  const auto stored = data::ParseStageResource(ReadFile(testing_support::AssetDir() / "Stages" / "s05.json"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(loaded->goal, stored->goal);
  EXPECT_EQ(loaded->stock, (board::Stock{stored->seeds[0], stored->seeds[1], stored->seeds[2]}));
  EXPECT_EQ(loaded->firework.name, "");
}

TEST_F(FileManagerTest, MissingStageFailsAndKeepsTheFallback) {
  const auto loaded = FileManager::LoadBuiltIn(99);
  ASSERT_FALSE(loaded);
  // A stage that is not there logs the general line only; a second line with the reason comes when
  // there is content to complain about.
  EXPECT_EQ(Logged(loaded.error()), std::vector<std::string>{"FileInput Error"});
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
  // With the resource root moved into the test's directory, stage 5 resolves to the damaged file
  // written below and not to the real asset.
  h.engine.resources().SetRoot(dir / "assets");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(dir / "assets" / "Stages" / "s05.json", std::ios::trunc) << c.text;
    const auto loaded = FileManager::LoadBuiltIn(5);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(Logged(loaded.error()), (std::vector<std::string>{"FileInput Error", c.line}));
  }
}

TEST_F(FileManagerTest, SavedRecordReadsBackItemForItem) {
  std::string name = "夏の夜";
  // SaveOwn takes the name by reference and may change it, which is why it is a variable and is
  // checked again afterwards.
  ASSERT_TRUE(FileManager::SaveOwn(4, Firework(), {2, 1, 3}, name, "また見てね"));
  EXPECT_EQ(name, "夏の夜");
  {
    engine::Prefs reopened(dir / "data" / "prefs.sqlite3");  // saved, not only pending
    // The length is in bytes: three characters of three bytes each in UTF-8, plus the nine of
    // ",2,1,3,0,".
    EXPECT_EQ(reopened.GetString("ORIGINAL_STAGE4").substr(0, 18), "夏の夜,2,1,3,0,");
  }
  const auto loaded = FileManager::LoadOwn(4);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->goal, Firework());
  EXPECT_EQ(loaded->stock, (board::Stock{2, 1, 3}));
  EXPECT_EQ(loaded->firework.name, "夏の夜");
  EXPECT_EQ(loaded->firework.message, "また見てね");
}

TEST_F(FileManagerTest, EmptyNameIsSavedAsTheDefault) {
  std::string name;
  ASSERT_TRUE(FileManager::SaveOwn(0, Firework(), {1, 0, 0}, name, ""));
  // The default is handed back through name as well as stored, so the caller can show what was
  // saved. Seven characters of three bytes and the comma make the 22 bytes compared below.
  EXPECT_EQ(name, "オリジナル花火");
  EXPECT_EQ(h.engine.prefs().GetString("ORIGINAL_STAGE0").substr(0, 22), "オリジナル花火,");
}

TEST_F(FileManagerTest, WriterRefusesBadSlots) {
  std::string name = "x";
  // The nearest numbers outside the slots on both sides; slots 0 and 9 are saved to in other tests
  // here. A refusal must leave no key behind, which the last two checks confirm.
  for (const int slot : {10, -1}) {
    const auto saved = FileManager::SaveOwn(slot, Firework(), {1, 0, 0}, name, "");
    ASSERT_FALSE(saved) << slot;
    EXPECT_EQ(Logged(saved.error()), std::vector<std::string>{"FileOutput Error"});
  }
  EXPECT_FALSE(h.engine.prefs().HasKey("ORIGINAL_STAGE10"));
  EXPECT_FALSE(h.engine.prefs().HasKey("ORIGINAL_STAGE-1"));
}

TEST_F(FileManagerTest, EmptySlotFails) {
  const auto loaded = FileManager::LoadOwn(2);
  ASSERT_FALSE(loaded);
  // There is no text to take a name from, so recordName is empty and only the general line is
  // logged.
  EXPECT_EQ(loaded.error().recordName, "");
  EXPECT_EQ(Logged(loaded.error()), std::vector<std::string>{"FileInput Error"});
}

TEST_F(FileManagerTest, DamagedPublishedRecordNeverReachesThePlay) {
  std::string good;
  {
    std::string name = "他の人";
    ASSERT_TRUE(FileManager::SaveOwn(9, Firework(), {1, 1, 1}, name, "msg"));
    good = h.engine.prefs().GetString("ORIGINAL_STAGE9");
  }
  ASSERT_TRUE(FileManager::LoadOwn(9)) << "the undamaged record reads";
  // Five items come before the grid, then eleven for each x: 5 + 11 * 3 + 7 is cell (3, 7), 5 + 11
  // * 6 is (6, 0), which lies off the board and must hold -1, and 5 is (0, 0), a real cell.
  const std::string damaged[] = {
      WithItem(good, 5 + 11 * 3 + 7, "12"),  // colour 12 on a cell
      WithItem(good, 5 + 11 * 6, "0"),       // a colour off the board
      WithItem(good, 5, "-1"),               // a cell marked as no cell
      WithItem(good, 1, "-4"),               // negative stock
      WithItem(good, 2, "1000"),             // absurd stock
      WithItem(good, 3, "x"),                // not a number
  };
  for (const std::string& line : damaged) {
    const auto loaded = FileManager::LoadPublished(line);
    ASSERT_FALSE(loaded) << line;
    // The name is still reported for a refused record, so the caller can say whose firework
    // failed.
    EXPECT_EQ(loaded.error().recordName, "他の人");
    const auto errors = Logged(loaded.error());
    ASSERT_EQ(errors.size(), 2u) << line;
    EXPECT_EQ(errors[0], "FileInput Error");
    EXPECT_TRUE(errors[1].starts_with("published firework: ")) << errors[1];
  }
}

TEST_F(FileManagerTest, PublishedMessageIsTheTextAfterTheLastComma) {
  std::string name = "みんな";
  ASSERT_TRUE(FileManager::SaveOwn(0, Firework(), {0, 2, 0}, name, "hello"));
  // The added items push "hello" out of last place, so it is dropped, while name, stock and grid
  // are found by counting from the front and stay as they were.
  const std::string record = h.engine.prefs().GetString("ORIGINAL_STAGE0") + ",extra,last words";
  const auto loaded = FileManager::LoadPublished(record);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->firework.message, "last words");
  EXPECT_EQ(loaded->firework.name, "みんな");
  EXPECT_EQ(loaded->goal, Firework());
  EXPECT_EQ(loaded->stock, (board::Stock{0, 2, 0}));
}

}  // namespace
