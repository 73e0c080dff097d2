// Procedural drawings made on worker threads. A scene that is loading asks for its drawings ahead; the frame
// that first needs one takes the finished pixels, or draws it then if no worker has started on it yet. The start
// of the game then waits for its longest drawing rather than for all of them one after another. Drawings with a
// cache version are read from the art cache when it holds them, and kept there once drawn. The workers also read
// each picture's alpha, so the frame that uploads it need not.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/art/AlphaScan.h"
#include "engine/art/ArtCache.h"
#include "engine/art/ArtLibrary.h"

namespace engine::sdl {

class ArtWorkers {
 public:
  struct Picture {
    art::Pixmap pixels;
    art::AlphaScan alpha;
  };

  // `threads` workers; none where there are no threads (or when `threads` is 0), and then each drawing is made by
  // the frame that first needs it. An empty cache folder keeps nothing between runs.
  explicit ArtWorkers(unsigned threads, std::filesystem::path cacheFolder = {});
  ~ArtWorkers();
  ArtWorkers(const ArtWorkers&) = delete;
  ArtWorkers& operator=(const ArtWorkers&) = delete;

  // Queues the drawing of `id` (a copy of it, so the library may change meanwhile) unless it is asked for already.
  // False when there is nothing to draw.
  bool Request(const std::string& id, const art::ArtSpec& drawing);
  // Queues any other making of pixels for `id` (reading a picture file) unless it is asked for already.
  void Request(const std::string& id, std::function<art::Pixmap()> make);
  // The picture of a requested drawing, once, waiting for it when needed; nullopt when `id` was not requested.
  std::optional<Picture> Take(std::string_view id);
  // The same without waiting: nullopt also while the drawing is not finished.
  std::optional<Picture> TakeIfDrawn(std::string_view id);
  // Forgets every request; drawings under way are thrown away when they finish.
  void Clear();
  // The pixels of a drawing made here and now: from the cache when it holds them, else drawn (and kept).
  art::Pixmap Make(const std::string& id, const art::ArtSpec& drawing);
  const art::ArtCache& cache() const { return cache_; }
  // Whether drawings are made on threads of their own.
  bool threaded() const { return !threads_.empty(); }

 private:
  struct Job {
    std::string id;
    std::function<art::Pixmap()> make;
    uint64_t generation;
  };
  void Work();

  art::ArtCache cache_;

  std::mutex mutex_;
  std::condition_variable queued_, finished_;
  std::deque<Job> queue_;
  std::map<std::string, std::optional<Picture>, std::less<>> requested_;  // drawn when it holds a picture
  uint64_t generation_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
