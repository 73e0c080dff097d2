/*
 * Turns requests into pixels through one queue and one map, both guarded by mutex_. Request puts
 * an empty entry in requested_ and a job in queue_; Work pops the job, draws with the lock
 * released and fills the entry, which Take or TakeIfDrawn then moves out and erases. Clear empties
 * both and raises generation_, so a job popped before it can no longer deliver.
 */
#include "engine/sdl/ArtWorkers.h"

#include <algorithm>

#include "compat/StopToken.h"
#include "engine/core/Background.h"

namespace engine::sdl {

ArtWorkers::ArtWorkers(unsigned threads, std::filesystem::path cacheFolder) : cache_(std::move(cacheFolder)) {
  const unsigned count = compat::kThreads ? threads : 0;
  for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

ArtWorkers::~ArtWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex: a worker between testing the condition and going to sleep would
    // otherwise miss the wake-up, and join would wait for ever.
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  for (std::thread& t : threads_) t.join();
}

art::Pixmap ArtWorkers::Make(const std::string& id, const art::ArtSpec& drawing) {
  if (std::optional<art::Pixmap> kept = cache_.Load(id, drawing)) return std::move(*kept);
  art::Pixmap pixmap(drawing.width, drawing.height);
  drawing.draw(pixmap);
  cache_.Store(id, drawing, pixmap);
  return pixmap;
}

bool ArtWorkers::Request(const std::string& id, const art::ArtSpec& drawing) {
  if (drawing.width <= 0 || drawing.height <= 0 || !drawing.draw) return false;
  Request(id, [this, id, drawing] { return Make(id, drawing); });
  return true;
}

void ArtWorkers::Request(const std::string& id, std::function<art::Pixmap()> make) {
  {
    std::lock_guard lock(mutex_);
    // An entry stays until it is taken or cleared, so asking again for an id that is queued, being
    // drawn or finished changes nothing.
    if (!requested_.emplace(id, std::nullopt).second) return;
    queue_.push_back({id, std::move(make), generation_});
  }
  queued_.notify_one();
}

namespace {

ArtWorkers::Picture Finish(art::Pixmap pixels) {
  art::AlphaScan alpha = art::ScanAlpha(pixels);
  return {std::move(pixels), std::move(alpha)};
}

}  // namespace

std::optional<ArtWorkers::Picture> ArtWorkers::Take(std::string_view id) {
  std::unique_lock lock(mutex_);
  auto it = requested_.find(id);
  if (it == requested_.end()) return std::nullopt;
  // Not started yet: this thread draws it rather than wait behind the queue.
  auto job = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.id == id; });
  if (job != queue_.end()) {
    const Job mine = std::move(*job);
    queue_.erase(job);
    requested_.erase(it);
    lock.unlock();
    return Finish(mine.make());
  }
  // The lock is free while waiting, so another thread may erase the entry; looking it up again
  // keeps the iterator valid.
  finished_.wait(lock, [&] {
    it = requested_.find(id);
    return it == requested_.end() || it->second.has_value();
  });
  if (it == requested_.end()) return std::nullopt;  // cleared meanwhile
  std::optional<Picture> picture = std::move(it->second);
  requested_.erase(it);
  return picture;
}

std::optional<ArtWorkers::Picture> ArtWorkers::TakeIfDrawn(std::string_view id) {
  std::lock_guard lock(mutex_);
  auto it = requested_.find(id);
  if (it == requested_.end() || !it->second) return std::nullopt;
  std::optional<Picture> picture = std::move(it->second);
  requested_.erase(it);
  return picture;
}

void ArtWorkers::Clear() {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    queue_.clear();
    requested_.clear();
  }
  finished_.notify_all();
}

void ArtWorkers::Work() {
  GiveWayToFrames();
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Picture picture = Finish(job.make());
    lock.lock();
    // A job queued at generation 0 and still drawing when Clear raises it to 1 is dropped here.
    // Looking up the id alone would not do, since the same id may have been requested again by
    // then.
    if (job.generation != generation_) continue;
    if (auto it = requested_.find(job.id); it != requested_.end()) it->second = std::move(picture);
    finished_.notify_all();
  }
}

}  // namespace engine::sdl
