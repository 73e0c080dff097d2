// The automation driver on the real scenes: dumps, prefs and script errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "board/Hex.h"
#include "engine/automation/ScriptRunner.h"
#include "scenes/Scenes.h"
#include "support/SceneHarness.h"

namespace {

struct ScriptResult {
  int status;
  std::string out, err;
};

// Runs a script against a fresh engine that starts in the loader scene with SAVE0 set to 1, and
// returns the exit status with both output streams. Scripts share nothing, and game time passes
// only when the runner calls the step function given here.
ScriptResult RunScript(const std::string& script) {
  testing_support::SceneHarness h;
  h.engine.LoadScene(scenes::kLoaderScene);
  h.engine.prefs().SetInt("SAVE0", 1);
  std::ostringstream out, err;
  engine::ScriptRunner runner(h.engine, testing_support::GameHarness::kDt, out, err,
                              {[&](float dt) {
                                 h.engine.Step(dt);
                                 return true;
                               },
                               [&] { return h.audio.Take(); },
                               {},
                               board::PanelName});
  std::istringstream in(script);
  // The name is only a label: it comes back in front of the line number in error messages.
  const int status = runner.Run(in, "test.script");
  return {status, out.str(), err.str()};
}

TEST(ScriptRunnerTest, WaitThenDumpReachesTheTitleThroughTheLoader) {
  // The first dump is taken after one frame, still in the loader; the second after two more
  // seconds, in the title. Each dump is one line of JSON, so getline separates them.
  ScriptResult r = RunScript("# start\nframes 1\ndump\nwait 2\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
  EXPECT_EQ(a["scene"], scenes::kLoaderScene);
  EXPECT_EQ(b["scene"], "Title");
  EXPECT_EQ(b["prefs"]["SAVE0"], 1);
  bool hasLabel = false;
  for (const auto& o : b["objects"]) hasLabel = hasLabel || o.contains("text");
  EXPECT_TRUE(hasLabel);
  EXPECT_TRUE(a["log"].is_array());
}

TEST(ScriptRunnerTest, BackGoesBackAsTheEscapeKeyDoes) {
  ScriptResult r = RunScript("wait 2\ntapat 0 400\nwait 1.7\ntap SetteiStart\nwait 1.2\ndump\nback\nwait 1.2\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<bool> shown;
  for (std::string line; std::getline(lines, line);) {
    const auto dump = nlohmann::json::parse(line);
    // The panel has to be listed while inactive too, or the second dump would add nothing and the
    // result would be one entry instead of true, false. The waits let the panel finish opening and
    // closing.
    for (const auto& o : dump["objects"])
      if (o["path"] == "Canvas/settei") shown.push_back(o["active"]);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the settings close";
}

TEST(ScriptRunnerTest, PrefsPrintsOneValue) {
  // SAVE0 comes from RunScript. A missing key prints null and is no error.
  ScriptResult r = RunScript("prefs SAVE0\nprefs MISSING\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\nnull\n");
}

TEST(ScriptRunnerTest, ErrorsStopTheRunAndNameTheLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"wait 0.1\njump 3\ndump\n", "test.script:2: unknown command jump"},
      {"frames 2\n\ntap NoSuchButton\n", "test.script:3: no active object named NoSuchButton"},
      {"tapcell 1\n", "test.script:1: tapcell needs X Y"},
      {"wait soon\n", "test.script:1: wait needs a non-negative number"},
      {"type Nothing abc\n", "test.script:1: no active input field named Nothing"},
      {"screenshot /tmp/x.png\n", "test.script:1: screenshot needs a window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptResult r = RunScript(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    // Only a dump prints this key. The first case has one right after its failing line, which
    // would show if the run went on.
    EXPECT_EQ(r.out.find("\"scene\""), std::string::npos) << "nothing after the failing line runs";
  }
}

TEST(ScriptRunnerTest, QuitEndsTheScript) {
  // If the script went on past quit, the unknown command would end it with status 2.
  ScriptResult r = RunScript("quit\nbogus\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
