/*
 * Looks up the current engine's platform services, which must be provided beforehand.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Engine.h"

namespace engine {

PlatformServices& Platform() { return Engine::Get().Require<PlatformServices>(); }

}  // namespace engine
