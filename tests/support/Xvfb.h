// A private X server for tests that need a window: starts Xvfb on a free display (Xvfb picks it and reports
// it through -displayfd) and points DISPLAY at it; stops it again on destruction.
#pragma once

#include <sys/types.h>
#include <string>

namespace testsupport {

class Xvfb {
 public:
  Xvfb(int width, int height);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }
  // Why it did not start.
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_, error_;
};

// Skips the test when no X server can be started, except under CI (CI=true), where that is a failure.
#define REQUIRE_XVFB(xvfb)                                                                       \
  do {                                                                                           \
    if (!(xvfb).running()) {                                                                     \
      const char* ci = std::getenv("CI");                                                        \
      if (ci && std::string(ci) == "true") FAIL() << "Xvfb could not start: " << (xvfb).error(); \
      GTEST_SKIP() << "skipped: no X server could be started (" << (xvfb).error() << ")";        \
    }                                                                                            \
  } while (0)

}  // namespace testsupport
