/*
 * Tells the player how a damaged save was recovered and whether progress can be saved. The
 * recovery texts are patterns with numbered places: the language is picked first, then Fill puts
 * in the counts, so each translation can order them its own way. The saving notices have no
 * numbers and are returned as views of the tables. An index outside 0..3 gives nothing throughout.
 */
#include "text/StoreTexts.h"

#include "text/Language.h"

namespace text {

namespace {

constexpr Four kKeptAside = {"セーブデータを読み込めませんでした。\n元のデータは別の場所に残して、最初から始めます",
                             "Your saved progress could not be read.\nIt was kept aside, and the game starts afresh",
                             "无法读取存档。\n原存档已另行保留，游戏将重新开始",
                             "無法讀取存檔。\n原存檔已另行保留，遊戲將重新開始"};
// {0} entries restored of {1}.
constexpr Four kRestored = {"セーブデータが一部こわれていました。\n{1} 件中 {0} 件を取り戻しました（元のデータも残してあります）",
                            "Your saved progress was damaged.\nProgress restored, {0} of {1} entries (the damaged file is kept)",
                            "存档部分损坏。\n已恢复 {1} 条中的 {0} 条（原存档已保留）",
                            "存檔部分損壞。\n已恢復 {1} 條中的 {0} 條（原存檔已保留）"};
// Here {0} is the restored count and {1} the total, as in the pattern above; the call to Fill must
// pass them in that order.
constexpr Four kOnlineRestored = {
    "オンラインの記録がこわれていました。\n{1} 件中 {0} 件を取り戻し、公開した花火を載せ直します",
    "The online records on this device were damaged.\nRestored {0} of {1} entries; your published firework is put back",
    "设备上的在线记录已损坏。\n已恢复 {1} 条中的 {0} 条，正在重新发布你的烟火",
    "裝置上的線上記錄已損壞。\n已恢復 {1} 條中的 {0} 條，正在重新發布你的煙火"};
constexpr Four kCannotSave = {"いまは進み具合を保存できません。\nこのまま遊べます。保存できるようになったら保存します",
                              "Progress cannot be saved right now.\nPlay on: it will be saved as soon as it can be",
                              "暂时无法保存进度。\n可以继续游戏，能保存时会自动保存",
                              "暫時無法儲存進度。\n可以繼續遊戲，能儲存時會自動儲存"};
constexpr Four kOtherTab = {"このゲームは別のタブでも開いています。\nそちらが記録を保存するので、このタブで遊んだ分は残りません",
                            "The game is open in another tab, which keeps your progress.\nWhat you play in this tab is not kept",
                            "游戏已在另一个标签页中打开，进度由那里保存。\n在此标签页中的进度不会保留",
                            "遊戲已在另一個分頁中開啟，進度由那裡儲存。\n在此分頁中的進度不會保留"};
constexpr Four kCanSaveAgain = {"進み具合を保存できるようになりました。\nここまでの記録も保存しました",
                                "Progress can be saved again.\nEverything you played meanwhile is saved",
                                "已经可以保存进度了。\n之前的记录也已保存",
                                "已經可以儲存進度了。\n之前的記錄也已儲存"};

// Copies the pattern in one pass, replacing {0} with `first` and {1} with `second`, wherever and
// however often they appear. With 3 and 5, "Restored {0} of {1} entries" becomes "Restored 3 of 5
// entries".
std::string Fill(std::string_view pattern, int first, int second) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The length test comes before the reads at i + 1 and i + 2, so a brace near the end is copied
    // as plain text instead of reading past the view.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
      out += std::to_string(pattern[i + 1] == '0' ? first : second);
      // Skips the digit and closing brace; the loop's own step skips the opening one.
      i += 2;
    } else {
      // Copying byte by byte keeps Japanese and Chinese intact, since no byte of a multi-byte
      // UTF-8 character equals an ASCII brace.
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> StoreRestoredText(int sub, int restored, int total) {
  // With nothing restored, a count would mislead, so another text says the game starts afresh, and
  // `total` is not used.
  if (restored <= 0) {
    const auto keptAside = Pick(kKeptAside, sub);
    return keptAside ? std::optional<std::string>(*keptAside) : std::nullopt;
  }
  const auto pattern = Pick(kRestored, sub);
  if (!pattern) return std::nullopt;
  return Fill(*pattern, restored, total);
}

// Has no separate text for zero: 0 of 5 is filled into the same pattern.
std::optional<std::string> OnlineRestoredText(int sub, int restored, int total) {
  const auto pattern = Pick(kOnlineRestored, sub);
  if (!pattern) return std::nullopt;
  return Fill(*pattern, restored, total);
}

std::optional<std::string_view> StoreCannotSaveText(int sub) { return Pick(kCannotSave, sub); }

std::optional<std::string_view> StoreOtherTabText(int sub) { return Pick(kOtherTab, sub); }

std::optional<std::string_view> StoreCanSaveAgainText(int sub) { return Pick(kCanSaveAgain, sub); }

}  // namespace text
