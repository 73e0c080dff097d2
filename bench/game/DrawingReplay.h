// Keeps the SDL drawing calls of a run of window frames and draws them again with nothing of the game: the same
// pixels, draw calls and target switches through the same GL, without the logic, the recording of the drawing
// or any text. The program that links this file has SDL's drawing calls pass through it (it defines them and
// hands each to SDL's own); while recording, a texture the game destroys stays alive until the recording is
// forgotten, so the frames can be drawn again.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace benchgame {

// Keeps every frame's drawing calls from now until StopRecording; a frame ends with SDL_RenderPresent.
void StartRecording();
void StopRecording();
size_t RecordedFrames();
// Makes frame `i`'s calls again, its present last.
void ReplayFrame(SDL_Renderer* renderer, size_t i);
// Drops the frames and destroys the textures the game destroyed meanwhile.
void ForgetRecording();

}  // namespace benchgame
