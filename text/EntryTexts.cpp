/*
 * Maps each typing note, and each question with its answers, to one text per language. It keeps no
 * state: the caller decides when to ask and acts on the answer. An index outside 0..3 gives
 * nothing.
 */
#include "text/EntryTexts.h"

#include "text/Language.h"

namespace text {

std::optional<std::string_view> EntryNoteText(EntryNote note, int sub) {
  switch (note) {
    case EntryNote::LeftOut:
      return Pick({"表示できない文字（絵文字など）は省きました", "Emoji and some letters were left out",
                   "无法显示的字符（表情等）已省略", "無法顯示的字元（表情等）已省略"},
                  sub);
    // Unlike the case above, no usable text remains, so the wording asks for another entry instead
    // of reporting a change.
    case EntryNote::NothingLeft:
      return Pick({"表示できない文字です。ほかの文字にしてね", "These letters can't be shown: try others",
                   "没有可显示的字符，请换用其他文字", "沒有可顯示的字元，請換用其他文字"},
                  sub);
  }
  // Reached only by a value that names no enumerator; without a default case, compilers can warn
  // about a newly added note.
  return std::nullopt;
}

std::optional<std::string_view> LeaveDesignQuestion(int sub) {
  return Pick({"保存していない花火があります。\nやめてタイトルにもどる？", "This firework is not saved yet.\nLeave it and go back to the title?",
               "烟火还没有保存。\n放弃并返回标题吗？", "煙火還沒有保存。\n放棄並返回標題嗎？"},
              sub);
}

std::optional<std::string_view> LeaveDesignYes(int sub) { return Pick({"やめる", "Leave", "放弃", "放棄"}, sub); }

std::optional<std::string_view> LeaveDesignNo(int sub) { return Pick({"つづける", "Keep designing", "继续", "繼續"}, sub); }

std::optional<std::string_view> PublishNameQuestion(int sub) {
  return Pick({"公開する前に、花火といっしょに出る名前を決めてね", "Before publishing, choose the name shown with your firework",
               "发布前，请输入与烟火一起显示的名字", "發布前，請輸入與煙火一起顯示的名字"},
              sub);
}

std::optional<std::string_view> PublishNameGo(int sub) { return Pick({"この名前で公開", "Publish", "用此名字发布", "用此名字發布"}, sub); }

}  // namespace text
