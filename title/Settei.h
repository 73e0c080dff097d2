// The settings screen of the title: music and effect volumes, the player's name, the interface language and the
// colour aid.
// Every change is stored at once.
#pragma once

#include <optional>
#include <string_view>

#include "app/PlayerAccount.h"
#include "app/SceneSingleton.h"
#include "engine/ui/Widgets.h"
#include "text/EntryTexts.h"

class TitleManager;

class Settei : public app::SceneSingleton<Settei> {
 public:
  static constexpr std::string_view KEY_BGM = "BGM";
  static constexpr std::string_view KEY_SE = "SE";

  float bgm = 0;
  float se = 0;
  engine::Ref<engine::Slider> slBGM;
  engine::Ref<engine::Slider> slSE;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Label> text;      // shows the name
  engine::Ref<engine::Label> subbText;  // the current language's own name
  engine::Ref<engine::Label> text_;     // a second label whose font follows the language
  engine::Ref<engine::Label> aidText;   // the colour aid's switch, showing whether it is on
  engine::Ref<engine::Label> aidLegend;  // how its marks read
  engine::Ref<engine::Label> nameNote;  // why a typed name was changed or refused
  engine::Ref<TitleManager> titleManager;
  engine::Ref<app::PlayerAccount> account;  // told the committed name

  // Gives the audio service the stored volumes; the application calls it once its audio service exists.
  static void ApplyStoredVolumes();

  // Loads the stored volumes and the name.
  void Start() override;

  void ValueChangeBGM();
  void ValueChangeSE();
  // Plays an effect at the level just set, so the player hears it.
  void SampleSE();
  void NameInput();
  void InputTextEnter();
  // The name field refused a character the game cannot show.
  void NameRefused();
  void SubSel();
  // Switches the colour aid on or off and stores the choice.
  void ColourAidToggle();
  void ShowColourAid();
  void PrintSub();
  // The field and its label show the player's name.
  void ShowName();
  // The panel has just been shown: the language's name, the name labels' font and the stored name.
  void Opened();

 private:
  void ShowNote(std::optional<text::EntryNote> note);
};
