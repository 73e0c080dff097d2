/*
 * Checks the plain-text forms in which a board and its starting seeds are read and written, and
 * the stage data built from a drawn design. Valid input goes through a parser whose result is
 * tested for success before it is dereferenced; malformed input must come back as a failed result.
 * Cells are addressed as (column, row) on an eleven-row hexagon, whose rows grow from 6 cells at
 * the top to 11 in the middle and shrink back to 6.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Color.h"
#include "board/Hex.h"
#include "tools/stage/Design.h"
#include "tools/stage/FieldText.h"
#include "tools/stage/Render.h"
#include "tools/stage/SeedText.h"

namespace {

using stagetool::FormatFieldText;
using stagetool::ParseFieldText;

TEST(FieldText, ElevenRowsOfElevenRoundTrip) {
  board::FieldData field = board::EmptyField();
  field(3, 7) = COL::CYAN;
  field(10, 5) = COL::GLAY_ALT;
  const std::string text = FormatFieldText(field);
  EXPECT_EQ(text.substr(0, 28), "0 0 0 0 0 0 -1 -1 -1 -1 -1\n0");
  // Row 7 holds 9 cells, so the 5 in column 3 is followed by five zeros and two -1 fillers; rows 8
  // to 10 then shrink to 8, 7 and 6 cells.
  EXPECT_EQ(text.substr(text.find("0 0 0 5")),
            "0 0 0 5 0 0 0 0 0 -1 -1\n"
            "0 0 0 0 0 0 0 0 -1 -1 -1\n"
            "0 0 0 0 0 0 0 -1 -1 -1 -1\n"
            "0 0 0 0 0 0 -1 -1 -1 -1 -1\n");
  const auto parsed = ParseFieldText(text);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(*parsed, field);
}

TEST(FieldText, RefusesMalformedFields) {
  const std::string good = FormatFieldText(board::EmptyField());
  // Apart from the empty text, each case changes one thing in a well-formed field. Characters 12
  // and 13 are the first -1 of row 0, so the last case swaps exactly that filler for a 0.
  const std::string cases[] = {
      "",
      good.substr(0, good.rfind("0 0 0 0 0 0 -1")),  // ten rows
      good + "0 0 0 0 0 0 -1 -1 -1 -1 -1\n",         // twelve rows
      "0 " + good,                                   // twelve values in row 0
      "x" + good.substr(1),
      "12" + good.substr(1),
      "-1" + good.substr(1),                       // a cell marked off the board
      good.substr(0, 12) + "0" + good.substr(14),  // an off-board position holding 0
  };
  for (const std::string& text : cases) EXPECT_FALSE(ParseFieldText(text)) << text;
}

TEST(SeedText, ReadsNumbersLettersAndNotes) {
  const auto parsed = stagetool::ParseSeedText("# stage\n5 5 R\n\n6 5 2   # green\r\n0 0 b\n");
  ASSERT_TRUE(parsed) << parsed.error();
  const std::vector<board::PlacedSeed> expected = {{5, 5, COL::RED}, {6, 5, COL::GREEN}, {0, 0, COL::BLUE}};
  EXPECT_EQ(*parsed, expected);
  EXPECT_EQ(stagetool::FormatSeedText(expected), "5 5 R\n6 5 G\n0 0 B\n");
}

TEST(SeedText, RefusesBadSeeds) {
  // Row 0 has columns 0 to 5, so "6 0" is off the board; the sixth text puts two seeds in one
  // cell.
  for (const char* text : {"5 5", "5 5 Y", "5 5 4", "6 0 R", "-1 3 R", "5 5 R\n5 5 G", "a 5 R", "5 5 R x"})
    EXPECT_FALSE(stagetool::ParseSeedText(text)) << text;
}

constexpr const char* kDesign =
    "# two seeds\n"
    "     . . . . . .\n"
    "    . . . . . . .\n"
    "   . . . . . . . .\n"
    "  . . . . . . . . .\n"
    " . . . . . . . . . .\n"
    ". . . . . R G . . . .\n"
    " . . . . . . . . . .\n"
    "  . . . . . . . . .\n"
    "   . . . . . . . .\n"
    "    . . . . . . .\n"
    "     B . . . . .\n";

TEST(Design, SeedsInGridOrder) {
  const auto design = stagetool::ParseDesign(kDesign);
  ASSERT_TRUE(design) << design.error();
  // Seeds are ordered by column, not as they are read: B is drawn last but sits in column 0, so it
  // comes first.
  const std::vector<board::PlacedSeed> expected = {{0, 10, COL::BLUE}, {5, 5, COL::RED}, {6, 5, COL::GREEN}};
  EXPECT_EQ(design->seeds, expected);
}

TEST(Design, BuildsTheLaunchAndItsStock) {
  const auto design = stagetool::ParseDesign(kDesign);
  ASSERT_TRUE(design);
  const std::string json = stagetool::BuildStageResource(*design);
  EXPECT_EQ(json.substr(0, 32), "{\"seeds\":[1,1,1,0],\"formats\":[0,");
}

TEST(Design, RefusesBadLayouts) {
  std::string shortRow = kDesign;
  // The 16 characters are the whole last line without its newline; the new text leaves it 5 cells
  // instead of 6.
  shortRow.replace(shortRow.find("     B . . . . ."), 16, "     B . . . .");
  std::string badMark = kDesign;
  badMark.replace(badMark.find('R'), 1, "Y");
  for (const std::string& text : {shortRow, badMark, std::string("# nothing\n")})
    EXPECT_FALSE(stagetool::ParseDesign(text)) << text;
}

TEST(RenderField, PlainLettersInTheHexagon) {
  board::FieldData field = board::EmptyField();
  field(0, 0) = COL::RED;
  field(10, 5) = COL::WHITE;
  field(5, 10) = COL::GLAY;
  const std::string picture = stagetool::RenderField(field, false);
  EXPECT_EQ(picture.substr(0, 17), "     R . . . . .\n");
  EXPECT_NE(picture.find(". . . . . . . . . . W\n"), std::string::npos);
  // Lower-case g stands for GLAY, because G is already the letter for green.
  EXPECT_EQ(picture.substr(picture.size() - 17), "     . . . . . g\n");
}

TEST(RenderField, ColourUsesTheDisplayColour) {
  board::FieldData field = board::EmptyField();
  field(0, 0) = COL::RED;
  EXPECT_NE(stagetool::RenderField(field, true).find("\x1b[38;2;255;77;77m"), std::string::npos);
}

}  // namespace
