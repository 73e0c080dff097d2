// The launch's climax on the real scene: the finished pattern bursts into sparks of its own colours, and every
// spark has burnt out a few seconds later.
#include "GameScene.h"
#include "game/TableColor.h"
#include "scenes/FireworkBurst.h"

namespace game_test {
namespace {

class Bloom : public GameScene {
 protected:
  void SetUp() override { WriteStage(0, Goal(kFlower, COL::GREEN), {0, 1, 0, 0}); }

  scenes::FireworkBurst& burst() const {
    return *h.engine.FindObject("FireworkBurst")->GetComponent<scenes::FireworkBurst>();
  }
  // Lit sparks whose colour is the cell colour.
  int SparksOf(int color) const {
    const engine::Color want = game::TableColor(color);
    int n = 0;
    for (const auto& child : burst().object().children()) {
      if (!child->activeSelf()) continue;
      const engine::Color c = child->GetComponent<engine::Image>()->color;
      n += std::abs(c.r - want.r) < 0.02f && std::abs(c.g - want.g) < 0.02f && std::abs(c.b - want.b) < 0.02f;
    }
    return n;
  }
};

TEST_F(Bloom, ThePatternBurstsIntoSparksOfItsColoursThatBurnOut) {
  PlayPastIntro(0);
  SelectColor(COL::GREEN);
  Place({{5, 5}});
  h.Tap("ExpButton");
  h.Wait(3.2);
  EXPECT_EQ(SparksOf(COL::GREEN), 0);
  h.Wait(0.4);  // the pattern is stamped at 3.25 s; its sparks have cooled to their colour
  EXPECT_GT(SparksOf(COL::GREEN), 100);
  EXPECT_EQ(SparksOf(COL::RED), 0);
  h.Wait(5);
  EXPECT_EQ(burst().alight(), 0u);
  for (const auto& child : burst().object().children()) EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace game_test
