/*
 * Compares the share messages for a launched stage and for a created firework character by
 * character, including the mixed brackets and the ideographic space at the end.
 */
#include "text/ShareTexts.h"

#include <gtest/gtest.h>

namespace {

// An index outside 0 to 3 gives an empty message; there is no fallback language.
TEST(ShareTexts, BuiltInStage) {
  struct Case {
    int sub;
    std::string_view expected;
  };
  const Case cases[] = {
      {0, "星を打ち上げた！（花火のクオリティ:87点）#ほしまど\u3000"},
      {1, "I Launched『星 』!(Quality of fireworks:87point）#StarWindowGame\u3000"},
      {2, "燃放了星烟花！（烟花质量：87点）#星窗游戏\u3000"},
      {3, "星を打ち上げた！（煙花質量:87点）#星窗遊戲\u3000"},
      {4, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::StageShareText(c.sub, "星", 87), c.expected) << c.sub;
}

// F stands in for the firework's name and N for its maker's.
TEST(ShareTexts, CreatedFirework) {
  struct Case {
    int sub;
    std::string_view expected;
  };
  const Case cases[] = {
      {0, "『F』と言う花火を作ったよ！\u3000byN\u3000#ほしまど\u3000"},
      {1, "I made fireworks 『F 』! byN\u3000#StarWindowGame\u3000"},
      {2, "我是制作了烟花吧『F 』！ byN\u3000#星窗游戏\u3000"},
      {3, "我是製作了煙花吧『F 』！ byN\u3000#星窗遊戲\u3000"},
      {5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::CreateShareText(c.sub, "F", "N"), c.expected) << c.sub;
}

}  // namespace
