/*
 * Holds one name table per interface language and picks between them by language index. The four
 * tables use the same keys, 0 to 29, so a stage number valid in one is valid in the others. The
 * stage count comes from the Japanese table alone, so a new stage needs an entry in all four to
 * keep them in step.
 */
#include "data/StageNameDefine.h"

// Numerals restart within each group, so they are not stage numbers: ① in the last group is stage
// 20 and ⑩ is stage 29.
const std::map<std::int32_t, std::string> StageNameDefine::DIC_STAGENAMES = {
    {0, "練習（菊）"}, {1, "練習（三輪菊）"}, {2, "練習（千輪菊）"}, {3, "練習（南十字）"}, {4, "練習（花園）"},
    {5, "あじさい"},   {6, "ワスレナグサ"},   {7, "ハート花火"},     {8, "りんご花火"},     {9, "ドラ〇もん"},
    {10, "三色花火"},  {11, "ナイアガラ"},    {12, "うさぎ花火"},    {13, "カラフル①"},     {14, "カラフル②"},
    {15, "カラフル③"}, {16, "うずまき①"},     {17, "うずまき②"},     {18, "うずまき③"},     {19, "うずまき④"},
    {20, "鬼畜①"},     {21, "鬼畜②"},         {22, "鬼畜③"},         {23, "鬼畜④"},         {24, "鬼畜⑤"},
    {25, "鬼畜⑥"},     {26, "鬼畜⑦"},         {27, "鬼畜⑧"},         {28, "鬼畜⑨"},         {29, "鬼畜⑩"},
};

const std::map<std::int32_t, std::string> StageNameDefine::DIC_STAGENAMES_ENG = {
    {0, "Practice①"},    {1, "Practice②"},     {2, "Practice③"},   {3, "Practice④"},   {4, "Practice⑤"},
    {5, "Hydrangea"},    {6, "Forget-me-not"}, {7, "Heart"},       {8, "Apple"},       {9, "Cat robot"},
    {10, "Three color"}, {11, "Niagara"},      {12, "Rabbit"},     {13, "七彩①"},      {14, "七彩②"},
    {15, "七彩③"},       {16, "惠而浦①"},      {17, "惠而浦②"},    {18, "惠而浦③"},    {19, "惠而浦④"},
    {20, "Difficult①"},  {21, "Difficult②"},   {22, "Difficult③"}, {23, "Difficult④"}, {24, "Difficult⑤"},
    {25, "Difficult⑥"},  {26, "Difficult⑦"},   {27, "Difficult⑧"}, {28, "Difficult⑨"}, {29, "Difficult⑩"},
};

// Language index 2, which is also the fallback of the "SUB" key, so a store without that entry
// selects these names.
const std::map<std::int32_t, std::string> StageNameDefine::DIC_STAGENAMES_CH1 = {
    {0, "实践烟花①"},  {1, "实践烟花②"},     {2, "实践烟花③"},    {3, "实践烟花④"},    {4, "实践烟花⑤"},
    {5, "绣球花烟花"}, {6, "勿忘我烟花"},    {7, "心烟花"},       {8, "苹果烟花"},     {9, "哆啦〇梦烟花"},
    {10, "三色烟花"},  {11, "尼亚加拉烟花"}, {12, "兔子烟花"},    {13, "七彩烟花①"},   {14, "七彩烟花②"},
    {15, "七彩烟花③"}, {16, "惠而浦烟花①"},  {17, "惠而浦烟花②"}, {18, "惠而浦烟花③"}, {19, "惠而浦烟花④"},
    {20, "魔鬼烟花①"}, {21, "魔鬼烟花②"},    {22, "魔鬼烟花③"},   {23, "魔鬼烟花④"},   {24, "魔鬼烟花⑤"},
    {25, "魔鬼烟花⑥"}, {26, "魔鬼烟花⑦"},    {27, "魔鬼烟花⑧"},   {28, "魔鬼烟花⑨"},   {29, "魔鬼烟花⑩"},
};

// Matches the simplified table entry for entry, in traditional characters; a name changed in one
// needs its counterpart changed here.
const std::map<std::int32_t, std::string> StageNameDefine::DIC_STAGENAMES_CH2 = {
    {0, "實踐煙花①"},  {1, "實踐煙花②"},     {2, "實踐煙花③"},    {3, "實踐煙花④"},    {4, "實踐煙花⑤"},
    {5, "繡球花煙花"}, {6, "勿忘我煙花"},    {7, "心煙花"},       {8, "蘋果煙花"},     {9, "哆啦〇夢煙花"},
    {10, "三色煙花"},  {11, "尼亞加拉煙花"}, {12, "兔子煙花"},    {13, "七彩煙花①"},   {14, "七彩煙花②"},
    {15, "七彩煙花③"}, {16, "惠而浦煙花①"},  {17, "惠而浦煙花②"}, {18, "惠而浦煙花③"}, {19, "惠而浦煙花④"},
    {20, "魔鬼煙花①"}, {21, "魔鬼煙花②"},    {22, "魔鬼煙花③"},   {23, "魔鬼煙花④"},   {24, "魔鬼煙花⑤"},
    {25, "魔鬼煙花⑥"}, {26, "魔鬼煙花⑦"},    {27, "魔鬼煙花⑧"},   {28, "魔鬼煙花⑨"},   {29, "魔鬼煙花⑩"},
};

// The pointer refers to a static table that the caller must not delete. Test it for null before
// use, and look names up with find or at, since a const map has no operator[].
const std::map<std::int32_t, std::string>* StageNameDefine::Table(int language) {
  switch (language) {
    case 0: return &DIC_STAGENAMES;
    case 1: return &DIC_STAGENAMES_ENG;
    case 2: return &DIC_STAGENAMES_CH1;
    case 3: return &DIC_STAGENAMES_CH2;
    default: return nullptr;
  }
}

// Equals the highest stage number plus one only while the keys run from 0 without gaps.
int StageNameDefine::StageCount() { return static_cast<int>(DIC_STAGENAMES.size()); }
