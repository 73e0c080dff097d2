/*
 * Starts the server process and steps the game that the online tests use. A TestServer holds its
 * process for as long as it lives, while a Game's engine is driven frame by frame at a sixtieth of
 * a second, with real pauses only in StepUntil. The two meet through url(), which a test hands to
 * the client's transport.
 */
#include "OnlineSupport.h"

#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "data/StageRecord.h"
#include "server/ServerProcess.h"

namespace onlinetest {

TestServer::TestServer() : database_(dir_.path() / "server.sqlite3") {
  // Port 0 lets the system pick a free port, so tests can run side by side; url() asks the process
  // which one it got.
  process_ = std::make_unique<servertest::ServerProcess>(
      std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", "sqlite:" + database_.string(), "--threads", "4",
                               "--rate-per-address", "0", "--rate-per-player", "0"});
}

// Defined here because the header only declares ServerProcess, and unique_ptr needs the whole type
// to delete it.
TestServer::~TestServer() = default;

std::string TestServer::url() const { return "http://127.0.0.1:" + std::to_string(process_->port()); }

Game::Game(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir)
    : engine(engine::Engine::Options{assetDir, dataDir.empty() ? dataDir : dataDir / "prefs.sqlite3"}) {
  engine::Log::SetStderr(false);
}

bool Game::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine.Step(1.0f / 60.0f);
    // The pause bounds the real time: the default 5000 frames last at least one second.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Asked once more, so a condition met by the very last frame still counts.
  return done();
}

void Game::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
}

std::string ValidRecord(const std::string& name, const std::string& message) {
  board::FieldData grid = board::EmptyField();
  grid(5, 5) = 1;
  const std::int32_t stock[4] = {1, 0, 0, 0};
  return data::FormatStageRecord(name, stock, grid, message);
}

bool Logged(const engine::LogCapture& log, const std::string& text) {
  for (const auto& line : log.lines()) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace onlinetest
