// Helpers of the online tests: a temporary folder, a headless game with its preference file in a data folder,
// and stepping frames until a condition holds.
#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/client/BackendClient.h"

namespace servertest {
class ServerProcess;
}

namespace onlinetest {

using testing_support::TempDir;

// A starwindow-server on a loopback port, its SQLite database in a temporary folder, rate limits off.
class TestServer {
 public:
  TestServer();
  ~TestServer();
  std::string url() const;
  const std::filesystem::path& database() const { return database_; }

 private:
  TempDir dir_;
  std::filesystem::path database_;
  std::unique_ptr<servertest::ServerProcess> process_;
};

// One run of the game on a data folder, without a front end. The assets folder is empty unless given.
struct Game {
  explicit Game(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir = {});

  // Steps frames (with a short real-time pause each, so the worker can answer) until `done` holds; false when it
  // still does not after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 5000);
  void Frames(int n);

  engine::LogCapture log;
  engine::Engine engine;
};

// Counts the handler calls of one request and the frames they came on.
struct Answer {
  int successes = 0;
  int failures = 0;
  std::vector<std::uint64_t> frames;
  online::Error error;

  int calls() const { return successes + failures; }
  template <class T>
  online::Success<T> Ok(engine::Engine& engine, std::function<void(const T&)> then = {}) {
    return [this, &engine, then](const T& value) {
      ++successes;
      frames.push_back(engine.time().frameCount);
      if (then) then(value);
    };
  }
  online::Failure Fail(engine::Engine& engine) {
    return [this, &engine](const online::Error& e) {
      ++failures;
      frames.push_back(engine.time().frameCount);
      error = e;
    };
  }
};

// A saved-stage record that reads as a firework: one red seed, a red cell, the rest empty.
std::string ValidRecord(const std::string& name, const std::string& message);

// Whether any log line holds `text`.
bool Logged(const engine::LogCapture& log, const std::string& text);

}  // namespace onlinetest
