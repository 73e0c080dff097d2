#include "engine/core/Background.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

namespace engine {

void GiveWayToFrames() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  constexpr int kBelow = 10;  // nice steps: about a tenth of the frame thread's share while both want a processor
  setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) + kBelow);  // 0: the calling thread
#endif
}

}  // namespace engine
