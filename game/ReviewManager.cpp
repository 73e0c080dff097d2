/*
 * Opens the store page of the configured app id through the platform's URL call.
 */
#include "game/ReviewManager.h"

#include "engine/platform/PlatformServices.h"

void ReviewManager::RequestReview() { engine::Platform().OpenURL("market://details?id=" + _androidID); }
