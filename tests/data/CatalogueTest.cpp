/*
 * Checks the stage name tables and the resource paths made from stage numbers. A language from 0
 * to 3 selects a table and a stage from 0 to 29 selects a name in it; another language gives a
 * null table, which callers must test for.
 */
#include <gtest/gtest.h>

#include "data/StageNameDefine.h"
#include "data/StagePath.h"

namespace {

TEST(StageNameDefine, ThirtyStagesInEveryLanguage) {
  EXPECT_EQ(StageNameDefine::StageCount(), 30);
  for (int language = 0; language < 4; ++language) {
    const auto* table = StageNameDefine::Table(language);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 30u);
    // With 30 distinct sorted keys, a first key of 0 and a last of 29 leave no room for a gap.
    EXPECT_EQ(table->begin()->first, 0);
    EXPECT_EQ(table->rbegin()->first, 29);
  }
  EXPECT_EQ(StageNameDefine::Table(4), nullptr);
  EXPECT_EQ(StageNameDefine::Table(-1), nullptr);
}

TEST(StageNameDefine, NamesAsStored) {
  struct Case {
    int language, stage;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "練習（菊）"}, {2, 9, "哆啦〇梦烟花"}, {1, 13, "七彩①"},    {1, 19, "惠而浦④"},      {1, 9, "Cat robot"},
      {3, 29, "魔鬼煙花⑩"}, {0, 9, "ドラ〇もん"},   {1, 5, "Hydrangea"}, {3, 11, "尼亞加拉煙花"}, {0, 20, "鬼畜①"},
  };
  for (const Case& c : cases) EXPECT_EQ(StageNameDefine::Table(c.language)->at(c.stage), c.name);
  EXPECT_EQ(StageNameDefine::DIC_STAGENAMES_ENG.at(29), "Difficult\u2469");
}

TEST(StageResourcePath, TwoDigits) {
  EXPECT_EQ(data::StageResourcePath(0), "Stages/s00");
  EXPECT_EQ(data::StageResourcePath(5), "Stages/s05");
  EXPECT_EQ(data::StageResourcePath(12), "Stages/s12");
  EXPECT_EQ(data::StageResourcePath(29), "Stages/s29");
  // Two digits are a minimum width: 5 is padded to 05, while 123 is not cut.
  EXPECT_EQ(data::StageResourcePath(123), "Stages/s123");
}

}  // namespace
