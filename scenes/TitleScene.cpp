// The title scene: a starry night over the old town, the bobbing logo and the tap prompt, the main menu, the stage
// select, the my-fireworks menu with everyone's fireworks, the credits and settings panels, the fade and the
// loading overlay; and the sign-in to the game backend.
#include <string>

#include "app/AdHooks.h"
#include "app/PressFeedback.h"
#include "data/Data.h"
#include "engine/tween/Tweens.h"
#include "online/CloudController.h"
#include "online/CloudLogin.h"
#include "scenes/BackKey.h"
#include "scenes/Build.h"
#include "scenes/StoreNoticeBoard.h"
#include "scenes/FadeIn.h"
#include "scenes/GridLayout.h"
#include "scenes/Hover.h"
#include "scenes/Scenes.h"
#include "scenes/Twinkle.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/TitleArt.h"
#include "text/TitleTexts.h"
#include "title/Node.h"
#include "title/PlayerName.h"
#include "title/PressText.h"
#include "title/Settei.h"
#include "title/StageSelectButton.h"
#include "title/TitleLogo.h"
#include "title/TitleManager.h"
#include "title/TitleSub.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Color kCleared = Color::Hex(0xffd76a);
constexpr Color kShade = Color::Hex(0x05081a);
constexpr Color kNote = Color::Hex(0xffb4a2);  // why a typed name was refused
constexpr Color kPrompt = Color::Hex(0xcfe4ff);
constexpr Vec2 kBoardSize{1660, 330};     // the board under a page of ten buttons
// The arrows are centred at ±878 and 110 wide, so their inner edges lie at ±823, just outside the
// window's ±810. The outermost buttons, centred at ±640 and 296 wide, reach ±788 and fit inside.
constexpr float kPageWindowWidth = 1620;  // inside the page arrows

// A button whose caption label is named after the field that holds it.
engine::Button& CaptionedButton(Object& parent, std::string name, Vec2 position, Vec2 size, std::string captionName,
                                int fontSize = 40) {
  // Made with an empty text: the words arrive through whichever list or field the caller stores
  // the caption in.
  engine::Button& button = AddButton(parent, std::move(name), position, size, "", fontSize);
  HeldCaption(button, std::move(captionName));
  return button;
}

// Fixed label `index` of the localiser.
void Label(TitleSub& sub, int index, engine::Label& label) {
  // The list grows to fit the index, because the panels do not register in index order:
  // StageSelect stores entry 10 right after the main menu's 0 to 3, and the entries between stay
  // unset until later panels reach them. The index must not be negative, as the cast would turn it
  // into a huge number.
  if (sub.mess.size() <= static_cast<size_t>(index)) sub.mess.resize(static_cast<size_t>(index) + 1);
  sub.mess[static_cast<size_t>(index)] = label;
}

// A back button whose caption is entry `index` of the localiser's back-button captions.
engine::Button& BackButton(Object& parent, TitleSub& sub, int index, std::string name, Vec2 position, Vec2 size,
                           int fontSize) {
  // The index serves twice: it numbers the caption label's name and picks its place in
  // `sub.modoru`, so the two stay in step.
  engine::Button& button =
      CaptionedButton(parent, std::move(name), position, size, IndexedName("modoru", index), fontSize);
  // Grown on demand as in Label: entry 3 of the my-fireworks menu arrives before 1 (credits) and 2
  // (settings).
  if (sub.modoru.size() <= static_cast<size_t>(index)) sub.modoru.resize(static_cast<size_t>(index) + 1);
  sub.modoru[static_cast<size_t>(index)] = Caption(button);
  return button;
}

// Grows a little under the pointer and settles back when it leaves.
void Feedback(engine::Button& button) {
  auto& hover = button.object().AddComponent<Hover>();
  // The handlers outlive this call, so they copy the pointer instead of referring to a local. The
  // Hover that keeps them sits on the very object they point to.
  Object* target = &button.object();
  hover.onEnter = [target] { app::PuruPuru(*target); };
  hover.onExit = [target] { app::OutMouse(*target); };
}

// Dims the screen behind a panel and keeps presses from reaching what is under it.
void Backdrop(Object& panel) { AddImage(panel, "Backdrop", {0, 0}, {1920, 1080}, "", kShade.WithAlpha(0.55f)); }

// A bare full-screen frame with no image of its own. Children are placed from its centre, so the
// position shifts them all: a back button at y 650 in a panel at y -190 ends up at 460, near the
// top of the screen.
Object& Panel(Object& parent, std::string name, Vec2 position = {}) {
  Object& o = parent.AddChild(std::move(name));
  Place(o, position, {1920, 1080});
  return o;
}

// The inside of a page board, between its arrows: a turning page slides out of sight at its edges.
Object& PageWindow(Object& panel) {
  // Only what is put inside this object is clipped. The board image is added to the panel itself
  // and stays still and whole while its page slides.
  Object& window = panel.AddChild("PageWindow");
  Place(window, {0, 0}, {kPageWindowWidth, kBoardSize.y});
  window.AddComponent<engine::RectMask>();
  return window;
}

// The backdrop is made of world sprites, not canvas images. Their sorting orders run from -98 to
// -94, back to front: the moon's glow, the moon, the stars, the glow over the town and the town
// itself, whose roofs may therefore cover everything before them.
void Night(engine::Scene& scene) {
  Object& night = scene.CreateRoot("Night");
  AddSprite(night, "Moon glow", {6.4f, 3.1f, 0}, "fx/glow", {4.2f, 4.2f}, -98, Color::Hex(0xfff0c0, 0.35f));
  AddSprite(night, "Moon", {6.4f, 3.1f, 0}, art::kMoon, {1.3f, 1.3f}, -97);
  struct Star {
    float x, y, size, phase;
  };
  // Placed by hand as x, y, size and phase; the phases differ so that the stars do not brighten
  // together.
  const Star stars[] = {{-7.9f, 4.3f, 0.34f, 0},   {-5.2f, 3.2f, 0.22f, 1.7f}, {-2.6f, 4.6f, 0.28f, 3.1f},
                        {1.2f, 4.1f, 0.2f, 0.6f},  {3.9f, 4.7f, 0.3f, 2.4f},   {8.4f, 1.9f, 0.24f, 4.0f},
                        {-8.8f, 1.2f, 0.2f, 5.1f}, {4.7f, 2.2f, 0.18f, 3.6f}};
  for (const Star& s : stars) {
    auto& star = AddSprite(night, "Twinkle", {s.x, s.y, 0}, "fx/star", {s.size, s.size}, -96, Color::Hex(0xfff6d0));
    auto& life = star.object().AddComponent<Twinkle>();
    life.phase = s.phase;
    // The phase sets the pace as well, so the stars keep drifting out of step: phase 0 gives 1.1
    // radians per second, a cycle of about 5.7 seconds, and phase 5.1 gives about 1.87, a cycle of
    // about 3.4.
    life.speed = 1.1f + 0.15f * s.phase;
  }
  AddSprite(night, "Town glow", {0, -3.6f, 0}, "fx/glow", {22, 3.4f}, -95, Color::Hex(0xffb860, 0.18f));
  AddSprite(night, "Town", {0, -3.2f, 0}, art::kTitleTown, {19.2f, 4.4f}, -94);
}

// Progress over the built-in stages: the line and the bar under it.
void Progress(Object& parent, TitleParts& parts) {
  Object& box = parent.AddChild("Progress");
  Place(box, {0, -455}, {900, 90});
  parts.progText = AddLabel(box, "progText", {0, 22}, {900, 50}, "", 32, palette::kOutline);
  AddImage(box, "Track", {0, -26}, {720, 22}, "ui/bar_back");
  // Same place and size as the track and added after it, so it lies on top; the horizontal fill
  // then uncovers it along its length without resizing it.
  auto& fill = AddImage(box, "progImg", {0, -26}, {720, 22}, "ui/bar_fill");
  fill.fillMethod = engine::Image::Fill::Horizontal;
  fill.raycastTarget = false;
  parts.progImg = fill;
}

// Each button calls one method of the title, and its caption goes into the localiser's list. The
// listeners hold `title` by reference, which works because it is a component of the same scene and
// not a local of the builder.
void MainMenu(Object& parent, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  Object& menu = Panel(parent, "startButtons", {0, -190});
  parts.startButtons = menu;
  auto& play = CaptionedButton(menu, "StartTap", {-630, 0}, {380, 180}, "mess0", 46);
  play.onClick.AddListener([&title] { title.StartTap(); });
  auto& mine = CaptionedButton(menu, "CriateTap", {-210, 0}, {380, 180}, "mess1", 46);
  mine.onClick.AddListener([&title] { title.CriateTap(); });
  auto& credits = CaptionedButton(menu, "CrezitButton", {210, 0}, {380, 180}, "mess2", 46);
  credits.onClick.AddListener([&title] { title.CrezitButton(); });
  auto& settings = CaptionedButton(menu, "SetteiStart", {630, 0}, {380, 180}, "mess3", 46);
  settings.onClick.AddListener([&title] { title.SetteiStart(); });
  int index = 0;
  // The order of this list decides the localiser index, 0 to 3, and has to match the captions'
  // names, mess0 to mess3. Swapping two buttons here would swap their words.
  for (auto* b : {&play, &mine, &credits, &settings}) {
    Label(sub, index++, Caption(*b));
    Feedback(*b);
  }
}

// Builds one fixed set of buttons inside the clipped window, under a parent that can slide as a
// whole. The board, the arrows and the back button are children of the panel instead, so they keep
// their places when a page turns.
void StageSelect(Object& parent, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  Object& panel = Panel(parent, "stageSelectButton", {0, -190});
  parts.stageSelectButton = panel;
  AddImage(panel, "Board", {0, 0}, kBoardSize, "ui/panel").raycastTarget = false;  // behind the sliding buttons
  Object& buttons = Panel(PageWindow(panel), "stageButtonsParent");
  parts.stageButtonsParent = buttons;
  for (int i = 0; i < TitleManager::MAX_BUTTONS_NUM; ++i) {
    // Two rows of five: button 7 has column 2 and lands at (0, -72). The row test knows only two
    // rows, so an eleventh button would fall onto the seat of the sixth.
    const Vec2 at{-640.0f + 320.0f * (i % 5), i < 5 ? 72.0f : -72.0f};
    auto& b = CaptionedButton(buttons, "selectButtonArray" + std::to_string(i), at, {296, 124}, "buttonText", 34);
    Caption(b).lineSpacing = 1.05f;
    // The seal hangs over the button's corner, reaching x 160 where the button ends at 148. In the
    // last column that is 800 before the tilt, still inside the window's 810.
    auto& mark = AddImage(b.object(), "clearImage", {118, 34}, {84, 84}, art::kStamp);  // the success seal
    // The seal lies over the button, so it must let presses through to it; the star below does the
    // same.
    mark.raycastTarget = false;
    mark.object().transform().localRotation = -14;
    // A small gold star beside the seal: cleared without hints.
    auto& clean = AddImage(b.object(), "noHintImage", {118, -30}, {44, 44}, "fx/star", kCleared);
    clean.raycastTarget = false;
    auto& stage = b.object().AddComponent<StageSelectButton>();
    stage.clearImage = mark.object();
    stage.noHintImage = clean.object();
    // The press goes to the button's own StageSelectButton and not straight to the title, unlike
    // the other buttons of this panel.
    b.onClick.AddListener([&stage] { stage.ButtonPressed(); });
    parts.selectButtonArray[static_cast<size_t>(i)] = stage;
    Feedback(b);
  }
  // Here 0 is the left arrow and 1 the right one, the reverse of the numbering in Everyone. The
  // number is passed on as it is, so the two loops cannot be merged without renumbering one.
  for (int arrow : {0, 1}) {
    auto& b = AddButton(panel, "StartTarning" + std::to_string(arrow), {arrow == 0 ? -878.0f : 878.0f, 0}, {110, 200},
                        arrow == 0 ? "◀" : "▶", 48);
    b.onClick.AddListener([&title, arrow] { title.StartTarning(arrow); });
    Feedback(b);
  }
  // BuildTitle looks this button up by its object name to wire the back key, so the name must stay
  // the same in both places. That holds for the other panels' back buttons too.
  auto& back = BackButton(panel, sub, 0, "StartTurn", {-760, 650}, {260, 96}, 36);
  back.onClick.AddListener([&title] { title.StartTurn(); });

  auto& ad = CaptionedButton(panel, "kiButton", {760, 650}, {340, 110}, "mess10", 28);
  ad.onClick.AddListener([&title] { title.Koukoku(); });
  parts.kiButton = ad.object();
  Label(sub, 10, Caption(ad));
  // Built hidden, like the other panels that open from a menu; the main menu's panel is the one
  // left active.
  panel.SetActive(false);
}

// The my-fireworks menu: play a stored firework, design one, everyone's fireworks, or today's firework.
void MyFireworks(Object& parent, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  Object& panel = Panel(parent, "originalButton", {0, -190});
  parts.originalButton = panel;
  auto& play = CaptionedButton(panel, "OriginalGameStart", {-420, 0}, {380, 180}, "mess4", 44);
  play.onClick.AddListener([&title] { title.OriginalGameStart(); });
  auto& make = CaptionedButton(panel, "OriginalGameCriate", {0, 0}, {380, 180}, "mess5", 44);
  make.onClick.AddListener([&title] { title.OriginalGameCriate(); });
  auto& everyone = CaptionedButton(panel, "Minna", {420, 0}, {380, 180}, "mess6", 44);
  everyone.onClick.AddListener([&title] { title.Minna(); });
  // Continues the numbering of the main menu: these three take 4, 5 and 6, in the order of the
  // list below.
  int index = 4;
  for (auto* b : {&play, &make, &everyone}) {
    Label(sub, index++, Caption(*b));
    Feedback(*b);
  }
  auto& today = CaptionedButton(panel, "TodayFirework", {0, 190}, {500, 110}, "dailyText", 40);
  today.onClick.AddListener([&title] { title.TodayFirework(); });
  // This caption goes to the title through `parts` and not into the localiser's list, so it has no
  // index there.
  parts.dailyText = Caption(today);
  Feedback(today);
  auto& back = BackButton(panel, sub, 3, "CriateTap_", {-760, 650}, {260, 96}, 36);
  back.onClick.AddListener([&title] { title.CriateTap_(); });
  panel.SetActive(false);
}

// The slot chooser: ten slot buttons captioned with the firework each holds.
void SlotChooser(Object& parent, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  // Laid out like the stage select, but the slots have no pages to turn, so the buttons sit
  // directly on the panel without a clipping window or arrows.
  Object& panel = Panel(parent, "criaterButton", {0, -190});
  parts.criaterButton = panel;
  AddImage(panel, "Board", {0, 0}, kBoardSize, "ui/panel").raycastTarget = false;
  for (int i = 0; i < TitleManager::ORIGINAL_SLOTS; ++i) {
    const Vec2 at{-640.0f + 320.0f * (i % 5), i < 5 ? 72.0f : -72.0f};
    auto& b = AddButton(panel, "OriginalButtons" + std::to_string(i), at, {296, 124}, "", 40);
    Caption(b).lineSpacing = 1.05f;
    // `i` is copied into the listener; a reference would point at a loop variable that is gone by
    // the time of the press.
    b.onClick.AddListener([&title, i] { title.OriginalStartButton(i); });
    parts.OriginalButtons[static_cast<size_t>(i)] = b.object();
    Feedback(b);
  }
  auto& back = BackButton(panel, sub, 4, "OriginalGameStart_", {-760, 650}, {260, 96}, 36);
  back.onClick.AddListener([&title] { title.OriginalGameStart_(); });
  panel.SetActive(false);
}

// One entry of everyone's fireworks: the author over the firework's name, the report button in its top right
// corner, and the mark that takes its place once the entry is reported.
void Entry(Object& o) {
  // Turns the object it is given into an entry. The handlers keep references to that object and to
  // its Node, so both have to last as long as the button and the Hover, which live on the same
  // object.
  auto& button = MakeButton(o, {296, 124}, "", 34);
  auto& node = o.AddComponent<Node>();
  auto& caption = HeldCaption(button, "prints");
  caption.lineSpacing = 1.05f;
  node.prints = caption;
  button.onClick.AddListener([&node] { node.GO(); });
  // A separate button on top of the entry's own. Centred at (120, 36) and 40 wide, it ends at 140
  // and 56, inside the entry's edges at 148 and 62.
  auto& report = AddButton(o, "report", {120, 36}, {40, 40}, "!", 26);
  report.onClick.AddListener([&node] { node.AskReport(); });
  node.reportButton = report.object();
  node.reportedMark = AddLabel(o, "reported", {84, 40}, {120, 30}, "", 20, kNote);
  // Set up by hand instead of with Feedback because the pointer effects go through the Node's own
  // methods.
  auto& hover = o.AddComponent<Hover>();
  hover.onEnter = [&node, &o] { node.PuruPuru(o); };
  hover.onExit = [&node, &o] { node.OutMouse(o); };
}

// Over everyone's fireworks: whether to report the entry whose report button was pressed.
void ReportQuestion(Object& panel, TitleManager& title, TitleParts& parts) {
  // The 190 cancels the parent panel's -190, which centres the question and its backdrop on the
  // screen; without it the dimming would leave a strip uncovered at the top.
  Object& question = Panel(panel, "reportQuestion", {0, 190});
  Backdrop(question);
  AddImage(question, "Board", {0, 0}, {900, 380}, "ui/panel").raycastTarget = false;
  // The slots of `reportWords` are fixed by position: 0 is the question, 1 the yes button and 2
  // the no button. All three start empty.
  parts.reportWords[0] = AddLabel(question, "reportText", {0, 70}, {820, 140}, "", 42);
  auto& yes = AddButton(question, "reportYes", {-200, -100}, {320, 110}, "", 38);
  auto& no = AddButton(question, "reportNo", {200, -100}, {320, 110}, "", 38);
  yes.onClick.AddListener([&title] { title.ReportYes(); });
  no.onClick.AddListener([&title] { title.ReportNo(); });
  parts.reportWords[1] = Caption(yes);
  parts.reportWords[2] = Caption(no);
  for (engine::Button* b : {&yes, &no}) Feedback(*b);
  parts.reportQuestion = question;
  // Hidden on its own as well as with its parent, so opening everyone's fireworks does not bring
  // up the question.
  question.SetActive(false);
}

// Everyone's fireworks: ten entries a page between the page arrows, the loading line, and the line that counts
// entries left out.
void Everyone(Object& parent, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  Object& panel = Panel(parent, "minnanoHanabi", {0, -190});
  parts.minnanoHanabi = panel;
  AddImage(panel, "Board", {0, 0}, kBoardSize, "ui/panel").raycastTarget = false;
  Object& nodes = Panel(PageWindow(panel), "nodesParent");
  parts.nodesParent = nodes;
  Object& space = Panel(nodes, "space");
  auto& grid = space.AddComponent<GridLayout>();
  // Five by two cells of 320 by 144 make 1600 by 288, which fits the window of 1620 by 330. An
  // entry is 296 by 124, so neighbours stand 24 apart across and 20 down.
  grid.columns = 5;
  grid.rows = 2;
  grid.cell = {320, 144};
  parts.space = space;
  // No entry is built here: the function itself is handed over, to be called with an object for
  // each entry wanted.
  parts.node = Entry;
  for (int arrow : {0, 1}) {  // arrow 0 turns to the next page
    auto& b = AddButton(panel, "StartTarningMinan" + std::to_string(arrow), {arrow == 0 ? 878.0f : -878.0f, 0},
                        {110, 200}, arrow == 0 ? "▶" : "◀", 48);
    b.onClick.AddListener([&title, arrow] { title.StartTarningMinan(arrow); });
    Feedback(b);
    parts.minnaArrows[static_cast<size_t>(arrow)] = b.object();
  }
  auto& loading = AddLabel(panel, "l", {0, 0}, {900, 80}, "", 48, palette::kOutline);
  loading.font = "ch_font";
  sub.l = loading;
  // Under the board: how many entries could not be listed.
  sub.leftOutLine = AddLabel(panel, "leftOut", {0, -kBoardSize.y / 2 - 32}, {1200, 48}, "", 30);
  auto& back = BackButton(panel, sub, 5, "Minna_", {-760, 650}, {260, 96}, 36);
  back.onClick.AddListener([&title] { title.Minna_(); });
  // Added last so that it lies over the entries, the arrows and the back button.
  ReportQuestion(panel, title, parts);
  panel.SetActive(false);
}

// A child of the canvas, not of the menu group, so it is centred on the screen and covers the logo
// and menus. The backdrop comes first, to lie behind everything else in the panel.
void Credits(Object& canvas, TitleManager& title, TitleParts& parts, TitleSub& sub) {
  Object& panel = Panel(canvas, "Crezit");
  parts.Crezit = panel;
  Backdrop(panel);
  AddImage(panel, "Board", {0, 20}, {1240, 800}, "ui/panel");
  AddImage(panel, "Icon", {0, 330}, {120, 120}, "fx/star", kCleared).raycastTarget = false;
  auto& names = AddLabel(panel, "mess7", {0, 160}, {1100, 260}, "", 44);
  names.lineSpacing = 1.5f;
  auto& more = AddLabel(panel, "mess8", {-170, -90}, {460, 190}, "", 34, palette::kOutline);
  auto& link = AddButton(panel, "DL", {230, -90}, {200, 180}, "", 36);
  AddImage(link.object(), "Cat", {0, 8}, {130, 130}, art::kCat).raycastTarget = false;
  link.onClick.AddListener([&title] { title.DL(); });
  Feedback(link);
  auto& back = BackButton(panel, sub, 1, "Modoru", {0, -300}, {300, 100}, 38);
  back.onClick.AddListener([&title] { title.Modoru(); });
  Feedback(back);
  Label(sub, text::CREDITS_LABEL, names);
  Label(sub, 8, more);
  panel.SetActive(false);
}

// Settei receives the handlers of every control but the back button, which goes to the title. The
// account comes in as the app::PlayerAccount interface, so the panel does not depend on the
// CloudLogin that BuildTitle passes.
void Settings(Object& canvas, TitleManager& title, TitleParts& parts, TitleSub& sub, app::PlayerAccount& account) {
  Object& panel = Panel(canvas, "settei");
  parts.settei = panel;
  Backdrop(panel);
  AddImage(panel, "Board", {0, 20}, {1240, 800}, "ui/panel");
  auto& captions = AddLabel(panel, "mess9", {-330, 30}, {420, 560}, "", 42);
  captions.alignment = engine::TextAlign::Right;
  captions.lineSpacing = 2.1f;  // one line beside each control
  Label(sub, 9, captions);
  auto& screen = panel.AddComponent<Settei>();
  screen.titleManager = title;
  screen.account = account;

  // The controls share this column at y 225, 95, -40, -170 and -290, while their captions are
  // lines of a single label. Moving one control alone would part it from its line.
  const float column = 190;
  auto& music = AddSlider(panel, "slBGM", {column, 225}, {560, 30}, true);
  music.onValueChanged.AddListener([&screen](float) { screen.ValueChangeBGM(); });
  auto& effects = AddSlider(panel, "slSE", {column, 95}, {560, 30}, true);
  effects.onValueChanged.AddListener([&screen](float) { screen.ValueChangeSE(); });
  // Tied to the release and not to the value, which changes over and over while the knob is
  // dragged.
  effects.onRelease.AddListener([&screen] { screen.SampleSE(); });
  screen.slBGM = music;
  screen.slSE = effects;

  auto& language = AddButton(panel, "SubSel", {column, -40}, {560, 100}, "", 40);
  language.onClick.AddListener([&screen] { screen.SubSel(); });
  screen.subbText = HeldCaption(language, "subbText");
  Feedback(language);

  auto& box = AddImage(panel, "inputField", {column, -170}, {560, 100}, "ui/bar_back");
  // The field sits on the box image and shows its content through two child labels in the same
  // place: the typed text, and the faint placeholder for when there is none.
  auto& field = box.object().AddComponent<engine::InputField>();
  field.characterLimit = title::NAME_MAX_LENGTH;
  field.selectAllOnFocus = true;
  // Limit and filter both come from `title`, so the rules for a name are kept outside this layout.
  // A character the field turns away is reported through onRefused below.
  field.characterFilter = title::NameCharacterAllowed;
  auto& name = AddLabel(box.object(), "text", {0, 0}, {520, 90}, "", 40);
  auto& hint = AddLabel(box.object(), "text_", {0, 0}, {520, 90}, "……", 40, palette::kText.WithAlpha(0.4f));
  field.textComponent = name;
  field.placeholder = hint;
  field.onValueChanged.AddListener([&screen](const std::string&) { screen.NameInput(); });
  field.onEndEdit.AddListener([&screen](const std::string&) { screen.InputTextEnter(); });
  field.onRefused.AddListener([&screen](char32_t) { screen.NameRefused(); });
  screen.inputField = field;
  // Starts right at the field's lower edge: the field ends at y -220, and this line, 34 high, is
  // centred at -237.
  screen.nameNote = AddLabel(panel, "nameNote", {column, -237}, {760, 34}, "", 24, kNote);
  screen.text = name;
  screen.text_ = hint;

  auto& aid = AddButton(panel, "ColourAid", {column, -290}, {560, 80}, "", 36);
  aid.onClick.AddListener([&screen] { screen.ColourAidToggle(); });
  screen.aidText = HeldCaption(aid, "aidText");
  screen.aidLegend = AddLabel(panel, "aidLegend", {column - 60, -352}, {880, 34}, "", 24, palette::kText.WithAlpha(0.85f));
  Feedback(aid);

  auto& back = BackButton(panel, sub, 2, "Settei_", {-390, -300}, {300, 100}, 38);
  back.onClick.AddListener([&title] { title.Settei_(); });
  Feedback(back);
  panel.SetActive(false);
}

// Two full-screen covers, both hidden at first. They are added to the canvas after the credits and
// settings so that they lie over every panel, and they keep taking presses, which therefore do not
// reach the buttons beneath.
void Overlays(Object& canvas, TitleParts& parts) {
  auto& fade = AddImage(canvas, "fade", {0, 0}, {1920, 1080}, "", kShade);
  fade.object().AddComponent<FadeIn>();
  parts.fade = fade.object();
  fade.object().SetActive(false);

  auto& loading = AddImage(canvas, "Loading", {0, 0}, {1920, 1080}, "", kShade);
  auto& bloom = AddImage(loading.object(), "Hanabi", {0, 60}, {300, 300}, art::kHanabi, palette::kBloom);
  bloom.raycastTarget = false;
  // Twice Twinkle's default speed: 3 radians per second make a full cycle in about 2.1 seconds.
  bloom.object().AddComponent<Twinkle>().speed = 3;
  auto& bar = AddSlider(loading.object(), "Slider", {0, -120}, {760, 26});
  // The slider only shows progress here, so the player must not be able to drag it.
  bar.interactable = false;
  parts.Slider = bar;
  parts.Loading = loading.object();
  loading.object().SetActive(false);

}

}  // namespace

// Makes the controllers first, since the panel builders bind their buttons to them, then lets each
// builder fill in its share of `parts` and `sub`. The title is wired once `parts` is complete, and
// the back key comes last because it searches for finished buttons.
void BuildTitle(engine::Scene& scene) {
  AddCamera(scene);
  AddNightSky(scene);
  Night(scene);

  // The progress record is made by the first title and kept from then on.
  if (!engine::Engine::Get().FindFirst<Data>()) scene.CreateRoot("Data").AddComponent<Data>();
  auto& title = scene.CreateRoot("TitleManager").AddComponent<TitleManager>();
  TitleParts parts;
  auto& sub = scene.CreateRoot("TitleSub").AddComponent<TitleSub>();
  scene.CreateRoot("AdHooks").AddComponent<AdHooks>();
  auto& cloud = scene.CreateRoot("Cloud");
  auto& login = cloud.AddComponent<CloudLogin>();
  parts.publishedFireworks = cloud.AddComponent<CloudController>();
  sub.tit = title;
  sub.tit_sp = {art::kLogos.begin(), art::kLogos.end()};

  Object& canvas = AddCanvas(scene, "Canvas");
  Object& main = Panel(canvas, "main");
  parts.main = main;

  auto& logo = AddImage(main, "title", {0, 262}, {1040, 360}, "title/logo_sc");
  logo.preserveAspect = true;
  logo.raycastTarget = false;
  logo.object().AddComponent<TitleLogo>();
  sub.title = logo;

  // A child of `main` beside the menu group, so the group's opacity does not touch it.
  auto& prompt = AddLabel(main, "pressLogo", {0, -170}, {1200, 80}, "TAP TO START", 52, Color::White());
  prompt.bold = true;
  auto& blink = prompt.object().AddComponent<PressText>();
  blink.titleManager = title;
  blink.textComp = prompt;
  parts.pressLogo = prompt;

  Object& group = Panel(main, "selectPartsGroup");
  // One CanvasGroup over the message, the menus and the progress bar lets them be faded together.
  parts.selectPartsGroup = group.AddComponent<engine::CanvasGroup>();
  parts.message = AddLabel(group, "message", {0, 24}, {1500, 70}, "", 44, kPrompt);
  MainMenu(group, title, parts, sub);
  StageSelect(group, title, parts, sub);
  MyFireworks(group, title, parts, sub);
  SlotChooser(group, title, parts, sub);
  Everyone(group, title, parts, sub);
  Progress(group, parts);

  Credits(canvas, title, parts, sub);
  Settings(canvas, title, parts, sub, login);
  Overlays(canvas, parts);
  parts.notice = AddStoreNotice(scene);
  // `parts` is a local that the builders above have filled; a field set after this call would come
  // too late for the title.
  title.Wire(parts);

  // Going back presses the back button of the panel on top.
  auto& back = scene.CreateRoot("BackKey").AddComponent<BackKey>();
  // The names run from the topmost panel down, and the outer loop goes by name so that `exits`
  // keeps this order whatever the order of the scene. For example, reportNo has to come before
  // Minna_, because both buttons are showing while the report question is open.
  for (const std::string_view exit : {"Settei_", "Modoru", "reportNo", "Minna_", "OriginalGameStart_", "CriateTap_", "StartTurn"})
    scene.ForEachObject([&](Object& o) {  // the panels are still hidden
      // Matched by object name alone: a button renamed in its builder but not in this list would
      // drop out without an error.
      if (auto* button = o.GetComponent<engine::Button>(); button && o.name() == exit) back.exits.emplace_back(*button);
    });
  // The two full-screen covers, given to the back key as the objects that mark the title as busy.
  back.busy = {parts.fade, parts.Loading};
}

}  // namespace scenes
