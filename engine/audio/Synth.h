// A small synthesizer for the game's sound cues: notes of a few voices mixed to stereo with a soft room.
// Pure computation; the audio service turns the result into playable sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "compat/StopToken.h"

namespace engine::audio::synth {

enum class Voice {
  Chime,     // soft struck bar: decisions
  MusicBox,  // tine with a bright ping
  Mallet,    // light wooden mallet, quick and bright
  Pluck,     // plucked string (koto-like)
  Pad,       // slow, detuned, soft chord bed
  Bass,      // round low note
  Brass,     // bright horn for fanfares
  Tick,      // short high click with a pitch
  Shaker,    // short noise hat
  Pop,       // low pop with a falling pitch
  Boing,     // playful wobbling swoop
  Whistle,   // rising launch whistle
  Boom,      // deep firework burst
  Crackle,   // scattered bright pops over the note's length
  Whoosh,    // airy swept noise
  Thump,     // soft low hit
};

struct Note {
  float start = 0;      // seconds
  float length = 0.5f;  // seconds held; voices ring on past it
  float pitch = 69;     // MIDI note number (69 = A4 = 440 Hz); some voices treat it as a starting pitch
  float velocity = 1;   // 0..1
  Voice voice = Voice::Chime;
  float pan = 0;  // -1 left .. 1 right
};

struct Recipe {
  float seconds = 1;  // length of the sound
  bool loop = false;  // a background track: what rings past the end wraps round to the start
  float reverb = 0.15f;
  float gain = 1;
  std::vector<Note> notes;
};

// Receives finished interleaved stereo samples that belong at output frame `frame` on.
using Sink = std::function<void(size_t frame, std::span<const float> samples)>;

// The sound, round(seconds * sampleRate) frames of it, handed to `sink` a block at a time; every frame once,
// not always in order. Works in a few megabytes whatever the length. Deterministic. False when a stop request
// ended the work early.
bool Render(const Recipe& recipe, int sampleRate, const Sink& sink, compat::stop_token stop = {});

// The same sound a block (a quarter second) at a time, for a caller that spreads the work over frames.
class Rendering {
 public:
  Rendering(const Recipe& recipe, int sampleRate);
  ~Rendering();
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;

  // Renders the next block into `sink`; true once the whole sound has been handed over.
  bool Step(const Sink& sink);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

float MidiToHz(float note);

}  // namespace engine::audio::synth
