// Drives the real scenes from a script, one command a line ('#' starts a comment):
//   wait S | frames N | tap NAME | tapcell X Y | tapat X Y | type NAME TEXT | submit NAME | back
//   dump | prefs KEY | screenshot FILE | quit
// "back" is the platform's go-back (Esc on the desktop); "tapcell" taps the object the application names for
// the cell.
// An unknown command, or a name that matches nothing, stops the run with status 2 and names the line.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

class ScriptRunner {
 public:
  struct Hooks {
    std::function<bool(float dt)> step;                       // one frame of the application; false ends the run
    std::function<std::vector<std::string>()> takeCues;       // cues played since the last call
    std::function<bool(const std::string& file)> screenshot;  // empty when there is no window
    std::function<std::string(int x, int y)> cellName;        // the object tapcell taps; empty: no cells
  };

  ScriptRunner(Engine& engine, float dt, std::ostream& out, std::ostream& err, Hooks hooks);

  // Runs the script to its end or to `quit`. Returns 0, or 2 on a script error.
  int Run(std::istream& script, const std::string& scriptName);

  // The same run one frame at a time, for a host that owns the loop (the browser): Begin reads the script,
  // each Advance runs commands up to the next frame and steps it, and returns false once the run has ended
  // (status() then tells 0 or 2).
  void Begin(std::istream& script, const std::string& scriptName);
  bool Advance();
  int status() const { return status_; }

  // One JSON line describing the running game.
  std::string Dump();

 private:
  bool Execute(const std::string& command, const std::string& args, std::string& error);
  // Runs the next command; false at the end of the script or on an error.
  bool NextCommand();
  void Tap(Vec2 canvasPoint);
  Object* FindTarget(const std::string& name) const;

  Engine& engine_;
  float dt_;
  std::ostream& out_;
  std::ostream& err_;
  Hooks hooks_;
  LogCapture log_;
  bool quit_ = false;
  int status_ = 0;

  std::string scriptName_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;         // index of the next line to run
  long owedFrames_ = 0;          // frames the current command still needs
  std::optional<Vec2> release_;  // a tap's release, queued after its press frame
};

}  // namespace engine
