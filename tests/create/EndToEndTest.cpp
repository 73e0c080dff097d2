// The game binary end to end: a firework designed into slot 3 is saved by its launch and played back from the
// my-fireworks menu to a clear, with its maker's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Output {
  int status = -1;
  std::vector<std::string> lines;
};

Output Play(const std::filesystem::path& script, const std::filesystem::path& dataDir) {
  const std::string command = std::string(STARWINDOW_BINARY) + " --headless --script " + script.string() +
                              " --data-dir " + dataDir.string();
  Output run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  run.status = pclose(out);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == name || path.ends_with("/" + name)) return &o;
  }
  return nullptr;
}

TEST(EndToEnd, AFireworkDesignedInSlotThreeIsSavedAndPlayedBackToAClear) {
  const auto dataDir = std::filesystem::temp_directory_path() / "starwindow_create_e2e";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  const Output run = Play(STARWINDOW_SCRIPT, dataDir);
  std::filesystem::remove_all(dataDir);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);

  const auto record = nlohmann::json::parse(run.lines[0]);
  ASSERT_TRUE(record.is_string()) << run.lines[0];
  const std::string line = record;
  EXPECT_TRUE(line.starts_with("hana,1,0,0,0,")) << line;
  EXPECT_TRUE(line.ends_with(",well done")) << line;

  const auto saved = nlohmann::json::parse(run.lines[1]);
  EXPECT_EQ(saved["scene"], "CriateMode");
  ASSERT_TRUE(Object(saved, "kuoriteliText"));
  EXPECT_EQ((*Object(saved, "kuoriteliText"))["text"], "<size=100><font=\"ch\" material=\"ch\">保存已完成的烟花</size>");

  const auto played = nlohmann::json::parse(run.lines[2]);
  EXPECT_EQ(played["scene"], "GameMain");
  const nlohmann::json* quality = Object(played, "kuoriteliText");
  ASSERT_TRUE(quality);
  const std::string verdict = (*quality)["text"];
  EXPECT_NE(verdict.find("<color=#fffcaf>100"), std::string::npos) << verdict;
  const nlohmann::json* message = Object(played, "miman/mimanMessage");
  ASSERT_TRUE(message);
  EXPECT_TRUE((*message)["active"]);
  EXPECT_EQ((*message)["text"], "<noparse>well done</noparse>");
  EXPECT_EQ((*Object(played, "hanabiNameText"))["text"], "<noparse>hana</noparse>");
}

}  // namespace
