/*
 * Turns one command line into one of nine stage tasks and an exit status. RunCommand bundles the
 * caller's streams into an Io and hands the remaining arguments to a handler. A handler first
 * checks its arguments, then reads and parses its input through the shared readers, and leaves
 * solving, launching, grading and generating to the board library. Results go to the out stream.
 * Messages go to err, except that the check command puts its verdicts on out. No state outlives a
 * call.
 */
#include "tools/stage/Commands.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "board/DailyStage.h"
#include "board/Effort.h"
#include "board/Expansion.h"
#include "board/Quality.h"
#include "board/Solver.h"
#include "board/StageGenerator.h"
#include "data/StageResource.h"
#include "tools/stage/Design.h"
#include "tools/stage/FieldText.h"
#include "tools/stage/Render.h"
#include "tools/stage/SeedText.h"

namespace stagetool {

namespace {

// kFailed means the command ran but the answer was negative: no solution, a faulty stage, no stage
// made. kUsage covers bad arguments, input that cannot be read or parsed, and an output file that
// cannot be written. The check command differs by reporting unreadable files as kFailed.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

constexpr const char* kUsageText =
    "usage: starwindow-stage COMMAND ...\n"
    "  expand [FILE|-]       seeds (X Y C per line, C = 1 2 3 or R G B) -> the launched field\n"
    "  score GOAL FIELD      quality of a field against a goal (stage resource or field)\n"
    "  solve FILE            a placement of the stage's exact stock with the best quality\n"
    "  check FILE...         validate stage resources and that their stock reaches 100 %\n"
    "  grade FILE            the player's effort on a stage and its parts (dark cells kept dark)\n"
    "  render [--plain] FILE draw a stage's goal or a field as a hexagon\n"
    "  build DESIGN OUT      write the stage resource of a design file\n"
    "  generate --seed N --difficulty D\n"
    "                        a stage with one solution, D = 1 (easy) .. 5 (hard), the same for the same N and D\n"
    "  daily YYYY-MM-DD      the day's stage\n";

// Holds references only, so the streams must outlive it. CheckOne builds a second one to divert
// the error stream.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// Reads the whole input, "-" standing for the in stream. Nullopt means the reason has already been
// written to io.err, so callers just return. Empty input is not a failure here: it yields an empty
// string, which is left to the parser.
std::optional<std::string> ReadInput(const std::string& path, Io& io) {
  std::ostringstream text;
  if (path == "-") {
    text << io.in.rdbuf();
    return text.str();
  }
  // Binary mode keeps line ends as they are stored, which CheckOne relies on when it compares the
  // text byte for byte.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    io.err << path << ": cannot be read\n";
    return std::nullopt;
  }
  text << file.rdbuf();
  return text.str();
}

// Tells a stage resource from field text by its first non-blank character: field text starts with
// a number, never with '{'. Blank text counts as field text.
bool LooksLikeJson(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '{';
}

// A goal from a stage resource or from field text.
std::optional<board::FieldData> ReadGrid(const std::string& path, Io& io) {
  const auto text = ReadInput(path, io);
  if (!text) return std::nullopt;
  if (LooksLikeJson(*text)) {
    auto res = data::ParseStageResource(*text);
    if (!res) io.err << path << ": " << res.error() << "\n";
    return res ? std::optional(res->goal) : std::nullopt;
  }
  auto field = ParseFieldText(*text);
  if (!field) io.err << path << ": " << field.error() << "\n";
  return field ? std::optional(*field) : std::nullopt;
}

// Takes no field text, unlike ReadGrid, because its callers need the stock as well as the goal.
std::optional<data::StageResource> ReadResource(const std::string& path, Io& io) {
  const auto text = ReadInput(path, io);
  if (!text) return std::nullopt;
  auto res = data::ParseStageResource(*text);
  if (!res) io.err << path << ": " << res.error() << "\n";
  return res ? std::optional(std::move(*res)) : std::nullopt;
}

// Rounds to one decimal, so 99.96 prints as "100.0". CheckOne therefore decides on the cell
// counts, not on this text.
std::string Percent(float ten) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(ten));
  return buf;
}

// Drops the fourth entry. The resource must hold at least three.
std::array<int, 3> StockOf(const data::StageResource& res) { return {res.seeds[0], res.seeds[1], res.seeds[2]}; }

// Goals no design stands behind (every cell a colour at random, say) can take the exact search hours.
constexpr int kSolveSeconds = 60;

// The deadline is set anew on each call, so check grants every file its own 60 seconds. With a
// time limit, a slow machine may give up on a stage that a faster one solves.
board::SolveResult SolveInTime(const data::StageResource& res) {
  board::SolveLimits limits;
  limits.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSolveSeconds);
  return board::Solve(res.goal, StockOf(res), limits);
}

// Only for a status other than Solved: whatever is not Unlayable is worded as time running out.
std::string Unsolved(board::SolveStatus status) {
  return status == board::SolveStatus::Unlayable ? "the stock cannot be laid"
                                                 : "no exact answer within " + std::to_string(kSolveSeconds) + " s";
}

int Expand(const std::vector<std::string>& args, Io& io) {
  // The comma operator writes the message first and then returns the status. The other handlers
  // use the same form.
  if (args.size() > 1) return io.err << kUsageText, kUsage;
  const auto text = ReadInput(args.empty() ? "-" : args[0], io);
  if (!text) return kUsage;
  const auto seeds = ParseSeedText(*text);
  if (!seeds) return io.err << seeds.error() << "\n", kUsage;
  io.out << FormatFieldText(board::Launch(*seeds));
  return kOk;
}

int Score(const std::vector<std::string>& args, Io& io) {
  if (args.size() != 2) return io.err << kUsageText, kUsage;
  const auto goal = ReadGrid(args[0], io);
  // The second file is read only once the goal has parsed, so a bad goal gives a single message.
  // The field must be field text; only the goal may also be a stage resource.
  const auto text = goal ? ReadInput(args[1], io) : std::nullopt;
  if (!text) return kUsage;
  const auto field = ParseFieldText(*text);
  if (!field) return io.err << args[1] << ": " << field.error() << "\n", kUsage;
  const board::Quality q = board::CompareWithGoal(*field, *goal);
  io.out << "quality=" << Percent(q.ten) << " cleared=" << (q.cleared ? "yes" : "no") << "\n";
  // The status is 0 whether or not the field clears the goal; callers must read "cleared=".
  return kOk;
}

int SolveCommand(const std::vector<std::string>& args, Io& io) {
  if (args.size() != 1) return io.err << kUsageText, kUsage;
  const auto res = ReadResource(args[0], io);
  if (!res) return kUsage;
  const board::SolveResult result = SolveInTime(*res);
  // Only a missing answer fails. A best placement below 100 % is still printed with status 0.
  if (result.status != board::SolveStatus::Solved)
    return io.err << args[0] << ": " << Unsolved(result.status) << "\n", kFailed;
  io.out << FormatSeedText(result.solution.seeds) << "quality=" << Percent(result.solution.quality.ten) << "\n";
  return kOk;
}

// Empty when the file is a playable stage in its stored form, else the reason.
std::string CheckOne(const std::string& path, Io& io) {
  std::ostringstream quiet;
  // Swallows ReadInput's own message, since Check already prints the path and the returned reason
  // on one line.
  Io silent{io.in, io.out, quiet};
  const auto text = ReadInput(path, silent);
  if (!text) return "cannot be read";
  const auto res = data::ParseStageResource(*text);
  if (!res) return res.error();
  // Writes the parsed stage again and compares bytes, so even a trailing newline is refused.
  if (data::WriteStageResource(res->goal, res->seeds) != *text)
    return "not in the stored form (no whitespace, \"seeds\" first with four entries, 121 \"formats\")";
  // The size is tested first, which keeps the index 3 here and the indexes in StockOf within
  // bounds.
  if (res->seeds.size() != 4 || res->seeds[3] != 0) return "the fourth stock entry must be 0";
  const std::array<int, 3> stock = StockOf(*res);
  if (stock[0] + stock[1] + stock[2] == 0) return "the stock is empty";
  const board::SolveResult result = SolveInTime(*res);
  if (result.status != board::SolveStatus::Solved) return Unsolved(result.status);
  const board::Quality& best = result.solution.quality;
  // Must come before the next test, which a goal without coloured cells would pass as 0 of 0.
  if (best.total == 0) return "the goal has no coloured cell";
  if (best.matched != best.total) return "the stock reaches at best " + Percent(best.ten) + " %";
  return {};
}

int Check(const std::vector<std::string>& args, Io& io) {
  if (args.empty()) return io.err << kUsageText, kUsage;
  int status = kOk;
  // Goes on after a fault, so each file gets its line; one fault is enough to make the final
  // status 1.
  for (const std::string& path : args) {
    const std::string fault = CheckOne(path, io);
    io.out << path << ": " << (fault.empty() ? "ok" : fault) << "\n";
    if (!fault.empty()) status = kFailed;
  }
  return status;
}

// Enough for every drawn stage; a goal no design stands behind may take longer and is then reported as cut short.
constexpr std::int64_t kGradeNodes = 20'000'000;

int Grade(const std::vector<std::string>& args, Io& io) {
  if (args.size() != 1) return io.err << kUsageText, kUsage;
  const auto res = ReadResource(args[0], io);
  if (!res) return kUsage;
  board::SolveLimits limits;
  // A node count instead of a deadline, so where the search is cut does not depend on the
  // machine's speed.
  limits.maxNodes = kGradeNodes;
  const board::Effort e = board::MeasureEffort(res->goal, StockOf(*res), limits);
  // A search cut short prints its guesses and solutions as, say, "40+"; the other figures carry no
  // mark.
  const char* more = e.complete ? "" : "+";
  io.out << "effort=" << e.effort << "\nseeds=" << e.seeds << "\nforced=" << e.forced << "\nguesses=" << e.guesses
         << more << "\nmixed=" << e.mixed << "\nsolutions=" << e.solutions << more << "\n";
  return kOk;
}

// Takes its arguments by value because it erases the flag. "--plain" counts only in first place:
// after the file name it makes two arguments and brings up the usage text.
int RenderCommand(std::vector<std::string> args, Io& io) {
  const bool plain = !args.empty() && args[0] == "--plain";
  if (plain) args.erase(args.begin());
  if (args.size() != 1) return io.err << kUsageText, kUsage;
  const auto grid = ReadGrid(args[0], io);
  if (!grid) return kUsage;
  io.out << RenderField(*grid, !plain);
  return kOk;
}

int Build(const std::vector<std::string>& args, Io& io) {
  if (args.size() != 2) return io.err << kUsageText, kUsage;
  const auto text = ReadInput(args[0], io);
  if (!text) return kUsage;
  const auto design = ParseDesign(*text);
  if (!design) return io.err << args[0] << ": " << design.error() << "\n", kUsage;
  // Opened only after the design has parsed, because trunc empties an existing file at once.
  std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
  file << BuildStageResource(*design);
  // Closing flushes the buffer, so the test below catches late write errors as well as a failed
  // open.
  file.close();
  if (!file) return io.err << args[1] << ": cannot be written\n", kUsage;
  return kOk;
}

// Digits only, within range; std::from_chars takes no sign or space.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T least, T most) {
  // For a signed T a leading '-' does parse, and it is the lower bound that turns negatives away.
  // The end check refuses trailing characters, as in "12x". Leading zeros are fine: "05" gives 5.
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

// Adds the fourth entry 0 that CheckOne demands and no newline, so saved output keeps the stored
// form.
int PrintStage(const board::FieldData& goal, std::array<int, 3> stock, Io& io) {
  const std::array<std::int32_t, 4> seeds = {stock[0], stock[1], stock[2], 0};
  io.out << data::WriteStageResource(goal, seeds);
  return kOk;
}

int NoStage(Io& io) { return io.err << "no stage could be made\n", kFailed; }

int Generate(const std::vector<std::string>& args, Io& io) {
  std::optional<std::uint64_t> seed;
  std::optional<int> difficulty;
  // Takes name and value in pairs, in either order. Unknown names are skipped here, but with
  // exactly four arguments they leave seed or difficulty empty, and the test below refuses that.
  // So does a value out of range or a repeated option.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    // T is spelled out because the two bounds have different types and could not be deduced.
    if (args[i] == "--seed") seed = ParseNumber<std::uint64_t>(args[i + 1], 0, UINT64_MAX);
    if (args[i] == "--difficulty") difficulty = ParseNumber(args[i + 1], board::MIN_DIFFICULTY, board::MAX_DIFFICULTY);
  }
  if (args.size() != 4 || !seed || !difficulty) return io.err << kUsageText, kUsage;
  const auto stage = board::GenerateStage(*seed, *difficulty);
  return stage ? PrintStage(stage->goal, stage->stock, io) : NoStage(io);
}

int Daily(const std::vector<std::string>& args, Io& io) {
  // The length is checked before the dashes are indexed, and it also keeps the substr calls below
  // in range.
  if (args.size() != 1 || args[0].size() != 10 || args[0][4] != '-' || args[0][7] != '-')
    return io.err << kUsageText, kUsage;
  const std::string_view text = args[0];
  const auto year = ParseNumber(text.substr(0, 4), 1, 9999);
  const auto month = ParseNumber(text.substr(5, 2), 1u, 12u);
  const auto day = ParseNumber(text.substr(8, 2), 1u, 31u);
  const std::chrono::year_month_day date{std::chrono::year(year.value_or(0)), std::chrono::month(month.value_or(0)),
                                         std::chrono::day(day.value_or(0))};
  // A month or day that did not parse has become 0, which ok() refuses. It also refuses days the
  // month lacks: in 2023-02-30 each number is within its range, but the date does not exist.
  if (!date.ok()) return io.err << args[0] << ": not a date\n", kUsage;
  const auto stage = board::DailyStage(date);
  return stage ? PrintStage(stage->goal, stage->stock, io) : NoStage(io);
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  Io io{in, out, err};
  // Help that was asked for goes to out with status 0; a missing command gets the same text on err
  // with status 2. Past this block args[0] exists.
  if (args.empty() || args[0] == "-h" || args[0] == "--help") {
    (args.empty() ? err : out) << kUsageText;
    return args.empty() ? kUsage : kOk;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const std::string& command = args[0];
  if (command == "expand") return Expand(rest, io);
  if (command == "score") return Score(rest, io);
  if (command == "solve") return SolveCommand(rest, io);
  if (command == "check") return Check(rest, io);
  if (command == "grade") return Grade(rest, io);
  if (command == "render") return RenderCommand(rest, io);
  if (command == "build") return Build(rest, io);
  if (command == "generate") return Generate(rest, io);
  if (command == "daily") return Daily(rest, io);
  err << "unknown command \"" << command << "\"\n" << kUsageText;
  return kUsage;
}

}  // namespace stagetool
