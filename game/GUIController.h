// The heads-up display of the game scene: plays the intro of a stage, shows a hint in the speech bubble every
// 10 s, runs the how-to-play panel and the guide toggle, and forwards the colour and end buttons to the stage
// controller.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PublishedFireworks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "text/EntryTexts.h"
#include "text/Language.h"

class GameManager;
class FieldHandler;

class GUIController : public engine::Component {
 public:
  static constexpr float HINT_INTERVAL = 10;
  static constexpr int FIRST_HINT = 1;  // the bubble's line until the first interval has passed

  // The how-to-play panel: closed, or showing its first or second page.
  enum class HowToPlay { Closed, Page1, Page2 };

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<app::PublishedFireworks> publishedFireworks;  // the create scene's publish goes here

  engine::Ref<engine::RectTransform> tittleTable;
  engine::Ref<engine::RectTransform> otehonTable;
  engine::Ref<engine::RectTransform> character;
  engine::Ref<engine::Label> stageText;
  engine::Ref<engine::Label> hanabiNameText;
  std::vector<engine::Ref<engine::RectTransform>> buttons;
  std::vector<engine::Ref<engine::Object>> feelds;
  engine::Ref<engine::Object> miniGuide;
  engine::Ref<engine::Object> hukidashi;
  engine::Ref<engine::RectTransform> hukidashiRect;
  engine::Ref<engine::Object> ExpButton;
  engine::Ref<engine::Label> messaText;
  float comTime = HINT_INTERVAL;
  std::array<engine::Ref<engine::Object>, 3> select;

  engine::Ref<engine::Object> tut;  // carries the animator with the "kieru" trigger
  HowToPlay tu_mode = HowToPlay::Closed;
  engine::Ref<engine::Image> tu_Image;
  engine::Ref<engine::Label> tu_ButtonText;
  std::string tu_Picture1, tu_Picture2;
  std::array<std::string, text::LANGUAGE_COUNT> tuP1, tuP2;

  engine::Ref<engine::Label> guideText;
  bool isGuideChangeEnable = false;

  // Called first of the scene's parts by the stage controller; starts the intro.
  void Init(GameManager& manager);
  // Taps on the field do nothing while the how-to-play panel is open.
  bool HowToPlayOpen() const { return tu_mode != HowToPlay::Closed; }
  // The launch button, and the speech bubble in its place while seeds are left.
  void ShowLaunchButton(bool shown);
  void Update() override;

  void MessageText(const std::string& mess);
  // The stage's number or author and its name on the title board.
  void ShowStageLabel();

  void Asobikata();
  void Asobikata_OK();
  void Asobikata_Close();
  void Guide();

  // A colour button, by its index 0..2: the stage controller's colour choice.
  void ColorSelect(int color);
  // Highlights the chosen colour button alone.
  void ColorSelectButtonActivate(int color);

  void Retry();
  void NextStage();
  void GoTitle();
  // The platform's go-back: closes the how-to-play pictures, else leaves for the title as the home button does;
  // a launch runs on to its verdict first. A design not yet saved is left only after the player says so.
  void Back();

  // Create mode: the question before an unsaved design is left (its line and its two answers' captions).
  engine::Ref<engine::Object> leaveQuestion;
  std::array<engine::Ref<engine::Label>, 3> leaveWords;
  bool DesignUnsaved() const;
  void LeaveDesign();
  void KeepDesigning();

  // Publishing the firework of the slot being designed (create scene): the publish button, the wait for its
  // answer, and the notice that it is done.
  // While the player's name is still the default one, it asks for a name first.
  void StageKoukai();
  // The name question before a first publish: its panel, line, entry, note and the caption of its button.
  engine::Ref<engine::Object> nameQuestion;
  engine::Ref<engine::Label> nameQuestionText, nameNote, nameGoText;
  engine::Ref<engine::InputField> nameEntry;
  bool NameChosen() const;
  // The question's button: the name typed there becomes the player's, then the publish goes on.
  void PublishUnderTypedName();
  void NameRefused();
  engine::Ref<engine::Button> publishButton;  // held off while a publish waits, and for good once it is done
  engine::Routine Criate_SaveWait();
  void PublicUp();

 private:
  // The font of the player's language.
  static void FontOf(engine::Label& label);
  engine::Routine StartAnimation();
  // The first visit of the first stage opens the how-to-play pictures once the intro is over, only that once.
  void FirstVisitHowToPlay();
  void StartMusic();
  void BlinkGoal(bool show);
  // Shows one of the publish texts of the language in the field's quality label.
  void QualityText(std::optional<std::string_view> text);
  void SetPublishable(bool publishable);
  void Publish();
  void AskLeave();
  void AskName();
  void CloseNameQuestion();
  void ShowNameNote(std::optional<text::EntryNote> note);
  // Publishes that failed, each ending one wait.
  int failedPublishes_ = 0;
};

// Hides the object it sits on; the end of a disappearing animation calls it.
class AnimeEnd : public engine::Component {
 public:
  void Kieru();
};

// Keeps its object under the pointer, in front of the field.
class CursorController : public engine::Component {
 public:
  void Update() override;
};
