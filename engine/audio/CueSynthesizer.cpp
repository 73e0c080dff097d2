/*
 * Turns queued recipes into mixer samples in one of two ways: a detached worker loops in Run, or,
 * without one, each Take calls Slice on the caller's thread. Both take jobs from the front of the
 * shared queue and add the sound to the done list, which Take empties. With a worker, the mutex
 * guards the queue, the done list and the stopping flag, and is not held while a sound is
 * rendered.
 */
#include "engine/audio/CueSynthesizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/audio/MasterBus.h"
#include "engine/core/Background.h"

namespace engine::audio {

std::vector<int16_t> RenderForMixer(const synth::Recipe& recipe, int rate, compat::stop_token stop) {
  // Two samples a frame: 1.5 seconds at 48000 make 72000 frames and 144000 samples. The callback's
  // frame number is doubled for the same reason.
  std::vector<int16_t> pcm(2 * static_cast<size_t>(std::lround(recipe.seconds * rate)));
  const bool done = synth::Render(
      recipe, rate,
      [&](size_t frame, std::span<const float> samples) {
        ToMixerPcm(samples, std::span(pcm).subspan(2 * frame, samples.size()));
      },
      stop);
  if (!done) return {};
  return pcm;
}

CueSynthesizer::CueSynthesizer(int rate, bool worker) : shared_(std::make_shared<Shared>()), worker_(worker) {
  shared_->rate = rate;
  // The thread holds its own pointer to the shared state and its own stop token, because it may
  // outlive this object.
  if (worker_) std::thread([shared = shared_, stop = stop_.get_token()] { Run(shared, stop); }).detach();
}

CueSynthesizer::~CueSynthesizer() {
  stop_.request_stop();
  {
    // Set under the lock, so the worker cannot miss it between testing the flag and going to
    // sleep. The flag ends the wait, the stop token a rendering under way.
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_all();
}

void CueSynthesizer::Request(std::string path, std::shared_ptr<const synth::Recipe> recipe, bool urgent) {
  {
    std::lock_guard lock(shared_->mutex);
    Job job{std::move(path), std::move(recipe)};
    // Of several urgent requests the latest goes first.
    if (urgent)
      shared_->queue.push_front(std::move(job));
    else
      shared_->queue.push_back(std::move(job));
  }
  shared_->wake.notify_one();
}

void CueSynthesizer::Hurry(const std::string& path) {
  std::lock_guard lock(shared_->mutex);
  auto& queue = shared_->queue;
  const auto it = std::find_if(queue.begin(), queue.end(), [&](const Job& job) { return job.path == path; });
  // A cue already taken up or finished is no longer in the queue, so there is nothing to move.
  if (it == queue.end() || it == queue.begin()) return;
  Job job = std::move(*it);
  queue.erase(it);
  queue.push_front(std::move(job));
}

std::vector<CueSynthesizer::Done> CueSynthesizer::Take() {
  if (!worker_) Slice();
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->done, {});
}

void CueSynthesizer::Slice() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(4);
  Shared& shared = *shared_;
  // The clock is read between steps, so the last step may run past the limit. An unfinished sound
  // stays in inHand_ for the next Take.
  while (Clock::now() < until) {
    if (!inHand_) {
      if (shared.queue.empty()) return;
      Job job = std::move(shared.queue.front());
      shared.queue.pop_front();
      const size_t samples = 2 * static_cast<size_t>(std::lround(job.recipe->seconds * shared.rate));
      auto rendering = std::make_unique<synth::Rendering>(*job.recipe, shared.rate);
      // The job is kept beside its rendering, so the recipe stays alive until the sound is done.
      inHand_.emplace(InHand{std::move(job), std::move(rendering), std::vector<int16_t>(samples)});
    }
    InHand& hand = *inHand_;
    const bool finished = hand.rendering->Step([&](size_t frame, std::span<const float> samples) {
      ToMixerPcm(samples, std::span(hand.pcm).subspan(2 * frame, samples.size()));
    });
    if (!finished) continue;
    shared.done.push_back({std::move(hand.job.path), std::move(hand.pcm)});
    inHand_.reset();
  }
}

void CueSynthesizer::Run(const std::shared_ptr<Shared>& shared, compat::stop_token stop) {
  GiveWayToFrames();
  std::unique_lock lock(shared->mutex);
  while (true) {
    shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    Job job = std::move(shared->queue.front());
    shared->queue.pop_front();
    // Unlocked while rendering, so that Request, Hurry and Take need not wait for a whole sound.
    lock.unlock();
    std::vector<int16_t> pcm = RenderForMixer(*job.recipe, shared->rate, stop);
    lock.lock();
    // A stopped rendering comes back empty and must not be handed on as a finished sound.
    if (stop.stop_requested()) return;
    shared->done.push_back({std::move(job.path), std::move(pcm)});
  }
}

}  // namespace engine::audio
