// The game binary end to end: a firework designed into slot 3 is saved by its launch and played back from the
// my-fireworks menu to a clear, with its maker's message; headless, and in a window under Xvfb with screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

// Everything a command printed, and its exit status.
struct Output {
  int status = -1;
  std::string text;
};

Output Shell(const std::string& command) {
  Output run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, out)) run.text.append(buffer, n);
  run.status = pclose(out);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const nlohmann::json* Find(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == name || path.ends_with("/" + name)) return &o;
  }
  return nullptr;
}

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "data"); }

  // The script, its "# shot NAME" lines made into screenshots when `shots` is set.
  fs::path Script(bool shots) const {
    std::ifstream in(STARWINDOW_SCRIPT);
    std::ofstream out(dir_ / "play.txt");
    for (std::string line; std::getline(in, line);) {
      if (shots && line.starts_with("# shot ")) line = "screenshot " + Shot(line.substr(7)).string();
      out << line << "\n";
    }
    return dir_ / "play.txt";
  }
  fs::path Shot(const std::string& name) const { return dir_ / (name + ".png"); }
  // The game's command line; what it writes to stderr goes to a file for the failure message.
  std::string Game(const fs::path& script, const std::string& mode = "") const {
    return std::string(STARWINDOW_BINARY) + " --script " + script.string() + " --data-dir " + (dir_ / "data").string() +
           " " + mode + " 2>" + (dir_ / "stderr.txt").string();
  }
  std::string Errors() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The saved record, the dump after the save and the dump after the clear.
  void CheckPlay(const Output& run) {
    ASSERT_EQ(run.status, 0) << run.text << Errors();
    const auto lines = Lines(run.text);
    ASSERT_EQ(lines.size(), 3u) << run.text;

    const auto record = nlohmann::json::parse(lines[0]);
    ASSERT_TRUE(record.is_string()) << lines[0];
    const std::string line = record;
    EXPECT_TRUE(line.starts_with("hana,1,0,0,0,")) << line;
    EXPECT_TRUE(line.ends_with(",well done")) << line;

    const auto saved = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(saved["scene"], "CriateMode");
    ASSERT_TRUE(Find(saved, "kuoriteliText"));
    EXPECT_EQ((*Find(saved, "kuoriteliText"))["text"],
              "<size=100><font=\"ch\" material=\"ch\">保存已完成的烟花</size>");

    const auto played = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(played["scene"], "GameMain");
    const nlohmann::json* quality = Find(played, "kuoriteliText");
    ASSERT_TRUE(quality);
    const std::string verdict = (*quality)["text"];
    EXPECT_NE(verdict.find("<color=#fffcaf>100"), std::string::npos) << verdict;
    const nlohmann::json* message = Find(played, "miman/mimanMessage");
    ASSERT_TRUE(message);
    EXPECT_TRUE((*message)["active"]);
    EXPECT_EQ((*message)["text"], "<noparse>well done</noparse>");
    EXPECT_EQ((*Find(played, "hanabiNameText"))["text"], "<noparse>hana</noparse>");
  }

  testing_support::TempDir folder_;
  const fs::path dir_ = folder_.path();
};

TEST_F(EndToEnd, AFireworkDesignedInSlotThreeIsSavedAndPlayedBackToAClear) {
  CheckPlay(Shell(Game(Script(false), "--headless")));
}

TEST_F(EndToEnd, TheSameInAWindowShowsTheChooserTheCreateSceneAndTheClear) {
  if (Shell("command -v convert >/dev/null").status != 0) GTEST_SKIP() << "needs ImageMagick";
  testsupport::Xvfb xvfb(1280, 720);
  REQUIRE_XVFB(xvfb);
  CheckPlay(Shell("SDL_AUDIODRIVER=dummy " + Game(Script(true))));
  for (const char* shot : {"chooser", "create", "clear"}) EXPECT_TRUE(fs::exists(Shot(shot))) << shot;
  if (const char* keep = std::getenv("STARWINDOW_KEEP_SCREENSHOTS"))
    for (const char* shot : {"chooser", "create", "clear"})
      fs::copy_file(Shot(shot), fs::path(keep) / ("create_" + std::string(shot) + ".png"),
                    fs::copy_options::overwrite_existing);
  // The score sits at the top middle of the 1280x720 window: its number is lit in pale yellow.
  const Output lit = Shell("convert " + Shot("clear").string() +
                           " -crop 420x130+430+100 +repage -fuzz 7% -fill white -opaque '#fffcaf' -fill black"
                           " +opaque white -format '%[fx:round(mean*w*h)]' info:");
  ASSERT_EQ(lit.status, 0);
  EXPECT_GT(std::stoi(lit.text), 800) << "the clear's score is not shown in pale yellow";
}

}  // namespace
