// Synthesizes cue recipes on a worker thread, one at a time and the most urgent first, into the 16-bit
// samples the mixer plays. Finished sounds wait to be taken on the main thread. Destroying it never waits: the
// worker is told to stop, drops the sound in hand and ends on its own. Without a worker (where there are no
// threads) each Take first spends a few milliseconds on the most urgent cue waiting, so no frame waits long.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "compat/StopToken.h"
#include "engine/audio/Synth.h"

namespace engine::audio {

// A recipe's sound as the mixer holds it: interleaved stereo under the master bus's headroom. Empty when a
// stop request ended the work early.
std::vector<int16_t> RenderForMixer(const synth::Recipe& recipe, int rate, compat::stop_token stop = {});

class CueSynthesizer {
 public:
  explicit CueSynthesizer(int rate, bool worker = compat::kThreads);
  ~CueSynthesizer();
  CueSynthesizer(const CueSynthesizer&) = delete;
  CueSynthesizer& operator=(const CueSynthesizer&) = delete;

  // Queues a cue, once: an urgent one goes ahead of everything still waiting.
  void Request(std::string path, std::shared_ptr<const synth::Recipe> recipe, bool urgent);
  // Moves a cue still waiting ahead of the others.
  void Hurry(const std::string& path);

  struct Done {
    std::string path;
    std::vector<int16_t> pcm;
  };
  // The sounds finished since the last call.
  std::vector<Done> Take();

 private:
  struct Job {
    std::string path;
    std::shared_ptr<const synth::Recipe> recipe;
  };
  // What the worker shares with this object; it outlives it while the worker still runs.
  struct Shared {
    int rate;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Done> done;
    bool stopping = false;
  };
  static void Run(const std::shared_ptr<Shared>& shared, compat::stop_token stop);

  // Without a worker: a few milliseconds more of the cue in hand, the next one taken up when it is done.
  void Slice();

  std::shared_ptr<Shared> shared_;
  compat::stop_source stop_;
  bool worker_;
  struct InHand {
    Job job;
    std::unique_ptr<synth::Rendering> rendering;
    std::vector<int16_t> pcm;
  };
  std::optional<InHand> inHand_;
};

}  // namespace engine::audio
