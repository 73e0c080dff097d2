// Every frame the renderer would draw, from the title through the settings panel into a stage and on to the
// next, in English and in Chinese: no Japanese label, no logo of another language, no stock counter or volume
// slider at a value it does not hold, no label drawn empty that its scene fills a frame later.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/PlayRequest.h"
#include "engine/core/FrameSystem.h"
#include "engine/ui/RichText.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "scenes/Scenes.h"
#include "support/SceneHarness.h"
#include "text/Language.h"
#include "textrules/Utf8.h"
#include "title/Settei.h"
#include "title/TitleManager.h"

namespace {

// Kana: only Japanese text has them (the stage titles' 第 N 关 is every language's).
bool IsKana(char32_t c) { return c >= 0x3041 && c <= 0x30FA; }

std::string Shown(const engine::Label& label) {
  if (!label.richText) return label.text;
  return engine::RichText::PlainText(engine::RichText::Parse(label.text, static_cast<float>(label.fontSize)));
}

bool Visible(const engine::Graphic& g) {
  return g.isActiveAndEnabled() && g.color.a > 0.01f && !g.object().destroyed();
}

// Looks at what is on screen at the draw of each frame and keeps every fault it sees.
class FrameProbe : public engine::FrameSystem {
 public:
  FrameProbe(engine::Engine& engine, int language) : engine_(engine), language_(language) {
    engine_.AddSystem(this);
  }
  ~FrameProbe() override { engine_.RemoveSystem(this); }

  std::vector<std::string> faults;
  int frames = 0;

  void RunPhase(engine::Phase phase) override {
    if (phase != engine::Phase::Render) return;
    ++frames;
    if (!engine_.activeScene() || engine_.activeScene()->name() == scenes::kLoaderScene) return;  // the game's name
    const std::string where = (engine_.activeScene() ? engine_.activeScene()->name() : std::string("-")) +
                              " frame " + std::to_string(frames) + ": ";
    std::map<const engine::Label*, std::string> shown;
    engine_.ForEachLiveObject([&](engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      if (auto* label = o.GetComponent<engine::Label>(); label && Visible(*label)) {
        const std::string text = Shown(*label);
        shown[label] = text;
        for (char32_t c : textrules::DecodeUtf8(text))
          if (IsKana(c)) {
            faults.push_back(where + o.Path() + " reads \"" + text + "\"");
            break;
          }
        auto before = last_.find(label);
        if (before == last_.end() && text.empty()) emptyAtFirst_[label] = o.Path();
      }
      if (auto* image = o.GetComponent<engine::Image>(); image && Visible(*image))
        for (int other = 0; other < text::LANGUAGE_COUNT; ++other)
          if (other != language_ && image->sprite.ends_with(kSuffix[other]))
            faults.push_back(where + o.Path() + " shows " + image->sprite);
    });
    for (auto it = emptyAtFirst_.begin(); it != emptyAtFirst_.end();) {
      auto now = shown.find(it->first);
      if (now != shown.end() && last_.count(it->first) && !now->second.empty())
        faults.push_back(where + it->second + " was drawn empty before it read \"" + now->second + "\"");
      if (last_.count(it->first)) it = emptyAtFirst_.erase(it);
      else ++it;
    }
    last_ = std::move(shown);

    if (auto* manager = engine_.FindFirst<GameManager>()) {
      // Every built-in stage has a name, shown from the first frame the board is seen.
      if (auto* name = manager->gUIController->hanabiNameText.get(); name && Visible(*name) && name->text.empty())
        faults.push_back(where + "the stage's name is missing");
      for (int i = 0; i < 3; ++i)
        if (auto* count = manager->SeedCountText[static_cast<size_t>(i)].get(); count && Visible(*count)) {
          const board::Round& round = manager->round();
          const std::string held = round.unlimited() ? "99" : std::to_string(round.stock()[static_cast<size_t>(i)]);
          if (count->text != held) faults.push_back(where + "stock " + std::to_string(i) + " reads " + count->text +
                                                    ", holds " + held);
        }
    }
    if (auto* settings = engine_.FindFirst<Settei>())
      for (auto [slider, key] : {std::pair{settings->slBGM.get(), Settei::KEY_BGM}, {settings->slSE.get(), Settei::KEY_SE}})
        if (slider && slider->isActiveAndEnabled()) {
          const float held = engine_.prefs().GetFloat(key, 0.5f);
          if (slider->value() != held)
            faults.push_back(where + std::string(key) + " slider at " + std::to_string(slider->value()) +
                             ", holds " + std::to_string(held));
        }
  }

 private:
  static constexpr const char* kSuffix[] = {"_ja", "_en", "_sc", "_tc"};  // of art made for one language
  engine::Engine& engine_;
  int language_;
  std::map<const engine::Label*, std::string> last_;
  std::map<const engine::Label*, std::string> emptyAtFirst_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

class FirstFrames : public ::testing::TestWithParam<int> {
 protected:
  FirstFrames() {
    h.engine.prefs().SetInt("SUB", GetParam());
    h.engine.prefs().SetFloat(Settei::KEY_BGM, 0.25f);
    h.engine.prefs().SetFloat(Settei::KEY_SE, 0.75f);
    h.engine.prefs().SetString("USER_NAME", "Akari");
  }
  void RunUntilScene(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.Frames(1);
      if (h.engine.activeScene() && h.engine.activeScene()->name() == name) return;
    }
    FAIL() << "no " << name << " scene after " << seconds << " s";
  }

  testing_support::SceneHarness h;
  FrameProbe probe{h.engine, GetParam()};
};

TEST_P(FirstFrames, TitleSettingsAndStagesAreFinishedFromTheirFirstDraw) {
  h.engine.LoadScene(scenes::kLoaderScene);
  RunUntilScene("Title", 20);
  h.Wait(0.5);
  h.TapAt({0, 400});
  h.Wait(1.6);
  ASSERT_TRUE(h.Tap("SetteiStart"));
  h.Wait(1.2);
  ASSERT_TRUE(h.Tap("Settei_"));
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap("StartTap"));
  h.Wait(0.6);
  ASSERT_TRUE(h.Tap("selectButtonArray0"));
  RunUntilScene("GameMain", 20);
  h.Wait(4);
  // On to the next stage as the result's button would lead.
  GameManager* manager = h.engine.FindFirst<GameManager>();
  ASSERT_NE(manager, nullptr);
  manager->StartNextStage();
  for (int i = 0; i < 600 && h.engine.FindFirst<GameManager>() == manager; ++i) h.Frames(1);
  h.Wait(4);
  EXPECT_GT(probe.frames, 600);
  EXPECT_TRUE(probe.faults.empty()) << Joined(probe.faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstFrames, testing::Values(text::ENGLISH, text::CHINESE_SIMPLIFIED),
                         [](const auto& info) { return info.param == text::ENGLISH ? "English" : "Chinese"; });

}  // namespace
