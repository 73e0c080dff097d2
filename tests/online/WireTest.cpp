// What the client makes of answers, error reports, server addresses and the choice of backend.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "OnlineSupport.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/ServerAddress.h"
#include "online/client/WireApi.h"

namespace {

using online::ErrorCode;
using online::WireResponse;

WireResponse Answered(int status, std::string body) { return {status, std::move(body), {}}; }

template <class T>
std::optional<ErrorCode> FailureCode(const online::Result<T>& decoded) {
  if (!decoded) return decoded.error().code;
  return std::nullopt;
}

TEST(WireTest, AnswersThatAreNotTheApisJsonAreBadResponses) {
  struct Case {
    const char* what;
    WireResponse response;
    std::optional<ErrorCode> board;  // as a leaderboard answer
  };
  const std::vector<Case> cases = {
      {"entries", Answered(200, R"({"entries":[{"position":0,"player_id":"a","display_name":"","value":3}]})"), {}},
      {"extra members are ignored", Answered(200, R"({"entries":[],"more":1})"), {}},
      {"not JSON", Answered(200, "<html>"), ErrorCode::BadResponse},
      {"an array", Answered(200, "[]"), ErrorCode::BadResponse},
      {"no entries", Answered(200, "{}"), ErrorCode::BadResponse},
      {"entries of the wrong kind", Answered(200, R"({"entries":{"a":1}})"), ErrorCode::BadResponse},
      {"value beyond 32 bits",
       Answered(200, R"({"entries":[{"position":0,"player_id":"a","display_name":"","value":4294967296}]})"),
       ErrorCode::BadResponse},
      {"negative position",
       Answered(200, R"({"entries":[{"position":-1,"player_id":"a","display_name":"","value":0}]})"),
       ErrorCode::BadResponse},
      {"name of the wrong kind",
       Answered(200, R"({"entries":[{"position":0,"player_id":"a","display_name":5,"value":0}]})"),
       ErrorCode::BadResponse},
      {"error body", Answered(401, R"({"error":"unauthorized","message":"no ticket"})"), ErrorCode::Unauthorized},
      {"rate limited", Answered(429, R"({"error":"rate_limited","message":"slow down"})"), ErrorCode::RateLimited},
      {"unknown error code", Answered(418, R"({"error":"teapot"})"), ErrorCode::Internal},
      {"error without a body", Answered(502, ""), ErrorCode::Internal},
      {"no answer", {0, {}, online::Error{ErrorCode::Timeout, 0, "slow"}}, ErrorCode::Timeout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FailureCode(online::wire::DecodeLeaderboard(c.response)), c.board);
  }
}

TEST(WireTest, UserDataPermissionsMustBeOneOfTheTwo) {
  const auto ok =
      online::wire::DecodeUserData(Answered(200, R"({"data":{"Name":{"value":"Hoshi","permission":"public"}}})"));
  ASSERT_FALSE(FailureCode(ok));
  EXPECT_EQ(ok->at("Name"), (online::UserDataValue{"Hoshi", online::Permission::Public}));
  EXPECT_EQ(FailureCode(online::wire::DecodeUserData(
                Answered(200, R"({"data":{"Name":{"value":"Hoshi","permission":"everyone"}}})"))),
            ErrorCode::BadResponse);
}

// A batch read names the keys it wants; its answer may name players left out, or (an older server) say nothing.
TEST(WireTest, BatchReadsAskForTheirKeysAndReadWhoWasLeftOut) {
  const auto request = online::wire::ReadUsersData({"a1", "b2"}, {"PlayerData", "Name"});
  using Query = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(request.query, (Query{{"player_ids", "a1,b2"}, {"keys", "PlayerData,Name"}}));
  EXPECT_EQ(online::wire::ReadUsersData({"a1"}, {}).query, (Query{{"player_ids", "a1"}}));

  const std::string player = R"({"player_id":"a1","data":{"Name":{"value":"n","permission":"public"}}})";
  const struct {
    const char* what;
    std::string body;
    std::optional<ErrorCode> failure;
    std::size_t players;
    std::vector<std::string> leftOut;
  } cases[] = {
      {"left out named", R"({"players":[)" + player + R"(],"left_out":["b2"]})", {}, 1, {"b2"}},
      {"no left_out member", R"({"players":[)" + player + "]}", {}, 1, {}},
      {"left_out of the wrong kind", R"({"players":[],"left_out":"b2"})", ErrorCode::BadResponse, 0, {}},
      {"a left-out ID of the wrong kind", R"({"players":[],"left_out":[7]})", ErrorCode::BadResponse, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decoded = online::wire::DecodeUsersData(Answered(200, c.body));
    ASSERT_EQ(FailureCode(decoded), c.failure);
    if (!decoded) continue;
    EXPECT_EQ(decoded->players.size(), c.players);
    EXPECT_EQ(decoded->leftOut, c.leftOut);
  }
}

// A report names the firework's author; the own read says whether the player's firework is hidden, and an
// older server that says nothing means it is not.
TEST(WireTest, ReportsNameTheAuthorAndTheOwnReadSaysWhetherItIsHidden) {
  const auto report = online::wire::Report("a1");
  EXPECT_EQ(report.method, "POST");
  EXPECT_EQ(report.path, (std::vector<std::string>{"v1", "reports"}));
  EXPECT_EQ(report.body, R"({"player_id":"a1"})");

  const struct {
    const char* body;
    std::optional<ErrorCode> failure;
    bool hidden;
  } cases[] = {
      {R"({"data":{},"hidden":true})", {}, true},
      {R"({"data":{},"hidden":false})", {}, false},
      {R"({"data":{}})", {}, false},
      {R"({"data":{},"hidden":"yes"})", ErrorCode::BadResponse, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto decoded = online::wire::DecodeOwnFireworkHidden(Answered(200, c.body));
    ASSERT_EQ(FailureCode(decoded), c.failure);
    if (decoded) {
      EXPECT_EQ(decoded.value(), c.hidden);
    }
  }
}

TEST(WireTest, TheSessionTicketIsTakenOutOfTheSignInAnswer) {
  WireResponse signIn = Answered(200, R"({"player_id":"p","session_ticket":"t","newly_created":true})");
  EXPECT_EQ(online::wire::TakeTicket(signIn), "t");
  EXPECT_EQ(signIn.body.find("session_ticket"), std::string::npos);
  const auto login = online::wire::DecodeLogin(signIn);
  ASSERT_FALSE(FailureCode(login));
  EXPECT_EQ(login->playerId, "p");
  EXPECT_TRUE(login->newlyCreated);

  WireResponse refused = Answered(404, R"({"error":"not_found","session_ticket":"t"})");
  EXPECT_EQ(online::wire::TakeTicket(refused), std::nullopt);
}

TEST(WireTest, ReportsNameTheCodeAndStatusAndTameTheMessage) {
  EXPECT_EQ((online::Error{ErrorCode::Unauthorized, 401, "no ticket"}).Report(), "Unauthorized (401): no ticket");
  EXPECT_EQ((online::Error{ErrorCode::Timeout, 0, ""}).Report(), "Timeout");
  EXPECT_EQ((online::Error{ErrorCode::Internal, 500, "line\nbreak\x1b[31m"}).Report(),
            "Internal (500): line break [31m");
  const std::string report = online::Error{ErrorCode::Internal, 500, std::string(5000, 'x')}.Report();
  EXPECT_LT(report.size(), 400u);
  EXPECT_TRUE(report.ends_with("…"));
}

TEST(ServerAddressTest, OnlyHttpsOrAServerOnThisMachine) {
  struct Case {
    const char* text;
    std::optional<std::string> url;
  };
  const std::vector<Case> cases = {
      {"https://play.starwindow.example", "https://play.starwindow.example:443"},
      {"https://play.starwindow.example:8443/", "https://play.starwindow.example:8443"},
      {"https://[2001:db8::1]:9000", "https://[2001:db8::1]:9000"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://localhost", "http://localhost:80"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://192.168.1.20:8080", std::nullopt},
      {"http://127.evil.example:8080", std::nullopt},
      {"http://127.0.0.1.evil.example", std::nullopt},
      {"ftp://127.0.0.1", std::nullopt},
      {"127.0.0.1:8080", std::nullopt},
      {"https://user:secret@play.starwindow.example", std::nullopt},
      {"https://play.starwindow.example/api", std::nullopt},
      {"https://play.starwindow.example?x=1", std::nullopt},
      {"https://play.starwindow.example:0", std::nullopt},
      {"https://play.starwindow.example:65536", std::nullopt},
      {"https://play.starwindow.example:+80", std::nullopt},
      {"https://", std::nullopt},
      {"https://[::1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto address = online::ParseServerAddress(c.text);
    EXPECT_EQ(address ? std::optional(address->Url()) : std::nullopt, c.url);
    if (!address) {
      EXPECT_FALSE(address.error().empty());
    }
  }
}

TEST(ChooseServerTest, TheFlagThenTheEnvironmentThenTheProductFile) {
  const std::optional<std::string> none;
  const std::string product = R"({"server":"https://p.example"})";
  struct Case {
    std::optional<std::string> flag;
    const char* env;
    std::optional<std::string> file;
    std::optional<std::string> chosen;
    const char* source;
  };
  const std::vector<Case> cases = {
      {"https://f.example", "https://e.example", product, "https://f.example", "--server"},
      {none, "https://e.example", product, "https://e.example", "STARWINDOW_SERVER"},
      {"", "", product, "https://p.example", "product.json"},
      {none, nullptr, R"({"store":{}})", none, ""},
      {none, nullptr, R"({"server":42})", none, ""},
      {none, nullptr, "not json", none, ""},
      {none, nullptr, none, none, ""},
  };
  for (const auto& c : cases) {
    const auto choice = online::ChooseServer(c.flag, c.env, c.file);
    EXPECT_EQ(choice ? std::optional(choice->address) : std::nullopt, c.chosen);
    if (choice) {
      EXPECT_EQ(choice->source, c.source);
    }
  }
}

TEST(MakeBackendClientTest, ServesFromTheChosenServerOrEmbeddedInTheDataFolder) {
  unsetenv(std::string(online::SERVER_ENV).c_str());
  struct Case {
    const char* what;
    std::optional<std::string> flag;
    std::string productServer;
    std::string logged;  // with the data folder in place of {data}
    bool embedded;
  };
  const std::vector<Case> cases = {
      {"nothing configured", {}, "", "backend: embedded, {data}/backend.sqlite3", true},
      {"product file", {}, "https://p.example", "backend: server https://p.example:443 (product.json)", false},
      {"flag", "http://127.0.0.1:9", "https://p.example", "backend: server http://127.0.0.1:9 (--server)", false},
      {"refused address", "http://10.0.0.1:9", "",
       "backend: the server address of --server is refused: plain http is only for a server on this machine; use "
       "https; the embedded backend serves instead",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    onlinetest::TempDir data;
    onlinetest::Game game(data.path());
    std::optional<std::string> product;
    if (!c.productServer.empty()) product = R"({"server":")" + c.productServer + "\"}";
    auto client =
        online::MakeBackendClient(game.engine, {.server = c.flag, .dataDir = data.path(), .productFile = product});
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(game.engine.Find<online::BackendClient>(), client.get());
    std::string expected = c.logged;
    if (auto at = expected.find("{data}"); at != std::string::npos) expected.replace(at, 6, data.path().string());
    EXPECT_TRUE(onlinetest::Logged(game.log, expected)) << expected;
    EXPECT_EQ(std::filesystem::exists(data.path() / "backend.sqlite3"), c.embedded);
    client.reset();
    EXPECT_EQ(game.engine.Find<online::BackendClient>(), nullptr);
  }
}

TEST(MakeBackendClientTest, TheEnvironmentNamesAServer) {
  onlinetest::TempDir data;
  setenv(std::string(online::SERVER_ENV).c_str(), "http://127.0.0.1:9", 1);
  onlinetest::Game game(data.path());
  auto client = online::MakeBackendClient(game.engine, {.dataDir = data.path()});
  unsetenv(std::string(online::SERVER_ENV).c_str());
  EXPECT_TRUE(onlinetest::Logged(game.log, "backend: server http://127.0.0.1:9 (STARWINDOW_SERVER)"));
}

}  // namespace
