// How the game's components reach the backend client: the one the application provided to the current engine
// (Engine::Provide<online::BackendClient>). Without one, a stand-in answers every request with a failure on the
// next frame, so the handlers still run exactly once.
#pragma once

#include "online/client/BackendClient.h"

namespace online {

BackendClient& Backend();

}  // namespace online
