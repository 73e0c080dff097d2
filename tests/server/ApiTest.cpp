// The JSON API without a transport: the batch read of user data, the one-step publish, and when a refused
// request may ask again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "TestStores.h"
#include "server/core/Api.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using nlohmann::json;

// A signed-in account as the tests use it: the id names it in paths and id lists, the ticket goes
// into the authorization of its calls.
struct Player {
  std::string id;
  std::string ticket;
};

// Each test gets its own directory, and so an empty database, and hands its requests straight to
// Handle with no socket between. A test that needs other limits calls Start again before it signs
// anyone in.
class ApiTest : public testing::Test {
 protected:
  void SetUp() override { Start({}); }

  // Replaces the service and the Api, not the database: both starts open the same file in dir_.
  void Start(backend::ApiOptions options, backend::Limits limits = {}) {
    // The Api was built on the current service, so it goes before the assignment to service_ below
    // destroys that service.
    api_.reset();
    backend::Service::Options serviceOptions;
    serviceOptions.limits = limits;
    service_ = std::make_unique<backend::Service>(std::make_shared<backend::SqliteStore>(dir_.path() / "db.sqlite"),
                                                  serviceOptions);
    api_ = std::make_unique<backend::Api>(*service_, options);
  }

  // A null body is sent as an empty string and an empty ticket as no authorization at all. The
  // query is a multimap so that a test can give one name twice. The peer is the same for every
  // call, so calls within a test share one per-address allowance.
  backend::ApiResponse Call(const std::string& method, const std::string& path, const std::string& ticket = {},
                            const json& body = nullptr, std::multimap<std::string, std::string> query = {}) {
    return api_->Handle({.method = method,
                         .path = path,
                         .query = std::move(query),
                         .authorization = ticket.empty() ? "" : "Bearer " + ticket,
                         .body = body.is_null() ? "" : body.dump(),
                         .peer = "test"});
  }
  Player SignIn(int n) {
    // The same n gives the same custom id, so the players of one test need different numbers.
    const std::string customId = "apitest" + std::string(20, '0') + std::to_string(n);
    const auto answer = Call("POST", "/v1/login/custom-id", {}, {{"custom_id", customId}, {"create_account", true}});
    // EXPECT, since ASSERT returns without a value and cannot be used in a function that returns a
    // Player.
    EXPECT_EQ(answer.status, 200) << answer.body;
    const json body = json::parse(answer.body);
    return {body["player_id"], body["session_ticket"]};
  }
  // The list goes in as it stands, so an empty string means a player_ids that is present but
  // empty, which differs from leaving it out.
  backend::ApiResponse ReadMany(const Player& reader, const std::string& ids) {
    return Call("GET", "/v1/user-data", reader.ticket, nullptr, {{"player_ids", ids}});
  }

  // Members are destroyed in reverse order: the Api, then the service with its store, and last the
  // directory that holds the database file.
  servertest::TempDir dir_;
  std::unique_ptr<backend::Service> service_;
  std::unique_ptr<backend::Api> api_;
};

TEST_F(ApiTest, ABatchReadAnswersEachKnownPlayerWithoutOthersPrivateKeys) {
  const Player owner = SignIn(1), reader = SignIn(2);
  ASSERT_EQ(
      Call("POST", "/v1/user-data", owner.ticket, {{"data", {{"Name", "ほし"}}}, {"permission", "public"}}).status,
      200);
  // No permission is given, so the key is private and must be missing from what the reader gets.
  ASSERT_EQ(Call("POST", "/v1/user-data", owner.ticket, {{"data", {{"Secret", "s"}}}}).status, 200);

  // The middle id is well formed but belongs to nobody: it appears neither in players nor in
  // left_out. The reader has stored nothing and still gets an entry, with empty data.
  const auto answer = ReadMany(reader, owner.id + ",00000000000000ff," + reader.id);
  ASSERT_EQ(answer.status, 200) << answer.body;
  const json expected = {
      {"players",
       {{{"player_id", owner.id}, {"data", {{"Name", {{"value", "ほし"}, {"permission", "public"}}}}}},
        {{"player_id", reader.id}, {"data", json::object()}}}},
      {"left_out", json::array()}};
  EXPECT_EQ(json::parse(answer.body), expected);
}

// The answer's limit holds for what is sent, escapes included: players whose part would pass it are named instead.
TEST_F(ApiTest, ABatchAnswerStaysWithinItsLimitOnceEscapedAndNamesWhoIsLeftOut) {
  backend::Limits limits;
  // Each value of 900 quotes takes 1800 bytes once escaped: two make 3600 and fit, a third would
  // make 5400. Counted unescaped, all four would come to only 3600.
  limits.batchAnswerMaxBytes = 4500;
  Start({}, limits);
  const Player reader = SignIn(0);
  std::vector<std::string> ids;
  for (int i = 1; i <= 4; ++i) {
    const Player player = SignIn(i);
    // Other is not among the keys asked for. If its 2000 bytes counted, one player would take over
    // 3800 and a second would no longer fit.
    const json data = {{"PlayerData", std::string(900, '"')}, {"Name", "n"}, {"Other", std::string(2000, 'o')}};
    ASSERT_EQ(Call("POST", "/v1/user-data", player.ticket, {{"data", data}, {"permission", "public"}}).status, 200);
    ids.push_back(player.id);
  }
  const std::string list = ids[0] + "," + ids[1] + "," + ids[2] + "," + ids[3];
  const auto answer =
      Call("GET", "/v1/user-data", reader.ticket, nullptr, {{"player_ids", list}, {"keys", "PlayerData,Name"}});
  ASSERT_EQ(answer.status, 200) << answer.body.substr(0, 200);
  EXPECT_LE(answer.body.size(), limits.batchAnswerMaxBytes);
  const json body = json::parse(answer.body);
  std::set<std::string> named;
  for (const auto& player : body["players"]) {
    named.insert(player["player_id"].get<std::string>());
    EXPECT_EQ(player["data"].size(), 2u);
    EXPECT_EQ(player["data"]["PlayerData"]["value"], std::string(900, '"'));
  }
  EXPECT_EQ(body["players"].size(), 2u);
  for (const auto& id : body["left_out"]) named.insert(id.get<std::string>());
  EXPECT_EQ(named, std::set<std::string>(ids.begin(), ids.end())) << "every player is either sent or named";

  // A keys parameter that is present but empty or malformed is refused, not read as a request for
  // all keys.
  for (const std::string& keys : {std::string(), std::string(","), std::string("Name,"), std::string("a b")}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(Call("GET", "/v1/user-data", reader.ticket, nullptr, {{"player_ids", ids[0]}, {"keys", keys}}).status,
              400);
  }
}

// A write over the caps of public data is refused as too large, and says the limit.
TEST_F(ApiTest, PublicDataOverItsCapsIsTooLargeAndSaysTheLimit) {
  const Player player = SignIn(1);
  // One byte over the cap for a single value.
  const auto value = Call("POST", "/v1/user-data", player.ticket,
                          {{"data", {{"PlayerData", std::string(4097, 'v')}}}, {"permission", "public"}});
  EXPECT_EQ(value.status, 413);
  EXPECT_NE(json::parse(value.body)["message"].get<std::string>().find("4096"), std::string::npos) << value.body;
  json many = json::object();
  // Each value is under the 4096 cap, so only the total can refuse this: nine make 36000 bytes,
  // while eight would make 32000 and stay under 32768.
  for (int i = 0; i < 9; ++i) many["k" + std::to_string(i)] = std::string(4000, 'v');
  const auto total = Call("POST", "/v1/user-data", player.ticket, {{"data", many}, {"permission", "public"}});
  EXPECT_EQ(total.status, 413);
  EXPECT_NE(json::parse(total.body)["message"].get<std::string>().find("32768"), std::string::npos) << total.body;
}

TEST_F(ApiTest, ABatchReadOfAMalformedListIsABadRequest) {
  const Player reader = SignIn(1);
  std::string hundred = reader.id, hundredAndOne;
  // The first id plus 99 more makes exactly 100, the most a list may hold. Repeats are allowed but
  // count, since 101 copies of one id are refused below.
  for (int i = 1; i < 100; ++i) hundred += "," + reader.id;
  hundredAndOne = hundred + "," + reader.id;
  EXPECT_EQ(ReadMany(reader, hundred).status, 200);
  // One bad or empty entry refuses the whole list, even beside a valid id.
  for (const std::string& ids :
       {std::string(), std::string(","), reader.id + ",", "," + reader.id, reader.id + ",," + reader.id, hundredAndOne,
        std::string("nothex"), reader.id + ",../x"}) {
    SCOPED_TRACE(ids);
    const auto answer = ReadMany(reader, ids);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(json::parse(answer.body)["error"], "invalid_request");
  }
  EXPECT_EQ(Call("GET", "/v1/user-data", reader.ticket).status, 400);
  // Giving the parameter twice is refused too, though each value alone would be valid.
  EXPECT_EQ(Call("GET", "/v1/user-data", reader.ticket, nullptr, {{"player_ids", reader.id}, {"player_ids", reader.id}})
                .status,
            400);
  EXPECT_EQ(Call("GET", "/v1/user-data", {}, nullptr, {{"player_ids", reader.id}}).status, 401);
}

TEST_F(ApiTest, APublishWritesTheDataAndTheBoardOrAnswersWhyNeither) {
  const Player author = SignIn(1);
  const json record = {{"PlayerData", "hanabi,1"}, {"Name", "ほし"}};
  const json listed = {{{"name", "UserData"}, {"value", 0}}};
  // The accepted case must stay last: the refused ones are checked against an account with no data
  // and no board entry, which holds only until a publish succeeds.
  const struct {
    const char* what;
    json body;
    int status;
  } cases[] = {
      {"no statistics", {{"data", record}, {"permission", "public"}}, 400},
      {"no data", {{"statistics", listed}}, 400},
      {"a statistic out of range",
       {{"data", record}, {"statistics", {{{"name", "UserData"}, {"value", 1LL << 40}}}}},
       400},
      {"a bad permission", {{"data", record}, {"permission", "everyone"}, {"statistics", listed}}, 400},
      {"both", {{"data", record}, {"permission", "public"}, {"statistics", listed}}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = Call("POST", "/v1/publish", author.ticket, c.body);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    const auto board = json::parse(Call("GET", "/v1/leaderboards/UserData", author.ticket).body)["entries"];
    const auto data = json::parse(Call("GET", "/v1/user-data/" + author.id, author.ticket).body)["data"];
    // Both halves are read back after each case, so a publish that stored its data before refusing
    // the statistic would show up here as two keys.
    EXPECT_EQ(board.size(), c.status == 200 ? 1u : 0u);
    EXPECT_EQ(data.size(), c.status == 200 ? 2u : 0u);
  }
  EXPECT_EQ(Call("POST", "/v1/publish", {}, {{"data", record}, {"statistics", listed}}).status, 401);
}

TEST_F(ApiTest, AReportedFireworkIsHiddenAndItsOwnerIsTold) {
  backend::Limits limits;
  // A single report is enough to hide, so one reporter will do.
  limits.reportsToHide = 1;
  Start({}, limits);
  const Player owner = SignIn(1), reporter = SignIn(2);
  ASSERT_EQ(Call("POST", "/v1/user-data", owner.ticket, {{"data", {{"Name", "ほし"}}}, {"permission", "public"}}).status,
            200);
  // Asks again at each use, so the same call shows the state before and after the report.
  const auto own = [&] { return json::parse(Call("GET", "/v1/user-data/" + owner.id, owner.ticket).body); };
  EXPECT_EQ(own()["hidden"], false);
  EXPECT_FALSE(json::parse(Call("GET", "/v1/user-data/" + owner.id, reporter.ticket).body).contains("hidden"))
      << "only the owner is told";
  EXPECT_EQ(Call("POST", "/v1/reports", reporter.ticket, {{"player_id", 7}}).status, 400);
  EXPECT_EQ(Call("POST", "/v1/reports", {}, {{"player_id", owner.id}}).status, 401);
  ASSERT_EQ(Call("POST", "/v1/reports", reporter.ticket, {{"player_id", owner.id}}).status, 200);
  EXPECT_EQ(own()["hidden"], true);
  // Hiding leaves the owner's own view of the data whole; the other player gets an empty object,
  // not an error.
  EXPECT_EQ(own()["data"].size(), 1u);
  EXPECT_EQ(json::parse(Call("GET", "/v1/user-data/" + owner.id, reporter.ticket).body)["data"], json::object());
}

TEST_F(ApiTest, ARefusedRequestSaysWhenToAskAgain) {
  // A burst of one token, refilled at 0.5 a second: the first call spends it and the second,
  // coming at once, finds none. The calls carry no ticket, so it is the address limit that
  // refuses, and it covers the health check too.
  Start({.perAddress = {0.5, 1}, .perPlayer = {}});
  const auto first = Call("GET", "/healthz");
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.retryAfterSeconds, 0);
  const auto refused = Call("GET", "/healthz");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.retryAfterSeconds, 2);  // one token back at 0.5 a second
}

}  // namespace
