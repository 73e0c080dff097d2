/*
 * Turns the command line and a few environment variables into Options. ParseOptions fills in the
 * default folders first, then walks the arguments so that they override those defaults, a repeated
 * option taking its last value. Errors and help return nullopt with exitCode set to 2 or 0; on
 * success exitCode is not written.
 */
#include "launcher/Options.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#ifndef STARWINDOW_ASSET_DIR
// Used only if the build does not define an asset folder itself.
#define STARWINDOW_ASSET_DIR "assets"
#endif

namespace launcher {

namespace {

constexpr const char* kUsage =
    "usage: starwindow [--headless] [--script FILE] [--data-dir DIR] [--assets-dir DIR] [--dt SECONDS]\n"
    "                  [--stage N] [--server URL]\n"
    "  --headless      run without a window (needs --script); sound is recorded, not played\n"
    "  --script FILE   drive the game with an automation script\n"
    "  --data-dir DIR  where progress and settings are kept (also STARWINDOW_DATA_DIR)\n"
    "  --assets-dir    where the game's assets are (default: the source tree's assets/)\n"
    "  --dt SECONDS    fixed frame step of a scripted run (default 1/60)\n"
    "  --stage N       start built-in stage N directly\n"
    "  --server URL    use this game backend instead of the embedded one (also STARWINDOW_SERVER)\n";

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset, so the next fallback is tried.
  return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* dir = Env("STARWINDOW_DATA_DIR")) return dir;
  if (const char* xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "starwindow";
  if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local/share/starwindow";
  return ".starwindow";
}

std::optional<Options> ParseOptions(int argc, char** argv, int* exitCode) {
  Options o;
  o.dataDir = DefaultDataDir();
  o.assetDir = STARWINDOW_ASSET_DIR;
  auto fail = [&](const std::string& message) -> std::optional<Options> {
    std::cerr << "starwindow: " << message << "\n" << kUsage;
    *exitCode = 2;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances i past the value it takes, so the loop does not read that value as an option; at
    // the end of argv it gives null.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      *exitCode = 0;
      return std::nullopt;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--script" || arg == "--data-dir" || arg == "--assets-dir" || arg == "--dt" || arg == "--stage" ||
               arg == "--server") {
      const char* v = value();
      if (!v) return fail(std::string(arg) + " needs a value");
      if (arg == "--script")
        o.script = v;
      else if (arg == "--data-dir")
        o.dataDir = v;
      else if (arg == "--assets-dir")
        o.assetDir = v;
      else if (arg == "--server")
        o.server = v;
      else {
        char* end = nullptr;
        if (arg == "--dt") {
          o.dt = std::strtof(v, &end);
          // The end check catches trailing text such as 0.5x, and the negated range test also
          // rejects NaN, for which both comparisons are false.
          if (*end || !(o.dt > 0 && o.dt <= 1)) return fail("--dt needs seconds in (0, 1]");
        } else {
          const long n = std::strtol(v, &end, 10);
          // Tested as a long before the cast: strtol clamps a huge number to the limit of long,
          // which then fails the range test.
          if (*end || n < 0 || n > 29) return fail("--stage needs a built-in stage number, 0 to 29");
          o.stage = static_cast<int>(n);
        }
      }
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  // Checked after the loop, so --script may come before or after --headless.
  if (o.headless && !o.script) return fail("--headless needs --script");
  return o;
}

}  // namespace launcher
