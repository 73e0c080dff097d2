/*
 * Checks the JSON form of a stage: an object with a list "seeds" and a list "formats", the latter
 * holding the grid as 121 numbers, column by column. WriteStageResource must give one exact text,
 * while ParseStageResource accepts other spacing, another member order and short seeds, but
 * refuses wrong types and values. Resource and FlatWith build the texts for both directions. Grid
 * value (x, y) is element 11x + y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/StageResource.h"

namespace {

using data::ParseStageResource;
using data::WriteStageResource;

// Pastes both lists in as raw text, without checking or quoting, so a case can also put strings,
// fractions or null into them.
std::string Resource(const std::string& seeds, const std::string& formats) {
  return "{\"seeds\":[" + seeds + "],\"formats\":[" + formats + "]}";
}

// The empty field with one value replaced at a flat index.
std::string FlatWith(int index, const std::string& value) {
  std::vector<std::string> items;
  std::string flat = EMPTY_FLAT;
  std::size_t start = 0;
  for (std::size_t comma; (comma = flat.find(',', start)) != std::string::npos; start = comma + 1)
    items.push_back(flat.substr(start, comma - start));
  items.push_back(flat.substr(start));
  // Accepts 0 to 120 and throws beyond that.
  items.at(index) = value;
  std::string out;
  // The separator depends on out already holding text, so the value put at index 0 must not be
  // empty.
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

TEST(StageResource, WritesWithoutWhitespaceSeedsFirst) {
  const std::vector<std::int32_t> seeds = {1, 0, 2, 0};
  EXPECT_EQ(WriteStageResource(board::EmptyField(), seeds), Resource("1,0,2,0", EMPTY_FLAT));
}

// Unlike the record line, nothing comes before the grid in its list: 3 * 11 + 7 = 40.
TEST(StageResource, CellThreeSevenIsElementForty) {
  board::FieldData goal = board::EmptyField();
  goal(3, 7) = COL::CYAN;
  const std::vector<std::int32_t> seeds = {0, 1, 1, 0};
  EXPECT_EQ(WriteStageResource(goal, seeds), Resource("0,1,1,0", FlatWith(40, "5")));
}

TEST(StageResource, RoundTrip) {
  const board::FieldData goal = EveryColourGrid();
  // 3 + 88 = 91 seeds, one for each cell of the board, is the most that is accepted.
  const std::vector<std::int32_t> seeds = {3, 88, 0, 0};
  const std::string text = WriteStageResource(goal, seeds);
  const auto parsed = ParseStageResource(text);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->goal, goal);
  EXPECT_EQ(parsed->seeds, seeds);
  // Writing the parsed stage again must give the same text, which also covers the order and number
  // of the seeds.
  EXPECT_EQ(WriteStageResource(parsed->goal, parsed->seeds), text);
}

// The members are swapped and spaced out here. The 7 at element 0 has to arrive at cell (0, 0) as
// WHITE.
TEST(StageResource, ReadsMembersByNameAndIgnoresLayout) {
  const auto parsed =
      ParseStageResource("\n { \"formats\" : [" + FlatWith(0, "7") + "] , \"seeds\" : [ 2, 1, 0, 0 ] }\n");
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->goal(0, 0), COL::WHITE);
  EXPECT_EQ(parsed->seeds, (std::vector<std::int32_t>{2, 1, 0, 0}));
}

TEST(StageResource, ShortOrMissingSeedsArePadded) {
  struct Case {
    std::string text;
    std::vector<std::int32_t> seeds;
  };
  // Missing seeds become zeros until there are four, whether the member is absent, empty or short.
  // A longer list is not cut: five seeds stay five.
  const Case cases[] = {
      {"{\"formats\":[" + std::string(EMPTY_FLAT) + "]}", {0, 0, 0, 0}},
      {Resource("", EMPTY_FLAT), {0, 0, 0, 0}},
      {Resource("4", EMPTY_FLAT), {4, 0, 0, 0}},
      {Resource("1,2,3", EMPTY_FLAT), {1, 2, 3, 0}},
      {Resource("1,2,3,0,5", EMPTY_FLAT), {1, 2, 3, 0, 5}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStageResource(c.text);
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
    EXPECT_EQ(parsed->seeds, c.seeds) << c.text;
  }
}

TEST(StageResource, ElementsPastTheGridAreNotRead) {
  // Neither 99, which is no colour, nor the string may cause a refusal, because reading stops
  // after 121 elements.
  const auto parsed = ParseStageResource(Resource("1,0,0,0", std::string(EMPTY_FLAT) + ",99,\"x\""));
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->goal, board::EmptyField());
}

TEST(StageResource, RefusesDamagedText) {
  struct Case {
    const char* why;
    std::string text;
  };
  // Element 12 is cell (1, 1) and element 66 is (6, 0), off the board, where even colour 0 is
  // refused. 4294967297 is 2^32 + 1 and would turn into the valid colour 1 if it were cut to 32
  // bits before the range check. The seeds 40 + 40 + 12 make 92, one more than the cells.
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "seeds=1"},
      {"truncated", Resource("1,0,0,0", EMPTY_FLAT).substr(0, 60)},
      {"a list", "[" + std::string(EMPTY_FLAT) + "]"},
      {"no formats", "{\"seeds\":[1,0,0,0]}"},
      {"formats not a list", "{\"seeds\":[1,0,0,0],\"formats\":7}"},
      {"120 elements", Resource("1,0,0,0", std::string(EMPTY_FLAT).substr(3))},
      {"text element", Resource("1,0,0,0", FlatWith(12, "\"1\""))},
      {"fraction", Resource("1,0,0,0", FlatWith(12, "1.5"))},
      {"null", Resource("1,0,0,0", FlatWith(12, "null"))},
      {"beyond 32 bits", Resource("1,0,0,0", FlatWith(12, "4294967297"))},
      {"colour 11 on a cell", Resource("1,0,0,0", FlatWith(12, "11"))},
      {"negative colour on a cell", Resource("1,0,0,0", FlatWith(12, "-2"))},
      {"cell holding -1", Resource("1,0,0,0", FlatWith(0, "-1"))},
      {"colour off the board", Resource("1,0,0,0", FlatWith(66, "0"))},
      {"seeds not a list", "{\"seeds\":3,\"formats\":[" + std::string(EMPTY_FLAT) + "]}"},
      {"text seed", Resource("\"1\",0,0,0", EMPTY_FLAT)},
      {"fractional seed", Resource("1.5,0,0,0", EMPTY_FLAT)},
      {"negative seed", Resource("1,-1,0,0", EMPTY_FLAT)},
      {"absurd seed", Resource("1,0,2000000000,0", EMPTY_FLAT)},
      {"more seeds than cells", Resource("40,40,12,0", EMPTY_FLAT)},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStageResource(c.text);
    // EXPECT rather than ASSERT lets the remaining cases run, and why names the one that failed.
    EXPECT_FALSE(parsed) << c.why;
    EXPECT_FALSE(parsed.error().empty()) << c.why;
  }
}

}  // namespace
