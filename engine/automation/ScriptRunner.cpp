/*
 * Drives the engine from a text script, one command per line, and reports its state as JSON. Begin
 * loads the lines and resets the run; each Advance then executes commands until one owes frames
 * and steps the engine by a single frame. Commands never step it themselves: they queue input and
 * set `owedFrames_`, which Advance pays off. An error stops the script with status 2. Run is the
 * loop for callers that do not need control between frames.
 */
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Sprite.h"

namespace engine {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, double& value) {
  std::istringstream in(text);
  in >> value;
  // Only white space may follow the number, so "12 " passes and "12x" does not.
  return in && (in >> std::ws).eof() && std::isfinite(value);
}

nlohmann::json ToJson(Vec3 v) { return {v.x, v.y, v.z}; }
nlohmann::json ToJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

nlohmann::json ToJson(const Prefs::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, float dt, std::ostream& out, std::ostream& err, Hooks hooks)
    : engine_(engine), dt_(dt), out_(out), err_(err), hooks_(std::move(hooks)) {}

// Only the press is queued here. The owed frame lets the engine see the pointer down before
// Advance queues the release, which owes a frame of its own, so a tap takes two frames.
void ScriptRunner::Tap(Vec2 p) {
  engine_.Require<InputSystem>().pointer().Queue(Pointer::Kind::Press, p);
  owedFrames_ = 1;
  release_ = p;
}

Object* ScriptRunner::FindTarget(const std::string& name) const { return engine_.FindObject(name); }

int ScriptRunner::Run(std::istream& script, const std::string& scriptName) {
  Begin(script, scriptName);
  while (Advance()) {
  }
  return status_;
}

void ScriptRunner::Begin(std::istream& script, const std::string& scriptName) {
  scriptName_ = scriptName;
  lines_.clear();
  for (std::string line; std::getline(script, line);) lines_.push_back(std::move(line));
  next_ = 0;
  owedFrames_ = 0;
  release_.reset();
  quit_ = false;
  status_ = 0;
}

bool ScriptRunner::Advance() {
  while (!quit_ && owedFrames_ == 0) {
    // A pending release goes out before the next command is read, so no command runs while a tap
    // is half done.
    if (release_) {
      engine_.Require<InputSystem>().pointer().Queue(Pointer::Kind::Release, *release_);
      release_.reset();
      owedFrames_ = 1;
    } else if (!NextCommand()) {
      return false;
    }
  }
  if (quit_) return false;
  --owedFrames_;
  // When the hook returns false the script ends, but the status stays as it was.
  if (!hooks_.step(dt_)) quit_ = true;
  return !quit_;
}

bool ScriptRunner::NextCommand() {
  while (next_ < lines_.size()) {
    std::string line = lines_[next_++];
    // A hash starts a comment anywhere in the line, so text given to `type` cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    std::string error;
    if (!Execute(command, args, error)) {
      // `next_` has already moved past this line, which makes it the line's number counted from 1.
      err_ << scriptName_ << ":" << next_ << ": " << error << " (" << line << ")\n";
      status_ = 2;
      quit_ = true;
      return false;
    }
    return true;
  }
  return false;
}

bool ScriptRunner::Execute(const std::string& command, const std::string& args, std::string& error) {
  std::istringstream in(args);
  if (command == "wait" || command == "frames") {
    double value;
    if (!ParseNumber(args, value) || value < 0) {
      error = command + " needs a non-negative number";
      return false;
    }
    // With a step of 1/60 s, "wait 0.5" owes 30 frames. A wait that rounds to 0 owes none, and the
    // next command runs before the engine steps again.
    owedFrames_ = command == "wait" ? std::lround(value / dt_) : std::lround(value);
    return true;
  }
  if (command == "tap" || command == "tapcell") {
    std::string name = args;
    if (command == "tapcell") {
      int x, y;
      if (!(in >> x >> y)) {
        error = "tapcell needs X Y";
        return false;
      }
      if (!hooks_.cellName) {
        error = "tapcell: this application has no cells";
        return false;
      }
      name = hooks_.cellName(x, y);
    }
    Object* target = FindTarget(name);
    // A missing target and one without a canvas position both leave `where` empty and end in the
    // same error.
    auto where = target ? engine_.Require<InputSystem>().CanvasPositionOf(*target) : std::nullopt;
    if (!where) {
      error = "no active object named " + name;
      return false;
    }
    Tap(*where);
    return true;
  }
  if (command == "back") {
    engine_.Require<InputSystem>().QueueBack();
    owedFrames_ = 1;
    return true;
  }
  if (command == "tapat") {
    double x, y;
    std::string xs, ys;
    // The coordinates are read as words and parsed whole, so "10px" is refused instead of being
    // taken as 10.
    if (!(in >> xs >> ys) || !ParseNumber(xs, x) || !ParseNumber(ys, y)) {
      error = "tapat needs X Y";
      return false;
    }
    Tap({static_cast<float>(x), static_cast<float>(y)});
    return true;
  }
  if (command == "type" || command == "submit") {
    std::string name;
    in >> name;
    std::string text;
    // The rest of the line is the text, inner spaces included. With nothing after the name it
    // stays empty.
    std::getline(in >> std::ws, text);
    Object* target = FindTarget(name);
    auto* field = target ? target->GetComponent<InputField>() : nullptr;
    if (!field) {
      error = "no active input field named " + name;
      return false;
    }
    if (command == "type") {
      engine_.Require<InputSystem>().Focus(field);
      field->Type(text);
    } else {
      // A focused field has its focus taken away instead, and Submit is not called from here.
      if (engine_.Require<InputSystem>().focused() == field) {
        engine_.Require<InputSystem>().Focus(nullptr);
      } else {
        field->Submit();
      }
    }
    owedFrames_ = 1;
    return true;
  }
  if (command == "dump") {
    // Owes no frame, so the dump shows the state the previous commands left. The flush lets a
    // program reading the output see it at once.
    out_ << Dump() << "\n" << std::flush;
    return true;
  }
  if (command == "prefs") {
    auto value = engine_.prefs().Get(args);
    out_ << (value ? ToJson(*value).dump() : "null") << "\n" << std::flush;
    return true;
  }
  if (command == "screenshot") {
    if (!hooks_.screenshot) {
      error = "screenshot needs a window (run without --headless)";
      return false;
    }
    if (!hooks_.screenshot(args)) {
      error = "could not write " + args;
      return false;
    }
    return true;
  }
  if (command == "quit") {
    // Advance checks this flag before stepping, so no further frame runs, and the status remains
    // 0.
    quit_ = true;
    return true;
  }
  error = "unknown command " + command;
  return false;
}

std::string ScriptRunner::Dump() {
  nlohmann::json dump;
  dump["scene"] = engine_.activeScene() ? engine_.activeScene()->name() : "";
  auto& input = engine_.Require<InputSystem>();
  nlohmann::json objects = nlohmann::json::array();
  engine_.ForEachLiveObject([&](Object& o) {
    if (o.destroyed()) return;
    nlohmann::json entry;
    entry["path"] = o.Path();
    entry["active"] = o.activeInHierarchy();
    Vec3 position = o.transform().position();
    // Objects under a canvas report the position that `tap` would press, so the numbers can be
    // passed to `tapat`; z is kept from the transform.
    if (o.GetComponentInParent<Canvas>())
      if (auto p = input.CanvasPositionOf(o)) position = {p->x, p->y, position.z};
    entry["position"] = ToJson(position);
    entry["scale"] = ToJson(o.transform().localScale);
    if (auto* g = o.GetComponent<Graphic>()) entry["color"] = ToJson(g->color);
    if (auto* label = o.GetComponent<Label>()) entry["text"] = label->text;
    if (auto* button = o.GetComponent<Button>()) entry["interactable"] = button->IsInteractable();
    if (auto* slider = o.GetComponent<Slider>()) entry["value"] = slider->value();
    // Shares its key with the slider, so on an object with both the field's text wins.
    if (auto* field = o.GetComponent<InputField>()) entry["value"] = field->text();
    objects.push_back(std::move(entry));
  });
  dump["objects"] = std::move(objects);
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : engine_.prefs().values()) prefs[key] = ToJson(value);
  dump["prefs"] = std::move(prefs);
  nlohmann::json log = nlohmann::json::array();
  for (const auto& line : log_.Take()) log.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
  dump["log"] = std::move(log);
  dump["audio"] = hooks_.takeCues ? hooks_.takeCues() : std::vector<std::string>{};
  // Written without indentation, so a dump is one line of output. Invalid UTF-8 is replaced, where
  // the library's default would throw.
  return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
