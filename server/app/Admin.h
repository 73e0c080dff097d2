// starwindow-server admin: what operators do on the database a server uses, while it runs.
//   starwindow-server admin --db URL reports            players with reports, hidden or suspended, most reported first
//   starwindow-server admin --db URL hide PLAYER_ID     hide the firework the player published
//   starwindow-server admin --db URL restore PLAYER_ID  show it again and forget its reports
//   starwindow-server admin --db URL suspend PLAYER_ID  the player's tickets stop working and its firework is hidden
//   starwindow-server admin --db URL unsuspend PLAYER_ID
// Every change is kept in the database's moderation log and said on standard error.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace backend {

// The exit status: 0 done, 1 the store failed or the player is unknown, 2 a bad command line.
int RunAdmin(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace backend
