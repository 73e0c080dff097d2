// Start-up probe, the baseline: a bare SDL program that opens a window, the same font, and audio and the mixer as
// the game does, draws one line and presents. Prints "frame" after the first present, keeps presenting for the
// seconds given, then exits.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double hold = argc > 1 ? std::atof(argv[1]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  TTF_Font* font = TTF_OpenFontIndex("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 64, 0);
  if (!window || !renderer || !font) return 1;
  // The game's mixer: 44.1 kHz stereo, 32 channels of which 4 are kept for background tracks.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0)
    return 1;
  Mix_AllocateChannels(32);
  Mix_ReserveChannels(4);
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "ほしまど StarWindow", SDL_Color{255, 248, 230, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
  const SDL_Rect at{100, 300, line->w, line->h};
  const Uint64 start = SDL_GetTicks64();
  for (bool first = true;; first = false) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 11, 16, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    if (first) {
      std::puts("frame");
      std::fflush(stdout);
    }
    if ((SDL_GetTicks64() - start) / 1000.0 >= hold) break;
  }
  Mix_CloseAudio();
  SDL_DestroyTexture(text);
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
