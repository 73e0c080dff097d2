// The heads-up display: the title board, the model board around the small guide, the help and guide buttons,
// the gunpowder panel with its colour buttons, the thrower with the speech bubble and the launch button.
#include "app/PressFeedback.h"
#include "data/Data.h"
#include "engine/ui/RectTransform.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "scenes/Breathe.h"
#include "scenes/Build.h"
#include "scenes/Hover.h"
#include "scenes/ColourAid.h"
#include "scenes/PopNotice.h"
#include "scenes/SettleBack.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"
#include "text/GameTexts.h"

namespace scenes {

using engine::Label;
using engine::Object;
using engine::RectTransform;
using engine::Ref;

namespace {

// Builds the widgets of the play screen under one canvas and leaves Refs to them where they are
// used: in the GUI controller, the game manager, and fieldParts for the field. Clicks run the
// other way, from button listeners that hold Refs to the controllers and test them before calling.
// Text labels are collected by label number in two vectors, which BuildHud moves into GameSub
// after its helpers have run. BuildHud also sets p.hud, which the launch layer and the hints read
// later.
constexpr engine::Color kSeedColours[] = {engine::Color::Hex(0xff4d4d), engine::Color::Hex(0x57e05a),
                                          engine::Color::Hex(0x4d8dff)};
// Positions count from the middle of a layout 1920 wide, so its left side is at -960.
constexpr float kLeftEdge = -960;

// The bubble's first words, in the player's language, until the first hint comes.
class Greeting : public engine::Component {
 public:
  // Set by BuildThrower; the player's language is reached through it, by way of the manager and
  // its data.
  Ref<GUIController> gui;
  void Update() override {
    // Switched off before the checks below, so the greeting is tried once, even when the data
    // turns out to be missing. Waiting for an Update lets the scene be wired before the language
    // is read.
    enabled = false;
    GUIController* g = gui.get();
    const GameManager* manager = g ? g->gameManager.get() : nullptr;
    const Data* data = manager ? manager->data.get() : nullptr;
    if (!data) return;
    if (auto words = text::Hint(1, data->sub)) g->MessageText(std::string(*words));
  }
};

// The scene's own text of a fixed label: the Japanese one (the localiser rewrites it at the start of a stage).
std::string Own(int label) { return std::string(text::GameLabel(label, text::JAPANESE).value_or("")); }

Ref<RectTransform> RectOf(Object& o) { return Ref<RectTransform>(o.GetComponent<RectTransform>()); }

// A button with an icon at its left and a caption beside it.
engine::Button& IconButton(Object& parent, const char* name, engine::Vec2 at, engine::Vec2 size, const char* icon,
                           std::string caption, int fontSize) {
  engine::Button& button = AddButton(parent, name, at, size, std::move(caption), fontSize);
  // A button of 390 by 96 gets its icon at x = -195 + 48 + 6 = -141, with a side of 57.6.
  auto& glyph =
      AddImage(button.object(), "Icon", {-size.x / 2 + size.y / 2 + 6, 0}, {size.y * 0.6f, size.y * 0.6f}, icon);
  glyph.raycastTarget = false;
  // The caption gives up a square of the button's height to the icon: at 390 by 96 its box is 294
  // wide and moves 28.8 to the right.
  Place(Caption(button).object(), {size.y * 0.3f, 0}, {size.x - size.y, size.y});
  return button;
}

void BuildBoards(GameMainParts& p, Object& hud, std::vector<Ref<Label>>& mess) {
  // Title board, top left: the stage label and the firework's name.
  Object& title = hud.AddChild("tittleTable");
  Place(title, {kLeftEdge, 400}, {700, 170}).pivot = {0, 0.5f};
  AddImage(title, "Board", {360, 0}, {680, 170}, "ui/panel").raycastTarget = false;
  Label& stage = AddLabel(title, "stageText", {360, 40}, {640, 70}, text::BuiltInStageLabel(0), 46, palette::kOutline);
  stage.bold = true;
  Label& name = AddLabel(title, "hanabiNameText", {360, -28}, {640, 80}, "", 54);
  name.bold = true;
  p.gui.tittleTable = RectOf(title);
  p.gui.stageText = Ref<Label>(stage);
  p.gui.hanabiNameText = Ref<Label>(name);

  // Model board: a window frame around the small guide, which lives in the world behind it.
  Object& model = hud.AddChild("otehonTable");
  Place(model, {kLeftEdge, 0}, {700, 320}).pivot = {0, 0.5f};
  // The frame grows with the guide while the colour aid is on, about the guide's centre.
  const float grow = GuideScaleForAid();
  const engine::Vec2 plate{222 * grow, 192 * grow};  // the guide's plate on the canvas
  AddImage(model, "Frame", {605, 110 - 30 * (grow - 1)}, {plate.x + 48, plate.y + 108}, art::kFrame).raycastTarget =
      false;
  mess[2] = Ref<Label>(AddLabel(model, IndexedName("mess", 2), {605, 80 + plate.y / 2 + 54}, {260, 50}, Own(2), 30,
                                palette::kOutline));
  p.gui.otehonTable = RectOf(model);
}

void BuildButtons(GameMainParts& p, Object& hud, std::vector<Ref<Label>>& mess) {
  // The listeners run long after p is gone from this call, so each captures this Ref by value and
  // not the reference p.
  const auto gui = Ref<GUIController>(p.gui);
  engine::Button& help = IconButton(hud, "Asobikata", {-735, 150}, {390, 96}, art::kIconHelp, Own(0), 34);
  help.onClick.AddListener([gui] {
    if (gui) gui->Asobikata();
  });
  // This caption is written out here and does not come from Own like its neighbours. It reads
  // "hide the guide", which fits a guide that is showing at the start.
  engine::Button& guide = IconButton(hud, "Guide", {-735, 30}, {390, 96}, art::kIconEye, "ガイドを非表示にする", 28);
  guide.onClick.AddListener([gui] {
    if (gui) gui->Guide();
  });
  engine::Button& reset = IconButton(hud, "Retry", {-735, -90}, {390, 96}, art::kIconRetry, Own(1), 34);
  reset.onClick.AddListener([gui] {
    if (gui) gui->Retry();
  });
  mess[0] = Ref<Label>(HeldCaption(help, IndexedName("mess", 0)));
  mess[1] = Ref<Label>(HeldCaption(reset, IndexedName("mess", 1)));
  // Named after the controller's own field; the localiser's label 3 holds it too.
  p.gui.guideText = Ref<Label>(HeldCaption(guide, "guideText"));
  mess[3] = p.gui.guideText;
  // Buttons join p.gui.buttons in the order help, guide, reset. BuildGunpowder later appends its
  // three colour buttons, so swapping the two helpers in BuildHud would change every index in that
  // list.
  for (engine::Button* b : {&help, &guide, &reset}) {
    p.gui.buttons.push_back(RectOf(b->object()));
    PressFeedback(b->object());
  }
}

void BuildGunpowder(GameMainParts& p, Object& hud, std::vector<Ref<Label>>& mess) {
  Object& panel = AddImage(hud, "Gunpowder", {-620, -385}, {640, 250}, "ui/panel").object();
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  Label& gunpowder = AddLabel(panel, IndexedName("mess", 8), {-140, 92}, {340, 50}, Own(8), 32, palette::kOutline);
  gunpowder.alignment = engine::TextAlign::Left;
  mess[8] = Ref<Label>(gunpowder);
  const auto gui = Ref<GUIController>(p.gui);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const engine::Vec2 at{-180.0f + i * 180, -12};
    engine::Image& face = AddImage(panel, "gui_SeedSelect" + n, at, {140, 140}, art::kSeedButton, kSeedColours[i]);
    Object& button = face.object();
    button.AddComponent<engine::Button>().onClick.AddListener([gui, i] {
      if (gui) gui->ColorSelect(i);
    });
    Object& ring = AddImage(button, "select" + n, {0, 0}, {190, 190}, art::kSelectRing).object();
    ring.GetComponent<engine::Image>()->raycastTarget = false;
    ring.SetActive(i == 0);
    Label& count = AddLabel(button, "SeedCountText" + n, {0, -4}, {120, 90}, "0", 60, palette::kPanel);
    count.bold = true;
    AddColourAidBadge(button, 1u << i, {52, 52}, 60);
    // The none-left notice pops up above its button.
    Object& marker =
        AddImage(hud, "notEnoughAnimObj" + n, {-800.0f + i * 180, -200}, {210, 145}, art::kNoMore).object();
    marker.GetComponent<engine::Image>()->raycastTarget = false;
    marker.AddComponent<engine::CanvasGroup>();
    marker.AddComponent<PopNotice>();
    mess[5 + i] = Ref<Label>(AddLabel(marker, IndexedName("mess", 5 + i), {0, 12}, {190, 100}, Own(5 + i), 28,
                                      engine::Color::Hex(0xc0392b)));
    marker.SetActive(false);

    p.gui.select[i] = Ref<Object>(ring);
    p.gameManager.gui_SeedSelect[i] = Ref<Object>(button);
    p.gameManager.SeedCountText[i] = Ref<Label>(count);
    p.fieldParts.notEnoughAnimObj[i] = Ref<Object>(marker);
    p.gui.buttons.push_back(RectOf(button));
  }
  Label& note =
      AddLabel(hud, IndexedName("mess", 4), {90, -320}, {940, 50}, Own(4), 26, palette::kText.WithAlpha(0.8f));
  mess[4] = Ref<Label>(note);
}

// The launch caption goes into mess_, a list of its own filled from GameRichLabel. Its slot 0 is
// therefore not the help caption that sits in slot 0 of mess.
void BuildThrower(GameMainParts& p, Object& hud, std::vector<Ref<Label>>& mess_) {
  Object& character = hud.AddChild("character");
  Place(character, {710, -10}, {520, 560});
  engine::Image& chara = AddImage(character, "chara", {0, 0}, {520, 560}, art::kCharaIdle);
  chara.raycastTarget = false;
  chara.object().AddComponent<SettleBack>();
  p.gui.character = RectOf(character);
  p.fieldParts.chara = Ref<engine::Image>(chara);
  // The field receives these pictures by position: idle, throw, empty. Their order is part of the
  // contract.
  p.fieldParts.csp = {art::kCharaIdle, art::kCharaThrow, art::kCharaEmpty};

  // The bubble and the launch button take turns in the same place above the thrower.
  engine::Image& bubble = AddImage(hud, "hukidashi", {610, 360}, {500, 208}, art::kBubble);
  bubble.raycastTarget = false;
  Label& line = AddLabel(bubble.object(), "messaText", {0, 14}, {440, 150}, std::string(*text::Hint(GUIController::FIRST_HINT, text::JAPANESE)),
                         32, palette::kInk);
  // Replaces the Japanese line given above on the first Update, once the player's language can be
  // read.
  bubble.object().AddComponent<Greeting>().gui = Ref<GUIController>(p.gui);
  p.gui.hukidashi = Ref<Object>(bubble.object());
  p.gui.messaText = Ref<Label>(line);

  engine::Image& launch = AddImage(hud, "ExpButton", {600, 350}, {280, 280}, art::kLaunchButton);
  auto& press = launch.object().AddComponent<engine::Button>();
  const auto field = Ref<FieldHandler>(p.field);
  // This is where a launch begins: the click goes straight to the field and not through the GUI
  // controller.
  press.onClick.AddListener([field] {
    if (field) field->ExplosionPanels();
  });
  auto& pulse = launch.object().AddComponent<Breathe>();
  pulse.amount = 0.04f;
  pulse.period = 1.2f;
  Label& caption =
      AddLabel(launch.object(), IndexedName("mess_", 0), {0, 0}, {200, 100}, std::string(*text::GameRichLabel(0)), 64);
  caption.bold = true;
  mess_[0] = Ref<Label>(caption);
  // Bubble and button are both built active, and the controller holds a Ref to each so that it can
  // switch between them.
  p.gui.ExpButton = Ref<Object>(launch.object());
}

}  // namespace

// Adds a Hover whose two callbacks play the grow and the settle animation. The callbacks hold a
// Ref to the button and skip the animation if it is empty.
void PressFeedback(Object& button) {
  auto& hover = button.AddComponent<Hover>();
  const auto target = Ref<Object>(button);
  hover.onEnter = [target] {
    if (target) app::PuruPuru(*target);
  };
  hover.onExit = [target] {
    if (target) app::OutMouse(*target);
  };
}

void BuildHud(GameMainParts& p) {
  Object& hud = AddCanvas(p.scene, "Canvas", canvas::kHud);
  // The group sits on the canvas root, so its alpha covers everything the helpers add below.
  p.hud = Ref<engine::CanvasGroup>(hud.AddComponent<engine::CanvasGroup>());
  // Sized up front so that helpers can write slots by number in any order. The move below replaces
  // GameSub's whole list, so the launch layer has to add its labels after BuildHud; earlier ones
  // would be lost.
  std::vector<Ref<Label>> mess(text::GAME_LABEL_COUNT);
  std::vector<Ref<Label>> mess_(1);
  BuildBoards(p, hud, mess);
  BuildButtons(p, hud, mess);
  BuildGunpowder(p, hud, mess);
  BuildThrower(p, hud, mess_);
  // Labels 9 to 12 belong to the launch layer, which adds them.
  p.gameSub.mess = std::move(mess);
  p.gameSub.mess_ = std::move(mess_);
}

}  // namespace scenes
