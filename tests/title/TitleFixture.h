// The real title scene in a headless engine, with the process-wide values of the title reset for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Data.h"
#include "data/PlayRequest.h"
#include "engine/ui/RichText.h"
#include "scenes/Scenes.h"
#include "support/SceneHarness.h"
#include "title/StageSelectButton.h"
#include "title/TitleManager.h"

namespace title_test {

class TitleFixture : public ::testing::Test {
 protected:
  testing_support::SceneHarness h;

  void SetUp() override {
    // The game scene may not be registered yet; a bare one stands in for it.
    if (!h.engine.HasScene("GameMain"))
      h.engine.RegisterScene("GameMain", [](engine::Scene& s) { s.CreateRoot("Game"); });
  }

  // Loads the title and runs until its controller has started.
  TitleManager& OpenTitle() {
    h.engine.LoadScene("Title");
    h.Frames(2);
    TitleManager* title = TitleManager::Instance();
    EXPECT_NE(title, nullptr);
    return *title;
  }
  // Opens the title and passes the prompt of the first visit.
  TitleManager& OpenMenu() {
    TitleManager& title = OpenTitle();
    if (title.press() == TitleManager::Press::Waiting) {
      h.TapAt({0, 400});
      h.Wait(1.6);
    }
    return title;
  }

  Data& data() { return *Data::Instance(); }
  // What the game scene last played, from its number: built-in below 1000, an own slot from 1000, published
  // from 10000.
  static data::PlayRequest Played(int stageNum) {
    if (stageNum >= data::PUBLISHED_STAGE_BASE) return data::PlayRequest::Published("", "", "");
    if (stageNum >= data::ORIGINAL_STAGE_BASE) return data::PlayRequest::Own(stageNum - data::ORIGINAL_STAGE_BASE);
    return data::PlayRequest::BuiltIn(stageNum);
  }
  void Clear(std::initializer_list<int> stages) {
    for (int s : stages) h.engine.prefs().SetInt("SAVE" + std::to_string(s), 1);
  }

  // A part of the title scene by its name, shown or not.
  engine::Object& Part(const std::string& name) const {
    const std::vector<engine::Object*> all = h.FindAll(name);
    if (all.empty()) ADD_FAILURE() << "no object " << name;
    return *all.front();
  }
  template <class T>
  T& Part(const std::string& name) const {
    return *Part(name).GetComponent<T>();
  }
  StageSelectButton& Button(TitleManager&, int i) {
    return Part<StageSelectButton>("selectButtonArray" + std::to_string(i));
  }
  // Turns the stage select's pages with the next arrow until `page` shows.
  void TurnTo(TitleManager& title, int page) {
    for (int turns = 0; turns < 3 && title.page() != page; ++turns) {
      title.StartTarning(1);
      h.Wait(1);
    }
    EXPECT_EQ(title.page(), page);
  }
  engine::Label& Caption(TitleManager& title, int i) { return *Button(title, i).buttonText; }
  bool Locked(TitleManager& title, int i) { return !Button(title, i).button->interactable; }
  bool Marked(TitleManager& title, int i) { return Button(title, i).clearImage->activeSelf(); }

  // The text a label shows, without its tags.
  static std::string Shown(const engine::Label& label) {
    return engine::RichText::PlainText(engine::RichText::Parse(label.text, static_cast<float>(label.fontSize)));
  }
  bool Played(const std::string& cue) const {
    const auto& cues = h.audio.played();
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
  }
};

}  // namespace title_test
