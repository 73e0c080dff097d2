#include "engine/audio/CueSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/audio/MasterBus.h"

namespace engine::audio {

std::vector<int16_t> RenderForMixer(const synth::Recipe& recipe, int rate, std::stop_token stop) {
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

CueSynthesizer::CueSynthesizer(int rate) : shared_(std::make_shared<Shared>()) {
  shared_->rate = rate;
  std::thread([shared = shared_, stop = stop_.get_token()] { Run(shared, stop); }).detach();
}

CueSynthesizer::~CueSynthesizer() { stop_.request_stop(); }

void CueSynthesizer::Request(std::string path, std::shared_ptr<const synth::Recipe> recipe, bool urgent) {
  {
    std::lock_guard lock(shared_->mutex);
    Job job{std::move(path), std::move(recipe)};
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
  if (it == queue.end() || it == queue.begin()) return;
  Job job = std::move(*it);
  queue.erase(it);
  queue.push_front(std::move(job));
}

std::vector<CueSynthesizer::Done> CueSynthesizer::Take() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->done, {});
}

void CueSynthesizer::Run(const std::shared_ptr<Shared>& shared, std::stop_token stop) {
  while (true) {
    Job job;
    {
      std::unique_lock lock(shared->mutex);
      if (!shared->wake.wait(lock, stop, [&] { return !shared->queue.empty(); })) return;
      job = std::move(shared->queue.front());
      shared->queue.pop_front();
    }
    std::vector<int16_t> pcm = RenderForMixer(*job.recipe, shared->rate, stop);
    if (stop.stop_requested()) return;
    std::lock_guard lock(shared->mutex);
    shared->done.push_back({std::move(job.path), std::move(pcm)});
  }
}

}  // namespace engine::audio
