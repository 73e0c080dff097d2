// Threads that work ahead of the frames (drawings, sound, typefaces) give way to the thread that makes the frames:
// when processors are scarce, the frame comes first and the work ahead takes the time left.
#pragma once

namespace engine {

// Lowers the calling thread's priority below the rest of the process (Linux, where it is a thread's own);
// elsewhere nothing changes.
void GiveWayToFrames();

}  // namespace engine
