// The front end in a real window under a private X server: draw a small scene, take screenshots and read
// their pixels back; feed events through SDL as a player would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widgets.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/Typefaces.h"
#include "tests/support/KeepLibraries.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The fixture steps the engine by this fixed time instead of the clock, so a run of frames covers
// the same game time on any machine: twenty frames are a third of a second.
constexpr float kDt = 1.0f / 60;

struct Rgb {
  int r, g, b;
};

// A screenshot read back from its file. It owns its surface through a raw pointer, so the tests
// hand it on by reference or pointer and let the destructor free it once.
class Shot {
 public:
  explicit Shot(const fs::path& file) : surface_(IMG_Load(file.c_str())) {
    if (surface_) {
      // A PNG can load in several pixel layouts. Converting to RGB24 gives three bytes a pixel in
      // the order red, green, blue, which at() counts on. A failed load or conversion leaves a
      // null surface.
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(surface_);
      surface_ = rgb;
    }
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  // Check this first: the size and pixel readers below dereference the surface without looking.
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    // Rows are stepped by the pitch because SDL may pad them beyond width * 3 bytes. The
    // coordinates are not checked, so callers stay inside the picture.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }
  size_t DistinctColours() const {
    std::set<int> colours;
    // Every second pixel of every second row is enough to tell a drawn scene from a flat one: 640
    // * 360 samples of a 1280 by 720 shot.
    for (int y = 0; y < height(); y += 2)
      for (int x = 0; x < width(); x += 2) {
        const Rgb c = at(x, y);
        colours.insert(c.r << 16 | c.g << 8 | c.b);
      }
    return colours.size();
  }
  // The largest difference of any channel at the given share of pixels (0.5: the median), against another shot of
  // the same size whose colours are first scaled by `light`.
  int Difference(const Shot& other, double share, float light = 1) const {
    std::vector<int> d;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        const Rgb a = at(x, y), b = other.at(x, y);
        // A pixel counts as its worst channel. With a light of 0.7, a channel of 200 in the other
        // shot is expected to be 140 here.
        d.push_back(std::max({std::abs(a.r - static_cast<int>(std::lround(b.r * light))),
                              std::abs(a.g - static_cast<int>(std::lround(b.g * light))),
                              std::abs(a.b - static_cast<int>(std::lround(b.b * light)))}));
      }
    // The index is capped at the last element, since a share of 1 would point past the end. For
    // 1280 by 720, a share of 0.99 leaves out roughly the 9216 most different pixels, so a few
    // edge pixels cannot decide a comparison.
    const auto at = d.begin() + static_cast<long>(std::min(d.size() - 1, static_cast<size_t>(share * d.size())));
    // Puts just the wanted rank in its place, which is cheaper than sorting close to a million
    // values. The order of pixels is lost, which no longer matters here.
    std::nth_element(d.begin(), at, d.end());
    return *at;
  }
  // Whether some pixel of the box is close to the colour.
  bool Contains(int x0, int y0, int x1, int y1, Rgb want, int tolerance) const {
    // The far sides x1 and y1 are not part of the box, and the box must lie inside the picture.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The tolerance holds for each channel by itself: 0x0b with a tolerance of 8 accepts red
        // from 3 to 19.
        const Rgb c = at(x, y);
        if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
            std::abs(c.b - want.b) <= tolerance)
          return true;
      }
    return false;
  }

 private:
  SDL_Surface* surface_;
};

// A sprite of `art` at `at`, its own root object named `name`.
SpriteRenderer& AddSprite(Scene& scene, const char* name, Vec3 at, const char* art, Vec2 size, int order,
                          Color color) {
  // The scene owns the new object, and the returned reference lets a test change the sprite later.
  auto& s = scene.CreateRoot(name).AddComponent<SpriteRenderer>();
  s.transform().localPosition = at;
  s.sprite = art;
  s.size = size;
  s.sortingOrder = order;
  s.color = color;
  return s;
}

// A camera, the sky, a few coloured cells, and a canvas with a board, a button, labels and a name field.
void BuildScene(Scene& scene) {
  Object& cam = scene.CreateRoot("Main Camera");
  cam.transform().localPosition = {0, 0, -10};
  cam.AddComponent<Camera>();

  auto sprite = [&](const char* name, Vec3 at, const char* art, Vec2 size, int order, Color color) -> SpriteRenderer& {
    return AddSprite(scene, name, at, art, size, order, color);
  };
  // The sky's 19.2 by 10.8 world units fill the view, so at 1280 pixels across one unit is about
  // 66.7 pixels. The tests derive their pixel positions from this.
  sprite("Sky", {0, 0, 50}, "bg/sky", {19.2f, 10.8f}, -100, Color::White());
  sprite("Stars", {0, 0, 49}, "bg/stars", {19.2f, 10.8f}, -99, Color::White());
  // A regular hexagon standing on a corner is taller than wide by 1 / 0.866, so 1.2 across gives
  // about 1.386 in height. The neighbours sit one width apart, 80 pixels to either side of the
  // middle.
  const float w = 1.2f, h = w / 0.866f;
  sprite("Back", {0, 0, 0}, "hex/frame_back", {w * 1.1f, h * 1.1f}, 0, Color::Hex(0x1b2350));
  sprite("Red", {0, 0, 0}, "hex/cell", {w, h}, 1, Color::Hex(0xff3030));
  sprite("Green", {w, 0, 0}, "hex/cell", {w, h}, 1, Color::Hex(0x30e060));
  sprite("Blue", {-w, 0, 0}, "hex/cell", {w, h}, 1, Color::Hex(0x3060ff));
  sprite("Glow", {3, 2, 0}, "fx/glow", {1.5f, 1.5f}, 2, Color::Hex(0xffd080));

  Object& canvas = scene.CreateRoot("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().size = {1920, 1080};
  auto add = [](Object& parent, const char* name, Vec2 at, Vec2 size) -> Object& {
    Object& o = parent.AddChild(name);
    // Positions are offsets from the parent's centre with y upwards. The board at (-560, 300), 600
    // by 220, therefore covers about x 67 to 467 and y 87 to 233 in a 1280 by 720 shot.
    o.transform().localPosition = {at.x, at.y, 0};
    o.AddComponent<RectTransform>().size = size;
    return o;
  };
  Object& board = add(canvas, "Board", {-560, 300}, {600, 220});
  board.AddComponent<Image>().sprite = "ui/panel";
  auto& title = add(board, "Title", {0, 0}, {560, 200}).AddComponent<Label>();
  // The tag gives the number its own colour, so a test can look for the plain letters and the
  // score separately.
  title.text = "ほしまど <color=#fffcaf>82</color>";
  title.fontSize = 72;
  title.bold = true;
  title.color = Color::Hex(0xfff8e6);

  Object& buttonObject = add(canvas, "OK", {560, -300}, {360, 120});
  buttonObject.AddComponent<Image>().sprite = "ui/button";
  auto& button = buttonObject.AddComponent<Button>();
  // The caption is looked up when the click comes, because it is created after this listener. The
  // changed text is what shows a test that the press went through.
  button.onClick.AddListener([&scene] { scene.FindObject("OK/Text")->GetComponent<Label>()->text = "押した"; });
  auto& caption = add(buttonObject, "Text", {0, 0}, {360, 120}).AddComponent<Label>();
  caption.text = "<font=\"ch\" material=\"ch\">燃放";
  caption.color = Color::Hex(0xfff8e6);

  Object& fieldObject = add(canvas, "Name", {-560, -300}, {600, 100});
  fieldObject.AddComponent<Image>().sprite = "ui/round";
  fieldObject.GetComponent<Image>()->color = Color::Hex(0x0d1230);
  auto& field = fieldObject.AddComponent<InputField>();
  // Short enough for the typing test to run over it with one committed string.
  field.characterLimit = 8;
  auto& text = add(fieldObject, "Text", {0, 0}, {560, 90}).AddComponent<Label>();
  text.alignment = TextAlign::Left;
  text.color = Color::Hex(0xfff8e6);
  // Links the field to the label that shows its text. The label is made after the field, so the
  // link is set last.
  field.textComponent = Ref<Label>(text);

  Object& bar = add(canvas, "Bar", {0, -460}, {720, 24});
  bar.AddComponent<Image>().sprite = "ui/bar_back";
  auto& fill = add(bar, "Fill", {0, 0}, {720, 24}).AddComponent<Image>();
  fill.sprite = "ui/bar_fill";
  fill.fillMethod = Image::Fill::Horizontal;
  fill.fillAmount = 0.6f;
}

// Each test gets a fresh X server, engine, input system and window with the small scene loaded. A
// test changes objects or pushes SDL events, runs Frames so that the change is handled and drawn,
// then reads a screenshot back.
class Window : public testing::Test {
 protected:
  void SetUp() override {
    // Comes first, since the window opened further down needs this server.
    REQUIRE_XVFB(xvfb_);
    scenes::art::AddCommonArt(art::Art());
    // The process id and the test's name keep runs side by side out of each other's folders. The
    // assets folder inside is not created here, so the pictures come from registered drawings
    // until a test writes a file there.
    dir_ = fs::temp_directory_path() / ("starwindow-window-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    engine_ = std::make_unique<Engine>(Engine::Options{dir_ / "assets", {}});
    input_ = std::make_unique<InputSystem>(*engine_);
    sdl::Desktop::Options options;
    // Presenting need not wait for a display's refresh, which keeps the many frames of these tests
    // quick.
    options.vsync = false;
    options.look.typefaces = scenes::art::Typefaces();
    options.look.copiedNotice = [] { return engine::NoticeText{"Copied to the clipboard", "jp_font"}; };
    desktop_ = sdl::Desktop::Open(*engine_, options);
    ASSERT_NE(desktop_, nullptr) << "the window opens on the X server";
    testsupport::KeepLoadedLibraries();  // so leak reports under ASan can name them
    engine_->RegisterScene("Smoke", BuildScene);
    engine_->LoadScene("Smoke");
    // The tests start from a scene that has already been stepped and drawn.
    Frames(2);
  }
  void TearDown() override {
    // The window and the input system were both built on a reference to the engine, so they go
    // before it. Resetting an empty pointer does nothing, so this also holds when SetUp stopped
    // early.
    desktop_.reset();
    input_.reset();
    engine_.reset();
    std::error_code ec;
    // With an error code the removal reports trouble instead of throwing, so a leftover folder
    // does not fail the test.
    fs::remove_all(dir_, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Events are pumped before the step and the picture is presented after it, so an event
      // pushed before Frames(1) is handled and its result drawn within that frame. A failed
      // assertion returns from this helper, not from the test that called it.
      ASSERT_TRUE(desktop_->PumpEvents());
      engine_->Step(kDt);
      desktop_->Present();
    }
  }
  fs::path Screenshot(const std::string& name) {
    const fs::path file = dir_ / (name + ".png");
    EXPECT_TRUE(desktop_->SaveScreenshot(file));
    // For looking at the pictures after a run, as the test's own folder is deleted. The variable
    // must name an existing folder. Copies carry just the screenshot's name, so a later one of the
    // same name replaces the earlier.
    if (const char* keep = std::getenv("STARWINDOW_KEEP_SCREENSHOTS"))
      fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    return file;
  }
  // A left click at a canvas point, through SDL's event queue.
  void Click(Vec2 canvas) {
    // At 1280 by 720 a canvas unit is two thirds of a pixel and y turns downwards: the button at
    // (560, -300) is pixel (1013, 560).
    const Vec2 p = desktop_->renderer().mapping().ToPixels(canvas);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
      e.button.windowID = SDL_GetWindowID(desktop_->window());
      SDL_PushEvent(&e);
      // Press and release fall in separate frames, as they do for a player, so the engine sees the
      // button held before it is let go.
      Frames(1);
    }
    Frames(1);
  }
  // The path must lead to an object with a label, because both lookups are dereferenced unchecked.
  Label& LabelAt(const char* path) { return *engine_->FindObject(path)->GetComponent<Label>(); }

  // Declared first and so destroyed last, after the window that is shown on it. Its size is the
  // one the pixel positions in these tests are worked out for.
  testsupport::Xvfb xvfb_{1280, 720};
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<sdl::Desktop> desktop_;
};

TEST_F(Window, DrawsTheSceneOverTheNightSky) {
  const Shot shot(Screenshot("scene"));
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_EQ(shot.height(), 720);
  EXPECT_GT(shot.DistinctColours(), 200u) << "not one flat colour";
  EXPECT_TRUE(shot.Contains(560, 5, 720, 30, {0x0b, 0x10, 0x30}, 8)) << "the sky's top colour";
  // The middle of the view and one cell width, 1.2 units or 80 pixels, to either side of it.
  const Rgb red = shot.at(640, 360), green = shot.at(640 + 80, 360), blue = shot.at(640 - 80, 360);
  EXPECT_GT(red.r, 180);
  EXPECT_LT(red.g, 90);
  EXPECT_GT(green.g, 160);
  EXPECT_LT(green.r, 90);
  EXPECT_GT(blue.b, 180);
  // The title and its score have separate colours and overlapping boxes, so each check can be met
  // just by its own letters. The tolerance allows for blending at the glyph edges.
  EXPECT_TRUE(shot.Contains(60, 90, 450, 190, {0xff, 0xf8, 0xe6}, 16)) << "the title's letters";
  EXPECT_TRUE(shot.Contains(90, 80, 540, 200, {0xff, 0xfc, 0xaf}, 16)) << "the coloured score";
  EXPECT_TRUE(shot.Contains(30, 60, 450, 210, {0x14, 0x1a, 0x3d}, 6)) << "the navy board";
  EXPECT_TRUE(shot.Contains(30, 60, 450, 210, {0xf3, 0xd3, 0x8a}, 12)) << "its warm outline";
  EXPECT_TRUE(shot.Contains(800, 510, 1000, 580, {0xff, 0xf8, 0xe6}, 24)) << "the Chinese caption";
}

TEST_F(Window, ASpriteThatMovesOverAStillWorldIsDrawnWhereItIsNow) {
  Frames(4);  // long enough for the still world to be kept in the layer cache
  // Three units up are 200 pixels, which moves the cell's centre from row 360 to row 160.
  engine_->FindObject("Red")->transform().localPosition = {0, 3, 0};
  Frames(1);
  const Shot moved(Screenshot("moved"));
  ASSERT_TRUE(moved.ok());
  EXPECT_GT(moved.at(640, 160).r, 180) << "at its new place";
  // What is left at the old place is the dark frame behind the cell, far below the cell's red.
  EXPECT_LT(moved.at(640, 360).r, 120) << "gone from the old one";
  // The tint has no green or blue, so the sky keeps red alone. Four frames give the cache time to
  // settle on the new picture, which must not be the old sky.
  engine_->FindObject("Sky")->GetComponent<SpriteRenderer>()->color = Color::Hex(0x400000);
  Frames(4);
  const Shot tinted(Screenshot("tinted"));
  EXPECT_GT(tinted.at(20, 20).r, tinted.at(20, 20).b) << "a change at the bottom of the world shows too";
}

// A star that twinkles low in the world leaves what lies over other parts of the view in the layer cache; what
// lies over the star itself is drawn again over it, so the star stays under it.
TEST_F(Window, ASpriteThatChangesUnderStillOnesLeavesThemKeptAndStaysUnderThem) {
  Scene& scene = *engine_->activeScene();
  auto sprite = [&](const char* name, Vec3 at, const char* art, Vec2 size, int order, Color color) -> SpriteRenderer& {
    return AddSprite(scene, name, at, art, size, order, color);
  };
  // Order -98 puts the stars just above the sky and below the panels and cells. This one lies near
  // the top right corner, clear of the panels; the next shares its place with the green cell.
  SpriteRenderer& far = sprite("FarStar", {7, 4, 0}, "fx/circle", {0.6f, 0.6f}, -98, Color::White());
  SpriteRenderer& under = sprite("UnderStar", {1.2f, 0, 0}, "fx/circle", {0.6f, 0.6f}, -98, Color::White());
  // Two still panels over the left half, above the stars in draw order but away from the far one.
  for (const char* name : {"PanelA", "PanelB"})
    sprite(name, {-4.8f, 0, 0}, "fx/circle", {9.6f, 10.8f}, -50, Color::Hex(0x204080).WithAlpha(0.5f));
  // Overwritten each time round, so what is judged is the cost of the last frame, after the cache
  // has settled.
  double screens = 0;
  for (int i = 0; i < 8; ++i) {
    // The change in each frame keeps the stars out of the still part of the world. The last round,
    // i = 7, is odd and leaves them at full light for the screenshot.
    far.color.a = under.color.a = i % 2 ? 1.0f : 0.4f;
    Frames(1);
    screens = desktop_->renderer().screensDrawn();
  }
  // Each panel's rectangle covers half the view, so drawing both anew would add up to a whole
  // screen to the copy of the kept layer and the small sprites.
  EXPECT_LT(screens, 1.5) << "the panels come from the cache's one copy, not drawn again";
  const Shot shot(Screenshot("twinkles"));
  ASSERT_TRUE(shot.ok());
  const Rgb green = shot.at(640 + 80, 360);
  EXPECT_GT(green.g, 160) << "the green cell over the star that lies under it";
  EXPECT_LT(green.r, 90);
  // World to canvas goes through the camera and canvas to pixels through the window's mapping, so
  // the spot follows both.
  const Vec2 farAt = desktop_->renderer().mapping().ToPixels(engine_->FindFirst<Camera>()->WorldToCanvas({7, 4, 0}));
  const Rgb farStar = shot.at(static_cast<int>(farAt.x), static_cast<int>(farAt.y));
  EXPECT_GT(farStar.r, 200) << "the far star as it is now, at full light";
  // Dimmed for a single frame: the star must follow at once, with no stale copy of it left in the
  // cache.
  far.color.a = under.color.a = 0.4f;
  Frames(1);
  const Rgb dimmer = Shot(Screenshot("twinkles-dim")).at(static_cast<int>(farAt.x), static_cast<int>(farAt.y));
  EXPECT_LT(dimmer.r, farStar.r - 60) << "and dimmer the frame it dims";
}

// A streak (wedge art) is one triangle over half its rectangle: its head shows, its rectangle's left corners keep
// what lies under them, and it costs half the rectangle's pixels.
TEST_F(Window, WedgeArtIsOneTriangleOverHalfItsRectangle) {
  Frames(3);
  // The cost of the scene alone, taken once it has settled, so that the difference below is the
  // streak's.
  const double without = desktop_->renderer().screensDrawn();
  Object& streak = engine_->FindObject("Canvas")->AddChild("Streak");
  streak.transform().localPosition = {480, 270, 0};  // the top right quarter of the view
  streak.AddComponent<RectTransform>().size = {960, 540};
  streak.AddComponent<Image>().sprite = "fx/streak";
  Frames(3);
  const double quarter = 0.25;
  // The rectangle is 960 by 540 of 1920 by 1080, a quarter of the view, and its triangle half of
  // that: 0.125 of a screen, where a full rectangle would cost 0.25.
  EXPECT_NEAR(desktop_->renderer().screensDrawn() - without, quarter / 2, 0.02);
  const Shot shot(Screenshot("streak"));
  ASSERT_TRUE(shot.ok());
  // The rectangle spans pixels 640 to 1280 across and 0 to 360 down. The head is read at x 1082 on
  // its middle row, the corner ten pixels in from the top left.
  const Rgb head = shot.at(640 + static_cast<int>(640 * 0.691f), 180), corner = shot.at(650, 10);
  EXPECT_GT(head.r + head.g + head.b, 3 * 240) << "the white head";
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 80) << "the sky in the rectangle's corner";
}

TEST_F(Window, LetterboxesAndPillarboxesWithBlackBars) {
  // A 16:9 view 1000 wide is 562.5 high, which leaves bars of about 79 pixels above and below: row
  // 20 is in a bar, row 120 in the view.
  SDL_SetWindowSize(desktop_->window(), 1000, 720);
  Frames(3);
  {
    const Shot shot(Screenshot("letterbox"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1000);
    const Rgb bar = shot.at(500, 20), view = shot.at(500, 120);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "black above the view";
    EXPECT_GT(view.b, 30) << "the sky inside it";
    EXPECT_GT(shot.at(500, 360).r, 180) << "the red cell stays in the middle";
  }
  // Now the height limits the view: 500 high is about 889 wide, with bars of about 196 pixels at
  // the sides, so x 50 is in one.
  SDL_SetWindowSize(desktop_->window(), 1280, 500);
  Frames(3);
  const Shot shot(Screenshot("pillarbox"));
  ASSERT_TRUE(shot.ok());
  const Rgb bar = shot.at(50, 250);
  EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "black beside the view";
  EXPECT_GT(shot.at(640, 250).r, 180);
}

TEST_F(Window, NothingShowsUnderAnOpaqueSpriteOverTheView) {
  auto& cover = engine_->activeScene()->CreateRoot("Cover").AddComponent<SpriteRenderer>();
  cover.sprite = "bg/sky";
  cover.size = {19.2f, 10.8f};
  cover.sortingOrder = 10;  // over the cells
  cover.color = Color::Hex(0x306040);
  // The first size has no bars, the second has them above and below, so covering the whole view
  // and covering the whole window are both tried.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1000, 720}}) {
    SDL_SetWindowSize(desktop_->window(), w, h);
    Frames(4);  // the layer cache settles too
    const Shot shot(Screenshot("cover" + std::to_string(w)));
    ASSERT_TRUE(shot.ok());
    // Asked for again after each resize, because the mapping from canvas to pixels changes with
    // the window.
    const Vec2 centre = desktop_->renderer().mapping().ToPixels({0, 0});
    const Rgb c = shot.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The cover's tint holds red to at most 0x30, or 48, while the cell under it would show well
    // above 180.
    EXPECT_LT(c.r, 60) << "the red cell is hidden";
    EXPECT_GT(c.g, c.r);
    EXPECT_TRUE(shot.Contains(60, 90, 450, 190, {0xff, 0xf8, 0xe6}, 16)) << "the canvas still draws over it";
    if (w == 1000) {
      const Rgb bar = shot.at(500, 20);
      EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "the bars stay black without a clear";
    }
  }
}

// A black sheet over the view darkens what lies under it by its alpha, and nothing over it.
TEST_F(Window, ABlackVeilDimsWhatLiesUnderIt) {
  Object& layer = engine_->activeScene()->CreateRoot("Veil layer");
  layer.AddComponent<Canvas>().sortingOrder = 5;
  layer.AddComponent<RectTransform>().size = {1920, 1080};
  Object& sheet = layer.AddChild("Black");
  sheet.AddComponent<RectTransform>().size = {1920, 1080};
  Image& veil = sheet.AddComponent<Image>();
  Object& over = layer.AddChild("Over");
  over.transform().localPosition = {560, 300, 0};
  over.AddComponent<RectTransform>().size = {120, 60};  // small beside the 1 % of pixels the comparison leaves out
  over.AddComponent<Image>().color = Color::Hex(0xffe040);
  // The veil is there but clear for the reference shot, so that its alpha is all that changes
  // between the shots compared.
  veil.color = Color{0, 0, 0, 0};
  Frames(4);
  const Shot plain(Screenshot("unveiled"));
  ASSERT_TRUE(plain.ok());
  const Vec2 above = desktop_->renderer().mapping().ToPixels({560, 300});
  for (float alpha : {0.3f, 0.7f, 1.0f}) {
    veil.color.a = alpha;
    Frames(3);
    const Shot dim(Screenshot("veil" + std::to_string(static_cast<int>(alpha * 10))));
    ASSERT_TRUE(dim.ok());
    // Under alpha 0.3 a channel of 200 should come out as 140, give or take 3. The small image
    // above the veil is about 80 by 40 pixels, 0.35 % of the shot, and falls in the share left
    // out.
    EXPECT_LE(dim.Difference(plain, 0.99, 1 - alpha), 3) << "alpha " << alpha;
    const Rgb top = dim.at(static_cast<int>(above.x), static_cast<int>(above.y));
    EXPECT_GT(top.r, 240) << "what lies over the veil keeps its light, alpha " << alpha;
    EXPECT_GT(top.g, 210);
  }
  const Rgb black = Shot(Screenshot("veil10")).at(640, 360);
  // Exactly zero, with no tolerance: at alpha 1 nothing of the scene may shine through.
  EXPECT_EQ(black.r + black.g + black.b, 0) << "an opaque veil leaves black";
}

// Sprites of a group that swell far over its budget look as they do drawn one by one, at a fraction of the pixels,
// and what is drawn after the group stays over it.
TEST_F(Window, AGroupOverItsBudgetLooksLikeItsSpritesDrawnStraight) {
  Object& burst = engine_->activeScene()->CreateRoot("Burst");
  auto& group = burst.AddComponent<SpriteGroup>();
  Object& over = engine_->activeScene()->CreateRoot("Over");
  over.transform().localPosition = {0, 1.2f, 0};
  auto& top = over.AddComponent<SpriteRenderer>();
  top.sprite = "hex/cell";
  top.size = {0.8f, 0.8f};
  // Above the order of the copied cells, which is 1, so it must stay visible whether the burst is
  // drawn singly or as a group.
  top.sortingOrder = 5;
  top.color = Color::Hex(0x30e0ff);
  for (int i = 0; i < 12; ++i) {
    // The remainder of i picks the colour and the whole part of i / 3 the shift. For i = 7 that is
    // a green cell moved by (0.6, -0.4) and turned by 105 degrees.
    const auto* cell = engine_->FindObject(i % 3 == 0   ? "Red"
                                           : i % 3 == 1 ? "Green"
                                                        : "Blue")
                           ->GetComponent<SpriteRenderer>();
    Object& copy = burst.AddChild("Swollen");
    copy.transform().localPosition = cell->transform().localPosition + Vec3{0.3f * (i / 3), -0.2f * (i / 3), 0};
    // Seven times the size makes each cell 8.4 by 9.7 units, about 0.39 of the view. Twelve of
    // them come to some 4.7 screens before anything outside the view is cut off, which is what
    // takes the group over its budget.
    copy.transform().localScale = {7, 7, 1};
    copy.transform().localRotation = 15.0f * i;
    auto& s = copy.AddComponent<SpriteRenderer>();
    s.sprite = cell->sprite;
    s.size = cell->size;
    s.sortingOrder = cell->sortingOrder;
    s.color = cell->color.WithAlpha(0.3f);
  }
  // A burst moves every frame, so it is never kept in the layer cache: it sways back to where it was.
  auto sway = [&] {
    // The last turn is 0, so the shots with and without the group show the same pose and can be
    // compared pixel by pixel.
    for (float turn : {1.0f, 0.0f, 1.0f, 0.0f}) {
      burst.transform().localRotation = turn;
      Frames(1);
    }
    return desktop_->renderer().screensDrawn();
  };
  // With the group off, the same sprites are drawn one by one, which gives both the reference
  // picture and the reference cost.
  group.enabled = false;
  const double straightScreens = sway();
  const Shot straight(Screenshot("straight"));
  group.enabled = true;
  const double groupScreens = sway();
  const Shot grouped(Screenshot("grouped"));
  ASSERT_TRUE(straight.ok() && grouped.ok());
  // Half of the pixels may differ by no more than one level and 99 % by no more than six; the
  // remaining hundredth is left for edges, where the two ways of drawing differ most.
  EXPECT_LE(grouped.Difference(straight, 0.5), 1);
  EXPECT_LE(grouped.Difference(straight, 0.99), 6);
  const Vec2 centre =
      desktop_->renderer().mapping().ToPixels(engine_->FindFirst<Camera>()->WorldToCanvas({0, 1.2f, 0}));
  for (const Shot* shot : {&straight, &grouped}) {
    const Rgb c = shot->at(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_LT(std::abs(c.r - 0x30), 24) << "the sprite above the burst shows over it";
    EXPECT_GT(c.g, 190);
    EXPECT_GT(c.b, 220);
  }
  EXPECT_LT(groupScreens, straightScreens - 1) << "the group costs fewer pixels";

  // Made every third frame, the picture is laid as it is on the two frames between, at the cost of its lay only.
  group.remakeEvery = 3;
  std::vector<double> screens;
  for (int i = 1; i <= 12; ++i) {
    burst.transform().localRotation = static_cast<float>(i % 2);
    Frames(1);
    // Skipping the first three frames leaves frames 4 to 12, nine in all, of which one in three
    // makes a new picture.
    if (i > 3) screens.push_back(desktop_->renderer().screensDrawn());  // once the layer cache has let go of it
  }
  // The cheapest frame is one that just lays the picture. Frames costing over half a screen more
  // are those that also made it, so the count needs no absolute cost.
  const double least = *std::min_element(screens.begin(), screens.end());
  const auto made = std::count_if(screens.begin(), screens.end(), [least](double s) { return s > least + 0.5; });
  EXPECT_EQ(made, 3) << "three pictures made in nine frames";
  // The loop ends with i = 12 and a turn of 0, the pose of the straight shot.
  const Shot laidAgain(Screenshot("laid-again"));
  ASSERT_TRUE(laidAgain.ok());
  EXPECT_LE(laidAgain.Difference(straight, 0.5), 1) << "a picture laid again looks like the one made";
}

TEST_F(Window, ClickPressesTheButtonUnderThePointer) {
  Click({560, -300});
  EXPECT_EQ(LabelAt("OK/Text").text, "押した");
}

TEST_F(Window, ATouchPressesTheButtonOnce) {
  const Vec2 p = desktop_->renderer().mapping().ToPixels({560, -300});
  int clicks = 0;
  // Counts the presses beside the scene's own listener, which sets the same text each time and
  // could not tell one press from two.
  engine_->FindObject("OK")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as shares of the window from 0 to 1, so the pixel position is
    // divided by the window's size: about 0.79 across and 0.78 down.
    e.tfinger.x = p.x / 1280;
    e.tfinger.y = p.y / 720;
    SDL_PushEvent(&e);
    // A mouse copy of a touch, which the pointer must not take: it lands away from the button.
    SDL_Event mouse{};
    mouse.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // The id by which SDL marks mouse events it derives from a touch.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 5;
    mouse.button.y = 5;
    SDL_PushEvent(&mouse);
    Frames(2);
  }
  Frames(2);
  // Catches a touch that is lost as well as one that counts twice.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Window, DisabledButtonDrawsAtHalfOpacity) {
  const Shot before(Screenshot("enabled"));
  engine_->FindObject("OK")->GetComponent<Button>()->interactable = false;
  Frames(1);
  const Shot after(Screenshot("disabled"));
  ASSERT_TRUE(before.ok() && after.ok());
  // The button is 120 high, so its top edge is 60 above its centre and this point lies one unit
  // inside it.
  const Vec2 edge = desktop_->renderer().mapping().ToPixels({560, -300 + 59});  // on the warm outline
  const Rgb on = before.at(static_cast<int>(edge.x), static_cast<int>(edge.y));
  const Rgb off = after.at(static_cast<int>(edge.x), static_cast<int>(edge.y));
  EXPECT_LT(off.r, on.r - 40) << "the outline fades towards the sky";
}

TEST_F(Window, LabelsRasteriseOnlyWhenTheirTextOrLookChanges) {
  // The counter keeps growing, so the checks below compare it with its value once the scene has
  // settled.
  const size_t settled = desktop_->renderer().rasterisations();
  Label& title = LabelAt("Board/Title");
  title.color.a = 0.5f;                                                    // a fade changes no raster
  engine_->FindObject("Board")->transform().localScale = {0.9f, 0.9f, 1};  // nor does a scale tween
  Frames(3);
  EXPECT_EQ(desktop_->renderer().rasterisations(), settled);
  title.text = "ほしまど 90";
  Frames(3);
  EXPECT_EQ(desktop_->renderer().rasterisations(), settled + 1);
  title.fontSize = 60;
  Frames(1);
  title.color = Color::Hex(0xcfa6ee).WithAlpha(0.5f);
  Frames(1);
  // One for the new text, one for the new size and one for the new colour. The size and the colour
  // get a frame each, so that they cannot be served by the same raster.
  EXPECT_EQ(desktop_->renderer().rasterisations(), settled + 3);
}

TEST_F(Window, TypingGoesToTheFocusedFieldWithLimitAndComposition) {
  Click({-560, -300});
  InputField& field = *engine_->FindObject("Name")->GetComponent<InputField>();
  ASSERT_TRUE(field.focused);
  EXPECT_TRUE(SDL_IsTextInputActive()) << "text input starts with focus";
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  // What an input method is still composing arrives apart from committed text: the field must hold
  // it as its composition and leave its text alone.
  std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "ほし");
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_EQ(field.composition, "ほし");
  EXPECT_TRUE(field.text().empty());
  // The events share one union, so it is cleared before being filled in as another type.
  e = {};
  e.type = SDL_TEXTINPUT;
  // The commit is longer than the limit and looks like markup. The first eight characters are
  // <size=30, and they must appear as letters instead of setting a size.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "<size=300>星");
  SDL_PushEvent(&e);
  Frames(2);
  EXPECT_EQ(field.text(), "<size=30") << "the field's limit of 8 characters";
  EXPECT_TRUE(field.composition.empty());
  // Parsing the label's text the way it is drawn must give back the typed characters, so the field
  // has to hand them over in a form that does not act as a tag.
  EXPECT_EQ(RichText::PlainText(RichText::Parse(LabelAt("Name/Text").text, 36)), "<size=30") << "shown as typed";
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_FALSE(field.focused) << "Enter ends editing";
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(Window, ShareCopiesToTheClipboardAndSaysSoAlongTheTopEdge) {
  const Rgb letters{0xff, 0xf8, 0xe6};
  // Makes sure the strip is free of the letter colour beforehand; otherwise the check after the
  // share could pass without any notice.
  EXPECT_FALSE(Shot(Screenshot("before-share")).Contains(440, 0, 840, 70, letters, 16));
  Platform().Share("ほしまど 82点", "https://example.com/news");
  // A third of a second of game time for the notice to come into view.
  Frames(20);
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "ほしまど 82点\nhttps://example.com/news");
  // SDL hands out a copy of the clipboard text that the caller must free with SDL_free.
  SDL_free(text);
  const Shot shot(Screenshot("share"));
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(shot.Contains(440, 0, 840, 70, letters, 16)) << "the notice at the top";
  EXPECT_FALSE(shot.Contains(440, 580, 840, 650, letters, 16)) << "nothing over the bottom row of buttons";
}

TEST_F(Window, AMaskShowsWhatLiesUnderItOnlyInsideItsRectangle) {
  Object& canvas = *engine_->FindObject("Canvas");
  Object& window = canvas.AddChild("Window");
  window.transform().localPosition = {0, 150, 0};
  window.AddComponent<RectTransform>().size = {600, 200};
  window.AddComponent<RectMask>();
  Object& page = window.AddChild("Page");
  // The page reaches from canvas x 0 to 500 while the window ends at 300, so its right part,
  // pixels 840 to about 973, must be cut off.
  page.transform().localPosition = {250, 0, 0};  // hangs 200 units out on the right
  page.AddComponent<RectTransform>().size = {500, 160};
  page.AddComponent<Image>().color = Color::Hex(0x30e060);
  auto& label = page.AddChild("Caption").AddComponent<Label>();
  label.object().AddComponent<RectTransform>().size = {500, 160};
  label.text = "ほしまど ほしまど ほしまど";
  label.fontSize = 60;
  Frames(2);
  const Shot shot(Screenshot("mask"));
  ASSERT_TRUE(shot.ok());
  // Canvas (x, 150) is pixel row 260; the window's right edge, canvas x 300, is pixel 840.
  EXPECT_GT(shot.at(820, 260).g, 180) << "inside the window";
  // Pixel 860 is canvas x 330: still on the page, but outside the window.
  EXPECT_LT(shot.at(860, 260).g, 90) << "cut at its edge";
  EXPECT_FALSE(shot.Contains(845, 215, 1000, 305, {0x30, 0xe0, 0x60}, 24)) << "nothing of the page beyond it";
  page.transform().localPosition = {0, 0, 0};
  Frames(2);
  // The page now reaches from -250 to 250, inside the window's 600. Pixel 790 is canvas x 225,
  // near the page's right edge.
  EXPECT_GT(Shot(Screenshot("mask-rest")).at(640 + 150, 260).g, 180) << "a page at rest shows whole";
}

TEST_F(Window, EscapeIsTheGoBackOfTheFrameAfterIt) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.windowID = SDL_GetWindowID(desktop_->window());
  SDL_PushEvent(&e);
  // The key is pumped before the step of the same call, so the flag can be read right after this
  // frame, and the next frame must clear it.
  Frames(1);
  EXPECT_TRUE(input_->backThisFrame());
  Frames(1);
  EXPECT_FALSE(input_->backThisFrame()) << "one frame only";
}

TEST_F(Window, F11FillsTheScreenAndGivesTheWindowBackAtItsSize) {
  // A size unlike the screen's, so that coming back from full screen can be told from staying at
  // the screen's size.
  SDL_SetWindowSize(desktop_->window(), 1000, 600);
  Frames(2);
  auto f11 = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(desktop_->window());
    SDL_PushEvent(&e);
    // Leaves time for the resize to travel through the X server and back as events before the size
    // is read.
    Frames(3);
  };
  auto size = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(desktop_->window(), &w, &h);
    return std::pair{w, h};
  };
  f11();
  EXPECT_TRUE(desktop_->fullscreen());
  EXPECT_EQ(size(), (std::pair{1280, 720})) << "the whole screen";
  const Shot full(Screenshot("full"));
  ASSERT_TRUE(full.ok());
  EXPECT_GT(full.at(640, 360).r, 180) << "the red cell in the middle of the screen";
  EXPECT_TRUE(full.Contains(560, 5, 720, 30, {0x0b, 0x10, 0x30}, 8)) << "the sky's top colour at the top";
  f11();
  EXPECT_FALSE(desktop_->fullscreen());
  EXPECT_EQ(size(), (std::pair{1000, 600}));
  const Shot back(Screenshot("windowed"));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.width(), 1000);
  // The view is 1000 by 562.5 in a window 600 high, so its middle is at pixel (500, 300).
  EXPECT_GT(back.at(500, 300).r, 180) << "the red cell stays in the middle";
}

// What the application's look gives the window: its title, the colour behind a scene without a camera, and the
// notice a share shows, its board and text, or no board when it names none.
TEST_F(Window, TheApplicationsLookIsBehindACameralessSceneAndOnTheNotice) {
  struct Case {
    const char* what;
    std::string board;
    bool boardShown;
  };
  const Color sky = Color::Hex(0x204060), letters = Color::Hex(0xff8000);
  for (const Case& c : {Case{"with a board", "ui/panel", true}, Case{"without", "", false}}) {
    SCOPED_TRACE(c.what);
    sdl::Desktop::Options options;
    options.vsync = false;
    options.look = {.title = "Look 0000",
                    .typefaces = scenes::art::Typefaces(),
                    .sky = sky,
                    .noticeBoard = c.board,
                    .noticeText = letters,
                    .copiedNotice = [] { return engine::NoticeText{"Copied 0000", "ch_font"}; }};
    // Closes the old window first. Assigning straight away would open the new one while the old
    // still held the engine.
    desktop_.reset();
    desktop_ = sdl::Desktop::Open(*engine_, options);
    ASSERT_NE(desktop_, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(desktop_->window()), "Look 0000");
    // An empty scene has no camera, so what shows is the colour the look gives.
    engine_->RegisterScene("Bare", [](Scene&) {});
    engine_->LoadScene("Bare");
    Frames(2);
    // No address this time, just the text to share; the notice has to appear all the same.
    desktop_->platform().Share("shared 0000", "");
    Frames(20);
    const Shot shot(Screenshot(std::string("look-") + c.what));
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.Contains(0, 0, 200, 200, {0x20, 0x40, 0x60}, 2)) << "the look's sky";
    // The notice sits along the top edge of the canvas.
    const Vec2 topLeft = desktop_->renderer().mapping().ToPixels({-200, 540});
    // The box is 400 by 140 canvas units under the middle of the top edge, about x 507 to 773 and
    // y 0 to 93 in pixels.
    const Vec2 bottomRight = desktop_->renderer().mapping().ToPixels({200, 400});
    const int x0 = static_cast<int>(topLeft.x), y0 = static_cast<int>(topLeft.y);
    const int x1 = static_cast<int>(bottomRight.x), y1 = static_cast<int>(bottomRight.y);
    EXPECT_TRUE(shot.Contains(x0, y0, x1, y1, {0xff, 0x80, 0x00}, 24)) << "the look's letters";
    // Compared with the expected value, so that a board showing up where the look names none fails
    // too.
    EXPECT_EQ(shot.Contains(x0, y0, x1, y1, {0x14, 0x1a, 0x3d}, 6), c.boardShown) << "the board";
  }
}

TEST_F(Window, ArtFileWinsOverTheDrawing) {
  fs::create_directories(dir_ / "assets" / "art" / "hex");
  // The file's path under the art folder is the art id plus its extension. The white fill lets the
  // sprite's own tint show as plain red.
  std::ofstream(dir_ / "assets" / "art" / "hex" / "cell.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='74'><rect width='64' height='74' "
         "fill='#ffffff'/></svg>";
  sdl::Desktop::Options options;
  options.vsync = false;
  // The window from SetUp has already drawn hex/cell, so a new one is opened to look for the file.
  // The engine keeps the scene, which then shows in the new window.
  desktop_.reset();
  desktop_ = sdl::Desktop::Open(*engine_, options);
  ASSERT_NE(desktop_, nullptr);
  Frames(2);
  const Shot shot(Screenshot("svg"));
  ASSERT_TRUE(shot.ok());
  // The file's cell is a plain rectangle: its corner, outside a hexagon, is red too.
  const Vec2 corner = desktop_->renderer().mapping().ToPixels({-55, 62});
  // The cell is 120 by about 139 canvas units, so (-55, 62) is inside its rectangle. A hexagon's
  // slanted side passes x -55 at a height of about 37, which leaves the point outside it.
  EXPECT_GT(shot.at(static_cast<int>(corner.x), static_cast<int>(corner.y)).r, 180);
}

}  // namespace
