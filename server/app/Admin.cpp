/*
 * Runs one operator command against the store and turns its outcome into an exit status. The
 * arguments are checked in full before the database is opened, so a bad command line touches no
 * data. A Service is then built over the opened store, and the command either lists reported
 * players or applies one moderation action to one player. Report lines go to `out`; usage, errors
 * and confirmations go to `err`.
 */
#include "server/app/Admin.h"

#include <map>

#include "server/app/OpenStore.h"
#include "server/core/Service.h"

namespace backend {

namespace {

constexpr const char* USAGE =
    "usage: starwindow-server admin --db sqlite:PATH|postgresql://... reports\n"
    "       starwindow-server admin --db URL hide|restore|suspend|unsuspend PLAYER_ID\n";
constexpr std::int64_t LISTED = 1000;

}  // namespace

int RunAdmin(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const std::map<std::string, Service::Moderation> actions = {{"hide", Service::Moderation::Hide},
                                                              {"restore", Service::Moderation::Restore},
                                                              {"suspend", Service::Moderation::Suspend},
                                                              {"unsuspend", Service::Moderation::Unsuspend}};
  // The argument count is part of the match: "reports" takes no player ID and the actions need
  // one, so "reports" with a fourth argument finds no action and ends in the usage text.
  const bool listing = args.size() == 3 && args[2] == "reports";
  const auto action = args.size() == 4 ? actions.find(args[2]) : actions.end();
  // The size test must come first, since it guards the read of args[0].
  if (args.size() < 3 || args[0] != "--db" || (!listing && action == actions.end())) {
    std::fputs(USAGE, err);
    return 2;
  }
  std::shared_ptr<Store> store;
  try {
    store = OpenStore(args[1]);
  } catch (const std::exception& e) {
    std::fprintf(err, "starwindow-server admin: cannot open the database: %s\n", e.what());
    return 1;
  }
  Service::Options options;
  // The detail is a view that need not end in a null character, so its length is passed with it.
  options.onInternalError = [err](std::string_view detail) {
    std::fprintf(err, "starwindow-server admin: %.*s\n", static_cast<int>(detail.size()), detail.data());
  };
  Service service(store, std::move(options));
  if (listing) {
    const auto reported = service.Reported(LISTED);
    if (!reported) return 1;
    for (const auto& player : reported.value()) {
      std::fprintf(out, "%s reports=%lld hidden=%s suspended=%s\n", player.playerId.c_str(),
                   static_cast<long long>(player.reports), player.standing.hidden ? "yes" : "no",
                   player.standing.suspended ? "yes" : "no");
    }
    return 0;
  }
  const std::string& playerId = args[3];
  const auto done = service.Moderate(action->second, playerId);
  if (!done) {
    std::fprintf(err, "starwindow-server admin: %s %s: %s\n", args[2].c_str(), playerId.c_str(),
                 done.error().message.c_str());
    return 1;
  }
  std::fprintf(err, "starwindow-server admin: %s %s\n", args[2].c_str(), playerId.c_str());
  return 0;
}

}  // namespace backend
