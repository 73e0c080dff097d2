// The preference store: types, defaults, explicit saves, crash safety and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/UnsavedWrites.h"
#include "support/TempDir.h"
#include "support/StoreMishaps.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own, named after the process and the test, so that test
// processes running side by side never share a store. SetUp only removes the folder: a test that
// opens Prefs straight away relies on the constructor to create it, and one that writes the file
// itself first must create the folder.
class PrefsTest : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path file;
  void SetUp() override {
    engine::Log::SetStderr(false);
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left, and also lets a test call SetUp again in a loop to
    // start over with an empty folder.
    fs::remove_all(dir);
    file = dir / "prefs.sqlite3";
  }
  // Runs after the test body, when its local Prefs are closed. Anything a test puts outside the
  // folder it has to remove itself.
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
  EXPECT_EQ(p.GetInt("BGM", -1), -1) << "a value of another type reads as the default";
  EXPECT_EQ(p.GetFloat("NAME", 2.0f), 2.0f);
}

// The set-up of a new store skips the waits for the disk, then checkpoints: the main file alone holds the table
// before anything is saved, in write-ahead mode.
TEST_F(PrefsTest, ANewStoreIsCompleteInItsMainFileBeforeItsFirstSave) {
  engine::Prefs p(file);
  const fs::path copy = dir / "copy.sqlite3";
  // Copied while p is still open, and without the write-ahead log: a table that existed only in
  // the log would be missing from the copy.
  fs::copy_file(file, copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  // A count gives one row even when nothing matches, so a missing table shows up as 0 below and
  // not as a failed step.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);
  sqlite3_finalize(q);
  // SQLite records write-ahead mode in the database file itself, so a new connection to the bare
  // copy can report it.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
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
    // The end of the block destroys p with this value pending, so the test also holds the
    // destructor to not saving it.
    p.SetInt("SAVE1", 1);  // never saved: as if the process were killed here
  }
  engine::Prefs again(file);
  EXPECT_EQ(again.GetInt("SAVE0"), 1);
  EXPECT_EQ(again.GetString("NAME"), "a,b");
  EXPECT_FLOAT_EQ(again.GetFloat("SE"), 0.5f);
  EXPECT_FALSE(again.HasKey("SAVE1"));
}

// The browser keeps the data folder by copying it to lasting storage after each save.
TEST_F(PrefsTest, ARollbackJournalFolderCopiedAfterEachSaveReopensWithWhatWasSaved) {
  // Beside the data folder and not inside it, because the callback below copies that folder
  // recursively.
  const fs::path copy = dir.string() + "-copy";
  int saves = 0;
  {
    engine::Prefs p(file, engine::Prefs::Journal::Rollback);
    // The callback copies the folder in the middle of Save, so the file must be complete by the
    // time it is called. Each copy replaces the one before.
    p.OnSaved([&] {
      ++saves;
      fs::remove_all(copy);
      fs::copy(dir, copy, fs::copy_options::recursive);
    });
    p.SetInt("SAVE0", 1);
    ASSERT_TRUE(p.Save());
    // With nothing to write, Save succeeds without calling the callback: the count stays at 1 here
    // and reaches 2 with the next real save.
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
    // The clear and the new key go into the same save. The clear has to take effect first: B
    // disappears, while C, set after it, survives.
    p.DeleteAll();
    p.SetInt("C", 3);
    p.Save();
  }
  engine::Prefs p(file);
  EXPECT_FALSE(p.HasKey("B"));
  EXPECT_EQ(p.GetInt("C"), 3);
}

// Lists the damaged stores kept in the folder. A write-ahead log moved along with its store is
// skipped, so each store counts once. The folder must exist, or the iterator throws, and the order
// of the result is unspecified.
std::vector<fs::path> SetAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos &&
        !e.path().filename().string().ends_with("-wal"))
      found.push_back(e.path());
  return found;
}

// Takes news until there is none left. This empties the queue, so a second call on the same store
// returns only what was reported in between.
std::vector<engine::StoreNews> AllNews(engine::Prefs& p) {
  std::vector<engine::StoreNews> all;
  while (auto news = p.TakeNews()) all.push_back(*news);
  return all;
}

using Kind = engine::StoreNews::Kind;
// News is compared as a whole value, so the two counts must be zero here as well for the
// comparisons below to hold.
const engine::StoreNews kCannotSave{Kind::CannotSave, 0, 0};
const engine::StoreNews kCanSaveAgain{Kind::CanSaveAgain, 0, 0};

// Runs SQL on the file through a connection of its own, outside Prefs. SQLite creates a missing
// file but not a missing folder, so the folder has to be there first.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A full save: 30 clears, 30 hint flags, 10 designs, the account ID and two settings.
void FullSave(const fs::path& file) {
  engine::Prefs p(file);
  for (int n = 0; n < 30; ++n) {
    p.SetInt("SAVE" + std::to_string(n), 1);
    p.SetInt("HINTED" + std::to_string(n), 0);
  }
  // Ten strings of 1200 bytes make about 12,000 bytes, far more than one 4096-byte page, so the
  // table spreads over several leaf pages and damage to one of them leaves others readable.
  for (int n = 0; n < 10; ++n) p.SetString("ORIGINAL_STAGE" + std::to_string(n), std::string(1200, 'a' + n));
  p.SetString("CUSTOM_ID_SAVE_KEY", "0123456789abcdefghijklmnopqrstuv");
  p.SetInt("SUB", 1);
  p.SetFloat("BGM", 0.25f);
  ASSERT_TRUE(p.Save());
}
// 30 + 30 + 10 + 1 + 2 = 73. It must change together with FullSave, since the restored total is
// checked against it.
constexpr int kFullSaveEntries = 73;

TEST_F(PrefsTest, DamagedOrForeignFilesAreSetAsideAndToldNotFatal) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f) << "this is not a database at all, not even close"; }},
      {"another program's database",
       [](const fs::path& f) { Exec(f, "CREATE TABLE accounts(id, secret); INSERT INTO accounts VALUES(1, 'x')"); }},
      {"a prefs table of another shape", [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(name, data)"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder; otherwise files set aside by the previous case would
    // spoil the count of one at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    // Set up before the store opens, because the damage is found and logged in the constructor.
    engine::LogCapture log;
    engine::Prefs p(file);
    EXPECT_TRUE(p.values().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(AllNews(p), (std::vector<engine::StoreNews>{{Kind::Restored, 0, 0}})) << "told once: nothing came back";
    p.SetInt("SAVE0", 1);
    EXPECT_TRUE(p.Save());
    // Opened while p is still open, so it sees only what Save really committed. It must also
    // accept the new file as sound: the count of files set aside stays at 1.
    engine::Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("SAVE0"), 1);
    EXPECT_TRUE(AllNews(reopened).empty()) << "a sound store has nothing to tell";
    EXPECT_EQ(SetAside(dir).size(), 1u) << "the original is kept beside the new store";
  }
}

// One overwritten page of a full save: every row on the other pages comes back into a fresh file, the player is
// told how many, and the damaged file stays beside it, never replaced by one damaged later.
TEST_F(PrefsTest, ADamagedPageLosesOnlyTheRowsOnIt) {
  FullSave(file);
  int leaf = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // dbstat exists only in SQLite builds that enable it. Without it the prepare fails, and the
    // test is skipped since it cannot know which page to damage.
    if (sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY pageno",
                           -1, &q, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      GTEST_SKIP() << "this SQLite has no dbstat table to find a leaf page";
    }
    std::vector<int> leaves;
    while (sqlite3_step(q) == SQLITE_ROW) leaves.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    // With three or more leaves, the middle one has intact leaves on both sides: of 3, index 3 / 2
    // = 1 is taken.
    ASSERT_GE(leaves.size(), 3u);
    leaf = leaves[leaves.size() / 2];
  }
  // Overwrites one whole page in place. The connections are closed by now, which matters: a newer
  // copy of the page in a write-ahead log would be read instead and hide the junk.
  auto damage = [&](int page) {
    // Opening for both reading and writing keeps the existing content; writing alone would
    // truncate the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1, so page 3 starts at byte 2 * 4096 = 8192. This assumes a page
    // size of 4096.
    f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    const std::string junk(4096, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  };
  damage(leaf);

  std::map<std::string, engine::Prefs::Value, std::less<>> restored;
  {
    engine::Prefs p(file);
    const auto news = AllNews(p);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, Kind::Restored);
    // The total includes the lost rows: it stays 73 although fewer come back.
    EXPECT_EQ(news[0].total, kFullSaveEntries);
    // 73 / 2 is 36, so at least 37 entries must survive.
    EXPECT_GT(news[0].restored, kFullSaveEntries / 2) << "only one page's rows are lost";
    EXPECT_LT(news[0].restored, kFullSaveEntries);
    EXPECT_EQ(static_cast<int>(p.values().size()), news[0].restored);
    // Holds only while this row lies outside the damaged page; other contents in FullSave could
    // move it there.
    EXPECT_EQ(p.GetString("CUSTOM_ID_SAVE_KEY"), "0123456789abcdefghijklmnopqrstuv");
    restored = p.values();
  }
  ASSERT_EQ(SetAside(dir).size(), 1u);
  // The path is remembered now, because after the second damage the list holds two files in no
  // fixed order.
  const fs::path firstAside = SetAside(dir)[0];
  const auto firstSize = fs::file_size(firstAside);
  {
    engine::Prefs again(file);
    EXPECT_EQ(again.values(), restored) << "what came back was saved in the fresh file";
    EXPECT_TRUE(AllNews(again).empty());
  }
  // Damaged again within the same second: a second file aside, the first untouched.
  std::ofstream(file, std::ios::trunc) << "garbage again, not a database";
  { engine::Prefs third(file); }
  EXPECT_EQ(SetAside(dir).size(), 2u);
  EXPECT_EQ(fs::file_size(firstAside), firstSize);
}

TEST_F(PrefsTest, AZeroByteFileIsAFirstRunWithNothingToTell) {
  fs::create_directories(dir);
  // SQLite itself takes an empty file for a new, empty database, so there is nothing to restore or
  // to set aside.
  std::ofstream(file).close();
  engine::LogCapture log;
  engine::Prefs p(file);
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(AllNews(p).empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  p.SetInt("SAVE0", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(engine::Prefs(file).GetInt("SAVE0"), 1);
  EXPECT_TRUE(SetAside(dir).empty());
}

// Rows another program put in a table of the game's shape are left out with a log line; the file stays.
TEST_F(PrefsTest, RowsTheGameDidNotWriteAreLeftOutNotFatal) {
  fs::create_directories(dir);
  // The columns have no declared types, so SQLite stores each value just as given. Kinds 0, 1 and
  // 2 go with whole numbers, fractions and text. Of 13 rows only SAVE0 and USER_NAME fit: the
  // others have a key that is not text, a kind that is unknown or NULL, a value of the wrong type,
  // or, as 99999999999, a number beyond a 32-bit int.
  Exec(file,
       "CREATE TABLE prefs(key, kind, value);"
       "INSERT INTO prefs VALUES(NULL, 0, 1), (x'00ff', 0, 1), (7, 0, 1), ('SAVE1', 9, 1), ('SAVE2', 0, 'one'),"
       " ('SAVE3', 0, 1.5), ('SAVE4', 0, 99999999999), ('NAME', 2, 5), ('BGM', 1, 'loud'), ('SE', 1, NULL),"
       " ('SAVE0', 0, 1), ('USER_NAME', 2, 'ほし'), ('REVIW', NULL, 1)");
  engine::LogCapture log;
  engine::Prefs p(file);
  EXPECT_EQ(p.values().size(), 2u);
  EXPECT_EQ(p.GetInt("SAVE0"), 1);
  EXPECT_EQ(p.GetString("USER_NAME"), "ほし");
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << "one line for all the rows left out";
  EXPECT_TRUE(AllNews(p).empty());
  p.SetInt("SAVE5", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(SetAside(dir).empty());
  EXPECT_EQ(engine::Prefs(file).GetInt("SAVE5"), 1);
}

// Trouble keeps the file where it is: play goes on from memory, saving is tried again with a growing pause and
// at every save, and once it works everything readable before and everything played meanwhile is in the file.
class StoreTroubleTest : public PrefsTest {
 protected:
  void SetUp() override {
    if (!testing_support::kStoreMishapsPossible) GTEST_SKIP() << "no disks, locks or limits to upset here";
    PrefsTest::SetUp();
    fs::create_directories(dir);
    // Saved while all is well and closed when SetUp returns, so the trouble each test then makes
    // meets a finished file that nobody has open.
    engine::Prefs before(file);
    before.SetInt("SAVE0", 1);
    before.SetString("CUSTOM_ID_SAVE_KEY", "abc");
    ASSERT_TRUE(before.Save());
  }
  // Plays on through the trouble: clears stage 5 and saves, which cannot be done yet.
  void PlayThroughTrouble(engine::Prefs& p) {
    p.SetInt("SAVE5", 1);
    EXPECT_FALSE(p.Save());
    EXPECT_FALSE(p.CanSave());
    EXPECT_EQ(p.GetInt("SAVE5"), 1) << "kept in memory";
    // 0.5 is earlier than the first due time of 1 that TriesAgainWithAGrowingPause expects, so the
    // pause alone does not clear the trouble.
    p.Retry(0.5);
    EXPECT_FALSE(p.CanSave()) << "still in trouble";
  }
  // Call it after the troubled Prefs is gone: it opens the file afresh, so it sees what was stored
  // and not what was in memory.
  void ExpectEverythingKept() {
    EXPECT_TRUE(SetAside(dir).empty()) << "nothing set aside for trouble";
    engine::Prefs after(file);
    EXPECT_EQ(after.GetInt("SAVE0"), 1);
    EXPECT_EQ(after.GetString("CUSTOM_ID_SAVE_KEY"), "abc");
    EXPECT_EQ(after.GetInt("SAVE5"), 1) << "the clear made during the trouble";
    EXPECT_TRUE(AllNews(after).empty());
  }
};

TEST_F(StoreTroubleTest, AFullDisk) {
  testing_support::FullDisk disk(dir);
  // Filled before the store opens, so the trouble is there from the first moment and not only at
  // the first save.
  disk.Fill();
  {
    engine::Prefs p(file);
    EXPECT_EQ(p.GetInt("SAVE0"), 1) << "read although it cannot be written";
    PlayThroughTrouble(p);
    disk.Room();
    // Far beyond any due time, since pauses grow to 30 s at most, so this call really tries.
    p.Retry(1e6);
    EXPECT_TRUE(p.CanSave());
    // Several attempts failed, yet the trouble is told once and its end once, in that order.
    EXPECT_EQ(AllNews(p), (std::vector<engine::StoreNews>{kCannotSave, kCanSaveAgain}));
  }
  ExpectEverythingKept();
}

TEST_F(StoreTroubleTest, AReadOnlyFolder) {
  testing_support::ReadOnlyFolder folder(dir);
  if (!folder.refused()) GTEST_SKIP() << "this user can write anywhere and may not mount";
  {
    engine::Prefs p(file);
    EXPECT_EQ(p.GetInt("SAVE0"), 1);
    EXPECT_EQ(p.GetString("CUSTOM_ID_SAVE_KEY"), "abc");
    PlayThroughTrouble(p);
    folder.Writable();
    // Save does not wait for the retry time, unlike Retry, so no late time has to be passed in.
    EXPECT_TRUE(p.Save()) << "tried again at the next save";
    EXPECT_EQ(AllNews(p), (std::vector<engine::StoreNews>{kCannotSave, kCanSaveAgain}));
  }
  ExpectEverythingKept();
}

TEST_F(StoreTroubleTest, ALockHeldByAnotherConnection) {
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "the whole file held" : "the write lock held");
    // The framework has already called SetUp once; calling it again gives each kind of lock a
    // fresh store with the same two saved values.
    SetUp();
    testing_support::HeldLock lock(file, exclusive);
    ASSERT_TRUE(lock.held());
    {
      engine::Prefs p(file);
      EXPECT_TRUE(p.ContentKnown()) << "read, past the lock if need be";
      EXPECT_EQ(p.GetInt("SAVE0"), 1);
      PlayThroughTrouble(p);
      lock.Release();
      p.Retry(1e6);
      EXPECT_TRUE(p.CanSave());
      EXPECT_EQ(p.GetInt("SAVE0"), 1);
      EXPECT_EQ(AllNews(p), (std::vector<engine::StoreNews>{kCannotSave, kCanSaveAgain}));
    }
    ExpectEverythingKept();
  }
}

// A run that ends before the trouble does leaves what it could not save beside the file, in the few bytes a
// nearly full disk still has; the next run that can write takes it in.
TEST_F(StoreTroubleTest, WritesOfARunThatEndsInTroubleComeBackNextRun) {
  for (const bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "a full disk" : "the whole file held");
    SetUp();
    {
      // Declared before p, so destroyed after it: the run ends while the disk is still full or the
      // lock still held. Declared later, the trouble would end first and p could still save
      // normally.
      std::optional<testing_support::FullDisk> disk;
      std::optional<testing_support::HeldLock> lock;
      if (fullDisk) {
        disk.emplace(dir);
        disk->Fill();
      } else {
        lock.emplace(file, true);
      }
      engine::Prefs p(file);
      p.SetInt("SAVE5", 1);
      EXPECT_FALSE(p.Save());
      // Checked while p is alive, so the side file does not depend on its destructor running.
      EXPECT_TRUE(fs::exists(engine::unsaved_writes::SideFile(file)));
    }
    ExpectEverythingKept();
    // Read after ExpectEverythingKept, whose opening of the store takes the writes in. The side
    // file must still read as valid, only with nothing in it.
    const auto left = engine::unsaved_writes::Read(file);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->writes.empty()) << "taken in; the room stays reserved";
  }
}

TEST(UnsavedWrites, EveryKindOfWriteReadsBackAndAPartFileReadsAsNone) {
  testing_support::TempDir dir;
  const fs::path store = dir.path() / "prefs.sqlite3";
  engine::unsaved_writes::Unsaved kept;
  // One entry of each value type and one without a value. The string holds commas, spaces and line
  // breaks, which a format split at such characters would break; its length of 12 covers the whole
  // literal.
  kept.writes = {{"SAVE1", engine::Prefs::Value{1}},
                 {"BGM", engine::Prefs::Value{0.3f}},
                 {"ORIGINAL_STAGE0", engine::Prefs::Value{std::string("a,b\nc\n3 4 5\n", 12)}},
                 {"gone", std::nullopt}};
  kept.clearAll = true;
  ASSERT_TRUE(engine::unsaved_writes::Keep(store, kept));
  const auto read = engine::unsaved_writes::Read(store);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->writes, kept.writes);
  EXPECT_TRUE(read->clearAll);
  // The file has its full reserved size however little is written to it.
  EXPECT_EQ(fs::file_size(engine::unsaved_writes::SideFile(store)), engine::unsaved_writes::RESERVED_BYTES);
  fs::resize_file(engine::unsaved_writes::SideFile(store), 40);  // cut in the middle of the writes
  // Starts only now, so the single warning counted comes from reading the cut file.
  engine::LogCapture log;
  EXPECT_FALSE(engine::unsaved_writes::Read(store));
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

// Tries while in trouble wait 1 s, then twice as long each time, up to 30 s; a try before its time does nothing.
TEST_F(StoreTroubleTest, TriesAgainWithAGrowingPause) {
  testing_support::HeldLock lock(file, true);
  engine::Prefs p(file);
  // The first due time is already set when the constructor returns: opening against the lock
  // counts as the first failed try.
  std::vector<double> due{p.RetryAt()};
  p.Retry(0.9);
  EXPECT_EQ(p.RetryAt(), due[0]) << "not yet";
  for (int n = 0; n < 6; ++n) {
    // Each try comes exactly when due and fails, so the next pause is added: 1 + 2 = 3, + 4 = 7, +
    // 8 = 15, + 16 = 31, then + 30 = 61 and + 30 = 91, where doubling would have given 32. Whole
    // numbers like these compare exactly as doubles.
    p.Retry(due.back());
    due.push_back(p.RetryAt());
  }
  EXPECT_EQ(due, (std::vector<double>{1, 3, 7, 15, 31, 61, 91}));
  lock.Release();
  p.Retry(due.back());
  EXPECT_TRUE(p.CanSave());
  EXPECT_EQ(p.GetInt("SAVE0"), 1);
}

}  // namespace
