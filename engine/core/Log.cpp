/*
 * Hands each log line to standard error and to the registered sinks under one process-wide lock.
 * Info, Warning and Error funnel into Write, which reads the same registry that AddSink,
 * RemoveSink and SetStderr change. LogCapture is a sink tied to an object's lifetime: it registers
 * itself when built and unregisters when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
// Lines may come from any thread; a sink may log or add and remove sinks itself.
struct Registry {
  // Recursive, because sinks run while Write holds the lock and may call back into the log on the
  // same thread.
  std::recursive_mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool toStderr = true;
};
Registry& registry() {
  // Built on first use, so code that runs during static initialization can already log.
  static Registry r;
  return r;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace Log {
void Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(registry().mutex);
  LogLine line{level, std::string(text)};
  if (registry().toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  // Copy: a sink may add or remove sinks.
  auto sinks = registry().sinks;
  for (auto& [id, sink] : sinks) sink(line);
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink) {
  std::lock_guard lock(registry().mutex);
  int id = registry().nextId++;
  registry().sinks.emplace(id, std::move(sink));
  return id;
}
void RemoveSink(int id) {
  std::lock_guard lock(registry().mutex);
  registry().sinks.erase(id);
}
void SetStderr(bool enabled) {
  std::lock_guard lock(registry().mutex);
  registry().toStderr = enabled;
}
}  // namespace Log

LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
// RemoveSink needs the lock, so a Write running on another thread finishes before lines_ is
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// With five lines held and taken_ at 3, this returns the last two and sets taken_ to 5; lines_
// itself keeps all five.
std::vector<LogLine> LogCapture::Take() {
  std::vector<LogLine> out(lines_.begin() + static_cast<long>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

}  // namespace engine
