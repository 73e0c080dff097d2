// The sign-in, the display-name push, publishing and everyone's list, on the embedded backend (and a recording
// stand-in for the answers a real backend gives only rarely).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>

#include <sqlite3.h>

#include "FakeBackend.h"
#include "OnlineSupport.h"
#include "data/Data.h"
#include "data/StageRecord.h"
#include "online/CloudController.h"
#include "online/CloudLogin.h"
#include "online/client/EmbeddedTransport.h"
#include "online/client/TransportClient.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using onlinetest::Answer;
using onlinetest::Game;
using onlinetest::Logged;
using onlinetest::TempDir;
using onlinetest::ValidRecord;

// Runs the sign-in and the cloud controller through real engine frames and checks what they log,
// save in the preferences, send and hand back. One group of tests works on a SQLite backend in a
// temporary folder and steps frames until the client has nothing pending; another keeps the
// handlers of a FakeBackend and answers by hand, with no waiting. Players opens the same database
// file through a Service of its own, to add other accounts or to read what was stored. The client
// is built before the scene opens, because opening the scene sends the sign-in. This empty
// component is the owner most receivers are tied to.
struct Holder : engine::Component {};

// Puts the two singletons (or only the controller) into a scene and opens it, which signs in.
void OpenCloudScene(engine::Engine& engine, bool withLogin = true) {
  // The flag is captured by value because the engine keeps the builder and runs it when the scene
  // is switched to, not here.
  engine.RegisterScene("Cloud", [withLogin](engine::Scene& s) {
    auto& cloud = s.CreateRoot("Cloud");
    if (withLogin) cloud.AddComponent<CloudLogin>();
    cloud.AddComponent<CloudController>();
    // Gives the tests an object that lives as long as the scene and can be passed as the owner of
    // a receiver.
    s.CreateRoot("Holder").AddComponent<Holder>();
  });
  engine.LoadScene("Cloud");
  for (int i = 0; i < 2; ++i) engine.Step(1.0f / 60.0f);  // the switch, then Start
}

// A game on the embedded backend of its data folder.
struct EmbeddedGame {
  // The client is built on game.engine, so game is declared first: it is constructed before the
  // client and destroyed after it. The database name must stay the one that the tests pass to
  // Players, or the two would look at different files.
  explicit EmbeddedGame(const std::filesystem::path& dataDir)
      : game(dataDir), client(game.engine, std::make_unique<online::EmbeddedTransport>(dataDir / "backend.sqlite3")) {}

  // Waits for either outcome, so a refused sign-in ends the wait at once instead of using up all
  // the frames; the second check then tells which one came. False means a failure or a timeout.
  bool SignedIn() {
    return game.StepUntil([&] { return Logged(game.log, "ログイン成功！") || Logged(game.log, "ログイン失敗"); }) &&
           Logged(game.log, "ログイン成功！");
  }
  // Answers arrive during stepped frames, so a test has to come through here before it checks what
  // a request did. False when something is still pending after the frame limit.
  bool Idle() {
    return game.StepUntil([&] { return client.pending() == 0; });
  }
  // Finds the component only once OpenCloudScene has run, so take the owner after opening the
  // scene.
  Holder* holder() { return game.engine.FindFirst<Holder>(); }

  Game game;
  online::TransportClient client;
};

// Other players, written straight into the backend's database.
class Players {
 public:
  // Raised limits apply to this writer alone; a game on the same file keeps its own. That is how a
  // test stores data that the game's backend would refuse to take.
  explicit Players(const std::filesystem::path& database, backend::Limits limits = {})
      : service_(std::make_shared<backend::SqliteStore>(database), {.limits = limits, .clock = {}, .onInternalError = {}}) {}

  // Signs a new account in and returns its player ID.
  std::string Add(const std::map<std::string, std::string>& publicData, bool onBoard = true) {
    // A fresh ID with the create flag set makes a new account on each call, so two calls never
    // share a player.
    auto login = service_.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
    auto caller = service_.Authenticate(login.value().sessionTicket);
    EXPECT_TRUE(service_.UpdateUserData(caller.value(), publicData, backend::Permission::Public));
    // The leaderboard lists players by this statistic, and the value 0 is enough for an entry.
    // Without it the account has public data but stays off the board.
    if (onBoard) {
      EXPECT_TRUE(service_.UpdateStatistics(caller.value(), {{"UserData", 0}}));
    }
    return login.value().playerId;
  }
  // Reads as another player, so it shows what the public can see and not what the owner can.
  backend::UserData Read(const std::string& playerId) {
    auto reader = Reader();
    return service_.GetUserData(reader, playerId).value();
  }
  // Asks for up to 100 entries from the first position, which is enough for the few players of the
  // tests that call it.
  std::vector<backend::LeaderboardEntry> Board() {
    auto reader = Reader();
    return service_.GetLeaderboard(reader, "UserData", 0, 100).value();
  }

 private:
  // Makes a further account for each read. It gets no statistic, so reading does not add an entry
  // to the board being checked.
  backend::Caller Reader() {
    auto login = service_.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
    return service_.Authenticate(login.value().sessionTicket).value();
  }
  backend::Service service_;
};

// A game on the embedded backend of a fresh data folder, with the cloud scene open; signed in unless the test
// opens it without the sign-in.
class CloudTest : public ::testing::Test {
 protected:
  // Whether the sign-in, when asked for, succeeded.
  bool Open(bool withLogin = true) {
    // Without the sign-in component there is no outcome to wait for, so the result is true right
    // after the scene has started.
    OpenCloudScene(g.game.engine, withLogin);
    return !withLogin || g.SignedIn();
  }
  std::filesystem::path database() const { return data.path() / "backend.sqlite3"; }

  // Declared before the game, which takes its path. Members go in reverse order, so the game
  // closes its database before the folder is removed.
  TempDir data;
  EmbeddedGame g{data.path()};
};

// ---------------------------------------------------------------- sign-in

TEST(CloudLoginTest, FirstRunMakesAnAccountAndTheNextRunSignsInToIt) {
  TempDir data;
  std::string storedId;
  {
    // The block ends the first run, so what follows reads the files it left behind and not its
    // memory.
    EmbeddedGame g(data.path());
    OpenCloudScene(g.game.engine);
    ASSERT_TRUE(g.SignedIn());
    storedId = g.game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY);
    EXPECT_TRUE(Logged(g.game.log, "アカウント作成 : True"));
    // The stored ID is all that is needed to sign in to the account, so no log line may hold it in
    // full. The next check allows its first four characters and an ellipsis.
    for (const auto& line : g.game.log.lines()) EXPECT_EQ(line.text.find(storedId), std::string::npos) << line.text;
    EXPECT_TRUE(Logged(g.game.log, "CustomId : " + storedId.substr(0, 4) + "…"));
  }
  ASSERT_EQ(storedId.size(), CloudLogin::CUSTOM_ID_LENGTH);
  // npos means that no character from outside the set was found.
  EXPECT_EQ(storedId.find_first_not_of(CloudLogin::ID_CHARACTERS), std::string::npos);
  {
    // Opens the preference file anew, apart from any engine, so a value that was set but not
    // written would show up as missing.
    engine::Prefs reopened(data.path() / "prefs.sqlite3");
    EXPECT_EQ(reopened.GetString(CloudLogin::CUSTOM_ID_SAVE_KEY), storedId) << "the ID is saved, not only set";
  }
  EmbeddedGame again(data.path());
  OpenCloudScene(again.game.engine);
  ASSERT_TRUE(again.SignedIn());
  // The second run finds the ID in the same folder and signs in to the existing account, so the
  // backend reports that nothing was created.
  EXPECT_TRUE(Logged(again.game.log, "アカウント作成 : False"));
  EXPECT_EQ(again.game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY), storedId);
}

TEST(CloudLoginTest, OnlyAMissingOrEmptyStoredIdMakesANewOne) {
  struct Case {
    std::optional<std::string> stored;
    bool generated;
  };
  // The last two entries show that a stored value is used as it stands: its length is not checked,
  // and it is neither replaced nor sent with the create flag.
  const std::vector<Case> cases = {{std::nullopt, true}, {"", true}, {"x y", false}, {"0123", false}};
  for (const auto& c : cases) {
    Game game({});
    // Has to be set before the scene opens, since the sign-in reads it then. With nullopt the key
    // stays absent, which is a different case from an empty string.
    if (c.stored) game.engine.prefs().SetString(CloudLogin::CUSTOM_ID_SAVE_KEY, *c.stored);
    onlinetest::FakeBackend fake(game.engine);
    OpenCloudScene(game.engine);
    // The one request is already recorded when the scene has started; it is never answered here,
    // so only what was sent is checked.
    ASSERT_EQ(fake.logins.size(), 1u);
    EXPECT_EQ(fake.logins[0].createAccount, c.generated);
    if (c.generated) {
      EXPECT_EQ(fake.logins[0].customId.size(), CloudLogin::CUSTOM_ID_LENGTH);
    } else {
      EXPECT_EQ(fake.logins[0].customId, *c.stored);
    }
  }
}

TEST(CloudLoginTest, AStoredIdTheBackendDoesNotKnowCreatesItsAccount) {
  TempDir first, moved;
  std::string storedId;
  {
    EmbeddedGame g(first.path());
    OpenCloudScene(g.game.engine);
    ASSERT_TRUE(g.SignedIn());
    storedId = g.game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY);
  }
  // The same preferences beside a backend that has never seen the ID.
  std::filesystem::copy_file(first.path() / "prefs.sqlite3", moved.path() / "prefs.sqlite3");
  // Two runs on the same folder. In the first the backend does not know the ID, so the sign-in is
  // repeated with the create flag and the account is made under that ID. In the second the account
  // exists and a plain sign-in is enough.
  for (const bool created : {true, false}) {
    SCOPED_TRACE(created ? "the first start" : "the next start");
    EmbeddedGame g(moved.path());
    OpenCloudScene(g.game.engine);
    ASSERT_TRUE(g.SignedIn());
    EXPECT_TRUE(Logged(g.game.log, std::string("アカウント作成 : ") + (created ? "True" : "False")));
    // The line about an ID the server does not have belongs to the first start only; on the second
    // it would mean that the account was not kept.
    EXPECT_EQ(Logged(g.game.log, "はサーバーにありません"), created);
    // An unknown ID is an expected case that the sign-in recovers from, so it must not appear as
    // an error.
    EXPECT_TRUE(g.game.log.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(g.game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY), storedId);
  }
}

TEST(CloudLoginTest, AStoredIdIsSentWithCreateOnlyOnceAndOnlyForAnUnknownAccount) {
  const std::string stored(CloudLogin::CUSTOM_ID_LENGTH, 'a');
  // The last column is the number of sign-in requests recorded after the first was answered with
  // that failure: 2 where a second one with the create flag follows, 1 where the sign-in gives up.
  const struct {
    const char* what;
    online::ErrorCode failure;
    std::size_t logins;
  } cases[] = {
      {"unknown", online::ErrorCode::NotFound, 2},
      {"no connection", online::ErrorCode::ConnectionFailed, 1},
      {"refused", online::ErrorCode::InvalidRequest, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game({});
    game.engine.prefs().SetString(CloudLogin::CUSTOM_ID_SAVE_KEY, stored);
    onlinetest::FakeBackend fake(game.engine);
    OpenCloudScene(game.engine);
    // The handler runs inside this call, so a second request is recorded by the time it returns
    // and no frame has to be stepped.
    fake.logins.at(0).fail({c.failure, 0, "no"});
    ASSERT_EQ(fake.logins.size(), c.logins);
    if (c.logins == 2) {
      EXPECT_EQ(fake.logins[1].customId, stored);
      EXPECT_TRUE(fake.logins[1].createAccount);
      // The same code as the first failure, but now in answer to a request that already carried
      // the create flag. This is what would loop if the retry looked at the code alone.
      fake.logins[1].fail({online::ErrorCode::NotFound, 0, "still no"});
      EXPECT_EQ(fake.logins.size(), 2u) << "no further try";
    }
    // One error in each case: for the unknown account the first answer logs none, and only the
    // failure of the second request does.
    EXPECT_EQ(game.log.Texts(engine::LogLevel::Error).size(), 1u);
    // A failed sign-in leaves the saved ID alone; replacing it would cut the player off from the
    // account.
    EXPECT_EQ(game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY), stored);
  }
}

// A check by sampling: 200 IDs give enough draws that a character missing from the result points
// to a generator that cannot reach it, such as a range that is one too short. The IDs must all
// differ as well.
TEST(CloudLoginTest, GeneratedIdsDrawEveryCharacter) {
  std::set<char> seen;
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) {
    const std::string id = CloudLogin::GenerateCustomID();
    ids.insert(id);
    seen.insert(id.begin(), id.end());
  }
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(seen.size(), CloudLogin::ID_CHARACTERS.size());
}

TEST(CloudLoginTest, ATakenIdIsNeverStoredAndTheRetriesStop) {
  Game game({});
  onlinetest::FakeBackend fake(game.engine);
  OpenCloudScene(game.engine);
  std::set<std::string> tried;
  // Opening the scene sent the first request and each refusal sends the next, so round i finds i +
  // 1 of them: one in round 0, two in round 1.
  for (int i = 0; i < CloudLogin::MAX_TAKEN_IDS; ++i) {
    ASSERT_EQ(fake.logins.size(), static_cast<std::size_t>(i + 1));
    const auto login = fake.logins.back();  // a copy: answering it sends the next
    EXPECT_TRUE(login.createAccount);
    tried.insert(login.customId);
    // The false says that no account was created although creation was asked for, so the ID
    // already belongs to somebody else.
    login.ok({"0123456789abcdef", false});
    EXPECT_EQ(fake.signOuts, i + 1) << "the other account's session is dropped";
    EXPECT_TRUE(Logged(game.log, "CustomId : " + login.customId.substr(0, 4) + "… は既に使われています。"));
  }
  // The refusal in the last round is not followed by another request; the limit counts the first
  // try too.
  EXPECT_EQ(fake.logins.size(), static_cast<std::size_t>(CloudLogin::MAX_TAKEN_IDS)) << "no further try";
  EXPECT_EQ(tried.size(), static_cast<std::size_t>(CloudLogin::MAX_TAKEN_IDS)) << "a fresh ID each time";
  EXPECT_FALSE(game.log.Texts(engine::LogLevel::Error).empty());
  // Saving a taken ID would sign this device in to another player's account on the next start.
  EXPECT_FALSE(game.engine.prefs().HasKey(CloudLogin::CUSTOM_ID_SAVE_KEY));
}

TEST(CloudLoginTest, AfterATakenIdTheNextNewAccountIsStored) {
  Game game({});
  onlinetest::FakeBackend fake(game.engine);
  OpenCloudScene(game.engine);
  // Copied before it is answered, because its handler appends the next request to the vector it
  // came from.
  const auto taken = fake.logins[0];
  taken.ok({"0123456789abcdef", false});
  ASSERT_EQ(fake.logins.size(), 2u);
  // The true reports a new account. Only then is the ID saved, and it is the one from this second
  // request, not the refused one.
  fake.logins[1].ok({"fedcba9876543210", true});
  EXPECT_EQ(game.engine.prefs().GetString(CloudLogin::CUSTOM_ID_SAVE_KEY), fake.logins[1].customId);
  EXPECT_EQ(fake.logins.size(), 2u);
}

TEST(CloudLoginTest, AFailedSignInIsLoggedAndNotRetried) {
  Game game({});
  onlinetest::FakeBackend fake(game.engine);
  OpenCloudScene(game.engine);
  fake.logins[0].fail({online::ErrorCode::ConnectionFailed, 0, "no route"});
  // Comparing the whole list also proves that nothing else was logged as an error. The status is 0
  // here and the text has no number in brackets, unlike the "(400)" of an answered request.
  EXPECT_EQ(game.log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"ログイン失敗\nConnectionFailed: no route"});
  EXPECT_EQ(fake.logins.size(), 1u);
  // The generated ID was never confirmed by the backend, so the next start makes a new one.
  EXPECT_FALSE(game.engine.prefs().HasKey(CloudLogin::CUSTOM_ID_SAVE_KEY));
}

TEST_F(CloudTest, TheNameGoesToTheBackendAsDisplayName) {
  ASSERT_TRUE(Open());
  struct Case {
    std::string name;
    std::string logged;
    engine::LogLevel level;
  };
  const std::vector<Case> cases = {
      {"星窓", "ユーザ名の更新が成功しました : 星窓", engine::LogLevel::Info},
      {"", "ユーザ名の更新に失敗しました\nInvalidRequest (400): ", engine::LogLevel::Error},
  };
  for (const auto& c : cases) {
    // Empties the log, so the two lines counted below belong to this case and not to the sign-in
    // or the case before.
    g.game.log.Take();
    CloudLogin::Instance()->UpdateUserName(c.name);
    // The start line is logged during the call, before any frame has run.
    EXPECT_EQ(g.game.log.lines().back(), (engine::LogLine{engine::LogLevel::Info, "ユーザ名の更新開始"}));
    ASSERT_TRUE(g.Idle());
    const auto lines = g.game.log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, c.level);
    // Compared by its beginning, because the refusal of the empty name goes on with the backend's
    // own message.
    EXPECT_TRUE(lines[1].text.starts_with(c.logged)) << lines[1].text;
  }
}

// ---------------------------------------------------------------- publishing

struct PublishCounts {
  int published = 0;
  int failed = 0;
  // The receiver holds a pointer to this object, so it has to outlive the request, or the owner
  // has to go first.
  CloudController::PublishReceiver For(const online::Owner& owner) {
    return {owner, [this] { ++published; }, [this] { ++failed; }};
  }
};

TEST_F(CloudTest, PublishingStoresTheRecordAndNameAndListsThePlayerOnce) {
  ASSERT_TRUE(Open());
  PublishCounts counts;
  const std::string first = ValidRecord("はじめ", "ありがとう"), second = ValidRecord("つぎ", "またね");
  for (const auto& record : {first, second}) {
    CloudController::Instance()->SetUserData(record, "Hoshi", counts.For(g.holder()));
    // Waiting between the two publishes fixes their order, so the second record is the one
    // expected to remain.
    ASSERT_TRUE(g.Idle());
  }
  EXPECT_EQ(counts.published, 2);
  EXPECT_EQ(counts.failed, 0);
  EXPECT_TRUE(Logged(g.game.log, "プレイヤーデータの登録成功！ ！ "));
  EXPECT_TRUE(Logged(g.game.log, "スコア(統計情報)の更新が成功しました"));

  Players players(database());
  const auto board = players.Board();
  ASSERT_EQ(board.size(), 1u) << "one entry however often the player publishes";
  const auto stored = players.Read(board[0].playerId);
  // The second record has replaced the first, and both values must be public, or other players
  // could not read them for the list.
  EXPECT_EQ(stored.at("PlayerData"), (backend::UserDataValue{second, backend::Permission::Public}));
  EXPECT_EQ(stored.at("Name"), (backend::UserDataValue{"Hoshi", backend::Permission::Public}));
}

// The embedded database damaged between two runs: a table's root page overwritten, or a players table of
// another program. The second run finds it at open, keeps it aside, signs in to the same account and puts the
// published firework back on the list from what this device keeps.
TEST(CloudControllerTest, ADamagedEmbeddedDatabaseIsKeptAsideAndThePublishedFireworkComesBack) {
  // The damage functions capture nothing, which lets them convert to plain function pointers.
  const struct {
    const char* what;
    void (*damage)(const std::filesystem::path&);
  } cases[] = {
      {"the user_data root page overwritten",
       [](const std::filesystem::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // Moves what is still in the write-ahead log into the main file. Otherwise a newer copy
         // of the page in the log could hide the overwritten one.
         sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
         sqlite3_stmt* q = nullptr;
         // The table's first page is looked up rather than assumed, since its number depends on
         // the order in which the schema was created.
         sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'user_data'", -1, &q, nullptr);
         ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
         const int page = sqlite3_column_int(q, 0);
         sqlite3_finalize(q);
         sqlite3_close(db);
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite numbers pages from 1, so page 5 would start at 4 * 4096 = 16384 bytes. The
         // overwrite fits the table only with pages of 4096 bytes.
         f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
         const std::string junk(4096, '\x33');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"a players table of another program",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // A valid SQLite file, so it opens without error; only the columns of its players table
         // do not fit the backend.
         sqlite3_exec(db, "CREATE TABLE players(id INTEGER PRIMARY KEY, nick TEXT); INSERT INTO players VALUES(1, 'x')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    const auto database = data.path() / "backend.sqlite3";
    const std::string record = ValidRecord("はじめ", "ありがとう");
    {
      // The block closes the first run before the file is damaged. The preferences are in a file
      // of their own and are left whole, so the next run still has the ID.
      EmbeddedGame first(data.path());
      OpenCloudScene(first.game.engine);
      ASSERT_TRUE(first.SignedIn());
      PublishCounts counts;
      CloudController::Instance()->SetUserData(record, "Hoshi", counts.For(first.holder()));
      ASSERT_TRUE(first.Idle());
      ASSERT_EQ(counts.published, 1);
    }
    c.damage(database);

    EmbeddedGame second(data.path());
    // Already logged before the scene opens: the database is checked when the client is built, not
    // at the first request.
    EXPECT_TRUE(Logged(second.game.log, "is damaged"));
    OpenCloudScene(second.game.engine);
    ASSERT_TRUE(second.SignedIn());
    // The test does not call SetUserData in this run. Waiting for the log line makes sure that the
    // publish was really sent, where an idle client could also mean that it had not started yet.
    ASSERT_TRUE(second.game.StepUntil([&] { return Logged(second.game.log, "プレイヤーデータの登録成功！ ！ "); }))
        << "published again";
    ASSERT_TRUE(second.Idle());
    int aside = 0;
    // The log file of the set-aside database may stand beside it under the same prefix, so it is
    // not counted.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
      if (e.path().filename().string().starts_with("backend.sqlite3.damaged-") &&
          !e.path().filename().string().ends_with("-wal"))
        ++aside;
    EXPECT_EQ(aside, 1);
    // Reads the new database at the usual path, not the one set aside.
    Players players(database);
    const auto board = players.Board();
    ASSERT_EQ(board.size(), 1u) << "the player is back on the list";
    EXPECT_EQ(players.Read(board[0].playerId).at("PlayerData").value, record);
  }
}

TEST(CloudControllerTest, BlankNamesArePublishedAsNoName) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"", "NoName"},    {" ", "NoName"}, {"\u3000", "NoName"}, {"  ", "  "}, {"\u3000\u3000", "\u3000\u3000"},
      {"Hoshi", "Hoshi"}};
  // A single space, plain or full-width (U+3000), counts as blank like the empty string. Two of
  // them pass unchanged, so this is a comparison with three values and not a trim.
  for (const auto& [name, published] : names) EXPECT_EQ(CloudController::PublishedName(name), published);
}

TEST_F(CloudTest, ARecordThatIsNotAFireworkIsNotPublished) {
  ASSERT_TRUE(Open());
  PublishCounts counts;
  const std::string good = ValidRecord("はなび", "よくできました");
  CloudController::Instance()->SetUserData(good, "", counts.For(g.holder()));
  ASSERT_TRUE(g.Idle());
  // Empty, too few fields, and a real record cut in half: the last one begins correctly, so a look
  // at the start alone would accept it.
  for (const std::string& bad : std::vector<std::string>{"", "はなび,1,0,0", good.substr(0, good.size() / 2)}) {
    const int before = counts.failed;
    CloudController::Instance()->SetUserData(bad, "", counts.For(g.holder()));
    // A caller can finish its own setup after SetUserData returns, because even a refusal known at
    // once does not call back from inside it.
    EXPECT_EQ(counts.failed, before) << "the failure comes on a later frame";
    g.game.Frames(2);
    EXPECT_EQ(counts.failed, before + 1);
  }
  EXPECT_EQ(counts.published, 1);
  Players players(database());
  // The refused records have not overwritten the good one that was published before them.
  EXPECT_EQ(players.Read(players.Board().at(0).playerId).at("PlayerData").value, good);
}

TEST_F(CloudTest, APublishWhileSignedOutFails) {
  Open(false);
  PublishCounts counts;
  CloudController::Instance()->SetUserData(ValidRecord("はなび", "どうぞ"), "", counts.For(g.holder()));
  ASSERT_TRUE(g.Idle());
  // Both the user data and the statistic are refused, as the two log lines show, but the receiver
  // hears of one failure, not two.
  EXPECT_EQ(counts.failed, 1);
  EXPECT_EQ(counts.published, 0);
  EXPECT_TRUE(Logged(g.game.log, "Unauthorized (401)"));
  EXPECT_TRUE(Logged(g.game.log, "スコア(統計情報)更新に失敗しました\nUnauthorized (401)"));
}

TEST_F(CloudTest, APublishAnsweredAfterItsReceiverWentCallsNothing) {
  ASSERT_TRUE(Open());
  PublishCounts counts;
  auto token = std::make_unique<engine::Trackable>();
  CloudController::Instance()->SetUserData(ValidRecord("はなび", "どうぞ"), "", counts.For(token.get()));
  // The owner goes before a frame has run, so the answer can only arrive after it. The request
  // itself is not taken back, only its callbacks are dropped.
  token.reset();
  ASSERT_TRUE(g.Idle());
  EXPECT_EQ(counts.published + counts.failed, 0);
}

// ---------------------------------------------------------------- everyone's list

struct Listing {
  std::vector<std::string> loadings;
  std::vector<std::pair<std::string, std::string>> nodes;
  int failed = 0, empty = 0;
  std::vector<int> leftOut;  // every count the list was told
  std::vector<std::string> authors;  // the player ID of each listed firework
  // The handlers go by position: loading text, one firework, failure, empty board, count left out.
  // They point at this object, so it must stay in place while answers can still come.
  CloudController::ListReceiver For(const online::Owner& owner) {
    return {owner,
            [this](std::string_view text) { loadings.emplace_back(text); },
            [this](const std::string& playerId, const std::string& name, const std::string& hanabi) {
              nodes.emplace_back(name, hanabi);
              authors.push_back(playerId);
            },
            [this] { ++failed; },
            [this] { ++empty; },
            [this](int count) { leftOut.push_back(count); }};
  }
};

TEST_F(CloudTest, TheListHoldsEveryPlayableFireworkOfThePublishers) {
  ASSERT_TRUE(Open());
  PublishCounts counts;
  const std::string mine = ValidRecord("じぶん", "やあ");
  CloudController::Instance()->SetUserData(mine, "Me", counts.For(g.holder()));
  ASSERT_TRUE(g.Idle());

  Players players(database());
  const std::string akari = ValidRecord("あかり", "おめでとう"), tagged = ValidRecord("<b>x</b>", "</noparse>");
  players.Add({{"Name", "Akari"}, {"PlayerData", akari}});
  // Markup in a name or a record must come back character for character; making it harmless for
  // display is not done here.
  players.Add({{"Name", "<color=#ff0000>Red</color>"}, {"PlayerData", tagged}});
  players.Add({{"Name", "Broken"}, {"PlayerData", "garbage"}});
  players.Add({{"PlayerData", akari}});                            // no name
  players.Add({{"Name", "Nameless record"}});                      // no record
  players.Add({{"Name", "Quiet"}, {"PlayerData", akari}}, false);  // never on the board

  Listing list;
  CloudController::Instance()->GetRankingData(list.For(g.holder()));
  // The loading text is set inside the call, so it is there before the first frame. The empty text
  // that follows the answer clears it.
  EXPECT_EQ(list.loadings, std::vector<std::string>{"加载中..."});
  ASSERT_TRUE(g.Idle());
  EXPECT_EQ(list.loadings, (std::vector<std::string>{"加载中...", ""}));
  EXPECT_TRUE(Logged(g.game.log, "さくせす"));
  const std::set<std::pair<std::string, std::string>> expected = {
      {"Me", mine}, {"Akari", akari}, {"<color=#ff0000>Red</color>", tagged}};
  // Compared as a set because the order is not part of the check. The size check after it catches
  // a firework listed twice, which the set would hide.
  EXPECT_EQ(std::set(list.nodes.begin(), list.nodes.end()), expected);
  EXPECT_EQ(list.nodes.size(), expected.size());
  EXPECT_TRUE(Logged(g.game.log, "花火として読めないため一覧に入れません"));
  // Only the record that cannot be read counts. The players without a name or without a record are
  // passed over silently, and the one off the board is never asked for.
  EXPECT_EQ(list.leftOut, std::vector<int>{1}) << "the broken record is counted as left out";
}

// A link's firework: found with its author and record; missing for a player without one, with a record that is no
// firework, unknown to the backend, or with an ID no player can have.
TEST(CloudControllerTest, ALinkedFireworkIsFoundOrMissing) {
  TempDir data;
  EmbeddedGame g(data.path());
  OpenCloudScene(g.game.engine);
  ASSERT_TRUE(g.SignedIn());
  Players players(data.path() / "backend.sqlite3");
  const std::string akari = ValidRecord("あかり", "おめでとう");
  // The last two IDs are no player's: the first has the right form but is unknown, the second has
  // capital letters. Both must end as missing, not as a failed request.
  const struct {
    std::string playerId;
    bool found;
  } cases[] = {
      {players.Add({{"Name", "Akari"}, {"PlayerData", akari}}), true},
      {players.Add({{"Name", "Broken"}, {"PlayerData", "garbage"}}), false},
      {players.Add({{"Name", "Nameless record"}}), false},
      {"0123456789abcdef", false},
      {"0123456789ABCDEF", false},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> found;
    int missing = 0, failed = 0;
    // The handlers refer to the locals of this round, so the wait below has to finish before the
    // round ends.
    CloudController::Instance()->GetFirework(
        c.playerId, {g.holder(), [&](const std::string& n, const std::string& h) { found.emplace_back(n, h); },
                     [&] { ++missing; }, [&] { ++failed; }});
    ASSERT_TRUE(g.Idle());
    EXPECT_EQ(failed, 0) << c.playerId;
    EXPECT_EQ(missing, c.found ? 0 : 1) << c.playerId;
    using Found = std::vector<std::pair<std::string, std::string>>;
    const Found expected = c.found ? Found{{"Akari", akari}} : Found{};
    EXPECT_EQ(found, expected) << c.playerId;
  }
}

// The embedded backend, counting the requests that reach it, and failing every batch read of user data when told.
class CountingTransport final : public online::Transport {
 public:
  CountingTransport(const std::filesystem::path& database, std::atomic<int>& count, bool failBatches = false)
      : inner_(database), count_(count), failBatches_(failBatches) {}
  online::WireResponse Send(const online::WireRequest& request, const std::string& ticket) override {
    // Counted before the refusal below, so a refused batch counts as a request too. The counter is
    // atomic because requests are sent from the client's worker while the test reads it.
    ++count_;
    // Matches the path of the batch read exactly; reading a single player goes through to the
    // backend, which is what the fallback depends on.
    if (failBatches_ && request.path == std::vector<std::string>{"v1", "user-data"} && request.method == "GET") {
      return {500, R"({"error":"internal","message":"batch refused by the test"})", {}, 0};
    }
    return inner_.Send(request, ticket);
  }

 private:
  online::EmbeddedTransport inner_;
  std::atomic<int>& count_;
  bool failBatches_;
};

// A game signed in over a CountingTransport to the backend of `data`.
struct CountedGame {
  CountedGame(const std::filesystem::path& data, bool failBatches)
      : game(data),
        client(game.engine,
               std::make_unique<CountingTransport>(data / "backend.sqlite3", requests, failBatches)) {
    // The scene has no sign-in component, so the controller finds only the session made below and
    // no other sign-in is sent.
    OpenCloudScene(game.engine, false);
    // Its handlers point to this local, so the wait below must see the answer before the
    // constructor returns.
    Answer signIn;
    client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, signIn.Ok<online::LoginResult>(game.engine),
                             signIn.Fail(game.engine));
    EXPECT_TRUE(game.StepUntil([&] { return signIn.calls() > 0; }));
    // Drops the sign-in from the count, so the tests count the reads of the list alone.
    requests = 0;
  }
  // Returns once nothing is pending, so the handlers are done with the local list before it is
  // handed out.
  Listing List() {
    Listing list;
    CloudController::Instance()->GetRankingData(list.For(game.engine.FindFirst<Holder>()));
    EXPECT_TRUE(game.StepUntil([&] { return client.pending() == 0; }));
    return list;
  }

  // Declared before the client, whose transport keeps a reference to it, so it exists first and
  // goes last.
  std::atomic<int> requests{0};
  Game game;
  online::TransportClient client;
};

TEST(CloudControllerTest, AFullListTakesTheBoardReadAndOnePageReadPerTwentyPlayers) {
  TempDir data;
  Players players(data.path() / "backend.sqlite3");
  // More players than the list takes: 120 are on the board, and 100 are expected.
  for (int i = 0; i < 120; ++i) players.Add({{"Name", "P" + std::to_string(i)}, {"PlayerData", ValidRecord("h", "m")}});
  CountedGame g(data.path(), false);
  const Listing list = g.List();
  EXPECT_EQ(list.nodes.size(), 100u);
  // One read of the board and 100 / 20 = 5 pages. The accounts added above went through another
  // Service and are not counted.
  EXPECT_EQ(g.requests, 1 + 5);
  EXPECT_TRUE(list.leftOut.empty());
}

// Accounts that hold more than the caps allow now (written before them) take nobody else out of the list: the
// page they are on still lists the others, they are read on their own, and the list says they were left out.
TEST(CloudControllerTest, OversizedAccountsAreLeftOutAloneAndCounted) {
  TempDir data;
  backend::Limits before;
  // Raised for the writer only, so accounts can be stored that are larger than the game's backend
  // would accept.
  before.publicValueMaxBytes = before.valueMaxBytes = 700 * 1000;
  before.publicBytesPerPlayer = 2 * 1000 * 1000;
  before.bodyMaxBytes = 4 * 1000 * 1000;
  Players players(data.path() / "backend.sqlite3", before);
  const std::string quotes(650 * 1000, '"');  // twice that once escaped: above the answer limit of a page
  players.Add({{"Name", "Huge"}, {"PlayerData", quotes}, {"Extra", quotes}});
  // With the two large accounts this makes seven players, which fit on one page, so the five have
  // to be listed from the very page that holds the large ones.
  for (int i = 0; i < 5; ++i) players.Add({{"Name", "P" + std::to_string(i)}, {"PlayerData", ValidRecord("h", "m")}});
  players.Add({{"Name", quotes}, {"PlayerData", quotes}});
  CountedGame g(data.path(), false);
  const Listing list = g.List();
  EXPECT_EQ(list.nodes.size(), 5u);
  ASSERT_FALSE(list.leftOut.empty());
  // The count can be reported more than once while the single reads come in, so the last report is
  // the one that holds.
  EXPECT_EQ(list.leftOut.back(), 2);
  EXPECT_EQ(g.requests, 1 + 1 + 2) << "the board, one page, and the two left out read on their own";
}

TEST(CloudControllerTest, APageThatFailsIsReadOnePlayerAtATime) {
  TempDir data;
  Players players(data.path() / "backend.sqlite3");
  // With the broken record added below there are 26 players, which takes two pages, 20 and 6.
  for (int i = 0; i < 25; ++i) players.Add({{"Name", "P" + std::to_string(i)}, {"PlayerData", ValidRecord("h", "m")}});
  players.Add({{"Name", "Broken"}, {"PlayerData", "garbage"}});
  CountedGame g(data.path(), true);
  const Listing list = g.List();
  EXPECT_EQ(list.nodes.size(), 25u);
  // The failed pages themselves leave nobody out; the single reads recover all 25 good records and
  // leave just the unreadable one.
  EXPECT_EQ(list.leftOut, std::vector<int>{1});
  // The board, two refused pages and 26 single reads: 29 requests.
  EXPECT_EQ(g.requests, 1 + 2 + 26);
  EXPECT_TRUE(Logged(g.game.log, "ユーザデータ取得に失敗しました"));
}

TEST_F(CloudTest, AnEmptyBoardClearsTheLoadingTextAddsNothingAndSaysSo) {
  ASSERT_TRUE(Open());
  Listing list;
  CloudController::Instance()->GetRankingData(list.For(g.holder()));
  ASSERT_TRUE(g.Idle());
  EXPECT_EQ(list.loadings, (std::vector<std::string>{"加载中...", ""}));
  EXPECT_TRUE(list.nodes.empty());
  // An empty board is reported once and on its own, so the list can tell it from a failed read.
  EXPECT_EQ(list.empty, 1);
  EXPECT_EQ(list.failed, 0);
}

TEST_F(CloudTest, AnswersAfterTheListClosedOrReopenedAddNothing) {
  ASSERT_TRUE(Open());
  Players players(database());
  for (int i = 0; i < 5; ++i) players.Add({{"Name", "P" + std::to_string(i)}, {"PlayerData", ValidRecord("h", "m")}});
  auto& cloud = *CloudController::Instance();

  Listing closed;
  cloud.GetRankingData(closed.For(g.holder()));
  // Called before a frame has run, so even the answer of the board read comes too late. The
  // loading text is not cleared either: a closed list hears nothing more.
  cloud.StopRankingData();
  ASSERT_TRUE(g.Idle());
  EXPECT_EQ(closed.loadings, std::vector<std::string>{"加载中..."});
  EXPECT_TRUE(closed.nodes.empty());

  Listing first, second;
  cloud.GetRankingData(first.For(g.holder()));
  // Steps until the board has been answered, so the reads of the players are the ones overtaken by
  // the second opening.
  g.game.StepUntil([&] { return Logged(g.game.log, "さくせす"); });
  cloud.GetRankingData(second.For(g.holder()));
  ASSERT_TRUE(g.Idle());
  EXPECT_TRUE(first.nodes.empty()) << "the reads of the first opening are dropped";
  // The second opening gets each player once, with nothing mixed in from the first.
  EXPECT_EQ(second.nodes.size(), 5u);

  Listing gone;
  auto owner = std::make_unique<engine::Trackable>();
  cloud.GetRankingData(gone.For(owner.get()));
  // Here the list is neither closed nor reopened; the loss of its owner alone has to silence the
  // answers.
  owner.reset();
  ASSERT_TRUE(g.Idle());
  EXPECT_EQ(gone.loadings, std::vector<std::string>{"加载中..."});
  EXPECT_TRUE(gone.nodes.empty());
}

TEST_F(CloudTest, AFailedBoardReadIsReportedToTheList) {
  Open(false);
  Listing list;
  CloudController::Instance()->GetRankingData(list.For(g.holder()));
  ASSERT_TRUE(g.Idle());
  // On a failure the loading text is not cleared through its handler; the list learns of it from
  // the failure handler alone.
  EXPECT_EQ(list.loadings, std::vector<std::string>{"加载中..."});
  EXPECT_EQ(list.failed, 1);
  EXPECT_EQ(list.empty, 0);
  EXPECT_TRUE(Logged(g.game.log, "スコア(統計情報)取得に失敗しました\nUnauthorized (401)"));
}

}  // namespace
