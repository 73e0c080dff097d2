// Three-level log with pluggable sinks; tests attach a capture sink and assert exact lines. Any thread may log:
// lines are written and handed to the sinks one at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = std::function<void(const LogLine&)>;
// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Whether lines also go to standard error (on by default).
void SetStderr(bool enabled);
}  // namespace Log

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // Lines since the previous Take.
  std::vector<LogLine> Take();

 private:
  std::vector<LogLine> lines_;
  size_t taken_ = 0;
  int id_;
};

}  // namespace engine
