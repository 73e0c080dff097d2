// The backend client against the embedded service and against a real starwindow-server: one answer per request,
// on a later frame, dropped once its owner has gone; sessions; failures on the way.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "OnlineSupport.h"
#include "online/CloudLogin.h"
#include "online/client/EmbeddedTransport.h"
#include "online/client/HttpTransport.h"
#include "online/client/Outbox.h"
#include "online/client/TransportClient.h"

namespace {

using online::ErrorCode;
using onlinetest::Answer;
using onlinetest::Game;
using onlinetest::TempDir;

// Later: the embedded service behind a transport without a thread, answering at the start of the next frame as
// the browser's fetch answers between frames.
enum class Kind { Embedded, Http, Later };

// Gives each instance its name suffix in the gtest output. A new Kind needs a branch of its own
// here: without one it would also be called "Later", and gtest requires unique names within a
// suite.
std::string KindName(const testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::Embedded ? "Embedded" : info.param == Kind::Http ? "Http" : "Later";
}

// Holds one request at a time. Start parks it, and the next Input phase sends it through the
// wrapped transport and passes the response to its handler, all on the thread that steps the
// engine.
class LaterTransport final : public online::AsyncTransport, public engine::FrameSystem {
 public:
  LaterTransport(engine::Engine& engine, std::unique_ptr<online::Transport> service)
      : engine_(engine), service_(std::move(service)) {
    // The engine keeps this raw pointer until the destructor removes it, so the engine must
    // outlive the transport.
    engine_.AddSystem(this);
  }
  ~LaterTransport() override { engine_.RemoveSystem(this); }

  void Start(const online::WireRequest& request, const std::string& ticket, Done done) override {
    // A failed expectation does not stop the run: the new request then replaces the parked one,
    // whose handler is dropped uncalled.
    EXPECT_FALSE(waiting_) << "a request started before the one on its way answered";
    waiting_.emplace(Waiting{request, ticket, std::move(done)});
  }
  void RunPhase(engine::Phase phase) override {
    // Other phases pass by, so a request started in a component's Update waits for the Input phase
    // of the following frame.
    if (phase != engine::Phase::Input || !waiting_) return;
    // The slot is emptied before the handler runs, because the handler may start the next request
    // at once. Were it still full, Start would report an overlap, and a reset after the call would
    // erase that new request.
    Waiting w = std::move(*waiting_);
    waiting_.reset();
    // The wrapped transport does its work inside this call, so the frame blocks until the response
    // is there.
    w.done(service_->Send(w.request, w.ticket));
  }

 private:
  struct Waiting {
    online::WireRequest request;
    std::string ticket;
    Done done;
  };
  engine::Engine& engine_;
  std::unique_ptr<online::Transport> service_;
  // Empty while no request is on its way.
  std::optional<Waiting> waiting_;
};

// The parsed address is dereferenced unchecked, so the URL must be well formed.
std::unique_ptr<online::Transport> HttpTo(const std::string& url) {
  return std::make_unique<online::HttpTransport>(
      online::HttpTransport::Options{.server = *online::ParseServerAddress(url)});
}

// Runs each test once per Kind. The Http instance talks to one server shared by the whole suite,
// so what earlier tests wrote can still be there; the other two start on a new database in the
// test's own data folder.
class ClientTest : public testing::TestWithParam<Kind> {
 protected:
  // gtest calls this once before the suite's first test and the teardown once after its last, so
  // the server starts a single time.
  static void SetUpTestSuite() { server_ = std::make_unique<onlinetest::TestServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    std::unique_ptr<online::Transport> transport;
    if (GetParam() == Kind::Http) {
      transport = HttpTo(server_->url());
    } else {
      // Embedded and Later use the same embedded service and differ in who drives it: the client
      // directly, or LaterTransport wrapped around it.
      transport = std::make_unique<online::EmbeddedTransport>(data_.path() / "backend.sqlite3");
    }
    if (GetParam() == Kind::Later) {
      // Ownership is nested: the client owns the LaterTransport, which owns the embedded
      // transport.
      client_ = std::make_unique<online::TransportClient>(
          game_.engine, std::make_unique<LaterTransport>(game_.engine, std::move(transport)));
    } else {
      client_ = std::make_unique<online::TransportClient>(game_.engine, std::move(transport));
    }
  }

  // Sends with `send` and steps until its answer; the answer must come once and on a later frame.
  Answer Await(const std::function<void(Answer&)>& send) {
    Answer answer;
    // Taken before sending. With 10 noted here, an answer recorded on frame 10 fails the
    // comparison below and one on frame 11 passes.
    const auto sentOn = game_.engine.time().frameCount;
    send(answer);
    EXPECT_EQ(answer.calls(), 0) << "answered during the call that sent it";
    EXPECT_TRUE(game_.StepUntil([&] { return answer.calls() > 0; }));
    // Gives a wrongly repeated answer five frames in which to show up before the count is checked
    // again.
    game_.Frames(5);
    EXPECT_EQ(answer.calls(), 1);
    // After a timeout no frame has been recorded, and front() on an empty vector is undefined. The
    // failed expectations above already report that case.
    if (!answer.frames.empty()) {
      EXPECT_GT(answer.frames.front(), sentOn);
    }
    return answer;
  }

  // The success handler copies its answer into the local result while Await is stepping. A failed
  // sign-in is reported as a test failure and hands back the default result, so a caller that
  // depends on the player ID has to check it.
  online::LoginResult SignIn(const std::string& customId, bool create = true) {
    online::LoginResult result;
    Answer a = Await([&](Answer& a) {
      client_->LoginWithCustomId(customId, create, {},
                                 a.Ok<online::LoginResult>(game_.engine, [&](auto& r) { result = r; }),
                                 a.Fail(game_.engine));
    });
    EXPECT_EQ(a.successes, 1) << a.error.Report();
    return result;
  }

  static inline std::unique_ptr<onlinetest::TestServer> server_;
  // The member order matters: the folder is made first, then the game, then the client, and
  // destruction runs backwards. The client thus goes while its engine still lives, and the folder
  // goes after the game using it.
  TempDir data_;
  Game game_{data_.path()};
  std::unique_ptr<online::TransportClient> client_;
};

// Drives one table of requests through Await, which does the checks on frame and count; the loop
// only adds whether success or failure was due.
TEST_P(ClientTest, EveryRequestIsAnsweredOnceOnALaterFrame) {
  const auto me = SignIn(CloudLogin::GenerateCustomID());
  ASSERT_FALSE(me.playerId.empty());
  auto& e = game_.engine;
  struct Case {
    const char* what;
    std::function<void(online::BackendClient&, Answer&)> send;
    // Empty when the request has to succeed, otherwise the error code it has to fail with.
    std::optional<ErrorCode> fails;
  };
  // The rows share the session opened above and run in order. They stand on both sides of a rule:
  // a board read of 100 entries is accepted and one of 101 refused, a display name is taken and an
  // empty one refused. The unknown player's ID gets NotFound, not InvalidRequest.
  const std::vector<Case> cases = {
      {"display name",
       [&](auto& c, Answer& a) { c.UpdateDisplayName("Hoshi", {}, a.Ok<std::string>(e), a.Fail(e)); },
       {}},
      {"empty display name", [&](auto& c, Answer& a) { c.UpdateDisplayName("", {}, a.Ok<std::string>(e), a.Fail(e)); },
       ErrorCode::InvalidRequest},
      {"user data",
       [&](auto& c, Answer& a) {
         c.UpdateUserData({{"Name", "Hoshi"}}, online::Permission::Public, {}, a.Ok<online::Done>(e), a.Fail(e));
       },
       {}},
      {"own user data",
       [&](auto& c, Answer& a) { c.GetUserData(me.playerId, {}, a.Ok<online::UserData>(e), a.Fail(e)); },
       {}},
      {"unknown player",
       [&](auto& c, Answer& a) { c.GetUserData("0123456789abcdef", {}, a.Ok<online::UserData>(e), a.Fail(e)); },
       ErrorCode::NotFound},
      {"statistics",
       [&](auto& c, Answer& a) {
         c.UpdateStatistics({{"UserData", 0}}, {}, a.Ok<online::Done>(e), a.Fail(e));
       },
       {}},
      {"leaderboard",
       [&](auto& c, Answer& a) { c.GetLeaderboard("UserData", 0, 100, {}, a.Ok<online::Leaderboard>(e), a.Fail(e)); },
       {}},
      {"leaderboard of 101",
       [&](auto& c, Answer& a) { c.GetLeaderboard("UserData", 0, 101, {}, a.Ok<online::Leaderboard>(e), a.Fail(e)); },
       ErrorCode::InvalidRequest},
      {"around me",
       [&](auto& c, Answer& a) {
         c.GetLeaderboardAroundPlayer("UserData", 100, {}, a.Ok<online::Leaderboard>(e), a.Fail(e));
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = Await([&](Answer& a) { c.send(*client_, a); });
    if (c.fails) {
      EXPECT_EQ(a.failures, 1);
      EXPECT_EQ(a.error.code, *c.fails) << a.error.Report();
    } else {
      EXPECT_EQ(a.successes, 1) << a.error.Report();
    }
  }
  // Answered requests must also have left the client's queue, failed ones included.
  EXPECT_EQ(client_->pending(), 0u);
}

TEST_P(ClientTest, UserDataAndBoardsCarryWhatWasWritten) {
  const auto me = SignIn(CloudLogin::GenerateCustomID());
  auto& e = game_.engine;
  // Sent before the board is read, since the entry checked at the end has to show this name.
  Await([&](Answer& a) { client_->UpdateDisplayName("Hoshi", {}, a.Ok<std::string>(e), a.Fail(e)); });
  Await([&](Answer& a) {
    // The value mixes a multi-byte character with quotation marks, so it comes back unchanged only
    // if it is encoded and decoded correctly on the whole way.
    client_->UpdateUserData({{"Name", "星 \"窓\""}, {"Note", "mine"}}, online::Permission::Public, {},
                            a.Ok<online::Done>(e), a.Fail(e));
  });
  Await([&](Answer& a) {
    // A second write under another key and permission. The read below expects Name and Note beside
    // Secret, so a write must add to the stored keys and not replace the set.
    client_->UpdateUserData({{"Secret", "x"}}, online::Permission::Private, {}, a.Ok<online::Done>(e), a.Fail(e));
  });
  Await([&](Answer& a) { client_->UpdateStatistics({{"Easy", 7}}, {}, a.Ok<online::Done>(e), a.Fail(e)); });

  online::UserData data;
  Await([&](Answer& a) {
    client_->GetUserData(me.playerId, {}, a.Ok<online::UserData>(e, [&](auto& d) { data = d; }), a.Fail(e));
  });
  // The player reads their own data here, so the private value is part of the answer too.
  const online::UserData expected = {{"Name", {"星 \"窓\"", online::Permission::Public}},
                                     {"Note", {"mine", online::Permission::Public}},
                                     {"Secret", {"x", online::Permission::Private}}};
  EXPECT_EQ(data, expected);

  online::Leaderboard board;
  Await([&](Answer& a) {
    client_->GetLeaderboardAroundPlayer("Easy", 100, {}, a.Ok<online::Leaderboard>(e, [&](auto& b) { board = b; }),
                                        a.Fail(e));
  });
  // Other tests may have left entries on the shared HTTP server, so the player's own entry is
  // searched for by ID and not taken from the front.
  const auto mine = std::find_if(board.begin(), board.end(), [&](auto& x) { return x.playerId == me.playerId; });
  // Has to stop the test: the lines below dereference the iterator.
  ASSERT_NE(mine, board.end());
  EXPECT_EQ(mine->displayName, "Hoshi");
  EXPECT_EQ(mine->value, 7);
}

TEST_P(ClientTest, RequestsSentByAHandlerAreAnsweredOnALaterFrame) {
  auto& e = game_.engine;
  // Both are declared outside the handlers because the read is answered long after the sign-in's
  // handler has returned.
  Answer login, read;
  client_->LoginWithCustomId(
      CloudLogin::GenerateCustomID(), true, {},
      login.Ok<online::LoginResult>(e,
                                    [&](const online::LoginResult& r) {
                                      // Calls back into the client while it is still delivering
                                      // the sign-in's answer. The player ID needed for the read is
                                      // first known here.
                                      client_->GetUserData(r.playerId, {}, read.Ok<online::UserData>(e), read.Fail(e));
                                    }),
      login.Fail(e));
  // Waiting for the read is enough, as it is not sent before the sign-in has succeeded.
  ASSERT_TRUE(game_.StepUntil([&] { return read.calls() > 0; }));
  ASSERT_EQ(login.successes, 1);
  ASSERT_EQ(read.successes, 1) << read.error.Report();
  // Strictly later: a sign-in answered on frame 10 means the read may be answered on frame 11 at
  // the earliest, even though it was sent during frame 10.
  EXPECT_GT(read.frames.front(), login.frames.front());
}

// Checks both ways of having no session: before the first sign-in, and after signing out of a
// working one.
TEST_P(ClientTest, SignedOutRequestsFailAsUnauthorized) {
  auto& e = game_.engine;
  Answer before = Await(
      [&](Answer& a) { client_->GetLeaderboard("UserData", 0, 10, {}, a.Ok<online::Leaderboard>(e), a.Fail(e)); });
  EXPECT_EQ(before.error.code, ErrorCode::Unauthorized);

  SignIn(CloudLogin::GenerateCustomID());
  // No frame is stepped between this and the next request, so the session has to be gone as soon
  // as the call returns.
  client_->SignOut();
  Answer after = Await(
      [&](Answer& a) { client_->GetLeaderboard("UserData", 0, 10, {}, a.Ok<online::Leaderboard>(e), a.Fail(e)); });
  EXPECT_EQ(after.error.code, ErrorCode::Unauthorized);
}

TEST_P(ClientTest, AccountsAreFoundAgainByTheirCustomId) {
  auto& e = game_.engine;
  const std::string id = CloudLogin::GenerateCustomID();
  // Asks without permission to create. The following sign-in must still report a new account,
  // which shows that this lookup left none behind.
  Answer unknown =
      Await([&](Answer& a) { client_->LoginWithCustomId(id, false, {}, a.Ok<online::LoginResult>(e), a.Fail(e)); });
  EXPECT_EQ(unknown.error.code, ErrorCode::NotFound);

  const auto created = SignIn(id, true);
  EXPECT_TRUE(created.newlyCreated);
  const auto again = SignIn(id, false);
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(again.playerId, created.playerId);
  const auto taken = SignIn(id, true);
  EXPECT_FALSE(taken.newlyCreated) << "creating with a known ID signs in to that account";
}

// Runs a test's step inside a frame.
struct Holder : engine::Component {
  // Set by a test from outside and run by the next Update, so that requests are sent from within a
  // frame.
  std::function<void(Holder&)> once;
  void Update() override {
    // Takes the step out before running it, so it runs once however many frames follow, and a step
    // may set a new one.
    if (auto step = std::exchange(once, nullptr)) step(*this);
  }
};

// Sends the same request for three owners: a component destroyed with its scene, a token destroyed
// by hand, and none at all. Only the last may hear the answer, yet the queue has to drain for all
// three.
TEST_P(ClientTest, AnswersForAnOwnerThatHasGoneAreDropped) {
  auto& e = game_.engine;
  e.RegisterScene("Listing", [](engine::Scene& s) { s.CreateRoot("Holder").AddComponent<Holder>(); });
  e.RegisterScene("Elsewhere", [](engine::Scene& s) { s.CreateRoot("Nothing"); });
  e.LoadScene("Listing");
  // The scene switch happens while a frame runs, so the holder cannot be found before this.
  game_.Frames(1);
  auto* holder = e.FindFirst<Holder>();
  ASSERT_NE(holder, nullptr);
  SignIn(CloudLogin::GenerateCustomID());

  Answer toHolder, toToken, kept;
  // Stands for an owner that is not part of a scene and whose life the test ends itself.
  auto token = std::make_unique<engine::Trackable>();
  // The scene is left at the end of the frame that sends, before any answer can come.
  holder->once = [&](Holder& self) {
    client_->GetLeaderboard("UserData", 0, 10, &self, toHolder.Ok<online::Leaderboard>(e), toHolder.Fail(e));
    client_->GetLeaderboard("UserData", 0, 10, token.get(), toToken.Ok<online::Leaderboard>(e), toToken.Fail(e));
    client_->GetLeaderboard("UserData", 0, 10, {}, kept.Ok<online::Leaderboard>(e), kept.Fail(e));
    // Destroyed right after sending, in the same Update, so its request is still unanswered at
    // that moment.
    token.reset();
    e.LoadScene("Elsewhere");
  };

  // The ownerless answer alone would not be enough: an empty queue shows that the dropped requests
  // were finished too, and that a late call to their handlers can no longer follow.
  ASSERT_TRUE(game_.StepUntil([&] { return kept.calls() > 0 && client_->pending() == 0; }));
  EXPECT_EQ(e.FindFirst<Holder>(), nullptr);
  EXPECT_EQ(toHolder.calls(), 0);
  EXPECT_EQ(toToken.calls(), 0);
  EXPECT_EQ(kept.successes, 1);
}

// The test names end in the backend, as in
// Backends/ClientTest.SignedOutRequestsFailAsUnauthorized/Http, so one backend can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(Backends, ClientTest, testing::Values(Kind::Embedded, Kind::Http, Kind::Later), KindName);

// ---------------------------------------------------------------- one backend only

TEST(EmbeddedClientTest, AccountsStayInTheDataFolder) {
  TempDir data;
  const std::string id = CloudLogin::GenerateCustomID();
  std::string firstPlayer;
  // Each pass makes its own game and client and destroys them at its end, so the data folder is
  // all that links the two. The second pass signs in with create off, which succeeds only if the
  // first pass's account was stored.
  for (const bool create : {true, false}) {
    Game game(data.path());
    online::TransportClient client(game.engine,
                                   std::make_unique<online::EmbeddedTransport>(data.path() / "backend.sqlite3"));
    Answer a;
    client.LoginWithCustomId(id, create, {},
                             a.Ok<online::LoginResult>(game.engine,
                                                       [&](auto& r) {
                                                         if (create) {
                                                           firstPlayer = r.playerId;
                                                         } else {
                                                           EXPECT_EQ(r.playerId, firstPlayer);
                                                         }
                                                       }),
                             a.Fail(game.engine));
    ASSERT_TRUE(game.StepUntil([&] { return a.calls() > 0; }));
    EXPECT_EQ(a.successes, 1) << a.error.Report();
  }
}

// A client that is only made adds no thread to the process (one that never sends goes at once); the worker starts
// with the first request.
TEST(EmbeddedClientTest, TheWorkerStartsWithTheFirstRequest) {
  // Linux lists each thread of the process as one entry in this directory, so the count works on
  // that platform alone.
  const auto threads = [] {
    size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
  };
  TempDir data;
  Game game(data.path());
  // Counted once the game exists, so threads the engine may have are already in the baseline.
  const size_t before = threads();
  {
    online::TransportClient idle(game.engine,
                                 std::make_unique<online::EmbeddedTransport>(data.path() / "backend.sqlite3"));
    EXPECT_EQ(threads(), before);
  }
  online::TransportClient client(game.engine,
                                 std::make_unique<online::EmbeddedTransport>(data.path() / "backend.sqlite3"));
  EXPECT_EQ(threads(), before);
  Answer a;
  client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, a.Ok<online::LoginResult>(game.engine),
                           a.Fail(game.engine));
  // Checked without stepping a frame: the one extra thread must exist as soon as the sending call
  // returns.
  EXPECT_EQ(threads(), before + 1);
  ASSERT_TRUE(game.StepUntil([&] { return a.calls() > 0; }));
  EXPECT_EQ(a.successes, 1) << a.error.Report();
}

TEST(EmbeddedClientTest, ADatabaseThatCannotBeOpenedFailsEveryRequestOnce) {
  TempDir data;
  // A plain file where the path needs a folder, so the database below it can be neither opened nor
  // created.
  const auto blocker = data.path() / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  Game game(data.path());
  online::TransportClient client(game.engine, std::make_unique<online::EmbeddedTransport>(blocker / "backend.sqlite3"));
  Answer a;
  client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, a.Ok<online::LoginResult>(game.engine),
                           a.Fail(game.engine));
  ASSERT_TRUE(game.StepUntil([&] { return a.calls() > 0; }));
  // Further frames would reveal a second failure for the same request.
  game.Frames(5);
  EXPECT_EQ(a.failures, 1);
  EXPECT_EQ(a.calls(), 1);
  EXPECT_EQ(a.error.code, ErrorCode::ConnectionFailed);
}

// ---------------------------------------------------------------- writes a closed page left

// Over a transport without a thread (the browser's), a client that goes before its writes are answered: the
// game's data folder keeps them, and the next client sends them right after its first sign-in.
class LeftOverTest : public testing::Test {
 protected:
  // Clients made here share the game, its preferences and the database file, so a second one
  // stands for the next run of the page.
  std::unique_ptr<online::TransportClient> Client() {
    return std::make_unique<online::TransportClient>(
        game_.engine, std::make_unique<LaterTransport>(
                          game_.engine, std::make_unique<online::EmbeddedTransport>(data_.path() / "backend.sqlite3")));
  }
  // Signs in (creating the account the first time); `then` runs in the sign-in's handler.
  std::string SignIn(online::TransportClient& client, bool create, std::function<void()> then = {}) {
    std::string player;
    Answer a;
    client.LoginWithCustomId(id_, create, {},
                             a.Ok<online::LoginResult>(game_.engine,
                                                       [&](const online::LoginResult& r) {
                                                         player = r.playerId;
                                                         // Runs with the player ID already stored and while
                                                         // the client is still inside the sign-in's answer.
                                                         if (then) then();
                                                       }),
                             a.Fail(game_.engine));
    EXPECT_TRUE(game_.StepUntil([&] { return a.calls() > 0; }));
    EXPECT_EQ(a.successes, 1) << a.error.Report();
    return player;
  }
  // Leaves a display name and a publish unanswered, the client gone before they were.
  std::string LeaveWrites() {
    auto first = Client();
    const std::string player = SignIn(*first, true);
    Answer answered;
    // Answered before the other two are sent, so it has to be missing from what is kept: three
    // writes are made and two stay.
    first->UpdateUserData({{"Note", "answered"}}, online::Permission::Public, {},
                          answered.Ok<online::Done>(game_.engine), answered.Fail(game_.engine));
    EXPECT_TRUE(game_.StepUntil([&] { return answered.calls() > 0; }));
    // From here to the reset no frame is stepped. LaterTransport answers in a frame's Input phase,
    // so neither this write nor the publish can have been answered when the client goes.
    first->UpdateDisplayName("Hoshi", {}, {}, {});
    first->Publish({{"PlayerData", onlinetest::ValidRecord("hana", "see you")}, {"Name", "Hoshi"}},
                   online::Permission::Public, {{"UserData", 0}}, {}, {}, {});
    first.reset();
    return player;
  }
  std::size_t Kept() {
    // A missing key reads as an empty list. Text that cannot be decoded counts as 0 as well, so a
    // count of 0 does not tell the two apart.
    const auto writes = online::DecodeWrites(game_.engine.prefs().GetString(online::Outbox::KEY, "[]"));
    return writes ? writes->size() : 0;
  }

  TempDir data_;
  Game game_{data_.path()};
  // Fixed for the whole test, so later clients sign in to the account that the first one created.
  std::string id_ = CloudLogin::GenerateCustomID();
};

TEST_F(LeftOverTest, WritesLeftUnansweredAreSentAfterTheNextSignInBeforeWhatItsHandlerSends) {
  const std::string player = LeaveWrites();
  EXPECT_EQ(Kept(), 2u) << "the answered write is not kept";

  auto next = Client();
  Answer read;
  online::UserData seen;
  // The read is sent at the first moment a handler can send anything. The kept writes must still
  // go out ahead of it, or the read would miss PlayerData.
  SignIn(*next, false, [&] {
    next->GetUserData(player, {}, read.Ok<online::UserData>(game_.engine, [&](auto& d) { seen = d; }),
                      read.Fail(game_.engine));
  });
  ASSERT_TRUE(game_.StepUntil([&] { return read.calls() > 0; }));
  ASSERT_EQ(read.successes, 1) << read.error.Report();
  ASSERT_TRUE(seen.contains("PlayerData")) << "the publish arrived before the read the sign-in's handler sent";
  EXPECT_EQ(seen.at("Name").value, "Hoshi");
  // Written before the client went and not part of the publish, so it shows that sending the kept
  // writes leaves other keys alone.
  EXPECT_EQ(seen.at("Note").value, "answered");

  Answer board;
  std::string shownAs;
  next->GetLeaderboardAroundPlayer("UserData", 10, {},
                                   board.Ok<online::Leaderboard>(game_.engine,
                                                                 [&](const online::Leaderboard& b) {
                                                                   if (!b.empty()) shownAs = b.front().displayName;
                                                                 }),
                                   board.Fail(game_.engine));
  ASSERT_TRUE(game_.StepUntil([&] { return board.calls() > 0; }));
  EXPECT_EQ(shownAs, "Hoshi") << "the display name arrived too";
  EXPECT_EQ(Kept(), 0u) << "answered, so no longer kept";
  EXPECT_TRUE(onlinetest::Logged(game_.log, "backend: a write of the last run has been sent"));
}

TEST_F(LeftOverTest, ASessionTheSignInsHandlerDropsSendsNothingKept) {
  LeaveWrites();
  auto next = Client();
  // The handler signs out before the client can send what it kept, and the two writes have to stay
  // in the preferences.
  SignIn(*next, false, [&] { next->SignOut(); });
  game_.Frames(10);
  EXPECT_EQ(next->pending(), 0u);
  EXPECT_EQ(Kept(), 2u) << "waiting for a sign-in that keeps its session";
  // The same client signs in again and this time keeps the session, which sends both writes and
  // empties the store.
  SignIn(*next, false);
  ASSERT_TRUE(game_.StepUntil([&] { return next->pending() == 0 && Kept() == 0; }));
}

TEST_F(LeftOverTest, WhatCannotBeReadIsLetGoWithAWarning) {
  // Three ways to be unreadable: text that is not JSON, a well-formed entry whose method is GET
  // and so no write, and an object where a list belongs.
  for (const char* stored : {"not json", R"([{"method":"GET","path":["v1"],"query":[],"body":""}])", "{}"}) {
    SCOPED_TRACE(stored);
    game_.engine.prefs().SetString(online::Outbox::KEY, stored);
    auto client = Client();
    EXPECT_TRUE(onlinetest::Logged(game_.log, "backend: the writes kept from the last run cannot be read"));
    // No frame has run since the client was made, so the bad value is removed on construction.
    EXPECT_FALSE(game_.engine.prefs().HasKey(online::Outbox::KEY));
    // Create is on because the first pass has no account yet; the later passes sign in to the one
    // it made.
    SignIn(*client, true);
    game_.Frames(5);
    EXPECT_EQ(client->pending(), 0u) << "nothing sent";
  }
}

TEST(OutboxTest, TheStoredFormKeepsEveryPartOfAWrite) {
  // The second entry has a slash and a non-ASCII letter inside path segments, an ampersand in a
  // query value and an empty body. Storing path or query as one joined string would lose where the
  // parts end.
  const std::vector<online::WireRequest> writes = {
      {"POST", {"v1", "publish"}, {}, R"({"data":{"Name":"星 \"窓\""}})"},
      {"POST", {"v1", "a/b", "é"}, {{"k", "v&w"}}, ""},
  };
  const auto back = online::DecodeWrites(online::EncodeWrites(writes));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ((*back)[i].method, writes[i].method);
    EXPECT_EQ((*back)[i].path, writes[i].path);
    EXPECT_EQ((*back)[i].query, writes[i].query);
    EXPECT_EQ((*back)[i].body, writes[i].body);
  }
  // In order: no text, a cut-off list, an entry that is no object, a path that is a string, a path
  // segment that is a number, a query pair without its value, and an entry without a body.
  for (const char* bad :
       {"", "[", "[1]", R"([{"method":"POST","path":"v1","query":[],"body":""}])",
        R"([{"method":"POST","path":[1],"query":[],"body":""}])",
        R"([{"method":"POST","path":[],"query":[["k"]],"body":""}])", R"([{"method":"POST","path":[],"query":[]}])"}) {
    EXPECT_FALSE(online::DecodeWrites(bad)) << bad;
  }
}

// A loopback port that nothing listens on.
int ClosedPort() {
  // Binding with port 0 lets the system choose a free port, which getsockname reads back. The
  // socket is closed without ever listening, so connecting to the port is refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  // The port is stored in network byte order and is converted before it goes into a URL.
  return ntohs(address.sin_port);
}

TEST(HttpClientTest, AnUnreachableServerFailsOnceAsConnectionFailed) {
  Game game({});
  online::TransportClient client(game.engine, HttpTo("http://127.0.0.1:" + std::to_string(ClosedPort())));
  Answer a;
  client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, a.Ok<online::LoginResult>(game.engine),
                           a.Fail(game.engine));
  ASSERT_TRUE(game.StepUntil([&] { return a.calls() > 0; }));
  game.Frames(5);
  EXPECT_EQ(a.calls(), 1);
  EXPECT_EQ(a.error.code, ErrorCode::ConnectionFailed);
}

TEST(HttpClientTest, PathSegmentsAndQueryAreEncoded) {
  struct Case {
    online::WireRequest request;
    std::string target;
  };
  // A segment must stay one segment: "../login/custom-id" keeps its dots but its slash becomes
  // %2F. In the query, "1&admin=1" becomes 1%26admin%3D1 and so adds no second parameter.
  // Non-ASCII text is encoded byte by byte, which gives three escapes for 星.
  const std::vector<Case> cases = {
      {{"GET", {"v1", "user-data", "0123456789abcdef"}, {}, {}}, "/v1/user-data/0123456789abcdef"},
      {{"GET", {"v1", "user-data", "../login/custom-id"}, {}, {}}, "/v1/user-data/..%2Flogin%2Fcustom-id"},
      {{"GET", {"v1", "leaderboards", "a b?c#d"}, {{"max", "100"}}, {}}, "/v1/leaderboards/a%20b%3Fc%23d?max=100"},
      {{"GET", {"v1", "leaderboards", "x"}, {{"start", "0"}, {"max", "1&admin=1"}}, {}},
       "/v1/leaderboards/x?start=0&max=1%26admin%3D1"},
      {{"GET", {"v1", "user-data", "星"}, {}, {}}, "/v1/user-data/%E6%98%9F"},
  };
  for (const auto& c : cases) EXPECT_EQ(online::EncodeTarget(c.request), c.target);
}

}  // namespace
