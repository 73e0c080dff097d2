// Command-line options of the game binary.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Prefs.h"

namespace launcher {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script = {};
  std::filesystem::path dataDir = {};
  std::filesystem::path assetDir = {};
  float dt = 1.0f / 60.0f;
  std::optional<int> stage = {};
  std::optional<std::string> server = {};
  // Without a backend client at all: for tests of the scenes that bring their own or need none.
  bool backend = true;
  // How the preference file guards its saves; the browser's file system wants a rollback journal.
  engine::Prefs::Journal journal = engine::Prefs::Journal::WriteAhead;
};

// Parses argv; on error or --help returns nullopt after printing to stderr/stdout, with *exitCode set.
std::optional<Options> ParseOptions(int argc, char** argv, int* exitCode);

// $STARWINDOW_DATA_DIR, else $XDG_DATA_HOME/starwindow, else ~/.local/share/starwindow.
std::filesystem::path DefaultDataDir();

}  // namespace launcher
