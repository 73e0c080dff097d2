// The HTTP API through a real client on loopback: authorisation, error shape and status, limits, rate limits,
// around-me window, public versus private data.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "TestStores.h"
#include "server/http/HttpServer.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using nlohmann::json;

// Runs an HttpServer on a thread of its own over a SQLite store in a temporary directory, and
// talks to it on loopback through an httplib client. The fixture starts a server without rate
// limits before each test; tests of the limits replace it through Restart. Helpers sign players in
// and reduce each response to its status and parsed JSON, and the ticket from a sign-in is what
// later calls carry as their Bearer header. The pipelining test goes around the client and writes
// to a socket itself.
struct Reply {
  int status = 0;
  json body;
};

// Members are destroyed in reverse order of declaration, so the server goes before the service it
// was given, and the directory goes last, after the store that uses the database file in it. Keep
// that order when adding members.
class HttpApiTest : public testing::Test {
 protected:
  // Rate limits are off unless a test starts its own server with them.
  void SetUp() override { Start({}); }
  void TearDown() override { Stop(); }

  // Builds the whole chain anew: store, service, server, thread, client. Any earlier server has to
  // be stopped first, since replacing service_ destroys the service the old server works with.
  void Start(backend::ApiOptions api) {
    service_ = std::make_unique<backend::Service>(std::make_shared<backend::SqliteStore>(dir_.path() / "db.sqlite"));
    server_ = std::make_unique<backend::HttpServer>(service_.get()[0], backend::HttpOptions{"127.0.0.1", 0, 4, api});
    // Port 0 leaves the choice to the system, so Bind has to come before the client is built with
    // port().
    ASSERT_TRUE(server_->Bind());
    thread_ = std::thread([this] { server_->Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }
  // Does nothing when no server is left, so it can be called again after an earlier stop. The
  // thread is joined between Stop and reset, because it is still inside the server's Run until
  // then and would otherwise use a destroyed object.
  void Stop() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
  }
  // SetUp has already started a server without limits, so a test that needs them calls this first.
  // dir_ stays the same, so the new server opens the same database file.
  void Restart(backend::ApiOptions api) {
    Stop();
    Start(api);
  }

  // A request that got no response becomes status 0 with a null body, which fails the caller's
  // status check. Exceptions are off in the parse, so a body that is not JSON comes back as a
  // discarded value. Every response read here must be application/json, errors included.
  static Reply Read(const httplib::Result& result) {
    if (!result) return {};
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  static httplib::Headers Bearer(const std::string& ticket) { return {{"Authorization", "Bearer " + ticket}}; }

  Reply Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
    return Read(client_->Post(path.c_str(), headers, body, "application/json"));
  }
  Reply Get(const std::string& path, const httplib::Headers& headers = {}) {
    return Read(client_->Get(path.c_str(), headers));
  }

  struct Player {
    std::string id, ticket;
  };
  // Creates the account on first use and signs in to the same one when the id is repeated, which
  // gives a test a second ticket for one player. The checks are EXPECT and not ASSERT because
  // ASSERT can only be used in functions that return void.
  Player SignIn(const std::string& customId, const std::string& displayName = "") {
    const Reply login = Post("/v1/login/custom-id", json{{"custom_id", customId}, {"create_account", true}}.dump());
    EXPECT_EQ(login.status, 200);
    Player player{login.body.value("player_id", ""), login.body.value("session_ticket", "")};
    if (!displayName.empty()) {
      EXPECT_EQ(
          Post("/v1/account/display-name", json{{"display_name", displayName}}.dump(), Bearer(player.ticket)).status,
          200);
    }
    return player;
  }

  servertest::TempDir dir_;
  std::unique_ptr<backend::Service> service_;
  std::unique_ptr<backend::HttpServer> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

// Pads to 32 characters whatever the number: 10 letters, then 22 digits, so Id(7) ends in 21 zeros
// and a 7.
std::string Id(int n) { return "httpplayer" + std::string(22 - std::to_string(n).size(), '0') + std::to_string(n); }

TEST_F(HttpApiTest, SignInAnswersTheAccountAndATicket) {
  const Reply missing = Post("/v1/login/custom-id", R"({"custom_id": ")" + Id(1) + R"("})");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body["error"], "not_found");
  // The refused sign-in above must not have left an account behind, or newly_created would be
  // false here.
  const Reply created = Post("/v1/login/custom-id", R"({"custom_id": ")" + Id(1) + R"(", "create_account": true})");
  ASSERT_EQ(created.status, 200);
  EXPECT_EQ(created.body["newly_created"], true);
  EXPECT_EQ(created.body["session_ticket"].get<std::string>().size(), 64u);
  const Reply again = Post("/v1/login/custom-id", R"({"custom_id": ")" + Id(1) + R"(", "create_account": true})");
  EXPECT_EQ(again.body["newly_created"], false);
  EXPECT_EQ(again.body["player_id"], created.body["player_id"]);
}

TEST_F(HttpApiTest, EveryCallButSignInAndHealthNeedsAValidTicket) {
  const Player player = SignIn(Id(1));
  // Each of these has to succeed with a good ticket, since the loop below sends all 6 calls with
  // all 7 authorisations and expects 200 for the last two.
  const std::vector<std::pair<std::string, std::string>> calls = {
      // path, POST body (empty: GET)
      {"/v1/account/display-name", R"({"display_name": "n"})"},
      {"/v1/user-data", R"({"data": {"k": "v"}})"},
      {"/v1/user-data/" + player.id, ""},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": 1}]})"},
      {"/v1/leaderboards/s?start=0&max=10", ""},
      {"/v1/leaderboards/s/around-me?max=10", ""},
  };
  // The 64 letters have the length of a real ticket but were never issued. The last entry shows
  // that the scheme's case and an extra space do not matter.
  const std::vector<std::pair<httplib::Headers, int>> authorisations = {
      {{}, 401},
      {{{"Authorization", "Bearer"}}, 401},
      {{{"Authorization", "Bearer " + std::string(64, 'a')}}, 401},
      {{{"Authorization", "Basic " + player.ticket}}, 401},
      {{{"Authorization", player.ticket}}, 401},
      {{{"Authorization", "Bearer " + player.ticket}}, 200},
      {{{"Authorization", "bearer  " + player.ticket}}, 200},
  };
  for (const auto& [path, body] : calls) {
    for (const auto& [headers, status] : authorisations) {
      SCOPED_TRACE(path + " " + (headers.empty() ? "" : headers.begin()->second.substr(0, 12)));
      const Reply reply = body.empty() ? Get(path, headers) : Post(path, body, headers);
      EXPECT_EQ(reply.status, status);
      if (status == 401) {
        EXPECT_EQ(reply.body["error"], "unauthorized");
      }
    }
  }
  EXPECT_EQ(Get("/healthz").status, 200);
}

TEST_F(HttpApiTest, MalformedOrOutOfLimitRequestsGetTheirErrorCode) {
  const Player player = SignIn(Id(1));
  const auto auth = Bearer(player.ticket);
  // All cases carry a valid ticket, so none of them can fail with 401. Statistic values must fit a
  // signed 32-bit integer: 2147483648 and -2147483649 are one past either end, and -2147483648 is
  // still accepted. 18446744073709551615 is the largest unsigned 64-bit number and would turn into
  // -1 if it were converted to a signed one before the range check. For max, 0 and 101 are just
  // outside the range and 100 is accepted.
  const struct {
    std::string path;
    std::string body;  // empty: GET
    int status;
    std::string code;
  } cases[] = {
      {"/v1/login/custom-id", "{not json", 400, "invalid_request"},
      {"/v1/login/custom-id", R"(["custom_id"])", 400, "invalid_request"},
      {"/v1/login/custom-id", R"({"custom_id": 12345})", 400, "invalid_request"},
      {"/v1/login/custom-id", R"({"custom_id": "short", "create_account": true})", 400, "invalid_request"},
      {"/v1/login/custom-id", R"({"custom_id": ")" + Id(9) + R"(", "create_account": "yes"})", 400, "invalid_request"},
      {"/v1/account/display-name", R"({"display_name": "bell\u0007"})", 400, "invalid_request"},
      {"/v1/account/display-name", R"({"name": "x"})", 400, "invalid_request"},
      {"/v1/user-data", R"({"data": {"k": 1}})", 400, "invalid_request"},
      {"/v1/user-data", R"({"data": {"k": "v"}, "permission": "friends"})", 400, "invalid_request"},
      {"/v1/user-data", R"({"data": {"Name": "a\u0000b"}})", 400, "invalid_request"},
      {"/v1/user-data", R"({"data": ["k", "v"]})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": 2147483648}]})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": -2147483649}]})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": 18446744073709551615}]})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": 1.5}]})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": {"name": "s", "value": 1}})", 400, "invalid_request"},
      {"/v1/statistics", R"({"statistics": [{"name": "s", "value": -2147483648}]})", 200, ""},
      {"/v1/leaderboards/s?max=0", "", 400, "invalid_request"},
      {"/v1/leaderboards/s?max=101", "", 400, "invalid_request"},
      {"/v1/leaderboards/s?max=ten", "", 400, "invalid_request"},
      {"/v1/leaderboards/s?max=1&max=2", "", 400, "invalid_request"},
      {"/v1/leaderboards/s?start=-1", "", 400, "invalid_request"},
      {"/v1/leaderboards/s?start=99999999999", "", 400, "invalid_request"},
      {"/v1/leaderboards/s/around-me?max=100", "", 200, ""},
      {"/v1/leaderboards/bad%20name", "", 400, "invalid_request"},
      {"/v1/user-data/0123456789abcdef", "", 404, "not_found"},
      {"/v1/no-such-route", "", 404, "not_found"},
      {"/v1/user-data/", "", 404, "not_found"},
      {"/v1//user-data", R"({"data": {}})", 404, "not_found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.body);
    const Reply reply = c.body.empty() ? Get(c.path, auth) : Post(c.path, c.body, auth);
    EXPECT_EQ(reply.status, c.status);
    if (c.status != 200) {
      EXPECT_EQ(reply.body["error"], c.code);
      EXPECT_TRUE(reply.body["message"].is_string());
    }
  }
}

TEST_F(HttpApiTest, BodiesAboveTheLimitAreRefusedWith413) {
  const Player player = SignIn(Id(1));
  // One byte over the service's own limit, so the test follows a change of that limit. Spaces
  // alone are not valid JSON either, so the 413 shows that the size is judged before the content.
  const std::string big(service_->limits().bodyMaxBytes + 1, ' ');
  EXPECT_EQ(Post("/v1/user-data", big, Bearer(player.ticket)).body["error"], "payload_too_large");
  EXPECT_EQ(Post("/v1/login/custom-id", big).status, 413);

  // The same size sent in chunks, with no Content-Length to refuse it up front.
  const auto chunked = client_->Post(
      "/v1/user-data", Bearer(player.ticket),
      [&](size_t offset, httplib::DataSink& sink) {
        sink.write(big.data() + offset, std::min<size_t>(4096, big.size() - offset));
        if (offset + 4096 >= big.size()) sink.done();
        return true;
      },
      "application/json");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 413);
}

TEST_F(HttpApiTest, AnotherPlayerReadsOnlyThePublicKeys) {
  const Player owner = SignIn(Id(1));
  const Player other = SignIn(Id(2));
  ASSERT_EQ(Post("/v1/user-data", R"({"data": {"Name": "ほし", "PlayerData": "x,1"}, "permission": "public"})",
                 Bearer(owner.ticket))
                .status,
            200);
  // A second write adds its key and leaves the two public ones in place, each with the permission
  // it was written with.
  ASSERT_EQ(Post("/v1/user-data", R"({"data": {"Secret": "s"}, "permission": "private"})", Bearer(owner.ticket)).status,
            200);
  const json publicPart = {{"Name", {{"value", "ほし"}, {"permission", "public"}}},
                           {"PlayerData", {{"value", "x,1"}, {"permission", "public"}}}};
  json all = publicPart;
  all["Secret"] = {{"value", "s"}, {"permission", "private"}};
  // Whole bodies are compared, so the other player's answer must also lack the hidden field that
  // the owner's has.
  EXPECT_EQ(Get("/v1/user-data/" + owner.id, Bearer(other.ticket)).body, (json{{"data", publicPart}}));
  EXPECT_EQ(Get("/v1/user-data/" + owner.id, Bearer(owner.ticket)).body, (json{{"data", all}, {"hidden", false}}));
}

TEST_F(HttpApiTest, PipelinedRequestsOnOneConnectionAreAllAnswered) {
  // A plain socket, since the client's calls each wait for their answer before the next request
  // can go out.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server_->port()));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string one = "GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n";
  // Connection: close makes the server close after this answer. That close is what ends the recv
  // loop below, which otherwise would wait for more data.
  const std::string last = "GET /no-such-route HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n";
  const std::string burst = one + one + one + last;  // one write: the server reads them all at once
  ASSERT_EQ(send(fd, burst.data(), burst.size(), 0), static_cast<ssize_t>(burst.size()));
  std::string answers;
  char buffer[4096];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answers.append(buffer, n);  // until the close
  close(fd);
  std::size_t ok = 0, notFound = 0;
  for (auto at = answers.find("HTTP/1.1 200"); at != std::string::npos; at = answers.find("HTTP/1.1 200", at + 1)) ++ok;
  for (auto at = answers.find("HTTP/1.1 404"); at != std::string::npos; at = answers.find("HTTP/1.1 404", at + 1)) {
    ++notFound;
  }
  EXPECT_EQ(ok, 3u);
  EXPECT_EQ(notFound, 1u);
}

TEST_F(HttpApiTest, StoredTextComesBackExactlyThroughJson) {
  const Player owner = SignIn(Id(1));
  // User data keeps control characters that a display name may not hold. NUL is not in the list
  // because it is refused with 400, as the malformed cases above show.
  const std::vector<std::string> values = {
      "quote\" and back\\slash", "ctl\x01\x1f\x7f", "lines\n\r\t", "ほしまど", "</script><b>", "\xf0\x9f\x8e\x86", ""};
  json data = json::object();
  for (std::size_t i = 0; i < values.size(); ++i) data["k" + std::to_string(i)] = values[i];
  ASSERT_EQ(Post("/v1/user-data", json{{"data", data}}.dump(), Bearer(owner.ticket)).status, 200);
  const Reply reply = Get("/v1/user-data/" + owner.id, Bearer(owner.ticket));
  // Indexing a discarded value would throw, so the test has to end here if the response did not
  // parse.
  ASSERT_FALSE(reply.body.is_discarded());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(reply.body["data"]["k" + std::to_string(i)]["value"], values[i]) << i;
  }
}

TEST_F(HttpApiTest, AroundMeWindowHoldsTheCaller) {
  std::vector<Player> players;
  for (int i = 0; i < 7; ++i) {
    players.push_back(SignIn(Id(i), "p" + std::to_string(i)));
    // The values fall from 70 to 64 in the order of sign-in, so player i stands at position i,
    // counted from 0. The extra pair of braces makes statistics an array with one object in it.
    const json body = {{"statistics", {{{"name", "UserData"}, {"value", 70 - i}}}}};
    ASSERT_EQ(Post("/v1/statistics", body.dump(), Bearer(players.back().ticket)).status, 200);
  }
  const Player outsider = SignIn(Id(99));
  // The window is centred on the caller where it can be: position 3 with max 3 gives 2 to 4. At
  // the ends it is shifted and not shortened, so the last of the seven gets 4 to 6. A caller with
  // no value on the board gets the top.
  const struct {
    const Player* caller;
    int max;
    std::vector<int> positions;
  } cases[] = {
      {&players[3], 3, {2, 3, 4}}, {&players[6], 3, {4, 5, 6}}, {&players[0], 2, {0, 1}}, {&outsider, 2, {0, 1}}};
  for (const auto& c : cases) {
    const Reply reply =
        Get("/v1/leaderboards/UserData/around-me?max=" + std::to_string(c.max), Bearer(c.caller->ticket));
    ASSERT_EQ(reply.status, 200);
    std::vector<int> positions;
    for (const auto& entry : reply.body["entries"]) {
      const int position = entry["position"];
      positions.push_back(position);
      EXPECT_EQ(entry["player_id"], players[position].id);
      EXPECT_EQ(entry["display_name"], "p" + std::to_string(position));
      EXPECT_EQ(entry["value"], 70 - position);
    }
    EXPECT_EQ(positions, c.positions);
  }
}

TEST_F(HttpApiTest, RequestsPastTheAddressBurstAreRateLimited) {
  // At 0.001 per second a token takes 1000 seconds to come back, so only the burst of 5 counts
  // within the test.
  Restart({.perAddress = {0.001, 5}, .perPlayer = {}});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get("/healthz").status, 200) << i;
  const Reply limited = Get("/healthz");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.body["error"], "rate_limited");
  // The sign-in route draws on the same address limit, and it answers 429 before saying anything
  // about the missing custom_id.
  EXPECT_EQ(Post("/v1/login/custom-id", "{}").status, 429);
}

TEST_F(HttpApiTest, RequestsPastThePlayerBurstAreRateLimitedWhateverTheTicket) {
  Restart({.perAddress = {}, .perPlayer = {0.001, 3}});
  const Player limited = SignIn(Id(1));
  const Player other = SignIn(Id(2));
  const std::string path = "/v1/leaderboards/UserData?max=1";
  // All three tokens are still there after the sign-in, so signing in does not use up the player's
  // rate.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(path, Bearer(limited.ticket)).status, 200) << i;
  EXPECT_EQ(Get(path, Bearer(limited.ticket)).body["error"], "rate_limited");
  // A fresh ticket for the same player does not help: the tokens belong to the player. The sign-in
  // itself still succeeds, as SignIn expects 200.
  EXPECT_EQ(Get(path, Bearer(SignIn(Id(1)).ticket)).status, 429);
  EXPECT_EQ(Get(path, Bearer(other.ticket)).status, 200);
}

}  // namespace
