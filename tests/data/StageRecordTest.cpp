/*
 * Pins down the one-line text form of a stage: name, four stock items, 121 grid items and message,
 * 127 items joined by commas. FormatStageRecord writes the line and ParseStageRecord reads it back
 * or returns a reason. The layout is checked by position, using Items to split a line and Join to
 * put it together again. The damaged lines are made from one good record, kEmptyRecord, mostly
 * through Edited, so each differs from a readable line only in the items named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/StageRecord.h"

namespace {

using data::FormatStageRecord;
using data::ParseStageRecord;

// Empty items are kept, so positions stay true: "a,,b" gives three items and an empty line gives
// one. The text after the last comma is added once the loop has run out of commas.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    items.push_back(line.substr(start, comma - start));
  items.push_back(line.substr(start));
  return items;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out;
}

// EMPTY_FLAT ends without a comma, so the one before the message is added here.
const std::string kEmptyRecord = std::string("Name,1,2,3,0,") + EMPTY_FLAT + ",Hello";

TEST(StageRecord, FormatIsByteExact) {
  const std::int32_t stock[] = {1, 2, 3, 0};
  EXPECT_EQ(FormatStageRecord("Name", stock, board::EmptyField(), "Hello"), kEmptyRecord);
}

TEST(StageRecord, CellThreeSevenIsItemFortyFive) {
  board::FieldData grid = board::EmptyField();
  grid(3, 7) = COL::MAGENTA;
  const std::int32_t stock[] = {1, 0, 1, 0};
  const auto items = Items(FormatStageRecord("a", stock, grid, "b"));
  ASSERT_EQ(items.size(), 127u);
  // Five items come first and the grid goes column by column, eleven to each x: 5 + 3 * 11 + 7 =
  // 45.
  EXPECT_EQ(items[45], "6");
}

TEST(StageRecord, RoundTripItemForItem) {
  // 4 + 0 + 87 is 91, the number of cells on the board, so a stock that just fills it is accepted.
  const std::int32_t stock[] = {4, 0, 87, 7};
  const std::string line = FormatStageRecord("夏の夜", stock, EveryColourGrid(), "おめでとう！");
  const auto parsed = ParseStageRecord(line);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->name, "夏の夜");
  EXPECT_EQ(parsed->stock, (board::Stock{4, 0, 87}));
  EXPECT_EQ(parsed->grid, EveryColourGrid());
  EXPECT_EQ(parsed->message, "おめでとう！");
  auto again = Items(FormatStageRecord(parsed->name, parsed->stock, parsed->grid, parsed->message));
  auto first = Items(line);
  // The parsed stock has three entries, so the 7 in fourth place is lost and comes out as 0 when
  // formatted again.
  first[4] = "0";  // the fourth stock entry is not carried
  EXPECT_EQ(again, first);
}

TEST(StageRecord, EmptyNameAndMessageSurvive) {
  const std::int32_t stock[] = {0, 0, 0, 0};
  const auto parsed = ParseStageRecord(FormatStageRecord("", stock, board::EmptyField(), ""));
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->name, "");
  EXPECT_EQ(parsed->message, "");
}

TEST(StageRecord, MessageIsTheTextAfterTheLastComma) {
  // The line now has 129 items. "Hello" is no longer last and is passed over, while the grid
  // before it keeps its place.
  const auto parsed = ParseStageRecord(kEmptyRecord + ",and,more");
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->message, "more");
  EXPECT_EQ(parsed->grid, board::EmptyField());
  EXPECT_EQ(parsed->stock, (board::Stock{1, 2, 3}));
}

TEST(StageRecord, CommasInTextAreKeptOutOfTheLayout) {
  const std::int32_t stock[] = {1, 0, 0, 0};
  const std::string line = FormatStageRecord("a,b", stock, board::EmptyField(), "c,d");
  EXPECT_EQ(Items(line).size(), 127u);
  const auto parsed = ParseStageRecord(line);
  ASSERT_TRUE(parsed) << parsed.error();
  // The writer turns each comma in a text into the full-width one, so the text does not come back
  // exactly as given, but no item is shifted.
  EXPECT_EQ(parsed->name, "a，b");
  EXPECT_EQ(parsed->message, "c，d");
}

TEST(StageRecord, FourthStockItemIsNotRead) {
  auto items = Items(kEmptyRecord);
  items[4] = "junk";
  EXPECT_TRUE(ParseStageRecord(Join(items)));
}

// The empty record with some items replaced.
std::string Edited(std::vector<std::pair<int, std::string>> edits) {
  auto items = Items(kEmptyRecord);
  // at() throws on an index outside the record, so a mistyped position fails the test and does not
  // write past the end.
  for (const auto& [at, value] : edits) items.at(at) = value;
  return Join(items);
}

TEST(StageRecord, RefusesDamagedLines) {
  struct Case {
    const char* why;
    std::string line;
  };
  // "+1" and " 1" are refused although common number parsers accept them. The case beyond the
  // board has 60 + 32 + 3 = 95 seeds for 91 cells, each count being small enough alone. Item 5 +
  // 66 is (6, 0), which is off the board.
  const Case cases[] = {
      {"empty slot", ""},
      {"126 items", kEmptyRecord.substr(0, kEmptyRecord.rfind(','))},
      {"stock not a number", Edited({{2, "two"}})},
      {"stock with plus sign", Edited({{1, "+1"}})},
      {"stock with space", Edited({{1, " 1"}})},
      {"negative stock", Edited({{3, "-1"}})},
      {"absurd stock", Edited({{1, "100000"}})},
      {"stock beyond the board", Edited({{1, "60"}, {2, "32"}})},
      {"grid fraction", Edited({{5, "1.0"}})},
      {"grid empty item", Edited({{20, ""}})},
      {"grid beyond 32 bits", Edited({{20, "99999999999"}})},
      {"colour 11 on a cell", Edited({{5, "11"}})},
      {"cell holding -1", Edited({{5, "-1"}})},
      {"colour off the board", Edited({{5 + 66, "3"}})},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStageRecord(c.line);
    EXPECT_FALSE(parsed) << c.why;
    // A refusal must carry a reason, since callers log it.
    EXPECT_FALSE(parsed.error().empty()) << c.why;
  }
}

TEST(RecordName, FirstItem) {
  EXPECT_EQ(data::RecordName(kEmptyRecord), "Name");
  EXPECT_EQ(data::RecordName(""), "");
  // With no comma the whole line is the name. Nothing else is checked, so a name can be had from a
  // record that does not parse.
  EXPECT_EQ(data::RecordName("lonely"), "lonely");
}

}  // namespace
