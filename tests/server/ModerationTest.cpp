// Moderation round trip on a running server: players report a published firework until it is hidden, and the
// operator's `starwindow-server admin` commands on the same database list, restore and suspend.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using servertest::RawConnection;

// The status is the exit code, or -1 when the command could not be started or did not exit
// normally.
struct Ran {
  int status = -1;
  std::string out, err;
};

// starwindow-server admin with `args`.
Ran Admin(const servertest::TempDir& dir, const std::string& args) {
  const std::string errFile = (dir.path() / "admin-err.txt").string();
  // The shell splits the arguments at spaces, so they are passed unquoted. The pipe carries just
  // standard output, so standard error goes to a file that each run overwrites.
  const std::string command = std::string(STARWINDOW_SERVER_BINARY) + " admin " + args + " 2>" + errFile;
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return ran;
  char chunk[4096];
  // Reading to the end of the stream before pclose keeps a command with much output from blocking
  // on a full pipe.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) ran.out.append(chunk, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: an exit with 2 has to be unpacked before it
  // compares equal to 2.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The command has exited by now, so its error file is complete.
  std::ifstream err(errFile);
  ran.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return ran;
}

class Client {
 public:
  explicit Client(int port) : port_(port) {}
  // Each call is one request on a new connection, so no state but the ticket passes between calls.
  // A null body is sent as Content-Length 0, and a missing answer comes back as status 0 with null
  // JSON.
  std::pair<int, json> Call(const std::string& method, const std::string& path, const std::string& ticket = {},
                            const json& body = nullptr) const {
    const std::string text = body.is_null() ? "" : body.dump();
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: t\r\nContent-Length: " +
                          std::to_string(text.size()) + "\r\n";
    if (!ticket.empty()) request += "Authorization: Bearer " + ticket + "\r\n";
    RawConnection connection(port_);
    connection.Send(request + "\r\n" + text);
    const auto answer = connection.Read(5s);
    if (!answer) return {0, nullptr};
    // With exceptions turned off, a body that is not JSON gives a discarded value, and the caller
    // can still check the status.
    return {answer->status, json::parse(answer->body, nullptr, false)};
  }
  // Signs in (creating the account) and returns {player_id, session_ticket}.
  std::pair<std::string, std::string> SignIn(const std::string& customId) const {
    const auto [status, body] = Call("POST", "/v1/login/custom-id", {}, {{"custom_id", customId}, {"create_account", true}});
    EXPECT_EQ(status, 200);
    return {body.value("player_id", ""), body.value("session_ticket", "")};
  }

 private:
  int port_;
};

TEST(ModerationTest, ReportedFireworksHideAndTheAdminCommandsListRestoreAndSuspend) {
  servertest::TempDir dir;
  const std::string db = "sqlite:" + (dir.path() / "db.sqlite").string();
  servertest::ServerProcess server({"--listen", "127.0.0.1:0", "--db", db, "--reports-to-hide", "2",
                                    "--new-accounts-per-address", "0"});
  const Client client(server.port());
  const std::string ownerCustomId = "moderationtest000000000owner";
  const auto [owner, ownerTicket] = client.SignIn(ownerCustomId);
  const auto [first, firstTicket] = client.SignIn("moderationtest00000000first");
  const auto [second, secondTicket] = client.SignIn("moderationtest0000000second");
  // The extra braces around the statistic make an array that holds one object.
  ASSERT_EQ(client
                .Call("POST", "/v1/publish", ownerTicket,
                      {{"data", {{"Name", "ほし"}, {"PlayerData", "record"}}},
                       {"permission", "public"},
                       {"statistics", {{{"name", "UserData"}, {"value", 0}}}}})
                .first,
            200);
  // The lookup uses the first reporter's ticket, so it shows what another player sees. A hidden
  // record leaves the status at 200 and merely drops out of the list. The names are copied by init
  // captures because structured bindings cannot be captured directly before C++20.
  const auto listed = [&, owner = owner, firstTicket = firstTicket] {
    const auto [status, body] = client.Call("GET", "/v1/user-data?player_ids=" + owner, firstTicket);
    EXPECT_EQ(status, 200);
    return body["players"].size() == 1;
  };
  ASSERT_TRUE(listed());

  EXPECT_EQ(client.Call("POST", "/v1/reports", firstTicket, {{"player_id", owner}}).first, 200);
  EXPECT_EQ(client.Call("POST", "/v1/reports", firstTicket, {{"player_id", owner}}).first, 200);
  EXPECT_TRUE(listed()) << "one player's reports count once";
  EXPECT_EQ(client.Call("POST", "/v1/reports", secondTicket, {{"player_id", owner}}).first, 200);
  EXPECT_FALSE(listed()) << "two players' reports hide it";
  EXPECT_EQ(client.Call("GET", "/v1/user-data/" + owner, ownerTicket).second["hidden"], true)
      << "its owner sees that it was hidden";

  // The admin command opens the same database while the server is running, so the checks that
  // follow also show that the server picks up its changes without a restart.
  const Ran reports = Admin(dir, "--db " + db + " reports");
  EXPECT_EQ(reports.status, 0) << reports.err;
  // Comparing the whole output also proves that no other player is listed.
  EXPECT_EQ(reports.out, owner + " reports=2 hidden=yes suspended=no\n");

  const Ran restore = Admin(dir, "--db " + db + " restore " + owner);
  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_NE(restore.err.find("restore " + owner), std::string::npos) << "the action is logged: " << restore.err;
  EXPECT_TRUE(listed());
  EXPECT_EQ(client.Call("GET", "/v1/user-data/" + owner, ownerTicket).second["hidden"], false);

  // Suspension does two things at once: it takes the record out of the list and refuses the
  // owner's sign-in.
  EXPECT_EQ(Admin(dir, "--db " + db + " suspend " + owner).status, 0);
  EXPECT_FALSE(listed());
  // Account creation is off, so the request can only mean the existing account.
  const auto [refused, why] =
      client.Call("POST", "/v1/login/custom-id", {}, {{"custom_id", ownerCustomId}, {"create_account", false}});
  EXPECT_EQ(refused, 401) << why.dump();
  EXPECT_EQ(Admin(dir, "--db " + db + " unsuspend " + owner).status, 0);
  EXPECT_TRUE(listed());

  // The exit codes differ: 1 for a valid command that fails on its player, 2 for a command line
  // that is wrong, here an unknown action and then a missing database.
  EXPECT_EQ(Admin(dir, "--db " + db + " hide 00000000000000ff").status, 1) << "an unknown player";
  EXPECT_EQ(Admin(dir, "--db " + db + " banish " + owner).status, 2);
  EXPECT_EQ(Admin(dir, "reports").status, 2);
}

}  // namespace
