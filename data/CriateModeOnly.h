// The naming screen of the create scene: the firework's name and the message for those who clear it, typed,
// echoed and committed; the warnings of the create-mode launch; the screen's fixed labels in the player's
// language; and the state of a publish (the success flag and the wait indicator).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/SceneSingleton.h"
#include "data/TextLimits.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "text/EntryTexts.h"

class CriateModeOnly : public app::SceneSingleton<CriateModeOnly> {
 public:
  // What the labels announce and the entries hold, in characters.
  static constexpr int NAME_MAX_LENGTH = data::FIREWORK_NAME_MAX_LENGTH;
  static constexpr int MESSAGE_MAX_LENGTH = data::MESSAGE_MAX_LENGTH;

  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Label> text;    // echo of the name being typed
  std::string originalStageName;      // the committed name
  std::string originalMessage;        // the committed message
  bool syokai_name = false;           // the name entry has echoed once
  bool syokai_name2 = false;          // the message entry has echoed once
  engine::Ref<engine::Label> titlle;  // the committed name as the screen's title
  engine::Ref<engine::InputField> inputField2;
  engine::Ref<engine::Label> text2;               // echo of the message being typed
  engine::Ref<engine::Label> tyuui;               // the warning line
  std::vector<engine::Ref<engine::Label>> mess;   // fixed labels 0..9
  std::vector<engine::Ref<engine::Label>> mess_;  // rich-text labels; entry 0 is the launch button's caption
  std::string jp_font = "jp_font";
  std::string ch_font = "ch_font";
  std::string ch_font2 = "ch_font2";
  engine::Ref<engine::Object> wait;  // shown while publishing

  // The echo and the name entry show the committed name.
  void Start() override;

  // Name entry: each change, and the end of an edit.
  void NameInput();
  void InputTextEnter();
  // Message entry: each change, and the end of an edit.
  void NameInput2();
  void InputTextEnter2();

  // Shows a warning of the create-mode launch.
  void Tyuui(const std::string& warning);
  // Says on the warning line why typed text was changed or refused; the same note again makes no sound.
  void Note(text::EntryNote note);
  // The wait indicator of a publish.
  void ShowWait(bool shown);
  // The publish request succeeded; the wait for it takes that once.
  void PublishSucceeded() { OK = true; }
  bool TakePublished();
  bool published() const { return OK; }
  // The design is saved in its slot under `name`, the default name when none was committed: the name now.
  void SavedAs(std::string name) { originalStageName = std::move(name); }
  // Fonts and texts of the fixed labels in the player's language.
  void Localise();
  // The font of the player's language; any other index leaves the label's font.
  void Font(engine::Label& label) const;

 private:
  bool OK = false;  // the publish request succeeded

  // The entry's text without the spaces at its ends; a note when nothing the game can show is left of it.
  std::string Committed(const engine::Ref<engine::InputField>& entry);
  // An entry's change: a sound after the first, the language's font and the entry's text on the echo.
  void Echo(bool& echoedBefore, const engine::Ref<engine::Label>& echo, const engine::Ref<engine::InputField>& entry);
};
