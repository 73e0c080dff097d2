/*
 * Turns a recipe's notes into stereo samples one block at a time. State sorts the notes by start
 * frame; Step then renders those starting in the block through their voice functions, pans them
 * into a ring buffer, and reads the block out through the two rooms, the gain and the closing fade
 * to the sink. A loop's opening is held in `head` until the sound past its end has been added to
 * it. Blocks must run in order, because the ring and the rooms carry state from one to the next.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::audio::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kTail = 3.0f;      // seconds a loop is rendered past its end
constexpr float kEndFade = 0.02f;  // a one-shot sound closes with this fade so it never ends in a click

class Noise {
 public:
  // The shifts and xors in Next would keep a zero state at zero for good, so a zero seed becomes
  // 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits give 0 to 16777215; divided by 2^23 and lowered by 1 they span -1 to just
    // under 1.
    return static_cast<float>(state_ & 0xffffff) / 8388608.0f - 1.0f;
  }
  float Unit() { return (Next() + 1) * 0.5f; }

 private:
  uint32_t state_;
};

// State-variable filter in the trapezoidal form, stable at any cutoff. `damping` is 1/Q.
struct Svf {
  float low = 0, band = 0;
  float Step(float in, float cutoffHz, float damping, int rate) {
    // The tangent runs off to infinity at half the sample rate, so the cutoff is held at 0.45 of
    // the rate.
    const float g = std::tan(3.14159265f * std::min(cutoffHz, rate * 0.45f) / rate);
    const float a1 = 1 / (1 + g * (g + damping)), a2 = g * a1, a3 = g * a2;
    const float v3 = in - s2_;
    band = a1 * s1_ + a2 * v3;
    low = s2_ + a2 * s1_ + a3 * v3;
    // The states move to twice the new output less the old state, which is the trapezoidal update.
    // It has to follow both outputs, since they are computed from the old states.
    s1_ = 2 * band - s1_;
    s2_ = 2 * low - s2_;
    return low;
  }

 private:
  float s1_ = 0, s2_ = 0;
};

float Attack(float t, float seconds) { return t >= seconds ? 1 : t / seconds; }

// A fixed-frequency sine by recurrence, much cheaper than calling sin per sample.
class Sine {
 public:
  Sine() = default;
  // `phase` is in turns, so 0.25 starts at the crest. The two stored values are the samples one
  // and two steps before the start, so the first Next returns the sine at `phase` itself.
  Sine(float hz, int rate, float phase = 0) {
    const double w = 2 * 3.14159265358979 * hz / rate;
    k_ = 2 * std::cos(w);
    y1_ = std::sin(phase * 2 * 3.14159265358979 - w);
    y2_ = std::sin(phase * 2 * 3.14159265358979 - 2 * w);
  }
  float Next() {
    // Uses sin(a + w) = 2 cos(w) sin(a) - sin(a - w), so one multiplication and one subtraction
    // give the next sample.
    const double y = k_ * y1_ - y2_;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double k_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited sawtooth step (PolyBLEP).
float Saw(float phase, float inc) {
  float v = 2 * phase - 1;
  // The plain ramp jumps from 1 to -1 where the phase wraps. Within one sample of the jump a
  // parabola bends both sides to meet at 0: at phase 0 the ramp's -1 is corrected by 1.
  if (phase < inc) {
    const float t = phase / inc;
    v -= t + t - t * t - 1;
  } else if (phase > 1 - inc) {
    const float t = (phase - 1) / inc;
    v -= t * t + t + t + 1;
  }
  return v;
}

struct VoiceContext {
  const Note& note;
  int rate;
  Noise& noise;
};

// Struck voices ring longer for longer notes.
float RingScale(const Note& note) { return std::clamp(0.6f + note.length, 0.7f, 2.0f); }

// How long a note sounds in all, its ring included.
float Duration(const Note& note) {
  // Struck voices get four decay times of their first partial, by when it is down to about 2
  // percent. A Chime of length 0.5 has scale 1.1 and lasts 4 * 0.55 * 1.1 = 2.42 s.
  switch (note.voice) {
    case Voice::Chime: return 4 * 0.55f * RingScale(note);
    case Voice::MusicBox: return 4 * 0.45f * RingScale(note);
    case Voice::Mallet: return 4 * 0.3f * RingScale(note);
    case Voice::Pluck: return note.length + 1.6f;
    // The time added for Pad, Bass and Brass covers the release that each passes to Release; a
    // longer release there needs a longer duration here, or the note is cut off.
    case Voice::Pad: return note.length + 0.9f;
    case Voice::Bass: return note.length + 0.25f;
    case Voice::Brass: return note.length + 0.2f;
    default: return note.length;
  }
}

// Full level while the note is held, then a straight line down to 0 over `seconds`.
float Release(float t, float held, float seconds) { return t < held ? 1.0f : std::max(0.0f, 1 - (t - held) / seconds); }

using Out = std::vector<float>;

// Additive partials: {ratio, amplitude, decay seconds}.
struct Partial {
  float ratio, amp, decay;
};

template <size_t N>
void Additive(const VoiceContext& c, Out& out, const std::array<Partial, N>& partials, float attack) {
  const float f = MidiToHz(c.note.pitch), dt = 1.0f / c.rate, scale = RingScale(c.note);
  std::array<Sine, N> osc;
  std::array<float, N> decay{}, env{};
  for (size_t i = 0; i < N; ++i) {
    osc[i] = Sine(f * partials[i].ratio, c.rate);
    // A factor applied once per sample, which brings the partial down to 1/e after `decay * scale`
    // seconds without an exp call in the inner loop.
    decay[i] = std::exp(-dt / (partials[i].decay * scale));
    env[i] = partials[i].amp;
  }
  for (size_t n = 0; n < out.size(); ++n) {
    float s = 0;
    for (size_t i = 0; i < N; ++i) {
      s += env[i] * osc[i].Next();
      env[i] *= decay[i];
    }
    out[n] = s * Attack(n * dt, attack);
  }
}

void Chime(const VoiceContext& c, Out& out) {
  Additive<4>(c, out, {{{1, 1, 0.55f}, {2, 0.28f, 0.25f}, {3, 0.08f, 0.12f}, {4.2f, 0.05f, 0.06f}}}, 0.004f);
}

void MusicBox(const VoiceContext& c, Out& out) {
  Additive<3>(c, out, {{{1, 1, 0.45f}, {2, 0.18f, 0.2f}, {5.4f, 0.12f, 0.03f}}}, 0.002f);
}

void Mallet(const VoiceContext& c, Out& out) {
  Additive<4>(c, out, {{{1, 1, 0.3f}, {3, 0.22f, 0.07f}, {4.1f, 0.1f, 0.04f}, {6.3f, 0.06f, 0.02f}}}, 0.003f);
}

void Pad(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch), dt = 1.0f / c.rate;
  // The two neighbours lie 0.35 percent off the fundamental, so at 440 Hz each beats against it
  // about 1.5 times a second. Different phases keep the four sines from starting in step.
  const float ratios[] = {1, 1.0035f, 0.9965f, 2.0f}, amps[] = {0.5f, 0.3f, 0.3f, 0.12f},
              phases[] = {0, 0.25f, 0.5f, 0.1f};
  Sine osc[4];
  for (int i = 0; i < 4; ++i) osc[i] = Sine(f * ratios[i], c.rate, phases[i]);
  Sine tremolo(0.23f, c.rate);
  const float held = c.note.length;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    float s = 0;
    for (int i = 0; i < 4; ++i) s += amps[i] * osc[i].Next();
    // Taking the smaller of the two lets a short note go on swelling after its end until the
    // curves cross: held for 0.2 s, it peaks at about 0.81 near 0.37 s.
    const float env = std::min(Attack(t, 0.45f), Release(t, held, 0.9f));
    out[n] = s * env * (1 + 0.08f * tremolo.Next());
  }
}

void Bass(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch), dt = 1.0f / c.rate;
  Sine fundamental(f, c.rate), second(2 * f, c.rate);
  const float held = c.note.length, decay = std::exp(-dt / 0.6f);
  float env = 1;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    const float s = fundamental.Next() + 0.25f * second.Next();
    out[n] = s * Attack(t, 0.006f) * env * Release(t, held, 0.25f);
    env *= decay;
  }
}

// Karplus-Strong string with a fractional delay, excited by soft noise plucked near the end.
void Pluck(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch);
  const float period = c.rate / f - 0.5f;  // the averaging filter adds half a sample
  // The line has to be longer than the period, so that both samples the read interpolates between
  // are older than the write position. At 44100 Hz and 440 Hz the period is 99.73 and the line has
  // 103 samples.
  const size_t size = static_cast<size_t>(period) + 4;
  std::vector<float> line(size);
  // Twice-smoothed noise: a felt-soft pluck rather than a hard scrape.
  float lp = 0, lp2 = 0;
  for (size_t i = 0; i < size; ++i) {
    lp += 0.2f * (c.noise.Next() - lp);
    lp2 += 0.2f * (lp - lp2);
    line[i] = lp2;
  }
  // Pluck position: a comb on the excitation gives the string its hollow, koto-like colour.
  const size_t comb = std::max<size_t>(1, size / 5);
  // Runs from the end down so that `line[i - comb]` still holds the original noise; going upwards
  // would feed the comb its own output.
  for (size_t i = size; i-- > comb;) line[i] -= line[i - comb];
  // A sample passes through the loop about f times a second, so this factor alone brings the
  // string down by 60 dB in 1.8 + 0.6 * length seconds.
  const float loss = std::pow(0.001f, 1.0f / (f * (1.8f + 0.6f * c.note.length)));
  const size_t release = static_cast<size_t>(c.note.length * c.rate);
  float prev = 0;
  size_t write = 0;
  Svf tone;  // rounds off the string's fizz above the koto's range
  for (size_t n = 0; n < out.size(); ++n) {
    // Reads one period behind the write position, wrapping round the line; the fraction is
    // interpolated, as rounding to whole samples would put high notes out of tune.
    float read = static_cast<float>(write) - period;
    if (read < 0) read += size;
    const size_t i0 = static_cast<size_t>(read), i1 = i0 + 1 == size ? 0 : i0 + 1;
    const float frac = read - std::floor(read);
    const float cur = line[i0] * (1 - frac) + line[i1] * frac;
    // The extra loss counts once per trip round the loop: at 440 Hz, 0.996^440 leaves about 17
    // percent after a second, so a released string dies sooner.
    const float damp = n > release ? 0.996f : 1.0f;
    // Averaging two neighbouring samples is a gentle low-pass applied on each trip, so the high
    // harmonics fade before the low ones.
    const float next = loss * damp * 0.5f * (cur + prev);
    prev = cur;
    line[write] = next;
    write = write + 1 >= size ? 0 : write + 1;
    out[n] = tone.Step(cur, 3500, 1.2f, c.rate) * 3.2f * Attack(static_cast<float>(n) / c.rate, 0.004f);
  }
}

void Brass(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch), dt = 1.0f / c.rate;
  const float held = c.note.length;
  float phase = 0;
  Svf filter;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    const float vibrato = t > 0.18f ? 1 + 0.004f * std::sin(kTwoPi * 5.5f * t) : 1;
    const float inc = f * vibrato * dt;
    const float raw = Saw(phase, inc);
    phase += inc;
    phase -= std::floor(phase);
    const float swell = Attack(t, 0.05f);
    // The cutoff opens with the swell and then settles as the exponential dies away, towards 500 +
    // 2800 * 0.75 = 2600 Hz, so the start of the note is its brightest part.
    const float bright = 500 + 2800 * swell * (0.75f + 0.25f * std::exp(-t / 0.15f));
    out[n] = filter.Step(raw, bright, 0.9f, c.rate) * swell * Release(t, held, 0.2f) * 0.8f;
  }
}

// A sine whose frequency follows `hz(t)`, shaped by `env(t)`.
template <class Hz, class Env>
void Swept(const VoiceContext& c, Out& out, Hz hz, Env env) {
  const float dt = 1.0f / c.rate;
  float phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    out[n] = std::sin(kTwoPi * phase) * env(t);
    // The phase is summed step by step, because sin(2 pi * hz(t) * t) would give wrong pitches
    // while hz changes. Keeping only its fraction preserves float precision in long sounds.
    phase += hz(t) * dt;
    phase -= std::floor(phase);
  }
}

void Tick(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch);
  // The pitch starts at the note's own and drops towards three quarters of it within a few
  // hundredths of a second.
  Swept(
      c, out, [f](float t) { return f * (0.75f + 0.25f * std::exp(-t / 0.01f)); },
      [](float t) { return Attack(t, 0.001f) * std::exp(-t / 0.014f); });
}

void Shaker(const VoiceContext& c, Out& out) {
  Svf filter;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = static_cast<float>(n) / c.rate;
    // Only the filter's state matters here: the band output is read on the next line and the
    // returned low-pass is dropped.
    filter.Step(c.noise.Next(), 6000, 1.2f, c.rate);
    out[n] = filter.band * Attack(t, 0.003f) * std::exp(-t / 0.03f) * 0.8f;
  }
}

void Pop(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch);
  Swept(
      c, out, [f](float t) { return f * (0.3f + 0.7f * std::exp(-t / 0.03f)); },
      [](float t) { return Attack(t, 0.002f) * std::exp(-t / 0.05f); });
}

void Boing(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch);
  Swept(
      c, out,
      [f](float t) {
        // The glide climbs towards 1.45 times the pitch within a fraction of a second while a
        // steady fall pulls it back; the 11 Hz wobble on the next line dies away on its own.
        const float glide = 1 + 0.45f * (1 - std::exp(-t / 0.04f)) - 0.35f * t;
        return f * glide * (1 + 0.2f * std::sin(kTwoPi * 11 * t) * std::exp(-t / 0.18f));
      },
      [](float t) { return Attack(t, 0.004f) * std::exp(-t / 0.16f); });
}

void Whistle(const VoiceContext& c, Out& out) {
  const float f0 = MidiToHz(c.note.pitch), len = c.note.length, dt = 1.0f / c.rate;
  float phase = 0;
  Svf breath;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    const float rise = std::min(t / len, 1.0f);
    // The pitch rises evenly to the ear, reaching 3.2 times the start at the end of the note and
    // about 1.79 times, the square root, halfway.
    const float hz = f0 * std::pow(3.2f, rise) * (1 + 0.012f * std::sin(kTwoPi * 7 * t));
    const float tone = std::sin(kTwoPi * phase);
    phase += hz * dt;
    phase -= std::floor(phase);
    // With damping this low the filter resonates at the whistle's current pitch, so the noise is
    // heard as breath around the tone.
    const float air = breath.Step(c.noise.Next(), hz, 0.15f, c.rate);
    const float env = Attack(t, 0.06f) * std::clamp((len - t) / 0.3f, 0.0f, 1.0f) * (0.6f + 0.4f * rise);
    out[n] = (tone * 0.8f + air * 0.5f) * env;
  }
}

// A falling low thud driven into soft saturation, so that its harmonics carry on a small speaker, over a
// rumble and a short mid-range knock.
void Boom(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch), dt = 1.0f / c.rate;
  float phase = 0;
  Svf body, knock;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = n * dt;
    const float hz = f * (0.45f + 0.55f * std::exp(-t / 0.25f));
    const float thud = std::sin(kTwoPi * phase) * std::exp(-t / 0.45f);
    phase += hz * dt;
    phase -= std::floor(phase);
    // Dividing by tanh(3) brings the peak back to about 1. The squared term makes the curve
    // lopsided, which adds even harmonics to the odd ones of tanh.
    const float driven = std::tanh(3 * thud + 0.6f * thud * thud) / std::tanh(3.0f);
    const float rumble =
        body.Step(c.noise.Next(), 150 + 1800 * std::exp(-t / 0.12f), 0.7f, c.rate) * std::exp(-t / 0.35f);
    knock.Step(c.noise.Next(), 700, 0.5f, c.rate);
    out[n] = (driven * 0.6f + rumble * 1.0f + knock.band * 1.6f * std::exp(-t / 0.04f)) * Attack(t, 0.003f);
  }
}

// Crackles scattered over the note's length, thinning out towards its end. Each is a pop: a bright tone
// between 1 and 3.8 kHz that dies within a few milliseconds, roughened by noise ringing at the same pitch, with a
// lower tone under it for body.
void Crackle(const VoiceContext& c, Out& out) {
  const size_t span = static_cast<size_t>(c.note.length * c.rate);
  const float dt = 1.0f / c.rate;
  size_t n = 0;
  while (true) {
    const float progress = static_cast<float>(n) / span;
    // The gap is 3 to 13 ms at the start of the note and grows towards 38 to 48 ms at its end.
    const float gap = 0.003f + 0.035f * progress * progress + 0.01f * c.noise.Unit();
    n += static_cast<size_t>(gap * c.rate);
    if (n >= span || n >= out.size()) break;
    const float amp = (0.6f + 0.4f * c.noise.Unit()) * (1 - 0.7f * progress);
    const float centre = 1000 + 2800 * c.noise.Unit(), decay = 0.0012f + 0.0025f * c.noise.Unit();
    // Seven decay times take the tone below a thousandth, so the cut at the end is not heard. The
    // pop lasts about 8 to 26 ms.
    const size_t length = static_cast<size_t>(decay * 7 * c.rate);
    Svf ring;
    Sine tone(centre, c.rate, c.noise.Unit()), body(centre * 0.4f, c.rate);
    for (size_t i = 0; i < length && n + i < out.size(); ++i) {
      const float t = i * dt, env = std::exp(-t / decay) * Attack(t, 0.0003f);
      ring.Step(c.noise.Next() * env, centre, 0.45f, c.rate);
      // Adds instead of assigning, because a pop may still ring when the next begins; the buffer
      // must therefore come in zeroed.
      out[n + i] +=
          (tone.Next() * env * 0.5f + ring.band * 0.6f + 0.4f * body.Next() * std::exp(-t / (1.6f * decay))) * amp;
    }
  }
}

void Whoosh(const VoiceContext& c, Out& out) {
  const float len = c.note.length;
  Svf filter;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = static_cast<float>(n) / c.rate;
    const float x = std::min(t / len, 1.0f);
    const float cutoff = MidiToHz(c.note.pitch) * std::pow(5.0f, x);
    filter.Step(c.noise.Next(), cutoff, 0.35f, c.rate);
    // Half a sine arch over the note: silent at both ends and loudest in the middle, while the
    // cutoff climbs to five times the pitch.
    out[n] = filter.band * std::sin(3.14159265f * x) * 0.9f;
  }
}

void Thump(const VoiceContext& c, Out& out) {
  const float f = MidiToHz(c.note.pitch);
  // Swept overwrites the buffer, so it has to run before the loop below adds its noise.
  Swept(
      c, out, [f](float t) { return f * (0.5f + 0.5f * std::exp(-t / 0.04f)); },
      [](float t) { return Attack(t, 0.002f) * std::exp(-t / 0.07f); });
  Svf filter;
  for (size_t n = 0; n < out.size(); ++n) {
    const float t = static_cast<float>(n) / c.rate;
    out[n] += filter.Step(c.noise.Next(), 900, 0.8f, c.rate) * std::exp(-t / 0.03f) * 0.5f;
  }
}

void RenderVoice(const VoiceContext& c, Out& out) {
  // A new voice needs a case here and, if it rings past the note's length, one in Duration too.
  switch (c.note.voice) {
    case Voice::Chime: return Chime(c, out);
    case Voice::MusicBox: return MusicBox(c, out);
    case Voice::Mallet: return Mallet(c, out);
    case Voice::Pluck: return Pluck(c, out);
    case Voice::Pad: return Pad(c, out);
    case Voice::Bass: return Bass(c, out);
    case Voice::Brass: return Brass(c, out);
    case Voice::Tick: return Tick(c, out);
    case Voice::Shaker: return Shaker(c, out);
    case Voice::Pop: return Pop(c, out);
    case Voice::Boing: return Boing(c, out);
    case Voice::Whistle: return Whistle(c, out);
    case Voice::Boom: return Boom(c, out);
    case Voice::Crackle: return Crackle(c, out);
    case Voice::Whoosh: return Whoosh(c, out);
    case Voice::Thump: return Thump(c, out);
  }
}

// A small Schroeder room per channel; the right channel's delays are spread for width.
class Room {
 public:
  // Unequal delays keep the echoes of the four combs from piling up on the same frames. At 44100
  // Hz the first is 1309 frames, and 1332 with a spread of 23.
  Room(int rate, int spread) {
    const float combMs[] = {29.7f, 37.1f, 41.1f, 43.7f}, passMs[] = {5.0f, 1.7f};
    for (int i = 0; i < 4; ++i) combs_[i].resize(static_cast<size_t>(combMs[i] * rate / 1000) + spread);
    for (int i = 0; i < 2; ++i) passes_[i].resize(static_cast<size_t>(passMs[i] * rate / 1000) + spread / 3 + 1);
  }
  float Step(float in) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      auto& line = combs_[i];
      const float out = line[combPos_[i]];
      // A one-pole low-pass inside the feedback, so the echoes grow duller as they repeat. The 0.8
      // on the next line stays below 1 and makes them die away.
      damp_[i] = out * 0.75f + damp_[i] * 0.25f;
      line[combPos_[i]] = in + damp_[i] * 0.8f;
      if (++combPos_[i] == line.size()) combPos_[i] = 0;
      sum += out;
    }
    for (int i = 0; i < 2; ++i) {
      auto& line = passes_[i];
      const float delayed = line[passPos_[i]];
      // An all-pass: it leaves the level of the frequencies alone and smears them in time, which
      // thickens the combs' separate echoes. `out` feeds the line, so it is computed first.
      const float out = delayed - 0.5f * sum;
      line[passPos_[i]] = sum + 0.5f * out;
      if (++passPos_[i] == line.size()) passPos_[i] = 0;
      sum = out;
    }
    return sum * 0.25f;
  }

 private:
  std::array<std::vector<float>, 4> combs_;
  std::array<std::vector<float>, 2> passes_;
  std::array<size_t, 4> combPos_{};
  std::array<size_t, 2> passPos_{};
  std::array<float, 4> damp_{};
};

}  // namespace

// Twelve notes double the frequency: 81 gives 440 * 2^(12/12) = 880 Hz.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

struct Rendering::State {
  struct Placed {
    // `index` points back into the recipe's notes, because sorting moves the entries and the noise
    // seed depends on the original place.
    size_t begin, length, index;
  };
  State(const Recipe& r, int rate)
      : recipe(r),
        rate(rate),
        frames(static_cast<size_t>(std::lround(r.seconds * rate))),
        // A loop is rendered past its end, and what rings on there wraps round to its start.
        tail(r.loop ? std::min(frames, static_cast<size_t>(kTail * rate)) : 0),
        total(frames + tail),
        closing(r.loop ? 0 : std::min(frames, static_cast<size_t>(kEndFade * rate))),
        block(static_cast<size_t>(rate / 4)),
        roomL(rate, 0),
        roomR(rate, 23) {
    size_t longest = 0;
    for (size_t i = 0; i < recipe.notes.size(); ++i) {
      const Note& note = recipe.notes[i];
      const size_t begin = static_cast<size_t>(std::max(0.0f, note.start) * rate);
      // In a loop `total` includes the tail, so a note that starts just past the end is still
      // rendered and wraps round to the opening.
      if (begin >= total) continue;
      const size_t length = std::min(total - begin, static_cast<size_t>(Duration(note) * rate) + 1);
      order.push_back({begin, length, i});
      longest = std::max(longest, length);
    }
    // A stable sort keeps notes with the same start in recipe order, so the float sums come out
    // the same on each run.
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.begin < b.begin; });
    // Blocks are finished in turn. A ring holds the frames from the current block on, as far as a note that
    // starts in it can ring; a loop's opening waits in `head` until its tail has wrapped onto it.
    ringFrames = block + longest;
    // A note starting on the block's last frame ends less than block + longest frames after the
    // block's start, so it cannot wrap onto frames not yet read.
    ring.assign(2 * ringFrames, 0.0f);
    head.assign(2 * tail, 0.0f);
    out.reserve(2 * block);
  }

  Recipe recipe;
  int rate;
  // Members are initialised in this order, and `tail`, `total` and `closing` are computed from the
  // ones before them, so the order must stay.
  size_t frames, tail, total, closing, block, ringFrames = 0;
  std::vector<Placed> order;
  std::vector<float> ring, head, out, voice;
  Room roomL, roomR;
  size_t next = 0;  // the first note not yet in the ring
  size_t at = 0;    // the first frame of the next block
};

Rendering::Rendering(const Recipe& recipe, int sampleRate) : state_(std::make_unique<State>(recipe, sampleRate)) {}

Rendering::~Rendering() = default;

bool Rendering::Step(const Sink& sink) {
  State& s = *state_;
  const Recipe& recipe = s.recipe;
  const int rate = s.rate;
  // Once the sound is finished, further calls return true and leave the sink alone.
  if (s.at >= s.total) return true;
  const size_t at = s.at;
  const size_t n = std::min(s.block, s.total - at);
  // Notes that start within this block go into the ring before any of it is read. The list is
  // sorted, so the loop can stop at the first later note.
  for (; s.next < s.order.size() && s.order[s.next].begin < at + n; ++s.next) {
    const State::Placed& placed = s.order[s.next];
    const Note& note = recipe.notes[placed.index];
    auto& voice = s.voice;
    voice.assign(placed.length, 0.0f);
    // The seed comes from the note's place and pitch alone: the same recipe gives the same noise,
    // and two equal notes still differ.
    Noise noise(0x9e3779b9u * static_cast<uint32_t>(placed.index + 1) ^ static_cast<uint32_t>(note.pitch * 1000));
    RenderVoice({note, rate, noise}, voice);
    // Every voice closes with a short fade, whatever its envelope left.
    const size_t fade = std::min(voice.size(), static_cast<size_t>(0.01f * rate));
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (size_t k = 0; k < fade; ++k) voice[voice.size() - 1 - k] *= static_cast<float>(k) / fade;
    // Maps the pan to an angle from 0 to a quarter turn. The squares of the two gains add up to
    // the velocity squared, so the power stays even; the centre gives 0.707 on both sides.
    const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    const float gl = std::cos(angle) * note.velocity, gr = std::sin(angle) * note.velocity;
    for (size_t k = 0, r = placed.begin % s.ringFrames; k < voice.size(); ++k, r = r + 1 == s.ringFrames ? 0 : r + 1) {
      s.ring[2 * r] += voice[k] * gl;
      s.ring[2 * r + 1] += voice[k] * gr;
    }
  }
  s.out.clear();
  for (size_t k = 0, r = at % s.ringFrames; k < n; ++k, r = r + 1 == s.ringFrames ? 0 : r + 1) {
    const size_t frame = at + k;
    float left = s.ring[2 * r], right = s.ring[2 * r + 1];
    // The slot comes round again for a later frame, and notes are added to it, so it must be
    // zeroed once read.
    s.ring[2 * r] = s.ring[2 * r + 1] = 0;
    left = (left + s.roomL.Step(left) * recipe.reverb) * recipe.gain;
    right = (right + s.roomR.Step(right) * recipe.reverb) * recipe.gain;
    // The last frame gets 0. In a loop `closing` is 0, which makes the condition false and keeps
    // the division from being reached.
    if (frame + s.closing >= s.frames && frame < s.frames) {
      const float g = static_cast<float>(s.frames - 1 - frame) / s.closing;
      left *= g;
      right *= g;
    }
    // For a 10 s loop at 48000 Hz the tail is 144000 frames: frames 0 to 143999 wait in `head`,
    // and frame 480000 is added to its frame 0. A loop of 3 s or less goes there whole.
    if (frame < s.tail || frame >= s.frames) {
      const size_t h = frame < s.tail ? frame : frame - s.frames;
      s.head[2 * h] += left;
      s.head[2 * h + 1] += right;
    } else {
      s.out.push_back(left);
      s.out.push_back(right);
    }
  }
  // Frames below `tail` were held back, so a block that straddles it starts its output at `tail`.
  if (!s.out.empty()) sink(std::max(at, s.tail), s.out);
  s.at += n;
  if (s.at < s.total) return false;
  // The opening goes out last, as only now has the whole tail been added to it.
  if (s.tail) sink(0, s.head);
  return true;
}

bool Render(const Recipe& recipe, int rate, const Sink& sink, compat::stop_token stop) {
  Rendering rendering(recipe, rate);
  while (true) {
    // A stop request is seen between blocks, so it can wait for the current one to finish.
    if (stop.stop_requested()) return false;
    if (rendering.Step(sink)) return true;
  }
}

}  // namespace engine::audio::synth
