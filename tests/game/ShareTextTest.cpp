/*
 * Checks the sentence a player shares, which is chosen by language and by whether the firework is
 * built in, player-made or just being designed. Each test fills one input and compares the whole
 * text; names that must not appear are set to "unused", so taking the wrong one shows.
 */
#include "game/ShareText.h"

#include <gtest/gtest.h>

namespace {

using game::ShareInput;
using game::ShareText;

TEST(ShareText, BuiltInStageIsNamedFromTheTableOfTheLanguage) {
  const struct {
    int sub;
    int stage;
    const char* expected;
  } cases[] = {
      {0, 0, "練習（菊）を打ち上げた！（花火のクオリティ:87点）#ほしまど\u3000"},
      {1, 13, "I Launched『七彩① 』!(Quality of fireworks:87point）#StarWindowGame\u3000"},
      {2, 9, "燃放了哆啦〇梦烟花烟花！（烟花质量：87点）#星窗游戏\u3000"},
      {3, 29, "魔鬼煙花⑩を打ち上げた！（煙花質量:87点）#星窗遊戲\u3000"},
      {7, 0, ""},
  };
  // Language 7 has no sentence, so the result is empty.
  for (const auto& c : cases) {
    ShareInput in;
    in.sub = c.sub;
    in.stage = c.stage;
    in.score = 87;
    in.fireworkName = "unused";
    EXPECT_EQ(ShareText(in), c.expected) << c.sub;
  }
}

TEST(ShareText, PlayedOwnOrPublishedFireworkIsNamedByItsName) {
  // Both numbers also exist as built-in stages; the player-made flag has to win over the table.
  for (int stage : {0, 9}) {
    ShareInput in;
    in.sub = 1;
    in.playerMade = true;
    in.stage = stage;
    in.score = 100;
    in.fireworkName = "<b>Comet</b>";
    EXPECT_EQ(ShareText(in), "I Launched『<b>Comet</b> 』!(Quality of fireworks:100point）#StarWindowGame\u3000")
        << stage;
  }
}

TEST(ShareText, CreateModeNamesTheDesignAndThePlayer) {
  ShareInput in;
  in.sub = 0;
  in.criateMode = true;
  in.stage = 3;
  in.score = 55;
  in.originalStageName = "流星";
  in.userName = "NoName";
  in.fireworkName = "unused";
  EXPECT_EQ(ShareText(in), "『流星』と言う花火を作ったよ！\u3000byNoName\u3000#ほしまど\u3000");
}

}  // namespace
