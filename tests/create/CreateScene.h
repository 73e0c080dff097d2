// The real create scene on the headless engine: a test opens it on a slot as the title's design choice leaves
// it, types into the naming board as a player would and drives the launch by taps and time.
#pragma once

#include <string>

#include "data/CriateModeOnly.h"
#include "engine/ui/RichText.h"
#include "game/GameScene.h"

namespace create_test {

using game_test::Goal;
using game_test::kFlower;

class CreateScene : public game_test::GameScene {
 protected:
  // Seconds from the press of the launch button until the saved notice and the end buttons are in.
  static constexpr double kLaunchToEnd = 3.9;

  // Opens the create scene on `slot` and runs its start-up.
  void Open(int slot, int language = 0) {
    h.engine.prefs().SetInt("SUB", language);
    Data& progress = Data::Live();
    progress.play = data::PlayRequest::Create(slot);
    progress.sub = language;
    h.engine.LoadScene("CriateMode");
    h.Frames(2);
  }
  // Opens it and plays past the intro, so that seeds can be placed.
  void Design(int slot, int language = 0) {
    Open(slot, language);
    h.Wait(kIntro);
  }

  CriateModeOnly& naming() const { return *CriateModeOnly::Instance(); }
  engine::InputField& Entry(const std::string& name) const { return h.Get<engine::InputField>(name); }

  // Taps an entry and types into it; with `commit` the edit then ends, as when the player closes the keyboard.
  void Type(const std::string& entry, const std::string& typed, bool commit = true) {
    h.Tap(entry);
    h.input.TypeText(typed);
    if (commit) h.input.SubmitFocused();
    h.Frames(1);
  }
  void Name(const std::string& name, const std::string& message) {
    Type("inputField", name);
    Type("inputField2", message);
  }

  // What a label shows, without its tags.
  std::string Plain(const std::string& label) const {
    const engine::Label& l = h.Get<engine::Label>(label);
    return engine::RichText::PlainText(engine::RichText::Parse(l.text, static_cast<float>(l.fontSize)));
  }

  int Played(const std::string& cue) const {
    int n = 0;
    for (const auto& c : h.audio.played()) n += c == cue;
    return n;
  }
  std::string Slot(int slot) { return h.engine.prefs().GetString("ORIGINAL_STAGE" + std::to_string(slot), ""); }
};

}  // namespace create_test
