// Fills a SQLite backend for bench/server/run: PLAYERS published fireworks on the "UserData" board, and writes
// to OUT_DIR the reader's ticket, the read player's ID, and the exact JSON bodies the benchmarked reads
// answer (user-data.json, around-me.json, page.json) so nginx can serve bodies of the same size.
#include <cstdio>
#include <fstream>
#include <string>

#include "server/core/Api.h"
#include "server/sqlite/SqliteStore.h"

namespace {

// A saved-stage record as the game publishes it: name, four stock entries, 121 grid cells, message.
std::string Record(int n) {
  std::string record = "hanabi" + std::to_string(n % 10) + ",3,2,1,0";
  for (int x = 0; x < 11; ++x) {
    for (int y = 0; y < 11; ++y) {
      const int off = y < 5 ? 5 - y : y - 5;
      record += ',';
      record += std::to_string(x < 11 - off ? (x * 7 + y * 3 + n) % 8 : -1);
    }
  }
  return record + ",おめでとう！また遊んでね";
}

bool Write(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DB_FILE OUT_DIR PLAYERS\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[2];
  const int players = std::stoi(argv[3]);
  backend::Service service(std::make_shared<backend::SqliteStore>(argv[1]));
  backend::Api api(service);

  // The middle player reads, so around-me has to rank it and centre the window on it.
  std::string firstPlayer, ticket;
  for (int i = 0; i < players; ++i) {
    char id[40];
    std::snprintf(id, sizeof id, "benchplayer%021d", i);
    const auto login = service.LoginWithCustomId({id, true});
    if (!login) return 1;
    const auto caller = service.Authenticate(login.value().sessionTicket).value();
    const std::string name = "player" + std::to_string(i);
    if (!service.UpdateDisplayName(caller, name) ||
        !service.UpdateUserData(caller, {{"Name", name}, {"PlayerData", Record(i)}}, backend::Permission::Public) ||
        !service.UpdateStatistics(caller, {{"UserData", 0}})) {
      return 1;
    }
    if (i == 0) firstPlayer = login.value().playerId;
    if (i == players / 2) ticket = login.value().sessionTicket;
  }

  const auto read = [&](const std::string& path) {
    return api.Handle({"GET", path, {}, "Bearer " + ticket, "", "seed"}).body;
  };
  const bool ok = Write(outDir + "/ticket", ticket) && Write(outDir + "/player_id", firstPlayer) &&
                  Write(outDir + "/user-data.json", read("/v1/user-data/" + firstPlayer)) &&
                  Write(outDir + "/around-me.json", read("/v1/leaderboards/UserData/around-me")) &&
                  Write(outDir + "/page.json", read("/v1/leaderboards/UserData"));
  return ok ? 0 : 1;
}
