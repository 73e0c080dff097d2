// The create scene "CriateMode": the game scene's content in its create-mode form, with the naming board under
// the field (the firework's name and the message for those who clear it), the committed name as the screen's
// title, the warning line, the publish button on the result and the publish wait indicator.
#include "data/CriateModeOnly.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameSub.h"
#include "online/CloudController.h"
#include "scenes/Build.h"
#include "scenes/Scenes.h"
#include "scenes/Twinkle.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"
#include "text/CreateTexts.h"
#include "title/PlayerName.h"

namespace scenes {

using engine::Label;
using engine::Object;
using engine::Ref;

namespace {

constexpr engine::Color kWarning = engine::Color::Hex(0xffb4a2);
const engine::Color kShade = engine::Color::Hex(0x05081a).WithAlpha(0.75f);
// The wait indicator and the questions show above the launch layer, where the publish begins.
constexpr int kWaitCanvas = canvas::kLaunch + 1;

// Fixed labels of the game scene that the naming screen writes instead, by the naming screen's index.
struct Handover {
  int naming;
  int game;
};
constexpr Handover kHandovers[] = {{0, 0}, {1, 1}, {4, 12}, {5, 4}, {6, 8}, {7, 9}};

std::string Own(int label) { return std::string(text::CriateLabel(label, text::JAPANESE).value_or("")); }

// The launch button launches in create mode; its caption and the labels the two screens share move over, and
// take the names of their new entries. The game's localiser keeps labels 2, 3, 5, 6, 7, 10 and 11, so four names
// are in both arrays (mess2, mess5, mess6, mess7): a script tells them apart by the parent, as in
// "NamingBoard/mess2" and "otehonTable/mess2".
void Rewire(GameMainParts& p, CriateModeOnly& naming) {
  if (Object* launch = p.gui.ExpButton.get())
    if (auto* button = launch->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([field = Ref<FieldHandler>(p.field)] {
        if (field) field->Criate_ExplosionPanels();
      });
    }
  naming.mess.resize(text::CRIATE_LABEL_COUNT);
  for (const Handover h : kHandovers) {
    naming.mess[h.naming] = p.gameSub.mess[h.game];
    p.gameSub.mess[h.game] = {};
    Label* label = naming.mess[h.naming].get();
    if (!label) continue;
    label->text = Own(h.naming);
    // The message panel's line keeps the name of the field handler's field, which writes the creator's message.
    if (label != p.fieldParts.mimanMessage.get()) label->object().SetName(IndexedName("mess", h.naming));
  }
  naming.mess_ = {p.gameSub.mess_[0]};
  p.gameSub.mess_[0] = {};
  if (Label* caption = naming.mess_[0].get()) caption->text = *text::CriateRichLabel(text::JAPANESE);
}

// An entry that keeps out what the game cannot show, and says so.
engine::InputField& Entry(Object& board, const char* name, engine::Vec2 at, engine::Vec2 size, const char* textName,
                          int limit, std::string placeholder, const Ref<CriateModeOnly>& naming) {
  engine::InputField& field = AddInputField(board, name, at, size, textName, std::move(placeholder), 40);
  field.characterLimit = limit;
  field.characterFilter = title::NameCharacterAllowed;
  field.onRefused.AddListener([naming](char32_t) {
    if (naming) naming->Note(text::EntryNote::LeftOut);
  });
  return field;
}

void BuildNamingBoard(GameMainParts& p, CriateModeOnly& naming) {
  // On the heads-up display, so that it leaves with it at the launch.
  Object& hud = p.hud->object();
  const auto only = Ref<CriateModeOnly>(naming);

  Label& title = AddLabel(hud, "titlle", {100, 470}, {700, 90}, "", 60, palette::kOutline);
  title.bold = true;
  naming.titlle = title;
  naming.tyuui = AddLabel(hud, "tyuui", {100, 385}, {720, 60}, "", 34, kWarning);

  Object& board = AddImage(hud, "NamingBoard", {240, -448}, {1060, 176}, "ui/panel").object();
  board.GetComponent<engine::Image>()->raycastTarget = false;
  naming.mess[9] = AddLabel(board, IndexedName("mess", 9), {-290, 52}, {440, 44}, Own(9), 28, palette::kOutline);
  engine::InputField& name =
      Entry(board, "inputField", {-290, -22}, {440, 86}, "text", CriateModeOnly::NAME_MAX_LENGTH, "……", only);
  name.onValueChanged.AddListener([only](const std::string&) {
    if (only) only->NameInput();
  });
  name.onEndEdit.AddListener([only](const std::string&) {
    if (only) only->InputTextEnter();
  });
  naming.inputField = name;
  naming.text = name.textComponent;

  naming.mess[2] = AddLabel(board, IndexedName("mess", 2), {230, 52}, {560, 44}, Own(2), 28, palette::kOutline);
  engine::InputField& message =
      Entry(board, "inputField2", {230, -22}, {560, 86}, "text2", CriateModeOnly::MESSAGE_MAX_LENGTH, Own(3), only);
  naming.mess[3] = message.placeholder;
  message.placeholder->object().SetName(IndexedName("mess", 3));
  message.onValueChanged.AddListener([only](const std::string&) {
    if (only) only->NameInput2();
  });
  message.onEndEdit.AddListener([only](const std::string&) {
    if (only) only->InputTextEnter2();
  });
  naming.inputField2 = message;
  naming.text2 = message.textComponent;
}

// The publish button stands beside the creator's message on the result, once the launch has saved the firework
// into its slot; the quality label above it tells how the publish goes.
void BuildPublishButton(GameMainParts& p, CriateModeOnly& naming) {
  Object* panel = p.fieldParts.miman.get();
  if (!panel) return;
  engine::Button& publish = AddButton(*panel, "StageKoukai", {700, 0}, {300, 150}, Own(8), 34);
  publish.onClick.AddListener([gui = Ref<GUIController>(p.gui)] {
    if (gui) gui->StageKoukai();
  });
  p.gui.publishButton = Ref<engine::Button>(publish);
  PressFeedback(publish.object());
  naming.mess[8] = Ref<Label>(HeldCaption(publish, IndexedName("mess", 8)));
}

// A question over the whole screen: a shade that keeps taps off what lies below, and a board.
Object& Question(Object& canvas, const char* name, engine::Vec2 board) {
  Object& shade = AddImage(canvas, name, {0, 0}, {1920, 1080}, "", kShade).object();
  AddImage(shade, "Board", {0, 0}, board, "ui/panel").raycastTarget = false;
  shade.SetActive(false);
  return shade;
}

void BuildLeaveQuestion(GameMainParts& p, Object& canvas) {
  Object& question = Question(canvas, "leaveQuestion", {1000, 420});
  GUIController& gui = p.gui;
  gui.leaveQuestion = question;
  gui.leaveWords[0] = AddLabel(question, "leaveText", {0, 70}, {920, 180}, "", 40);
  engine::Button& leave = AddButton(question, "leaveYes", {-220, -110}, {360, 110}, "", 38);
  engine::Button& stay = AddButton(question, "leaveNo", {220, -110}, {360, 110}, "", 38);
  leave.onClick.AddListener([ref = Ref<GUIController>(gui)] {
    if (ref) ref->LeaveDesign();
  });
  stay.onClick.AddListener([ref = Ref<GUIController>(gui)] {
    if (ref) ref->KeepDesigning();
  });
  gui.leaveWords[1] = Ref<Label>(Caption(leave));
  gui.leaveWords[2] = Ref<Label>(Caption(stay));
  for (engine::Button* b : {&leave, &stay}) PressFeedback(b->object());
}

void BuildNameQuestion(GameMainParts& p, Object& canvas) {
  Object& question = Question(canvas, "nameQuestion", {1100, 520});
  GUIController& gui = p.gui;
  const auto ref = Ref<GUIController>(gui);
  gui.nameQuestion = question;
  gui.nameQuestionText = AddLabel(question, "nameQuestionText", {0, 160}, {1020, 110}, "", 36);
  engine::InputField& entry =
      AddInputField(question, "nameEntry", {0, 40}, {600, 100}, "nameEntryText", "……", 40);
  entry.characterLimit = title::NAME_MAX_LENGTH;
  entry.characterFilter = title::NameCharacterAllowed;
  entry.onRefused.AddListener([ref](char32_t) {
    if (ref) ref->NameRefused();
  });
  gui.nameEntry = entry;
  gui.nameNote = AddLabel(question, "nameNote", {0, -40}, {1020, 44}, "", 26, kWarning);
  engine::Button& go = AddButton(question, "nameGo", {0, -150}, {460, 110}, "", 38);
  go.onClick.AddListener([ref] {
    if (ref) ref->PublishUnderTypedName();
  });
  gui.nameGoText = Ref<Label>(Caption(go));
  PressFeedback(go.object());
}

void BuildWaitIndicator(GameMainParts& p, CriateModeOnly& naming) {
  Object& canvas = AddCanvas(p.scene, "WaitCanvas", kWaitCanvas);
  BuildLeaveQuestion(p, canvas);
  BuildNameQuestion(p, canvas);
  engine::Image& wait = AddImage(canvas, "wait", {0, -150}, {220, 220}, art::kHanabi, palette::kBloom);
  wait.raycastTarget = false;
  wait.object().AddComponent<Twinkle>().speed = 3;
  wait.object().SetActive(false);
  naming.wait = wait.object();
}

}  // namespace

void BuildCriateMode(engine::Scene& scene) {
  GameMainParts parts = BuildGameScene(scene);
  CriateModeOnly& naming = scene.CreateRoot("CriateModeOnly").AddComponent<CriateModeOnly>();
  parts.gui.publishedFireworks = scene.CreateRoot("Cloud").AddComponent<CloudController>();
  Rewire(parts, naming);
  BuildNamingBoard(parts, naming);
  BuildPublishButton(parts, naming);
  BuildWaitIndicator(parts, naming);
}

}  // namespace scenes
