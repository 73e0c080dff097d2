/*
 * Builds share texts by putting two values into a sentence frame chosen by language. Both public
 * builders go through Fill and differ only in their frame table and in what the values are; the
 * score is turned into decimal text first. The result is a new string that owns its text, while
 * the clipboard notice is a view of a fixed entry.
 */
#include "text/ShareTexts.h"

#include <array>

#include "text/Language.h"

namespace text {

namespace {

// Text before the first value, between the two values and after the second.
struct Frame {
  // A part may be empty, as where a sentence opens with the first value.
  std::string_view before, between, after;
};

constexpr std::array<Frame, LANGUAGE_COUNT> kStage = {{
    {"", "を打ち上げた！（花火のクオリティ:", "点）#ほしまど\u3000"},
    {"I Launched『", " 』!(Quality of fireworks:", "point）#StarWindowGame\u3000"},
    {"燃放了", "烟花！（烟花质量：", "点）#星窗游戏\u3000"},
    {"", "を打ち上げた！（煙花質量:", "点）#星窗遊戲\u3000"},
}};

constexpr std::array<Frame, LANGUAGE_COUNT> kCreate = {{
    {"『", "』と言う花火を作ったよ！\u3000by", "\u3000#ほしまど\u3000"},
    {"I made fireworks 『", " 』! by", "\u3000#StarWindowGame\u3000"},
    {"我是制作了烟花吧『", " 』！ by", "\u3000#星窗游戏\u3000"},
    {"我是製作了煙花吧『", " 』！ by", "\u3000#星窗遊戲\u3000"},
}};

std::string Fill(const std::array<Frame, LANGUAGE_COUNT>& frames, int sub, std::string_view first,
                 std::string_view second) {
  // Checked before the cast below, which would turn a negative index into a huge one.
  if (!IsLanguage(sub)) return {};
  const Frame& f = frames[static_cast<size_t>(sub)];
  std::string out;
  // StageShareText(1, "Rose", 87) gives "I Launched『Rose 』!(Quality of fireworks:87point）" and
  // then the hashtag.
  out.append(f.before).append(first).append(f.between).append(second).append(f.after);
  return out;
}

constexpr Four kCopied = {"クリップボードにコピーしました", "Copied to the clipboard", "已复制到剪贴板",
                          "已複製到剪貼簿"};

}  // namespace

std::string StageShareText(int sub, std::string_view stageName, int score) {
  return Fill(kStage, sub, stageName, std::to_string(score));
}

std::string CreateShareText(int sub, std::string_view fireworkName, std::string_view playerName) {
  return Fill(kCreate, sub, fireworkName, playerName);
}

std::optional<std::string_view> CopiedText(int sub) { return Pick(kCopied, sub); }

}  // namespace text
