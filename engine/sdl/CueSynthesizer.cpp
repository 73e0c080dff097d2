/*
 * Synthesizes cues on one worker thread. Request queues a recipe, Run renders it with the lock
 * released, and Take hands over what has finished. The mutex guards both the queue and the
 * results.
 */
#include "engine/sdl/CueSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/MasterBus.h"

namespace engine::sdl {

std::vector<int16_t> RenderForMixer(const synth::Recipe& recipe, int rate, std::stop_token stop) {
  // Two samples per frame, left and right interleaved: 0.5 seconds at 48000 is 24000 frames and
  // 48000 samples. A block starting at frame 100 therefore goes to index 200.
  std::vector<int16_t> pcm(2 * static_cast<size_t>(std::lround(recipe.seconds * rate)));
  const bool done = synth::Render(
      recipe, rate,
      [&](size_t frame, std::span<const float> samples) {
        audio::ToMixerPcm(samples, std::span(pcm).subspan(2 * frame, samples.size()));
      },
      stop);
  if (!done) return {};
  return pcm;
}

// The thread may enter Run at once, so the members Run uses have to be initialised before worker_.
CueSynthesizer::CueSynthesizer(int rate) : rate_(rate), worker_([this](std::stop_token stop) { Run(stop); }) {}

void CueSynthesizer::Request(std::string path, std::shared_ptr<const synth::Recipe> recipe, bool urgent) {
  {
    std::lock_guard lock(mutex_);
    Job job{std::move(path), std::move(recipe)};
    if (urgent)
      queue_.push_front(std::move(job));
    else
      queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CueSynthesizer::Hurry(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
  // Nothing to move when the cue is already first, or is no longer queued because the worker has
  // it.
  if (it == queue_.end() || it == queue_.begin()) return;
  Job job = std::move(*it);
  queue_.erase(it);
  queue_.push_front(std::move(job));
}

std::vector<CueSynthesizer::Done> CueSynthesizer::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void CueSynthesizer::Run(std::stop_token stop) {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    std::vector<int16_t> pcm = RenderForMixer(*job.recipe, rate_, stop);
    // A stopped render returns no samples; leaving here keeps that from being reported as a
    // finished cue.
    if (stop.stop_requested()) return;
    std::lock_guard lock(mutex_);
    done_.push_back({std::move(job.path), std::move(pcm)});
  }
}

}  // namespace engine::sdl
