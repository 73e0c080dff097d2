/*
 * Adds cues into one 16-bit stereo buffer and counts where the result clips. Mix sums the voices
 * in 32 bits, clamps, and may run the result through a MasterBus. ReportWorstMixes builds Rows,
 * each of which calls Mix twice per set of voices, and prints them as a table.
 */
#include "tools/sound/Mix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/audio/MasterBus.h"
#include "tools/sound/Render.h"

namespace sound {

MixResult Mix(const Sounds& sounds, const std::vector<Voice>& voices, double seconds, bool throughBus) {
  const size_t frames = static_cast<size_t>(seconds * kRenderRate);
  std::vector<int32_t> sum(2 * frames, 0);
  for (const Voice& v : voices) {
    const auto it = sounds.find(v.cue);
    if (it == sounds.end() || it->second.samples.empty()) continue;
    const auto& samples = it->second.samples;
    // k walks the cue while i walks the mix, both in interleaved samples. The start is cut to a
    // whole frame before it is doubled, so left and right stay apart.
    for (size_t i = 2 * static_cast<size_t>(v.start * kRenderRate), k = 0; i < sum.size(); ++i, ++k) {
      if (k == samples.size()) {
        if (!it->second.loop) break;
        k = 0;
      }
      // Without the bus, a sample of 32767 at volume 64 adds 16383; through the bus, ToMixerPcm is
      // applied before the volume.
      sum[i] += (throughBus ? engine::audio::ToMixerPcm(samples[k]) : samples[k]) * v.volume / 128;
    }
  }
  MixResult r;
  std::vector<int16_t> mixed(sum.size());
  for (size_t i = 0; i < sum.size(); ++i) {
    // Counted before the clamp hides it: two samples of 30000 add up to 60000 and leave as 32767.
    r.overflows += std::abs(sum[i]) > 32767;
    mixed[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
  }
  if (throughBus) engine::audio::MasterBus(kRenderRate).Process(mixed);
  for (int16_t s : mixed) {
    // abs works on an int here, so -32768 gives 32768 and counts as clipped.
    r.clipped += std::abs(s) >= 32767;
    r.peak = std::max(r.peak, std::abs(s) / 32767.0f);
  }
  return r;
}

namespace {

// One table line; index 0 of each pair is without the bus, 1 through it.
struct Row {
  std::string name;
  int starts = 0, clippedStarts[2] = {0, 0};
  long clipped[2] = {0, 0};
  float peak[2] = {0, 0};

  void Add(const Sounds& sounds, const std::vector<Voice>& voices, double seconds) {
    ++starts;
    for (int bus = 0; bus < 2; ++bus) {
      const auto r = Mix(sounds, voices, seconds, bus == 1);
      clipped[bus] += r.clipped;
      clippedStarts[bus] += r.clipped > 0;
      peak[bus] = std::max(peak[bus], r.peak);
    }
  }
};

double Seconds(const Sound& s) { return static_cast<double>(s.samples.size()) / 2 / kRenderRate; }

}  // namespace

void ReportWorstMixes(const Sounds& sounds, std::ostream& out) {
  std::vector<Row> rows;
  rows.push_back({"SE/decision9 twice, 60 ms apart"});
  rows.back().Add(sounds, {{"SE/decision9", 0}, {"SE/decision9", 0.06}}, 1.3);
  rows.push_back({"launch and verdict over BGM/game"});
  rows.back().Add(sounds, {{"BGM/game", 0}, {"SE/fire0", 0.2}, {"SE/hanabi", 0.2}, {"SE/end", 3}, {"SE/end_cool", 3}},
                  5.5);
  for (const auto& [music, track] : sounds) {
    if (!track.loop) continue;
    rows.push_back({music + " + every effect"});
    for (const auto& [cue, effect] : sounds) {
      if (effect.loop) continue;
      for (int i = 0; i < 12; ++i) {
        // Twelve starts, from 0.37 s to 26.88 s, set the effect against the loop at spread times;
        // each mix ends with the effect.
        const double at = 0.37 + i * 2.41;
        rows.back().Add(sounds, {{music, 0}, {cue, at}}, at + Seconds(effect));
      }
    }
  }
  char line[200];
  std::snprintf(line, sizeof line, "%-34s %6s | %-26s | %-26s\n", "mix at full volume", "mixes", "without the bus",
                "through the bus");
  out << line;
  std::snprintf(line, sizeof line, "%-34s %6s | %8s %9s %7s | %8s %9s %7s\n", "", "", "clipping", "samples", "peak",
                "clipping", "samples", "peak");
  out << line;
  for (const Row& r : rows) {
    std::snprintf(line, sizeof line, "%-34s %6d | %8d %9ld %7.3f | %8d %9ld %7.3f\n", r.name.c_str(), r.starts,
                  r.clippedStarts[0], r.clipped[0], r.peak[0], r.clippedStarts[1], r.clipped[1], r.peak[1]);
    out << line;
  }
}

}  // namespace sound
