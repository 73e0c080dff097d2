// starwindow-server --web DIR: the folder's files beside the API, their types, precompressed copies, cache
// headers and ETags, nothing outside the folder; and CORS for the allowed origins only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

namespace fs = std::filesystem;
using servertest::GetRequest;
using servertest::RawAnswer;
using servertest::RawConnection;

// Starts a server process in each test, sends it raw HTTP requests and checks status, headers and
// body. SetUp first writes a small site into a temporary folder; Args then builds the command
// line, to which a test adds --web or --cors-origin, and Ask sends one request to the port the
// server reports. Most files hold a short text of their own, so a body shows which file on disk
// was answered. Write replaces a file that exists, which lets a test change the site while the
// server runs.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the next request is sent.
  std::ofstream(path, std::ios::binary) << bytes;
}

// GoogleTest builds a new fixture for each test, so a test may change the files without disturbing
// another.
class WebSiteTest : public testing::Test {
 protected:
  // site/ holds the files; outside.txt lies beside it, and symlinks lead out of it and within it.
  void SetUp() override {
    site_ = dir_.path() / "site";
    Write(site_ / "index.html", "<title>StarWindow</title>");
    // The copies are not really compressed: their texts only tell which one was sent. The middle
    // part of the name matters too, as the cases expect this file to be immutable and game.js to
    // be no-cache.
    Write(site_ / "game.3f9a02c1.wasm", "WASM");
    Write(site_ / "game.3f9a02c1.wasm.gz", "WASM-GZ");
    Write(site_ / "game.3f9a02c1.wasm.br", "WASM-BR");
    // Has a .gz copy but no .br, so a client that accepts both must get gzip.
    Write(site_ / "game.js", "JS");
    Write(site_ / "game.js.gz", "JS-GZ");
    Write(site_ / "fonts/Sub.ttf", "TTF");
    Write(site_ / "sub/index.html", "SUB");
    Write(site_ / "data.bin", "BIN");
    Write(site_ / ".secret", "SECRET");
    Write(site_ / "in.txt.gz", "");  // replaced by a symlink below
    Write(dir_.path() / "outside.txt", "OUTSIDE");
    // create_symlink fails on a path that exists, so the placeholder has to go first.
    fs::remove(site_ / "in.txt.gz");
    fs::create_symlink(dir_.path() / "outside.txt", site_ / "out.txt");
    // Leads out through a folder, where out.txt leads out through a file: /up/outside.txt must be
    // refused as well.
    fs::create_symlink(dir_.path(), site_ / "up");
    // Stays inside the folder, so it is served: the body comes from game.js, but the type follows
    // the link's own name, text/plain.
    fs::create_symlink(site_ / "game.js", site_ / "in.txt");
    fs::create_symlink(dir_.path() / "outside.txt", site_ / "in.txt.gz");
  }

  // Port 0 lets the system pick a free port, so servers running at once do not collide. The
  // database lies beside site/, not in the served folder.
  std::vector<std::string> Args(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir_.path() / "db").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // Uses a new connection for each request. Without an answer in 5 seconds the test is marked
  // failed, but an empty RawAnswer comes back, so callers can read it without a check. Set head
  // for a HEAD request, whose answer can state a Content-Length with no body after it.
  static RawAnswer Ask(int port, const std::string& request, bool head = false) {
    RawConnection connection(port);
    EXPECT_TRUE(connection.Send(request));
    auto answer = connection.Read(std::chrono::seconds(5), head);
    EXPECT_TRUE(answer) << request;
    return answer.value_or(RawAnswer{});
  }

  servertest::TempDir dir_;
  fs::path site_;
};

TEST_F(WebSiteTest, ServesTheFolderWithTypesCodingsAndCacheHeaders) {
  servertest::ServerProcess server(Args({"--web", site_.string()}));
  constexpr std::string_view IMMUTABLE = "public, max-age=31536000, immutable";
  // The codings follow the q values: "*" admits br, which is preferred, while "*, br;q=0.0" rules
  // br out by name and leaves gzip to the star, so WASM-GZ is expected.
  const struct {
    std::string path, acceptEncoding;
    std::string body, type, coding, cache;
  } cases[] = {
      {"/", "", "<title>StarWindow</title>", "text/html; charset=utf-8", "", "no-cache"},
      {"/index.html", "gzip", "<title>StarWindow</title>", "text/html; charset=utf-8", "", "no-cache"},
      {"/game.3f9a02c1.wasm", "", "WASM", "application/wasm", "", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "gzip", "WASM-GZ", "application/wasm", "gzip", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "gzip, deflate, br", "WASM-BR", "application/wasm", "br", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "br;q=0, gzip;q=0.5", "WASM-GZ", "application/wasm", "gzip", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "*", "WASM-BR", "application/wasm", "br", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "*, br;q=0.0", "WASM-GZ", "application/wasm", "gzip", std::string(IMMUTABLE)},
      {"/game.3f9a02c1.wasm", "identity", "WASM", "application/wasm", "", std::string(IMMUTABLE)},
      {"/game.js", "br, GZIP", "JS-GZ", "text/javascript; charset=utf-8", "gzip", "no-cache"},
      {"/game.js?v=2", "", "JS", "text/javascript; charset=utf-8", "", "no-cache"},
      {"/fonts/Sub.ttf", "", "TTF", "font/ttf", "", "no-cache"},
      {"/sub/", "", "SUB", "text/html; charset=utf-8", "", "no-cache"},
      {"/sub", "", "SUB", "text/html; charset=utf-8", "", "no-cache"},
      {"//sub//index.html", "", "SUB", "text/html; charset=utf-8", "", "no-cache"},
      {"/data.bin", "", "BIN", "application/octet-stream", "", "no-cache"},
      {"/in.txt", "gzip", "JS", "text/plain; charset=utf-8", "", "no-cache"},  // its .gz leads out: not used
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.acceptEncoding);
    // An empty acceptEncoding sends no header at all, not a header with an empty value.
    const std::string extra = c.acceptEncoding.empty() ? "" : "Accept-Encoding: " + c.acceptEncoding + "\r\n";
    const RawAnswer answer = Ask(server.port(), GetRequest(c.path, extra));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, c.body);
    EXPECT_EQ(answer.Header("Content-Type"), c.type);
    EXPECT_EQ(answer.Header("Content-Encoding"), c.coding);
    EXPECT_EQ(answer.Header("Cache-Control"), c.cache);
    // Expected even for files without a compressed copy, such as /data.bin.
    EXPECT_EQ(answer.Header("Vary"), "Accept-Encoding");
  }
  // The API keeps its paths.
  EXPECT_EQ(Ask(server.port(), GetRequest("/healthz")).body, R"({"status":"ok"})");
  // The text shows that the API answered: a missing file gives a 404 too.
  EXPECT_NE(Ask(server.port(), GetRequest("/v1/nothing")).body.find("no such route"), std::string::npos);
}

TEST_F(WebSiteTest, NothingOutsideTheFolderIsReachable) {
  servertest::ServerProcess server(Args({"--web", site_.string()}));
  // The last three rows are no ways out: two name nothing, and /fonts is a folder without an
  // index.html, unlike /sub, which is served.
  for (const std::string path :
       {"/../outside.txt", "/%2e%2e/outside.txt", "/%2E%2E%2Foutside.txt", "/sub/../../outside.txt",
        "/sub/%2e%2e/%2e%2e/outside.txt", "/..%5coutside.txt", "/out.txt", "/up/outside.txt", "/.secret", "/%2esecret",
        "/index.html%00.png", "/index.html%00", "/missing.js", "/fonts", "/sub/missing"}) {
    SCOPED_TRACE(path);
    const RawAnswer answer = Ask(server.port(), GetRequest(path));
    EXPECT_EQ(answer.status, 404);
    EXPECT_NE(answer.body.find(R"("error":"not_found")"), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find("OUTSIDE"), std::string::npos);
  }
}

// The order matters: the tag belongs to the first game.js, so the file is rewritten only after the
// 304 checks.
TEST_F(WebSiteTest, AnETagThatTheClientHasAnswers304AndHeadAnswersNoBody) {
  servertest::ServerProcess server(Args({"--web", site_.string()}));
  const RawAnswer plain = Ask(server.port(), GetRequest("/game.js"));
  const RawAnswer gzipped = Ask(server.port(), GetRequest("/game.js", "Accept-Encoding: gzip\r\n"));
  const std::string tag = plain.Header("ETag");
  ASSERT_FALSE(tag.empty());
  EXPECT_NE(gzipped.Header("ETag"), tag);  // another representation, another tag

  // The header may list several tags, and one match anywhere in the list is enough.
  const RawAnswer same = Ask(server.port(), GetRequest("/game.js", "If-None-Match: \"other\", " + tag + "\r\n"));
  EXPECT_EQ(same.status, 304);
  EXPECT_EQ(same.body, "");
  EXPECT_EQ(same.Header("ETag"), tag);
  // If-None-Match compares weakly, so the W/ prefix makes no difference.
  EXPECT_EQ(Ask(server.port(), GetRequest("/game.js", "If-None-Match: W/" + tag + "\r\n")).status, 304);
  EXPECT_EQ(Ask(server.port(), GetRequest("/game.js", "If-None-Match: \"other\"\r\n")).status, 200);

  // The same server process must notice the change; the length changes too, from 2 bytes to 11.
  Write(site_ / "game.js", "JS, changed");
  EXPECT_EQ(Ask(server.port(), GetRequest("/game.js", "If-None-Match: " + tag + "\r\n")).body, "JS, changed");

  const RawAnswer head =
      Ask(server.port(), "HEAD /game.3f9a02c1.wasm HTTP/1.1\r\nHost: test\r\nAccept-Encoding: br\r\n\r\n", true);
  EXPECT_EQ(head.status, 200);
  // The length of WASM-BR, the copy a GET would send, not the 4 bytes of the plain file.
  EXPECT_EQ(head.Header("Content-Length"), "7");
  EXPECT_EQ(head.Header("Content-Encoding"), "br");
}

// The files exist here as in the other tests; only the --web option is left out.
TEST_F(WebSiteTest, WithoutWebNoFileIsServed) {
  servertest::ServerProcess server(Args({}));
  for (const std::string path : {"/", "/index.html", "/game.js"}) {
    EXPECT_EQ(Ask(server.port(), GetRequest(path)).status, 404) << path;
  }
}

TEST_F(WebSiteTest, CrossOriginCallsAreAllowedForTheListedOriginsOnly) {
  servertest::ServerProcess server(Args(
      {"--web", site_.string(), "--cors-origin", "https://play.example", "--cors-origin", "http://127.0.0.1:9000"}));
  // Asks what a browser asks before a cross-origin POST that carries an Authorization header.
  const auto preflight = [&](const std::string& origin) {
    return Ask(server.port(), "OPTIONS /v1/user-data HTTP/1.1\r\nHost: test\r\nOrigin: " + origin +
                                  "\r\nAccess-Control-Request-Method: POST\r\n"
                                  "Access-Control-Request-Headers: authorization, content-type\r\n\r\n");
  };
  const RawAnswer allowed = preflight("https://play.example");
  EXPECT_EQ(allowed.status, 204);
  EXPECT_EQ(allowed.Header("Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_NE(allowed.Header("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  // find is case-sensitive, so echoing the request's lower-case "authorization" would not pass.
  EXPECT_NE(allowed.Header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  // Near misses of a listed origin: a longer host and another scheme. Only the whole origin may
  // match, not a prefix of it. Browsers send "null" for pages without an origin of their own.
  for (const std::string origin :
       {"https://evil.example", "https://play.example.evil", "http://play.example", "null"}) {
    SCOPED_TRACE(origin);
    const RawAnswer refused = preflight(origin);
    EXPECT_NE(refused.status, 204);
    EXPECT_EQ(refused.Header("Access-Control-Allow-Origin"), "");
  }

  const struct {
    std::string path, origin, allowOrigin;
  } cases[] = {
      {"/healthz", "http://127.0.0.1:9000", "http://127.0.0.1:9000"},
      {"/game.js", "https://play.example", "https://play.example"},
      {"/healthz", "https://evil.example", ""},
      {"/healthz", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.origin);
    const RawAnswer answer =
        Ask(server.port(), GetRequest(c.path, c.origin.empty() ? "" : "Origin: " + c.origin + "\r\n"));
    // An origin that is not listed still gets its answer; without the allow header, the browser
    // keeps it from the page's script.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.Header("Access-Control-Allow-Origin"), c.allowOrigin);
    // Needed also when no origin is sent or allowed: a cache could otherwise hand that answer,
    // without the allow header, to a listed origin.
    EXPECT_NE(answer.Header("Vary").find("Origin"), std::string::npos);
  }
  // Scripts of another origin can read Retry-After only if it is exposed by name.
  EXPECT_EQ(Ask(server.port(), GetRequest("/healthz", "Origin: https://play.example\r\n"))
                .Header("Access-Control-Expose-Headers"),
            "Retry-After");
}

TEST_F(WebSiteTest, WithoutCorsOriginsNoOriginIsAllowed) {
  servertest::ServerProcess server(Args({}));
  const RawAnswer preflight = Ask(server.port(),
                                  "OPTIONS /v1/user-data HTTP/1.1\r\nHost: test\r\nOrigin: https://play.example\r\n"
                                  "Access-Control-Request-Method: POST\r\n\r\n");
  EXPECT_EQ(preflight.status, 405) << "OPTIONS is not a method of the path, and no preflight is answered";
  EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), "");
  const RawAnswer get = Ask(server.port(), GetRequest("/healthz", "Origin: https://play.example\r\n"));
  EXPECT_EQ(get.Header("Access-Control-Allow-Origin"), "");
  // With no origins listed the answer does not depend on Origin, so caches need not keep answers
  // apart.
  EXPECT_EQ(get.Header("Vary"), "");
}

}  // namespace
