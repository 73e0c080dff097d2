/*
 * Registers three benchmarks that time whole frames in the desktop's window: a clear alone, a
 * clear with a full-view copy, and a clear with a full-view blended quad. Register wraps each loop
 * body in a benchmark that fetches the window's renderer when it runs and counts frames as items.
 * The bodies make their textures before the timed loop, and the deleter frees them when the body
 * returns, so neither cost enters the frame times.
 */
#include "bench/sdl/ReferenceLoops.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace benchsdl {

namespace {

using Texture = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

// A picture of the whole view, as the layer cache keeps it: a render target, copied pixel for pixel.
Texture ViewPicture(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h), SDL_DestroyTexture);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
  SDL_SetRenderTarget(r, t.get());
  SDL_SetRenderDrawColor(r, 40, 60, 120, 255);
  SDL_RenderClear(r);
  // Back to the window, or later clears and copies would go on landing in the texture.
  SDL_SetRenderTarget(r, nullptr);
  return t;
}

// Soft art smaller than the view, with see-through edges, as a sprite's art is.
Texture SoftArt(SDL_Renderer* r) {
  constexpr int kSize = 512;
  std::vector<Uint32> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - kSize / 2, dy = y - kSize / 2;
      // The divisor is 256, so opacity falls with the squared distance: 255 at the centre, 255 -
      // 16384 / 256 = 191 at 128 pixels out, and 0 from 256 pixels on, where max keeps it from
      // going negative.
      const int alpha = std::max(0, 255 - (dx * dx + dy * dy) / (kSize * kSize / 1024));
      pixels[y * kSize + x] = static_cast<Uint32>(alpha) << 24 | 0xffc080u;
    }
  Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize), SDL_DestroyTexture);
  SDL_UpdateTexture(t.get(), nullptr, pixels.data(), kSize * 4);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

void Clear(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, 11, 16, 48, 255);
  SDL_RenderClear(r);
}

void Register(engine::sdl::Desktop& desktop, const std::string& name,
              const std::function<void(SDL_Renderer*, benchmark::State&)>& loop) {
  // loop is copied into the lambda because the caller's function object is a temporary, gone
  // before the benchmark runs; desktop is held by reference and must outlive the run.
  benchmark::RegisterBenchmark(("BM_" + name).c_str(),
                               [&desktop, loop](benchmark::State& state) {
                                 loop(SDL_GetRenderer(desktop.window()), state);
                                 state.SetItemsProcessed(state.iterations());
                               })
      ->MinTime(2.0)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

std::vector<ReferenceLoop> RegisterReferenceLoops(engine::sdl::Desktop& desktop) {
  Register(desktop, "ClearAndPresent", [&desktop](SDL_Renderer* r, benchmark::State& state) {
    for (auto _ : state) {
      desktop.PumpEvents();
      Clear(r);
      SDL_RenderPresent(r);
    }
  });
  Register(desktop, "OpaqueCopy", [&desktop](SDL_Renderer* r, benchmark::State& state) {
    const Texture picture = ViewPicture(r);
    SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    for (auto _ : state) {
      desktop.PumpEvents();
      Clear(r);
      SDL_RenderCopy(r, picture.get(), nullptr, nullptr);
      SDL_RenderPresent(r);
    }
  });
  Register(desktop, "FilteredBlendedQuad", [&desktop](SDL_Renderer* r, benchmark::State& state) {
    const Texture art = SoftArt(r);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // An alpha of 230 keeps even the opaque centre of the art blending with what lies under it.
    const SDL_Color tint{255, 230, 200, 230};
    const SDL_Vertex quad[] = {
        {{0, 0}, tint, {0, 0}}, {{fw, 0}, tint, {1, 0}}, {{fw, fh}, tint, {1, 1}}, {{0, fh}, tint, {0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
      desktop.PumpEvents();
      Clear(r);
      SDL_RenderGeometry(r, art.get(), quad, 4, indices, 6);
      SDL_RenderPresent(r);
    }
  });
  // The names must match those given to Register above.
  return {{"ClearAndPresent", "clear and present"},
          {"OpaqueCopy", "+ a copy of the whole view"},
          {"FilteredBlendedQuad", "+ a filtered, blended quad over the view"}};
}

}  // namespace benchsdl
