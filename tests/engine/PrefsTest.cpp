// The preference store: types, defaults, explicit saves, crash safety and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test holds the store, so values saved by one test cannot turn up in another.
class PrefsTest : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path file;
  void SetUp() override {
    engine::Log::SetStderr(false);
    // The process id keeps test processes that run side by side apart, and the test name keeps
    // tests of one process apart.
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same name may have left. The folder is not made
    // again here, so a test that opens its store straight away relies on Prefs to create it.
    fs::remove_all(dir);
    file = dir / "prefs.sqlite3";
  }
  // Runs after the test body has returned, so the stores the body declared are destroyed before
  // their folder is deleted.
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PrefsTest, TypedValuesAndDefaults) {
  engine::Prefs p(file);
  EXPECT_EQ(p.GetInt("SAVE0", 7), 7);
  EXPECT_EQ(p.GetString("NAME", "none"), "none");
  p.SetInt("SAVE0", 1);
  p.SetFloat("BGM", 0.25f);
  p.SetString("NAME", "ほし");
  EXPECT_EQ(p.GetInt("SAVE0"), 1);
  EXPECT_FLOAT_EQ(p.GetFloat("BGM"), 0.25f);
  EXPECT_EQ(p.GetString("NAME"), "ほし");
  // BGM holds 0.25, which a conversion to int would turn into 0. The default of -1 tells a refused
  // read from a converted one.
  EXPECT_EQ(p.GetInt("BGM", -1), -1) << "a value of another type reads as the default";
  EXPECT_EQ(p.GetFloat("NAME", 2.0f), 2.0f);
}

// The set-up of a new store skips the waits for the disk, then checkpoints: the main file alone holds the table
// before anything is saved, in write-ahead mode.
TEST_F(PrefsTest, ANewStoreIsCompleteInItsMainFileBeforeItsFirstSave) {
  engine::Prefs p(file);
  const fs::path copy = dir / "copy.sqlite3";
  // Only the main file is copied, and while p is still open: rows still waiting in the write-ahead
  // log would be missing from the copy. Closing p first would prove nothing, because SQLite
  // checkpoints when the last connection closes.
  fs::copy_file(file, copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);
  sqlite3_finalize(q);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // SQLite records write-ahead mode in the database file itself, so the copy reports it although
  // this connection never set it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
  // Each statement is finalized before the close, because sqlite3_close refuses with SQLITE_BUSY
  // while a statement is still open.
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST_F(PrefsTest, SavedValuesComeBackAndUnsavedOnesDoNot) {
  {
    engine::Prefs p(file);
    p.SetInt("SAVE0", 1);
    p.SetString("NAME", "a,b");
    p.SetFloat("SE", 0.5f);
    ASSERT_TRUE(p.Save());
    p.SetInt("SAVE1", 1);  // never saved: as if the process were killed here
  }
  // The first store is already destroyed, so these values can only come from disk. The missing
  // SAVE1 also shows that destroying a store does not save it.
  engine::Prefs again(file);
  EXPECT_EQ(again.GetInt("SAVE0"), 1);
  EXPECT_EQ(again.GetString("NAME"), "a,b");
  EXPECT_FLOAT_EQ(again.GetFloat("SE"), 0.5f);
  EXPECT_FALSE(again.HasKey("SAVE1"));
}

// The browser keeps the data folder by copying it to lasting storage after each save.
TEST_F(PrefsTest, ARollbackJournalFolderCopiedAfterEachSaveReopensWithWhatWasSaved) {
  // A sibling of the data folder, not a child, so the recursive copy never copies into itself.
  // TearDown does not reach it, hence the removal at the end of the test.
  const fs::path copy = dir.string() + "-copy";
  int saves = 0;
  {
    engine::Prefs p(file, engine::Prefs::Journal::Rollback);
    p.OnSaved([&] {
      ++saves;
      // The old copy has to go first: fs::copy without an overwrite option fails on files that
      // already exist.
      fs::remove_all(copy);
      fs::copy(dir, copy, fs::copy_options::recursive);
    });
    p.SetInt("SAVE0", 1);
    ASSERT_TRUE(p.Save());
    // Of the three saves this one has nothing to write, so it succeeds without calling the
    // callback and the count ends at 2.
    EXPECT_TRUE(p.Save()) << "nothing pending";
    p.SetString("NAME", "ほし");
    ASSERT_TRUE(p.Save());
    p.SetInt("SAVE1", 1);  // pending when the page goes away
  }
  EXPECT_EQ(saves, 2) << "only saves that wrote";
  engine::Prefs again(copy / "prefs.sqlite3", engine::Prefs::Journal::Rollback);
  EXPECT_EQ(again.GetInt("SAVE0"), 1);
  EXPECT_EQ(again.GetString("NAME"), "ほし");
  EXPECT_FALSE(again.HasKey("SAVE1"));
  EXPECT_FALSE(fs::exists(copy / "prefs.sqlite3-wal")) << "no write-ahead log beside the file";
  fs::remove_all(copy);
}

TEST_F(PrefsTest, DeletionsAreSavedToo) {
  {
    engine::Prefs p(file);
    p.SetInt("A", 1);
    p.SetInt("B", 2);
    p.Save();
    p.DeleteKey("A");
    p.Save();
  }
  {
    engine::Prefs p(file);
    EXPECT_FALSE(p.HasKey("A"));
    EXPECT_TRUE(p.HasKey("B"));
    // The clearing and the new value wait for the same save. The clearing has to take effect
    // first, or C would be wiped together with B.
    p.DeleteAll();
    p.SetInt("C", 3);
    p.Save();
  }
  engine::Prefs p(file);
  EXPECT_FALSE(p.HasKey("B"));
  EXPECT_EQ(p.GetInt("C"), 3);
}

TEST_F(PrefsTest, DamagedOrForeignFilesAreMovedAsideNotFatal) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and get the path as an
    // argument.
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f) << "this is not a database at all, not even close"; }},
      {"another program's database",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE accounts(id, secret); INSERT INTO accounts VALUES(1, 'x')", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one folder. Without emptying it, the file set aside by the first case would
    // make the second count two.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    // Must exist before the store is opened, since the error is logged while Prefs is being
    // constructed.
    engine::LogCapture log;
    engine::Prefs p(file);
    EXPECT_TRUE(p.values().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(p.TakeMovedAside());
    EXPECT_FALSE(p.TakeMovedAside()) << "told once";
    p.SetInt("SAVE0", 1);
    EXPECT_TRUE(p.Save());
    // Opened while p is still alive: the replacement store has to be a working file that others
    // can read, not just an empty set of values in memory.
    engine::Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("SAVE0"), 1);
    EXPECT_FALSE(reopened.TakeMovedAside()) << "a sound store has nothing to tell";
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1) << "the original is kept beside the new store";
  }
}

}  // namespace
