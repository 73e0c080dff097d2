/*
 * Defines SDL's drawing functions under their own names, so that the program's calls land here
 * first; each wrapper forwards to the real function and, while recording is on, the drawing ones
 * also store a closure that repeats the call. Closures gather in one list per frame, and a present
 * opens the next list. The order is StartRecording, the frames to record, StopRecording, any
 * number of ReplayFrame calls, then ForgetRecording.
 */
#include "bench/game/DrawingReplay.h"

#include <dlfcn.h>

#include <functional>
#include <optional>
#include <vector>

namespace benchgame {

namespace {

struct Recording {
  bool on = false;
  // Outlasts `on`: stored calls hold raw texture pointers, so destruction stays put off until the
  // recording is forgotten.
  bool keepTextures = false;
  // Holds one empty frame from the start, so that Keep has a back() to append to.
  std::vector<std::vector<std::function<void()>>> frames{1};
  std::vector<SDL_Texture*> destroyed;
};

Recording& Kept() {
  static Recording recording;
  return recording;
}

// SDL's own function of that name, the one after this program's.
template <class F>
F Sdl(const char* name) {
  // RTLD_NEXT matters: an ordinary lookup could find the wrapper itself, which would then call
  // itself without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Hides the struct of the same name from here on, so Kept, which names the type, has to come
// before it.
bool Recording() { return Kept().on; }

template <class Call>
void Keep(Call&& call) {
  Kept().frames.back().emplace_back(std::forward<Call>(call));
}

template <class T>
std::optional<T> Copy(const T* p) {
  // Null means something of its own to SDL, such as the whole target, so it is kept as nullopt and
  // Ptr turns it back into null.
  return p ? std::optional<T>(*p) : std::nullopt;
}
template <class T>
const T* Ptr(const std::optional<T>& o) {
  // Points into the closure's own copy, so it is good only while that closure lives.
  return o ? &*o : nullptr;
}

}  // namespace

void StartRecording() {
  Kept().on = Kept().keepTextures = true;
  Kept().frames.assign(1, {});
}

// Three presents make four lists, and dropping the last leaves 3. Call it once per StartRecording:
// a second call would drop a recorded frame.
void StopRecording() {
  Kept().on = false;
  Kept().frames.pop_back();  // the frame begun after the last present
}

size_t RecordedFrames() { return Kept().frames.size(); }

// Needs i below RecordedFrames() and recording off, or the present would open another frame. The
// renderer given serves the present only; stored calls use the one they were recorded with.
void ReplayFrame(SDL_Renderer* renderer, size_t i) {
  for (const auto& call : Kept().frames[i]) call();
  SDL_RenderPresent(renderer);
}

void ForgetRecording() {
  Kept().frames.assign(1, {});
  // Cleared before the loop, because SDL_DestroyTexture here is the wrapper below, which would
  // otherwise append to the list being walked instead of freeing.
  Kept().keepTextures = false;
  for (SDL_Texture* t : Kept().destroyed) SDL_DestroyTexture(t);
  Kept().destroyed.clear();
}

}  // namespace benchgame

using benchgame::Copy;
using benchgame::Keep;
using benchgame::Ptr;
using benchgame::Recording;
using benchgame::Sdl;

extern "C" {

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* i, int ni) {
  static const auto real = Sdl<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
  // Vertices and indices are copied, since the caller's arrays need not outlive the call.
  if (Recording())
    Keep([=, vs = std::vector<SDL_Vertex>(v, v + n), is = std::vector<int>(i, i + ni)] {
      real(r, t, vs.data(), n, is.data(), ni);
    });
  return real(r, t, v, n, i, ni);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  static const auto real = Sdl<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
  if (Recording()) Keep([=, s = Copy(src), d = Copy(dst)] { real(r, t, Ptr(s), Ptr(d)); });
  return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  static const auto real = Sdl<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
  if (Recording()) Keep([=, s = Copy(src), d = Copy(dst)] { real(r, t, Ptr(s), Ptr(d)); });
  return real(r, t, src, dst);
}

int SDL_RenderClear(SDL_Renderer* r) {
  static const auto real = Sdl<decltype(&SDL_RenderClear)>("SDL_RenderClear");
  if (Recording()) Keep([=] { real(r); });
  return real(r);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  static const auto real = Sdl<decltype(&SDL_RenderFillRect)>("SDL_RenderFillRect");
  if (Recording()) Keep([=, c = Copy(rect)] { real(r, Ptr(c)); });
  return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  static const auto real = Sdl<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
  if (Recording()) Keep([=, c = Copy(rect)] { real(r, Ptr(c)); });
  return real(r, rect);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  static const auto real = Sdl<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
  if (Recording()) Keep([=] { real(r, red, green, blue, alpha); });
  return real(r, red, green, blue, alpha);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
  static const auto real = Sdl<decltype(&SDL_SetRenderDrawBlendMode)>("SDL_SetRenderDrawBlendMode");
  if (Recording()) Keep([=] { real(r, mode); });
  return real(r, mode);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  static const auto real = Sdl<decltype(&SDL_SetRenderTarget)>("SDL_SetRenderTarget");
  if (Recording()) Keep([=] { real(r, t); });
  return real(r, t);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  static const auto real = Sdl<decltype(&SDL_RenderSetClipRect)>("SDL_RenderSetClipRect");
  if (Recording()) Keep([=, c = Copy(rect)] { real(r, Ptr(c)); });
  return real(r, rect);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
  static const auto real = Sdl<decltype(&SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
  if (Recording()) Keep([=] { real(t, mode); });
  return real(t, mode);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 red, Uint8 green, Uint8 blue) {
  static const auto real = Sdl<decltype(&SDL_SetTextureColorMod)>("SDL_SetTextureColorMod");
  if (Recording()) Keep([=] { real(t, red, green, blue); });
  return real(t, red, green, blue);
}

void SDL_RenderPresent(SDL_Renderer* r) {
  static const auto real = Sdl<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
  // The present itself is not stored; ReplayFrame issues its own.
  if (benchgame::Kept().on) benchgame::Kept().frames.emplace_back();
  real(r);
}

void SDL_DestroyTexture(SDL_Texture* t) {
  static const auto real = Sdl<decltype(&SDL_DestroyTexture)>("SDL_DestroyTexture");
  if (benchgame::Kept().keepTextures && t) {
    benchgame::Kept().destroyed.push_back(t);
    return;
  }
  real(t);
}

}  // extern "C"
