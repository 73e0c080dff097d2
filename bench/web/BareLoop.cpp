// The browser's bare frame: a window made as the game's front end makes its own (resizable, at the page's pixel
// density), cleared and presented each frame of the page, nothing else. bench/web sets the launch's frame rate
// beside this loop's in the same browser.
#include <emscripten.h>

#include <SDL.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;

void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 11, 16, 48, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
