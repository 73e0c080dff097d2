// Runs the starwindow-stage binary on the fixtures and checks what it prints and how it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/Hex.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "data/StageResource.h"
#include "tests/support/TempDir.h"
#include "tools/stage/FieldText.h"
#include "tools/stage/SeedText.h"

namespace {

// A status of -1 means that the command could not be started or did not exit normally, so it
// matches none of the tool's own codes.
struct ToolRun {
  int status = -1;
  std::string out;
};

const std::string kFixtures = FIXTURES;

// Runs the tool through the shell and collects its standard output; error output is thrown away.
// `args` goes in as it stands, so callers quote their paths. With `input`, the tool is the last
// command of the pipeline, and the shell therefore reports the tool's status and not printf's.
ToolRun Tool(const std::string& args, const std::string& input = "") {
  std::string command = std::string("'") + STAGE_TOOL + "' " + args + " 2>/dev/null";
  // `input` is a printf format: \n stands for a line break.
  if (!input.empty()) command = "printf '" + input + "' | " + command;
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  // fread returns 0 at the end of the output, which ends the loop. Appending by count keeps zero
  // bytes too.
  for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) run.out.append(buf.data(), n);
  // pclose returns a wait status, from which the exit code must be unpacked; it also waits for the
  // command to finish.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The quotes are for the shell. Where the tool prints a path back, the expected text is built from
// kFixtures without them.
std::string Fixture(const std::string& name) { return "'" + kFixtures + "/" + name + "'"; }

// Binary mode keeps the bytes as stored, for the exact comparisons below. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StageToolExpand, FromFileAndFromStandardInput) {
  const std::string expected = ReadFile(kFixtures + "/red_green.field");
  const ToolRun fromFile = Tool("expand " + Fixture("red_green.seeds"));
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.out, expected);
  // The doubled backslash leaves \n for printf to turn into a line break. A colour may be a number
  // or a letter, 1 or R and 2 or G, and the order of the seeds does not change the field.
  const ToolRun fromStdin = Tool("expand -", "5 5 1\\n6 5 2\\n");
  EXPECT_EQ(fromStdin.out, expected);
  const ToolRun implicitStdin = Tool("expand", "6 5 G\\n5 5 R\\n");
  EXPECT_EQ(implicitStdin.out, expected);
}

TEST(StageToolScore, AgainstResourceOrField) {
  struct Case {
    std::string goal, field, out;
  };
  // The goal may be a stage resource or a field, and missing the goal is a result, not an error:
  // the status stays 0 with cleared=no.
  const Case cases[] = {
      {"one_red.json", "red_left.field", "quality=57.1 cleared=no\n"},
      {"one_red.json", "red_green.field", "quality=42.9 cleared=no\n"},
      {"red_green.field", "red_green.field", "quality=100.0 cleared=yes\n"},
      {"two_blobs.json", "red_left.field", "quality=50.0 cleared=no\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool("score " + Fixture(c.goal) + " " + Fixture(c.field));
    EXPECT_EQ(run.status, 0) << c.goal << " " << c.field;
    EXPECT_EQ(run.out, c.out) << c.goal << " " << c.field;
  }
}

// The printed placement must use the stage's stock and score what the tool says.
TEST(StageToolSolve, PrintsAPlacementAndItsQuality) {
  struct Case {
    std::string stage, quality;
    float ten;
  };
  for (const Case& c : {Case{"one_red.json", "quality=100.0", 100.0f}, Case{"two_blobs.json", "quality=87.5", 87.5f}}) {
    const ToolRun run = Tool("solve " + Fixture(c.stage));
    ASSERT_EQ(run.status, 0) << c.stage;
    // The quality comes last, so this position splits the output: the text before it must parse as
    // seeds, and the text from here on must be the one quality line.
    const std::size_t last = run.out.rfind("quality=");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(run.out.substr(last), c.quality + "\n");
    const auto seeds = stagetool::ParseSeedText(run.out.substr(0, last));
    ASSERT_TRUE(seeds) << seeds.error();
    EXPECT_EQ(seeds->size(), 1u);
    const auto stage = data::ParseStageResource(ReadFile(kFixtures + "/" + c.stage));
    ASSERT_TRUE(stage);
    // The score is worked out again from the printed seeds, so a placement that does not match the
    // printed quality fails. For two_blobs.json 87.5 is the best its stock allows, and solve still
    // exits with 0.
    const float ten = board::CompareWithGoal(board::Launch(*seeds), stage->goal).ten;
    EXPECT_FLOAT_EQ(ten, c.ten) << c.stage;
  }
}

TEST(StageToolCheck, OneLinePerFileAndFailureStatus) {
  const ToolRun good = Tool("check " + Fixture("one_red.json"));
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, kFixtures + "/one_red.json: ok\n");

  // A bad file does not stop the run: the lines follow the order of the arguments, and one failure
  // is enough for status 1.
  const ToolRun mixed =
      Tool("check " + Fixture("one_red.json") + " " + Fixture("two_blobs.json") + " " + Fixture("colour_twelve.json") +
           " " + Fixture("spaced.json") + " " + Fixture("missing.json"));
  EXPECT_EQ(mixed.status, 1);
  std::istringstream lines(mixed.out);
  const std::string expected[] = {
      kFixtures + "/one_red.json: ok",
      kFixtures + "/two_blobs.json: the stock reaches at best 87.5 %",
      kFixtures + "/colour_twelve.json: cell (3, 7) holds 12, not a colour",
      kFixtures +
          "/spaced.json: not in the stored form (no whitespace, \"seeds\" first with four entries, 121 "
          "\"formats\")",
      kFixtures + "/missing.json: cannot be read",
  };
  for (const std::string& want : expected) {
    std::string line;
    // If the tool prints too few lines, `line` stays empty and the comparison fails.
    std::getline(lines, line);
    EXPECT_EQ(line, want);
  }
}

TEST(StageToolRender, PlainPicture) {
  const ToolRun run = Tool("render --plain " + Fixture("red_green.field"));
  EXPECT_EQ(run.status, 0);
  // This is the field of a red seed at 5 5 and a green one at 6 5. Each covers seven cells; the
  // four they share show Y, which leaves three R and three G.
  EXPECT_EQ(run.out,
            "     . . . . . .\n"
            "    . . . . . . .\n"
            "   . . . . . . . .\n"
            "  . . . . . . . . .\n"
            " . . . . R Y G . . .\n"
            ". . . . R Y Y G . . .\n"
            " . . . . R Y G . . .\n"
            "  . . . . . . . . .\n"
            "   . . . . . . . .\n"
            "    . . . . . . .\n"
            "     . . . . . .\n");
}

TEST(StageToolBuild, WritesTheResourceOfADesign) {
  const testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "built.json";
  // The design marks where seeds stand, not the cells they light: one R in the middle builds the
  // same bytes as one_red.json.
  const std::string design =
      "     . . . . . .\\n    . . . . . . .\\n   . . . . . . . .\\n  . . . . . . . . .\\n"
      " . . . . . . . . . .\\n. . . . . R . . . . .\\n . . . . . . . . . .\\n  . . . . . . . . .\\n"
      "   . . . . . . . .\\n    . . . . . . .\\n     . . . . . .\\n";
  const ToolRun run = Tool("build - '" + out.string() + "'", design);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(out.string()), ReadFile(kFixtures + "/one_red.json"));
}

// The effort and its parts, one per line: a lone seed is deduced at once; a row of three seeds with a gap has
// two placements and asks for a guess.
TEST(StageToolGrade, PrintsTheEffortAndItsParts) {
  const ToolRun lone = Tool("grade " + Fixture("one_red.json"));
  EXPECT_EQ(lone.status, 0);
  EXPECT_EQ(lone.out, "effort=1\nseeds=1\nforced=1\nguesses=0\nmixed=0\nsolutions=1\n");

  const testing_support::TempDir dir;
  const std::filesystem::path stage = dir.path() / "gap.json";
  const std::string design =
      "     . . . . . .\\n    . . . . . . .\\n   . . . . . . . .\\n  . . . R R . R . .\\n"
      " . . . . . . . . . .\\n. . . . . . . . . . .\\n . . . . . . . . . .\\n  . . . . . . . . .\\n"
      "   . . . . . . . .\\n    . . . . . . .\\n     . . . . . .\\n";
  ASSERT_EQ(Tool("build - '" + stage.string() + "'", design).status, 0);
  const ToolRun gap = Tool("grade '" + stage.string() + "'");
  EXPECT_EQ(gap.status, 0);
  // The leading line break ties the match to whole lines, so a longer name ending in "forced"
  // cannot pass. The three seeds split into two forced and one guessed.
  EXPECT_NE(gap.out.find("\nforced=2\nguesses=1\n"), std::string::npos) << gap.out;
  EXPECT_NE(gap.out.find("\nsolutions=2\n"), std::string::npos) << gap.out;
  // An unreadable stage ends grade with 2, whereas check reports such a file in its own line and
  // ends with 1.
  EXPECT_EQ(Tool("grade " + Fixture("missing.json")).status, 2);
}

// A generated stage is a stored stage resource that check passes, byte for byte the same for the same seed.
TEST(StageToolGenerate, PrintsAStageThatCheckAccepts) {
  const testing_support::TempDir dir;
  for (const char* difficulty : {"1", "5"}) {
    const ToolRun run = Tool(std::string("generate --seed 42 --difficulty ") + difficulty);
    ASSERT_EQ(run.status, 0) << difficulty;
    // The options are given in the other order, which must not change the output.
    EXPECT_EQ(Tool(std::string("generate --difficulty ") + difficulty + " --seed 42").out, run.out);
    const std::filesystem::path file = dir.path() / (std::string("stage") + difficulty + ".json");
    // The temporary stream closes with this statement, so the file is complete when check reads
    // it.
    std::ofstream(file) << run.out;
    EXPECT_EQ(Tool("check '" + file.string() + "'").out, file.string() + ": ok\n");
  }
  EXPECT_NE(Tool("generate --seed 43 --difficulty 1").out, Tool("generate --seed 42 --difficulty 1").out);
}

TEST(StageToolDaily, TheDayOfTheFixtureGivesTheFixture) {
  const ToolRun run = Tool("daily 2026-12-25");
  EXPECT_EQ(run.status, 0);
  // The stage depends on the date given, not on the day of the run. A change to what is generated
  // for this date fails here.
  EXPECT_EQ(run.out, ReadFile(kFixtures + "/daily_2026-12-25.json"));
}

TEST(StageTool, UsageErrors) {
  // Status 2 covers calls the tool cannot carry out. The dates fail in different ways: one is well
  // formed but not in the calendar, one has a month of a single digit, and one is a word.
  for (const char* args :
       {"", "bogus", "score one", "solve", "check", "grade", "render", "build only-one", "generate", "generate --seed 1",
        "generate --seed -1 --difficulty 2", "generate --seed 1 --difficulty 6", "generate --seed 1 --level 2", "daily",
        "daily 2026-02-30", "daily 2026-1-05", "daily tomorrow"})
    EXPECT_EQ(Tool(args).status, 2) << args;
  // Row 0 of the board has six cells, columns 0 to 5, so column 6 lies outside it.
  EXPECT_EQ(Tool("expand -", "6 0 R\\n").status, 2);
  EXPECT_EQ(Tool("solve " + Fixture("colour_twelve.json")).status, 2);
}

}  // namespace
