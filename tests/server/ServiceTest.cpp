// The service core on each store: accounts and tickets, display names, user data, statistics and leaderboards.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "TestStores.h"
#include "server/core/Api.h"
#include "server/core/Service.h"

namespace {

using backend::Caller;
using backend::ErrorCode;
using backend::Permission;
using backend::Service;
using backend::UserData;
using servertest::Backend;
using servertest::Names;

// The first value of the tests' own clock, in seconds. Tests set time as an offset from it, so
// expiry and ordering do not depend on the machine's clock.
constexpr std::int64_t START_TIME = 1'700'000'000;

// Pads the number with zeros to 26 characters after the six of "player", so an id has 32
// characters: IdFor(7) is "player", 25 zeros and "7". That lies inside the 16 to 64 characters a
// custom id may have, and different numbers give different accounts.
std::string IdFor(int n) { return "player" + std::string(26 - std::to_string(n).size(), '0') + std::to_string(n); }

// Builds a store and a Service over it afresh for each test and each store kind. A test that needs
// another limit changes options_ and replaces service_; the new Service works on the same store,
// so what was written before stays. Changing options_ alone is not enough, since a Service is
// handed its options when it is constructed.
class ServiceTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) REQUIRE_POSTGRES();
    store_ = servertest::MakeTestStore(GetParam(), dir_);
    // Reads now_ through the fixture at every call, so assigning now_ moves time for a Service
    // that already exists. A copy of options_ carries the same lambda and follows the same clock.
    options_.clock = [this] { return now_.load(); };
    // The health test checks twice in a row with the clock standing still and expects the second
    // answer to differ, so no earlier result may be reused in between.
    options_.limits.healthCheckMilliseconds = 0;
    service_ = std::make_unique<Service>(store_.store, options_);
  }

  // Asks for creation, so the first call with an id makes the account and later calls sign in to
  // that account with another ticket. It returns a value, and GoogleTest's ASSERT macros work only
  // in functions returning void, hence EXPECT here and in SignIn.
  backend::LoginResponse Login(const std::string& customId) {
    auto result = service_->LoginWithCustomId({customId, true});
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.value();
  }
  // Obtains the Caller from a ticket that was really issued, so the tests act as a request bearing
  // that ticket would, rather than with a hand-made identity.
  Caller SignIn(const std::string& customId) {
    auto caller = service_->Authenticate(Login(customId).sessionTicket);
    EXPECT_TRUE(caller.ok());
    return caller.value();
  }
  // n players with the display names "p0", "p1", ….
  std::vector<Caller> Players(int n) {
    std::vector<Caller> players;
    for (int i = 0; i < n; ++i) {
      players.push_back(SignIn(IdFor(i)));
      // The name carries the index, so tests can write an expected board as a list such as "p1",
      // "p2", "p0" and need no player ids.
      EXPECT_TRUE(service_->UpdateDisplayName(players.back(), "p" + std::to_string(i)).ok());
    }
    return players;
  }
  // A failed ASSERT returns from this helper, not from the test that called it; the test is marked
  // as failed and runs on.
  void SetStatistic(const Caller& caller, const std::string& name, std::int32_t value) {
    ASSERT_TRUE(service_->UpdateStatistics(caller, {{name, value}}).ok());
  }

  // The order of these members matters: they are destroyed from the last to the first. The service
  // goes before the clock value and the store it uses, and the directory handed to MakeTestStore
  // goes last.
  servertest::TempDir dir_;
  servertest::TestStore store_;
  Service::Options options_;
  // Atomic because some tests call the service from several threads, and the clock lambda may then
  // be read by more than one at a time.
  std::atomic<std::int64_t> now_{START_TIME};
  std::unique_ptr<Service> service_;
};

// --- Accounts and tickets ---------------------------------------------------------------------------------

TEST_P(ServiceTest, SignInCreatesOnlyWhenAskedAndThenFindsTheSameAccount) {
  const std::string id = IdFor(1);
  struct Step {
    bool create;
    bool ok;
    bool newlyCreated;
  };
  // The first step must fail without leaving an account behind, or the second would not report a
  // new one. The last two find the same account with the create flag off and on; the flag does not
  // make an existing account new.
  const Step steps[] = {{false, false, false}, {true, true, true}, {false, true, false}, {true, true, false}};
  std::string playerId;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.create);
    const auto result = service_->LoginWithCustomId({id, step.create});
    ASSERT_EQ(result.ok(), step.ok);
    if (!result) {
      EXPECT_EQ(result.error().code, ErrorCode::NotFound);
      continue;
    }
    EXPECT_EQ(result.value().newlyCreated, step.newlyCreated);
    // The first sign-in that succeeds sets the id which that step and the later ones are compared
    // with.
    if (playerId.empty()) playerId = result.value().playerId;
    EXPECT_EQ(result.value().playerId, playerId);
  }
  // Other tests use made-up ids of 16 hex digits for unknown players. They rely on this length,
  // since an id of another length would be refused for its form and not because nobody has it.
  EXPECT_EQ(playerId.size(), 16u);
}

// Lengths are tried at both edges, 16 and 64, and one step beyond each. The ids refused for their
// characters are 24 or 25 bytes long, so their length cannot be the cause. The explicit 25 keeps
// the bytes after the NUL; without it the string would end at "nul" and be refused as too short.
TEST_P(ServiceTest, CustomIdsOutsideTheirLimitsAreRefused) {
  const struct {
    std::string id;
    bool ok;
  } cases[] = {
      {std::string(16, 'a'), true},
      {std::string(64, 'z'), true},
      {"0123456789abcdefghijklmnopqrstuv", true},
      {"Mixed-Case_and-Dash-1234", true},
      {"", false},
      {std::string(15, 'a'), false},
      {std::string(65, 'a'), false},
      {"has a space in it 012345", false},
      {"slash/and/more/characters", false},
      {"quote'or'1'='1'--0123456", false},
      {"\xc3\xa4umlaut0123456789abcdef", false},
      {std::string("nul\0after0123456789abcdef", 25), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto result = service_->LoginWithCustomId({c.id, true});
    EXPECT_EQ(result.ok(), c.ok);
    if (!result) {
      EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
    }
  }
}

// A second sign-in must not void the first ticket: both are checked after both were issued, and
// both lead to the one player.
TEST_P(ServiceTest, EverySignInIssuesAFreshRandomTicket) {
  const auto first = Login(IdFor(1));
  const auto second = Login(IdFor(1));
  EXPECT_EQ(first.sessionTicket.size(), 64u);
  EXPECT_NE(first.sessionTicket, second.sessionTicket);
  for (const auto& ticket : {first.sessionTicket, second.sessionTicket}) {
    const auto caller = service_->Authenticate(ticket);
    ASSERT_TRUE(caller.ok());
    EXPECT_EQ(caller.value().playerId(), first.playerId);
  }
}

// Separates tickets of the wrong form from well-formed ones nobody holds. Adding or dropping a
// character gives 65 or 63 instead of 64, while the flipped ticket and the 64 zeros have the right
// length and must fail because they were never issued. The upper-case copy shows that letter case
// counts.
TEST_P(ServiceTest, MalformedOrUnknownTicketsAreUnauthorized) {
  const std::string ticket = Login(IdFor(1)).sessionTicket;
  std::string upper = ticket;
  for (auto& c : upper) c = static_cast<char>(std::toupper(c));
  std::string flipped = ticket;
  // Picks a replacement that differs from what is there: a '0' becomes '1' and any other character
  // becomes '0'. Writing a fixed digit would sometimes leave the ticket valid.
  flipped[10] = flipped[10] == '0' ? '1' : '0';
  for (const std::string& bad : {std::string(), std::string("not-a-ticket"), upper, flipped, ticket + "0",
                                 ticket.substr(1), std::string(64, '0')}) {
    SCOPED_TRACE(bad);
    const auto result = service_->Authenticate(bad);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::Unauthorized);
  }
}

// The end of the lifetime is exclusive: a ticket issued at START_TIME passes at lifetime - 1
// seconds and fails at exactly lifetime. The same service checks it both times, so having accepted
// it one second earlier must not carry it past its end.
TEST_P(ServiceTest, TicketsExpireAfterTheirLifetime) {
  const std::string ticket = Login(IdFor(1)).sessionTicket;
  const auto lifetime = service_->limits().ticketLifetimeSeconds;
  now_ = START_TIME + lifetime - 1;
  EXPECT_TRUE(service_->Authenticate(ticket).ok());
  now_ = START_TIME + lifetime;
  EXPECT_FALSE(service_->Authenticate(ticket).ok());
}

TEST_P(ServiceTest, OnlyTheNewestTicketsOfAPlayerStayValidEvenWithinOneSecond) {
  // Without the cache of checked tickets, so every check asks the store.
  Service::Options uncachedOptions = options_;
  uncachedOptions.limits.ticketCacheSeconds = 0;
  // Shares the store with service_, so tickets that Login issues through service_ can be checked
  // here.
  Service uncached(store_.store, uncachedOptions);
  const std::int64_t keep = service_->limits().ticketsPerPlayer;
  // The first case goes one past the limit with a distinct second for each sign-in. In the other
  // two the clock stands still, so the time of issue cannot tell which ticket is newer and the
  // store has to keep the order some other way.
  const struct {
    const char* what;
    std::int64_t secondsApart;
    std::int64_t signIns;
  } cases[] = {{"one a second", 1, keep + 1}, {"twenty in one second", 0, 20}, {"forty in one second", 0, 40}};
  int player = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new account for each case, so tickets from an earlier case do not count towards the limit.
    // It also matters because the clock goes back to START_TIME when a case begins.
    const std::string id = IdFor(++player);
    std::vector<std::string> tickets;
    for (std::int64_t i = 0; i < c.signIns; ++i) {
      now_ = START_TIME + i * c.secondsApart;
      tickets.push_back(Login(id).sessionTicket);
      EXPECT_TRUE(uncached.Authenticate(tickets.back()).ok()) << "the ticket just issued, " << i;
    }
    for (std::int64_t i = 0; i < c.signIns; ++i) {
      // Tickets are numbered in order of issue, so the last keep of them must pass and the rest
      // must fail. If keep were 5, twenty sign-ins would void tickets 0 to 14 and leave 15 to 19.
      // With keep + 1 sign-ins only ticket 0 is void.
      EXPECT_EQ(uncached.Authenticate(tickets[static_cast<std::size_t>(i)]).ok(), i >= c.signIns - keep) << i;
    }
  }
}

TEST_P(ServiceTest, CustomIdsAndTicketsAreStoredOnlyAsHashes) {
  const std::string id = IdFor(7);
  const auto login = Login(id);
  // Signs in again so that the dump also covers what is written for an account that already
  // exists.
  Login(id);
  const std::string stored = store_.storedBytes();
  ASSERT_NE(stored.find(login.playerId), std::string::npos);  // the dump does hold the rows
  EXPECT_EQ(stored.find(id), std::string::npos);
  EXPECT_EQ(stored.find(login.sessionTicket), std::string::npos);
}

// Eight threads race to create one account. One of them must be told it is new and the others must
// get the same player, so a lost race has to end in an ordinary sign-in and not in an error or a
// second account.
TEST_P(ServiceTest, ConcurrentSignInsWithOneNewIdMakeOneAccount) {
  constexpr int THREADS = 8;
  std::vector<backend::LoginResponse> results(THREADS);
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    threads.emplace_back([&, i] {
      auto result = service_->LoginWithCustomId({IdFor(3), true});
      // Each thread writes its own element of a vector that is not resized while they run, so no
      // lock is needed; the results are read after the joins. A failed sign-in leaves an empty
      // playerId, which the checks below catch.
      if (result) results[i] = result.value();
    });
  }
  for (auto& t : threads) t.join();
  int created = 0;
  for (const auto& r : results) {
    EXPECT_EQ(r.playerId, results[0].playerId);
    created += r.newlyCreated;
  }
  // If every sign-in had failed, all the ids would be equal because all would be empty; this check
  // rules that out.
  EXPECT_FALSE(results[0].playerId.empty());
  EXPECT_EQ(created, 1);
}

// --- Display names ----------------------------------------------------------------------------------------

TEST_P(ServiceTest, DisplayNamesWithinLimitsAreSetAndShownOnBoards) {
  // The player goes on the board once, before it has any of these names. Each accepted name must
  // then show there without another statistic update.
  const auto caller = SignIn(IdFor(1));
  SetStatistic(caller, "Easy", 1);
  // The limit of 25 counts characters, not bytes: the 25 CJK characters take 75 bytes in UTF-8 and
  // pass, while 26 letters fail. Besides control and direction characters, the refused names hold
  // malformed UTF-8: a stray 0xff, an overlong form of '/' and an encoded surrogate.
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"ほしまど", true},
      {std::string(25, 'a'), true},
      {"名前名前名前名前名前名前名前名前名前名前名前名前名", true},  // 25 CJK characters
      {"two  spaces", true},
      {"", false},
      {std::string(26, 'a'), false},
      {"a\nb", false},
      {"tab\t", false},
      {"del\x7f", false},
      {"nel\xc2\x85", false},              // C1 control
      {"rtl\xe2\x80\xaeoverride", false},  // U+202E
      {"iso\xe2\x81\xa6late", false},      // U+2066
      {"line\xe2\x80\xa8sep", false},      // U+2028
      {"bad\xff", false},
      {"over\xc0\xaflong", false},
      {"sur\xed\xa0\x80rogate", false},
      {std::string("nul\0", 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = service_->UpdateDisplayName(caller, c.name);
    ASSERT_EQ(result.ok(), c.ok);
    if (!result) {
      EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
      continue;
    }
    EXPECT_EQ(result.value(), c.name);
    EXPECT_EQ(Names(service_->GetLeaderboard(caller, "Easy", 0, 10)), std::vector<std::string>{c.name});
  }
}

// --- User data --------------------------------------------------------------------------------------------

TEST_P(ServiceTest, OthersSeeOnlyPublicKeysAndTheOwnerSeesAll) {
  const auto owner = SignIn(IdFor(1));
  const auto other = SignIn(IdFor(2));
  ASSERT_TRUE(service_->UpdateUserData(owner, {{"Name", "ほし"}, {"PlayerData", "a,1"}}, Permission::Public).ok());
  // A permission applies to the whole update, so the private key needs a call of its own. This
  // call leaves the two public keys as they were.
  ASSERT_TRUE(service_->UpdateUserData(owner, {{"Secret", "s"}}, Permission::Private).ok());

  const UserData all = {{"Name", {"ほし", Permission::Public}},
                        {"PlayerData", {"a,1", Permission::Public}},
                        {"Secret", {"s", Permission::Private}}};
  UserData shown = all;
  shown.erase("Secret");
  EXPECT_EQ(service_->GetUserData(owner, owner.playerId()).value(), all);
  EXPECT_EQ(service_->GetUserData(other, owner.playerId()).value(), shown);
  // A player who exists but has stored nothing reads as an empty map, unlike an unknown player,
  // who is NotFound.
  EXPECT_EQ(service_->GetUserData(owner, other.playerId()).value(), UserData{});
}

// A key has one value and one permission, and a rewrite replaces both. Making it private takes it
// from the other player's very next read, and making it public again brings it back with the new
// value.
TEST_P(ServiceTest, ARewriteReplacesTheValueAndItsPermission) {
  const auto owner = SignIn(IdFor(1));
  const auto other = SignIn(IdFor(2));
  const struct {
    std::string value;
    Permission permission;
    bool otherSees;
  } steps[] = {
      {"first", Permission::Public, true}, {"second", Permission::Private, false}, {"third", Permission::Public, true}};
  for (const auto& step : steps) {
    ASSERT_TRUE(service_->UpdateUserData(owner, {{"PlayerData", step.value}}, step.permission).ok());
    EXPECT_EQ(service_->GetUserData(owner, owner.playerId()).value().at("PlayerData"),
              (backend::UserDataValue{step.value, step.permission}));
    EXPECT_EQ(service_->GetUserData(other, owner.playerId()).value().count("PlayerData"), step.otherSees ? 1u : 0u);
  }
}

TEST_P(ServiceTest, BatchReadsShowOthersOnlyPublicKeysOncePerPlayerInTheOrderAsked) {
  const auto owner = SignIn(IdFor(1));
  const auto other = SignIn(IdFor(2));
  const auto silent = SignIn(IdFor(3));
  ASSERT_TRUE(service_->UpdateUserData(owner, {{"Name", "ほし"}, {"PlayerData", "a,1"}}, Permission::Public).ok());
  ASSERT_TRUE(service_->UpdateUserData(owner, {{"Secret", "s"}}, Permission::Private).ok());
  ASSERT_TRUE(service_->UpdateUserData(other, {{"Mine", "m"}}, Permission::Private).ok());

  // Well formed but held by nobody. In a batch such an id is passed over: it causes no error and
  // appears neither among the players nor in leftOut.
  const std::string unknown = "00000000000000ff";
  const auto read =
      service_->GetUsersData(other, {owner.playerId(), unknown, other.playerId(), owner.playerId(), silent.playerId()});
  ASSERT_TRUE(read.ok()) << read.error().message;
  // The five ids asked for come down to three players. The owner stands once, at its first place,
  // the unknown id is gone, and the player without data is listed with an empty map. The reader
  // sees its own private key, because the rule about public keys concerns other players.
  const std::vector<backend::PlayerUserData> expected = {
      {owner.playerId(), {{"Name", {"ほし", Permission::Public}}, {"PlayerData", {"a,1", Permission::Public}}}},
      {other.playerId(), {{"Mine", {"m", Permission::Private}}}},
      {silent.playerId(), {}},
  };
  EXPECT_EQ(read.value().players, expected);
  EXPECT_TRUE(read.value().leftOut.empty());
}

TEST_P(ServiceTest, BatchReadsGiveOnlyTheAskedKeysAndNameThePlayersBeyondTheAnswerLimit) {
  // Records of 200, 900, 200 and 200 bytes meet a limit of 1000. The first fits, the second would
  // bring the total to at least 1100 and is left out, and the third and fourth are still taken,
  // making 600 plus the short names. The 3000 bytes under "Other" must not count, since nobody
  // asked for that key; otherwise no player would fit.
  options_.limits.batchAnswerMaxBytes = 1000;
  service_ = std::make_unique<Service>(store_.store, options_);
  const auto reader = SignIn(IdFor(0));
  std::vector<std::string> ids;
  for (int i = 1; i <= 4; ++i) {
    const auto player = SignIn(IdFor(i));
    // Player 2's record is too large to share an answer with the others; the others' fit together.
    const std::string record(i == 2 ? 900 : 200, 'a' + static_cast<char>(i));
    ASSERT_TRUE(service_
                    ->UpdateUserData(player, {{"Name", "n" + std::to_string(i)}, {"PlayerData", record},
                                              {"Other", std::string(3000, 'o')}},
                                     Permission::Public)
                    .ok());
    ids.push_back(player.playerId());
  }
  const auto read = service_->GetUsersData(reader, ids, {"Name", "PlayerData", "Absent"});
  ASSERT_TRUE(read.ok()) << read.error().message;
  std::vector<std::string> listed;
  for (const auto& player : read.value().players) {
    listed.push_back(player.playerId);
    EXPECT_EQ(player.data.size(), 2u) << "only the asked keys that exist";
    EXPECT_EQ(player.data.count("Other"), 0u);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{ids[0], ids[2], ids[3]}));
  EXPECT_EQ(read.value().leftOut, std::vector<std::string>{ids[1]});

  // A key name that breaks the rules refuses the whole read, whereas a valid name that a player
  // does not have, such as "Absent", is merely missing from the answer.
  EXPECT_EQ(service_->GetUsersData(reader, ids, {"bad key"}).error().code, ErrorCode::InvalidRequest);
}

// The limit applies to the ids as sent, before repeats are merged: max copies of one id pass and
// max + 1 are refused, though both name a single player. One malformed id refuses the whole batch.
TEST_P(ServiceTest, BatchReadsOfNoneTooManyOrMalformedIdsAreRefused) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t max = service_->limits().userDataBatchMax;
  const struct {
    const char* what;
    std::vector<std::string> ids;
    bool ok;
  } cases[] = {
      {"none", {}, false},
      {"the most", std::vector<std::string>(max, caller.playerId()), true},
      {"one too many", std::vector<std::string>(max + 1, caller.playerId()), false},
      {"not hex", {caller.playerId(), "nothex"}, false},
      {"too long", {caller.playerId() + "0"}, false},
      {"a path", {"../../etc/passwd"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = service_->GetUsersData(caller, c.ids);
    ASSERT_EQ(result.ok(), c.ok);
    if (!result) {
      EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
    }
  }
}

// A single read answers a malformed id like an unknown one, with NotFound; the batch read calls
// the same malformed id an InvalidRequest.
TEST_P(ServiceTest, UnknownOrMalformedPlayerIdsAreNotFound) {
  const auto caller = SignIn(IdFor(1));
  for (const std::string& id : {std::string("0000000000000000"), std::string("nothex"), std::string(),
                                caller.playerId() + "0", std::string("../../etc/passwd")}) {
    SCOPED_TRACE(id);
    const auto result = service_->GetUserData(caller, id);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::NotFound);
  }
}

// Public values have a smaller size limit than private ones and may not hold line breaks, which
// private values may. Both kinds refuse a NUL and malformed UTF-8. Each size limit is tried
// exactly and one byte above, and going over it has its own error code.
TEST_P(ServiceTest, UserDataOutsideItsLimitsIsRefusedAndNothingIsWritten) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t max = service_->limits().valueMaxBytes;
  const std::size_t publicMax = service_->limits().publicValueMaxBytes;
  constexpr auto OK = std::nullopt;
  constexpr auto INVALID = ErrorCode::InvalidRequest;
  constexpr auto TOO_LARGE = ErrorCode::PayloadTooLarge;
  const struct {
    std::string key;
    std::string value;
    Permission permission;
    std::optional<ErrorCode> refusal;
  } cases[] = {
      {"Name", "ok", Permission::Public, OK},
      {"a.b-c_D9", "ok", Permission::Public, OK},
      {std::string(64, 'k'), "ok", Permission::Private, OK},
      {"Big", std::string(publicMax, 'v'), Permission::Public, OK},
      {"Big", std::string(max, 'v'), Permission::Private, OK},
      {"Lines", "private\nmay\thold\rcontrols", Permission::Private, OK},
      {"", "v", Permission::Public, INVALID},
      {std::string(65, 'k'), "v", Permission::Public, INVALID},
      {"with space", "v", Permission::Public, INVALID},
      {"ключ", "v", Permission::Public, INVALID},
      {"a/b", "v", Permission::Public, INVALID},
      {"Big", std::string(publicMax + 1, 'v'), Permission::Public, TOO_LARGE},
      {"Big", std::string(max + 1, 'v'), Permission::Private, TOO_LARGE},
      {"Lines", "public\nline", Permission::Public, INVALID},
      {"Bidi", "\xe2\x80\xae", Permission::Public, INVALID},
      {"Nul", std::string("a\0b", 3), Permission::Private, INVALID},
      {"Utf", "\xff", Permission::Private, INVALID},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.value.substr(0, 20));
    // A valid key rides along so that a refusal must leave it unwritten too.
    const std::string marker = "case" + std::to_string(index++);
    // The marker is new for each case, so "zz" holds it only if this very update was written. The
    // first case must be an accepted one: it creates "zz", which the check after a refusal looks
    // up with at().
    const auto result = service_->UpdateUserData(caller, {{c.key, c.value}, {"zz", marker}}, c.permission);
    ASSERT_EQ(result.ok(), !c.refusal);
    const auto stored = service_->GetUserData(caller, caller.playerId()).value();
    if (!result) {
      EXPECT_EQ(result.error().code, *c.refusal);
      if (c.refusal == TOO_LARGE) {
        // The message has to state the limit for the permission used, as the public and the
        // private one differ.
        EXPECT_NE(result.error().message.find(std::to_string(c.permission == Permission::Public ? publicMax : max)),
                  std::string::npos)
            << "the message names the limit: " << result.error().message;
      }
      EXPECT_NE(stored.at("zz").value, marker);
    } else {
      EXPECT_EQ(stored.at(c.key).value, c.value);
    }
  }
}

// A public key counts its name plus its value. The test fills the total with full values, finds
// the room left, and then tries one byte too many and an exact fit.
TEST_P(ServiceTest, APlayersPublicDataIsCappedInAllAndPrivateDataDoesNotCount) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t total = service_->limits().publicBytesPerPlayer;
  const std::size_t value = service_->limits().publicValueMaxBytes;
  std::map<std::string, std::string> almost;  // keys "p0".."p6" of full values: 7 * (2 + 4096) bytes
  for (std::size_t i = 0; (i + 1) * (2 + value) <= total; ++i) almost["p" + std::to_string(i)] = std::string(value, 'v');
  ASSERT_TRUE(service_->UpdateUserData(caller, almost, Permission::Public).ok());
  ASSERT_TRUE(service_->UpdateUserData(caller, {{"secret", std::string(9000, 's')}}, Permission::Private).ok());
  const std::size_t used = almost.size() * (2 + value);
  const std::size_t room = total - used;
  ASSERT_GT(room, 3u);

  // The name "x" takes one byte, so a value of room bytes needs room + 1 and goes over by one. The
  // write below with room - 1 bytes fills the total exactly.
  const auto refused = service_->UpdateUserData(caller, {{"x", std::string(room, 'x')}}, Permission::Public);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, ErrorCode::PayloadTooLarge);
  EXPECT_NE(refused.error().message.find(std::to_string(total)), std::string::npos) << refused.error().message;
  EXPECT_EQ(service_->GetUserData(caller, caller.playerId()).value().count("x"), 0u);

  EXPECT_TRUE(service_->UpdateUserData(caller, {{"x", std::string(room - 1, 'x')}}, Permission::Public).ok());
  // The total is now full, so this passes only if the old "p0" stops counting. Its share drops
  // from 2 + 4096 bytes to 2 + 5, and "y" needs 1 + 8 of what that frees.
  EXPECT_TRUE(service_->UpdateUserData(caller, {{"p0", "short"}, {"y", "fits now"}}, Permission::Public).ok())
      << "overwriting a key counts its new value only";
  EXPECT_TRUE(service_->UpdateUserData(caller, {{"p1", std::string(value, 'v')}}, Permission::Private).ok())
      << "a key made private leaves the public total";
}

// --- Moderation -------------------------------------------------------------------------------------------

TEST_P(ServiceTest, ReportsHideAFireworkUntilAnOperatorRestoresIt) {
  options_.limits.reportsToHide = 3;
  service_ = std::make_unique<Service>(store_.store, options_);
  const auto owner = SignIn(IdFor(1));
  const auto viewer = SignIn(IdFor(2));
  std::vector<Caller> reporters;
  for (int i = 3; i < 7; ++i) reporters.push_back(SignIn(IdFor(i)));
  const std::map<std::string, std::string> firework = {{"Name", "ほし"}, {"PlayerData", "a,1"}};
  ASSERT_TRUE(service_->UpdateUserData(owner, firework, Permission::Public).ok());
  // Asks as another player through both ways of reading and expects them to agree. A hidden player
  // reads as empty on its own and is absent from a batch, without being named in leftOut, which is
  // for answers that grew too large.
  const auto shown = [&] {
    const auto one = service_->GetUserData(viewer, owner.playerId()).value();
    const auto batch = service_->GetUsersData(viewer, {owner.playerId()}).value();
    EXPECT_EQ(one.empty(), batch.players.empty()) << "the single and the batch read agree";
    EXPECT_TRUE(batch.leftOut.empty());
    return !one.empty();
  };
  // Returns -1 for a player who is not on the list, which keeps "not listed" apart from a count of
  // zero.
  const auto reportsOf = [&](const std::string& playerId) -> std::int64_t {
    const auto reported = service_->Reported(100);
    for (const auto& player : reported.value()) {
      if (player.playerId == playerId) return player.reports;
    }
    return -1;  // not listed
  };

  EXPECT_EQ(service_->ReportFirework(owner, owner.playerId()).error().code, ErrorCode::InvalidRequest);
  EXPECT_EQ(service_->ReportFirework(viewer, "00000000000000ff").error().code, ErrorCode::NotFound);
  ASSERT_TRUE(service_->ReportFirework(reporters[0], owner.playerId()).ok());
  // Reporting again succeeds but does not count: three calls by two players make two reports, one
  // short of the three that hide.
  ASSERT_TRUE(service_->ReportFirework(reporters[0], owner.playerId()).ok()) << "a second report is no error";
  ASSERT_TRUE(service_->ReportFirework(reporters[1], owner.playerId()).ok());
  EXPECT_EQ(reportsOf(owner.playerId()), 2) << "one report per player";
  EXPECT_TRUE(shown());
  EXPECT_FALSE(service_->OwnFireworkHidden(owner).value());

  ASSERT_TRUE(service_->ReportFirework(reporters[2], owner.playerId()).ok());
  EXPECT_FALSE(shown()) << "the third player's report hides it";
  EXPECT_TRUE(service_->OwnFireworkHidden(owner).value());
  EXPECT_EQ(service_->GetUserData(owner, owner.playerId()).value().size(), 2u) << "its owner still has it";

  // Restoring has to clear the old reports as well as show the firework. If the three were kept,
  // the next report would meet the limit and hide it again at once; instead the count starts over
  // at 1.
  ASSERT_TRUE(service_->Moderate(Service::Moderation::Restore, owner.playerId()).ok());
  EXPECT_TRUE(shown());
  EXPECT_FALSE(service_->OwnFireworkHidden(owner).value());
  EXPECT_EQ(reportsOf(owner.playerId()), -1) << "its reports are forgotten";
  ASSERT_TRUE(service_->ReportFirework(reporters[0], owner.playerId()).ok());
  EXPECT_EQ(reportsOf(owner.playerId()), 1) << "and it may be reported again";

  // Only one report stands at this point, below the limit of three, so it is the operator's action
  // that hides the firework.
  ASSERT_TRUE(service_->Moderate(Service::Moderation::Hide, owner.playerId()).ok());
  EXPECT_FALSE(shown()) << "an operator hides it at once";
  EXPECT_EQ(service_->Moderate(Service::Moderation::Hide, "00000000000000ff").error().code, ErrorCode::NotFound);
}

TEST_P(ServiceTest, ASuspendedPlayerCannotSignInItsTicketsStopAndItsFireworkIsHidden) {
  // With no time allowed for remembering checked tickets, the suspension must show at the next
  // check, even though this service accepts the same ticket just before.
  options_.limits.ticketCacheSeconds = 0;
  service_ = std::make_unique<Service>(store_.store, options_);
  const std::string id = IdFor(1);
  const auto login = Login(id);
  const auto player = service_->Authenticate(login.sessionTicket).value();
  const auto viewer = SignIn(IdFor(2));
  ASSERT_TRUE(service_->UpdateUserData(player, {{"Name", "n"}}, Permission::Public).ok());

  ASSERT_TRUE(service_->Moderate(Service::Moderation::Suspend, player.playerId()).ok());
  EXPECT_EQ(service_->Authenticate(login.sessionTicket).error().code, ErrorCode::Unauthorized);
  EXPECT_EQ(service_->LoginWithCustomId({id, false}).error().code, ErrorCode::Unauthorized);
  EXPECT_TRUE(service_->GetUserData(viewer, player.playerId()).value().empty());
  // Nobody reported this player; it is listed because of its suspension, which sets one flag of
  // its standing and leaves the other false.
  const auto listed = service_->Reported(100).value();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].standing, (backend::Standing{false, true}));

  // Lifting the suspension brings back the account and its firework, but not the old tickets, so
  // the player has to sign in again.
  ASSERT_TRUE(service_->Moderate(Service::Moderation::Unsuspend, player.playerId()).ok());
  const auto again = service_->LoginWithCustomId({id, false});
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(service_->Authenticate(again.value().sessionTicket).ok());
  EXPECT_FALSE(service_->Authenticate(login.sessionTicket).ok()) << "the tickets from before stay void";
  EXPECT_FALSE(service_->GetUserData(viewer, player.playerId()).value().empty());
}

TEST_P(ServiceTest, KeysPerPlayerAreCappedAtomically) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t max = service_->limits().keysPerPlayer;
  std::map<std::string, std::string> full;
  for (std::size_t i = 0; i < max; ++i) full["k" + std::to_string(i)] = "v";
  ASSERT_TRUE(service_->UpdateUserData(caller, full, Permission::Private).ok());
  // Rewriting a key at the limit is allowed, since the number of keys stays the same.
  EXPECT_TRUE(service_->UpdateUserData(caller, {{"k0", "rewritten"}}, Permission::Private).ok());

  // One existing key and one new one, which would make max + 1. The whole update is refused, so
  // "k1" must keep its old value although changing it alone would have been allowed.
  const auto refused = service_->UpdateUserData(caller, {{"k1", "changed"}, {"extra", "v"}}, Permission::Private);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, ErrorCode::InvalidRequest);
  const auto stored = service_->GetUserData(caller, caller.playerId()).value();
  EXPECT_EQ(stored.size(), max);
  EXPECT_EQ(stored.at("k0").value, "rewritten");
  EXPECT_EQ(stored.at("k1").value, "v");
}

// Starts two keys below the limit and lets eight threads add one key each, so two may succeed and
// six must be refused. Which two is not known, so the results are ignored and the final count is
// checked. Counting and writing have to be one step in the store, or several threads could see the
// same free place.
TEST_P(ServiceTest, ConcurrentWritesNeverPassTheKeyLimit) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t max = service_->limits().keysPerPlayer;
  std::map<std::string, std::string> almost;
  for (std::size_t i = 0; i + 2 < max; ++i) almost["k" + std::to_string(i)] = "v";
  ASSERT_TRUE(service_->UpdateUserData(caller, almost, Permission::Private).ok());
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      service_->UpdateUserData(caller, {{"t" + std::to_string(t), "v"}}, Permission::Private);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(service_->GetUserData(caller, caller.playerId()).value().size(), max);
}

// --- Statistics and leaderboards --------------------------------------------------------------------------

TEST_P(ServiceTest, BoardsOrderByValueThenMostRecentUpdate) {
  const auto players = Players(4);
  const struct {
    // Applied in order while the clock stands still, so equal values must be ranked by the order
    // of the updates and not by the second they fall in. In the fourth case p1 goes from 3 down to
    // 1 and drops behind p0: the latest value counts, not the best.
    std::vector<std::pair<int, std::int32_t>> updates;  // player, value
    std::vector<std::string> order;
  } cases[] = {
      {{{0, 5}, {1, 7}, {2, 6}}, {"p1", "p2", "p0"}},
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {"p3", "p2", "p1", "p0"}},
      {{{0, 0}, {1, 0}, {2, 0}, {0, 0}}, {"p0", "p2", "p1"}},  // publishing again moves to the front
      {{{0, 3}, {1, 3}, {2, 9}, {1, 1}}, {"p2", "p0", "p1"}},
      {{{0, INT32_MIN}, {1, INT32_MAX}, {2, -1}}, {"p1", "p2", "p0"}},
  };
  int board = 0;
  for (const auto& c : cases) {
    const std::string name = "Board" + std::to_string(board++);
    SCOPED_TRACE(name);
    for (const auto& [player, value] : c.updates) SetStatistic(players[player], name, value);
    const auto result = service_->GetLeaderboard(players[0], name, 0, 100);
    EXPECT_EQ(Names(result), c.order);
    for (std::size_t i = 0; i < result.value().size(); ++i) EXPECT_EQ(result.value()[i].position, std::int64_t(i));
  }
}

// Values fall from 100 to 95, so player i stands at position i. A page that runs past the end is
// cut short, and one that starts just behind the last entry is empty.
TEST_P(ServiceTest, BoardPagesStartWhereAskedAndHoldAtMostMax) {
  const auto players = Players(6);
  for (int i = 0; i < 6; ++i) SetStatistic(players[i], "Easy", 100 - i);
  const struct {
    std::int64_t start, max;
    std::vector<std::string> names;
    std::int64_t firstPosition;
  } cases[] = {
      {0, 100, {"p0", "p1", "p2", "p3", "p4", "p5"}, 0},
      {0, 2, {"p0", "p1"}, 0},
      {2, 3, {"p2", "p3", "p4"}, 2},
      {5, 10, {"p5"}, 5},
      {6, 10, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.max));
    const auto result = service_->GetLeaderboard(players[0], "Easy", c.start, c.max);
    EXPECT_EQ(Names(result), c.names);
    // front() needs at least one entry, so the position is skipped for the empty page.
    if (!c.names.empty()) {
      EXPECT_EQ(result.value().front().position, c.firstPosition);
    }
  }
}

TEST_P(ServiceTest, BoardReadsOutsideTheirLimitsAreRefused) {
  const auto caller = SignIn(IdFor(1));
  const struct {
    std::string name;
    std::int64_t start, max;
    bool ok;
  } cases[] = {
      {"UserData", 0, 100, true},  {"UserData", 0, 1, true},
      {"UserData", 0, 0, false},   {"UserData", 0, 101, false},
      {"UserData", -1, 10, false}, {"", 0, 10, false},
      {"a b", 0, 10, false},       {std::string(65, 'n'), 0, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.start) + "/" + std::to_string(c.max));
    const auto result = service_->GetLeaderboard(caller, c.name, c.start, c.max);
    EXPECT_EQ(result.ok(), c.ok);
    // The read around the caller takes no start, so the case refused for its negative start does
    // not apply to it. The other cases, a bad name or a max outside 1 to 100, must end alike in
    // both reads.
    if (c.start >= 0) {
      EXPECT_EQ(service_->GetLeaderboardAroundCaller(caller, c.name, c.max).ok(), c.ok);
    }
  }
}

TEST_P(ServiceTest, AroundMeHoldsTheCallerInAWindowOfUpToMax) {
  const auto players = Players(11);
  for (int i = 0; i < 10; ++i) SetStatistic(players[i], "UserData", 100 - i);  // p10 stays off the board
  // The window begins max / 2 places above the caller and is then moved to stay on the board of
  // ten. For p5 and max 4 it begins at 5 - 2 = 3 and ends at 6; for p9 and max 3 it would begin at
  // 8 but moves up to 7, so that it still holds three. A caller who is not on the board, p10, gets
  // the top.
  const struct {
    int caller;
    std::int64_t max;
    std::int64_t first, last;  // positions of the window
  } cases[] = {
      {0, 3, 0, 2},   {5, 3, 4, 6}, {9, 3, 7, 9}, {5, 4, 3, 6},  {5, 1, 5, 5},
      {5, 100, 0, 9}, {8, 5, 5, 9}, {1, 5, 0, 4}, {10, 3, 0, 2}, {10, 100, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("caller p" + std::to_string(c.caller) + " max " + std::to_string(c.max));
    const auto result = service_->GetLeaderboardAroundCaller(players[c.caller], "UserData", c.max);
    ASSERT_TRUE(result.ok());
    std::vector<std::string> expected;
    for (auto p = c.first; p <= c.last; ++p) expected.push_back("p" + std::to_string(p));
    EXPECT_EQ(Names(result), expected);
    EXPECT_EQ(result.value().front().position, c.first);
  }
}

// Repeated updates replace the player's entry instead of adding more. The other player, who comes
// later with an equal value, stands first. A board nobody has entered reads as an empty list.
TEST_P(ServiceTest, APlayerIsOnABoardOnceWhateverItsUpdates) {
  const auto players = Players(2);
  for (int i = 0; i < 3; ++i) SetStatistic(players[0], "UserData", 0);
  SetStatistic(players[1], "UserData", 0);
  EXPECT_EQ(Names(service_->GetLeaderboardAroundCaller(players[0], "UserData", 100)),
            (std::vector<std::string>{"p1", "p0"}));
  EXPECT_EQ(Names(service_->GetLeaderboard(players[0], "Empty", 0, 100)), std::vector<std::string>{});
}

TEST_P(ServiceTest, StatisticsOutsideTheirLimitsAreRefusedAndNothingIsWritten) {
  const auto caller = SignIn(IdFor(1));
  std::vector<backend::StatisticUpdate> tooMany;
  // Runs up to and including the limit, which makes one statistic too many.
  for (std::size_t i = 0; i <= service_->limits().statisticsPerPlayer; ++i) {
    tooMany.push_back({"s" + std::to_string(i), 1});
  }
  // The first three begin with a valid "Easy" entry, so finding that board empty shows that the
  // entries before the faulty one were not written either. Naming a statistic twice in one request
  // is refused too.
  const std::vector<std::vector<backend::StatisticUpdate>> cases = {
      {{"Easy", 1}, {"Easy", 2}},
      {{"Easy", 1}, {"bad name", 1}},
      {{"Easy", 1}, {"", 1}},
      tooMany,
  };
  for (const auto& updates : cases) {
    const auto result = service_->UpdateStatistics(caller, updates);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
    EXPECT_EQ(Names(service_->GetLeaderboard(caller, "Easy", 0, 10)), std::vector<std::string>{});
  }
}

// Sends each statistic in a request of its own, so the limit must count what is stored, not just
// what one request holds. Updating "s0" at the limit still works; one new name does not.
TEST_P(ServiceTest, StatisticsPerPlayerAreCappedAcrossRequests) {
  const auto caller = SignIn(IdFor(1));
  const std::size_t max = service_->limits().statisticsPerPlayer;
  for (std::size_t i = 0; i < max; ++i) SetStatistic(caller, "s" + std::to_string(i), 1);
  SetStatistic(caller, "s0", 2);
  const auto result = service_->UpdateStatistics(caller, {{"one-more", 1}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
  EXPECT_TRUE(service_->GetLeaderboard(caller, "one-more", 0, 10).value().empty());
}

TEST_P(ServiceTest, APublishStoresTheDataAndTheBoardValueOrNeither) {
  const auto caller = SignIn(IdFor(1));
  ASSERT_TRUE(service_->UpdateDisplayName(caller, "p1").ok());
  const auto data = [&] { return service_->GetUserData(caller, caller.playerId()).value(); };
  const auto board = [&] { return Names(service_->GetLeaderboard(caller, "UserData", 0, 10)); };
  const std::vector<backend::StatisticUpdate> listed = {{"UserData", 0}};

  ASSERT_TRUE(service_->Publish(caller, {{"PlayerData", "a,1"}}, Permission::Public, listed).ok());
  EXPECT_EQ(data(), (UserData{{"PlayerData", {"a,1", Permission::Public}}}));
  EXPECT_EQ(board(), std::vector<std::string>{"p1"});

  const std::size_t keys = service_->limits().keysPerPlayer;
  std::map<std::string, std::string> tooMany;
  for (std::size_t i = 0; i < keys; ++i) tooMany["k" + std::to_string(i)] = "v";
  // Each case joins a part that would be accepted alone with something that refuses the publish,
  // so neither part may be written. The large map holds exactly as many keys as a player may have;
  // it is over only because "PlayerData" is already stored, which takes a look at the store to
  // find out.
  const struct {
    const char* what;
    std::map<std::string, std::string> data;
    std::vector<backend::StatisticUpdate> statistics;
  } refused[] = {
      {"a bad statistic", {{"PlayerData", "b,2"}}, {{"UserData", 0}, {"UserData", 1}}},
      {"a bad key", {{"bad key", "b,2"}}, {{"Other", 0}}},
      {"over the key limit with what is stored", tooMany, {{"Other", 0}}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const auto result = service_->Publish(caller, c.data, Permission::Public, c.statistics);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::InvalidRequest);
    EXPECT_EQ(data(), (UserData{{"PlayerData", {"a,1", Permission::Public}}}));
    EXPECT_TRUE(service_->GetLeaderboard(caller, "Other", 0, 10).value().empty());
  }
}

// Runs the check directly and through the HTTP handler on the same service, so the health state
// and the status code are compared for one store, first healthy and then refusing writes.
TEST_P(ServiceTest, HealthTellsWhetherTheStoreTakesWrites) {
  backend::Api api(*service_);
  const auto probe = [&] { return api.Handle({.method = "GET", .path = "/healthz", .peer = "test"}).status; };
  EXPECT_EQ(service_->CheckHealth(), backend::Health::Ok);
  EXPECT_EQ(probe(), 200);

  // The health check's write fails from now on, as on a full disk; reads still work.
  if (GetParam() == Backend::Sqlite) {
    // An SQLite trigger covers one kind of statement, so it takes two to stop the check's write
    // whether it inserts or updates its row.
    store_.exec(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON health BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON health BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  } else {
    // PostgreSQL needs a function for the trigger to call, but one trigger covers both kinds of
    // statement. Being per statement, it fires even when no row is touched.
    store_.exec(
        "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql;"
        "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON health FOR EACH STATEMENT EXECUTE FUNCTION refuse();");
  }
  EXPECT_EQ(service_->CheckHealth(), backend::Health::CannotWrite);
  EXPECT_EQ(probe(), 503);
  // Signing in here creates an account and so writes to other tables. Only the health table
  // refuses, and the rest of the service keeps working.
  EXPECT_TRUE(service_->GetLeaderboard(SignIn(IdFor(1)), "UserData", 0, 10).ok());
}

// Runs every test of the fixture once for each store, so a rule tested here must hold on both;
// BackendName supplies the names of the two runs.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         servertest::BackendName);

}  // namespace
