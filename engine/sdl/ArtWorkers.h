// Procedural drawings made on worker threads. A scene that is loading asks for its drawings ahead; the frame
// that first needs one takes the finished pixels, or draws it then if no worker has started on it yet. The start
// of the game then waits for its longest drawing rather than for all of them one after another.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/art/ArtLibrary.h"

namespace engine::sdl {

class ArtWorkers {
 public:
  // Up to `threads` workers (at least one); none where there are no threads, and then each drawing is made by
  // the frame that first needs it.
  explicit ArtWorkers(unsigned threads);
  ~ArtWorkers();
  ArtWorkers(const ArtWorkers&) = delete;
  ArtWorkers& operator=(const ArtWorkers&) = delete;

  // Queues the drawing of `id` (a copy of it, so the library may change meanwhile) unless it is asked for already.
  // False when there is nothing to draw.
  bool Request(const std::string& id, const art::ArtSpec& drawing);
  // The pixels of a requested drawing, once, waiting for them when needed; nullopt when `id` was not requested.
  std::optional<art::Pixmap> Take(std::string_view id);
  // The same without waiting: nullopt also while the drawing is not finished.
  std::optional<art::Pixmap> TakeIfDrawn(std::string_view id);
  // Forgets every request; drawings under way are thrown away when they finish.
  void Clear();

 private:
  struct Job {
    std::string id;
    art::ArtSpec drawing;
    uint64_t generation;
  };
  static art::Pixmap Draw(const art::ArtSpec& drawing);
  void Work();

  std::mutex mutex_;
  std::condition_variable queued_, finished_;
  std::deque<Job> queue_;
  std::map<std::string, std::optional<art::Pixmap>, std::less<>> requested_;  // drawn when it holds pixels
  uint64_t generation_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
