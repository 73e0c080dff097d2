// The game scene's fixed labels and fonts in each language.
#include "GameScene.h"
#include "game/GameSub.h"
#include "text/GameTexts.h"

namespace game_test {
namespace {

class Localise : public GameScene {
 protected:
  void SetUp() override { WriteStage(0, Goal(kFlower, COL::RED), {1, 0, 0, 0}); }
  GameSub& sub() const { return *GameSub::Instance(); }
  void Start(int language) {
    Play(0, language);
    h.Frames(1);
  }
};

// The scene's own caption of the guide toggle, which Japanese keeps.
const std::string kOwnGuideCaption = "ガイドを非表示にする";

TEST_F(Localise, FixedLabelsTakeTheLanguagesTextsAndFont) {
  for (int language = 0; language < text::LANGUAGE_COUNT; ++language) {
    SCOPED_TRACE(language);
    Start(language);
    ASSERT_EQ(sub().mess.size(), static_cast<size_t>(text::GAME_LABEL_COUNT));
    for (int i = 0; i < text::GAME_LABEL_COUNT; ++i) {
      const engine::Label* label = sub().mess[static_cast<size_t>(i)].get();
      ASSERT_TRUE(label) << i;
      const auto expected = text::GameLabel(i, language);
      EXPECT_EQ(label->text, expected ? std::string(*expected) : kOwnGuideCaption) << i;
      EXPECT_EQ(label->font, *text::PlainFont(language)) << i;
    }
    EXPECT_EQ(sub().mess_[0]->text, *text::GameRichLabel(language));
  }
}

TEST_F(Localise, TheLabelsArePlacedWhereThePlayerMeetsThem) {
  Start(text::ENGLISH);
  EXPECT_EQ(h.Text("Asobikata/mess0"), "How to play");
  EXPECT_EQ(h.Text("Guide/guideText"), "Hide guide");
  EXPECT_EQ(sub().mess_[0]->object().parent()->name(), "ExpButton");
  EXPECT_EQ(sub().mess[9]->object().parent()->name(), "retryButton");
  EXPECT_EQ(sub().mess[10]->object().parent()->name(), "nextButton");
  EXPECT_EQ(sub().mess[12]->object().name(), "mimanMessage");
}

// Scripts and tests reach a held label by the name of the field that holds it, with the index of its entry for an
// array; in the game scene that name alone finds it.
TEST_F(Localise, HeldLabelsAreNamedAfterTheirFields) {
  Start(text::ENGLISH);
  for (int i = 0; i < text::GAME_LABEL_COUNT; ++i) {
    SCOPED_TRACE(i);
    const engine::Label* label = sub().mess[static_cast<size_t>(i)].get();
    ASSERT_TRUE(label);
    // Two of them have a field of their own besides, and carry its name.
    const std::string name = i == 3 ? "guideText" : i == 12 ? "mimanMessage" : "mess" + std::to_string(i);
    EXPECT_TRUE(h.MeansOnly(name, label->object()));
  }
  EXPECT_TRUE(h.MeansOnly("mess_0", sub().mess_[0]->object()));

  const GUIController& gui = *gm().gUIController;
  EXPECT_EQ(gui.guideText.get(), sub().mess[3].get());
  EXPECT_TRUE(h.MeansOnly("Asobikata_OK/tu_ButtonText", gui.tu_ButtonText->object()));
  EXPECT_TRUE(h.MeansOnly("stageText", gui.stageText->object()));
  EXPECT_TRUE(h.MeansOnly("hanabiNameText", gui.hanabiNameText->object()));
  EXPECT_TRUE(h.MeansOnly("messaText", gui.messaText->object()));
  EXPECT_EQ(h.FindAll("kuoriteliText").size(), 1u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(h.MeansOnly("SeedCountText" + std::to_string(i), gm().SeedCountText[static_cast<size_t>(i)]->object()));
}

TEST_F(Localise, AnIndexOutsideTheFourLanguagesKeepsTheScenesTextsAndFonts) {
  Start(7);
  for (int i = 0; i < text::GAME_LABEL_COUNT; ++i) {
    const engine::Label* label = sub().mess[static_cast<size_t>(i)].get();
    const auto own = text::GameLabel(i, text::JAPANESE);
    EXPECT_EQ(label->text, own ? std::string(*own) : kOwnGuideCaption) << i;
    EXPECT_EQ(label->font, "jp_font") << i;
  }
  engine::Label probe;
  probe.font = "mine";
  sub().Font(probe);
  EXPECT_EQ(probe.font, "mine");
}

}  // namespace
}  // namespace game_test
