// Everyone's fireworks as the create scene and the title see them: publishing the player's own and listing those
// of others. The online components provide it; the scene content hands it to the components that use it.
//
// The callers say where results go and who they are for: nothing reaches a receiver whose owner has gone, and
// StopRankingData (closing the list) or a new GetRankingData drops every answer of the retrieval before.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class PublishedFireworks : public engine::Component {
 public:
  // What a publish reports to.
  struct PublishReceiver {
    engine::Ref<const engine::Trackable> owner;  // nothing is called once it has gone
    std::function<void()> published;             // the record is stored and listed
    std::function<void()> failed;                // it is not
  };

  // What a list of everyone's fireworks is given.
  struct ListReceiver {
    engine::Ref<const engine::Trackable> owner;           // nothing is called once it has gone
    std::function<void(std::string_view text)> loadings;  // the loading label's text
    // One listed firework: its author's player ID, the author's name and the record.
    std::function<void(const std::string& playerId, const std::string& name, const std::string& hanabi)> nodeCriate;
    std::function<void()> failed;  // the board could not be read: the client gave up
    std::function<void()> empty;   // the board holds nobody
    std::function<void(int count)> leftOut;  // this many listed players' fireworks could not be read so far
  };

  // What a look-up of one player's published firework is given.
  struct FireworkReceiver {
    engine::Ref<const engine::Trackable> owner;  // nothing is called once it has gone
    std::function<void(const std::string& name, const std::string& hanabi)> found;  // its author and record
    std::function<void()> missing;  // the player has none (any more), or it does not read as a firework
    std::function<void()> failed;   // the backend could not be asked
  };

  // What a report of a listed firework is answered with.
  struct ReportReceiver {
    engine::Ref<const engine::Trackable> owner;  // nothing is called once it has gone
    std::function<void()> reported;              // the backend took the report
    std::function<void()> failed;                // it could not be sent
  };

  // What a look at the player's own published firework is given.
  struct OwnFireworkReceiver {
    engine::Ref<const engine::Trackable> owner;  // nothing is called once it has gone
    std::function<void()> hidden;  // it was hidden after reports: called once a run, the first time it reads so
  };

  // Publishes the saved-stage record under the player's name.
  virtual void SetUserData(const std::string& record, const std::string& userName, PublishReceiver receiver) = 0;
  // Starts a retrieval of the list; the answers of any earlier one are dropped.
  virtual void GetRankingData(ListReceiver receiver) = 0;
  // The list is closed: answers still on their way add nothing.
  virtual void StopRankingData() = 0;
  // Looks up the firework that one player published (a shared link's).
  virtual void GetFirework(const std::string& playerId, FireworkReceiver receiver) = 0;
  // Reports the firework that a listed player published.
  virtual void ReportFirework(const std::string& playerId, ReportReceiver receiver) = 0;
  // Reads whether the signed-in player's own published firework is hidden.
  virtual void CheckOwnFirework(OwnFireworkReceiver receiver) = 0;
};

}  // namespace app
