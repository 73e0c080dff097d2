// Request targets split into a decoded path and query parameters.
#include <gtest/gtest.h>

#include "server/http/Target.h"

namespace {

// Runs ParseTarget over a table of raw request targets and compares the decoded path and the query
// parameters of each with the expected ones, malformed escapes and absolute URLs included.
TEST(TargetTest, SplitsAndDecodesPathAndQuery) {
  using Query = std::multimap<std::string, std::string>;
  const struct {
    std::string target, path;
    // A multimap, since a repeated key keeps each of its values: player_ids=A,B&player_ids=C gives
    // two entries, and the comma splits nothing. Comparing two multimaps also checks the order of
    // values under one key.
    Query query;
  } cases[] = {
      {"/healthz", "/healthz", {}},
      {"/v1/leaderboards/bad%20name?max=10", "/v1/leaderboards/bad name", {{"max", "10"}}},
      {"/a+b?x=a+b&y=%2B", "/a+b", {{"x", "a b"}, {"y", "+"}}},
      {"/v1/user-data?player_ids=A,B&player_ids=C", "/v1/user-data", {{"player_ids", "A,B"}, {"player_ids", "C"}}},
      {"/p?flag&=v&&k=", "/p", {{"flag", ""}, {"", "v"}, {"k", ""}}},
      {"/p?k=v#fragment", "/p", {{"k", "v"}}},
      {"/bad%zzescape%4", "/bad%zzescape%4", {}},
      {"/nul%00byte", std::string("/nul\0byte", 9), {}},
      {"/%E3%81%BB%E3%81%97", "/ほし", {}},
      {"/v1%2fuser-data%2F?k=a%2Fb", "/v1%2fuser-data%2F", {{"k", "a/b"}}},
      {"http://example.test/v1/user-data/x?max=1", "/v1/user-data/x", {{"max", "1"}}},
      {"https://example.test:8443", "/", {}},
      {"http://example.test?max=1", "/", {{"max", "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const backend::Target target = backend::ParseTarget(c.target);
    EXPECT_EQ(target.path, c.path);
    EXPECT_EQ(target.query, c.query);
  }
}

}  // namespace
