// Sequences: where Append, Join, Insert and intervals place things, the order of callbacks, loops and nesting.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenHarness.h"

namespace {

using namespace tween_test;
using engine::Object;
using tween::Ease;
using tween::Sequence;

// Builds a sequence; the test reads the frame on which it completes.
struct TimingCase {
  const char* name;
  std::function<void(Sequence&, Object&)> build;
  // Length of the whole timeline with its delays, intervals and loops. It is checked against
  // Duration() and also gives the completion frame: 0.75 means frame 45.
  double seconds;
};

const TimingCase kTimings[] = {
    {"Append", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.5f)); }, 0.5},
    {"AppendTwo",
     [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.5f)).Append(tween::LocalMoveY(o, 1, 0.25f)); },
     0.75},
    {"JoinShorter",
     [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.5f)).Join(tween::Scale(o, 2, 0.25f)); }, 0.5},
    {"JoinLonger",
     [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f)).Join(tween::Scale(o, 2, 0.75f)); }, 0.75},
    {"JoinTheLastAppended",
     [](Sequence& s, Object& o) {
       // X runs from 0 to 0.5 s and Y from 0.5 to 0.75 s; Scale starts together with Y, the latest
       // appended step, and ends at 1.0 s.
       s.Append(tween::LocalMoveX(o, 1, 0.5f)).Append(tween::LocalMoveY(o, 1, 0.25f)).Join(tween::Scale(o, 2, 0.5f));
     },
     1.0},
    {"IntervalBetween",
     [](Sequence& s, Object& o) {
       s.Append(tween::LocalMoveX(o, 1, 0.25f)).AppendInterval(0.5f).Append(tween::LocalMoveY(o, 1, 0.25f));
     },
     1.0},
    {"IntervalAtTheEnd", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f)).AppendInterval(0.5f); },
     0.75},
    {"PrependInterval", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f)).PrependInterval(0.5f); },
     0.75},
    {"InsertLater", [](Sequence& s, Object& o) { s.Insert(1.0f, tween::LocalMoveX(o, 1, 0.25f)); }, 1.25},
    {"AppendAfterInsert",
     [](Sequence& s, Object& o) {
       // Append continues from the end of the timeline, not from 0: the inserted step covers 0.5
       // to 0.75 s, so Y runs from 0.75 to 1.0 s.
       s.Insert(0.5f, tween::LocalMoveX(o, 1, 0.25f)).Append(tween::LocalMoveY(o, 1, 0.25f));
     },
     1.0},
    {"NestedDelayCounts",
     [](Sequence& s, Object& o) {
       // The second step brings its delay along: 1 s of moving, 0.5 s of waiting and 1 s of
       // scaling.
       s.Append(tween::LocalMoveX(o, 710, 1)).Append(tween::Scale(o, 1, 1).SetDelay(0.5f));
     },
     2.5},
    {"ChildLoopsCount", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f).SetLoops(3)); }, 0.75},
    {"SequenceDelay", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f)).SetDelay(0.5f); }, 0.75},
    {"SequenceLoops", [](Sequence& s, Object& o) { s.Append(tween::LocalMoveX(o, 1, 0.25f)).SetLoops(3); }, 0.75},
    {"Nested",
     [](Sequence& s, Object& o) {
       // The inner sequence is 0.5 s long and is placed as a single step behind the first 0.5 s.
       auto inner = tween::NewSequence();
       inner.Append(tween::LocalMoveY(o, 1, 0.25f)).Append(tween::LocalMoveY(o, 0, 0.25f));
       s.Append(tween::LocalMoveX(o, 1, 0.5f)).Append(inner);
     },
     1.0},
    {"CallbackOnly", [](Sequence& s, Object&) { s.AppendCallback([] {}); }, 0},
};

class SequenceTiming : public TweenHarness, public ::testing::WithParamInterface<TimingCase> {};

// The engine is new for each case, so frameCount equals the frames stepped here. The 10 extra
// frames let a late completion be recorded with its frame, and a second completion would overwrite
// the first and fail the comparison.
TEST_P(SequenceTiming, CompletesOnTheFrameItsTimelineEnds) {
  auto seq = tween::NewSequence();
  GetParam().build(seq, object);
  int completedAt = -1;
  seq.OnComplete([&] { completedAt = static_cast<int>(engine.time().frameCount); });
  EXPECT_NEAR(seq.Duration(), GetParam().seconds, 1e-9);
  Frames(FramesFor(GetParam().seconds) + 10);
  EXPECT_EQ(completedAt, std::max(1, FramesFor(GetParam().seconds)));  // an empty timeline ends on its first frame
  EXPECT_EQ(tweens.playing(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Placements, SequenceTiming, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

class SequenceTest : public TweenHarness {
 protected:
  // Stores the frame along with the name, so one comparison checks both order and timing.
  void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(engine.time().frameCount)); }
  std::vector<std::string> events;
};

// The move covers 0 to 0.5 s and the interval runs on to 0.75 s. "joined" shares the start of the
// move, not its end, and so fires on frame 1. "inserted" goes to 0.25 s, frame 15, although it is
// added after "last". "last" and "done" share frame 45, with the sequence's own completion second.
TEST_F(SequenceTest, CallbacksFireInTimelineOrderAndCompletionComesLast) {
  auto seq = tween::NewSequence();
  seq.AppendCallback([&] { Mark("first"); })
      .Append(tween::LocalMoveX(object, 1, 0.5f).OnComplete([&] { Mark("move"); }))
      .JoinCallback([&] { Mark("joined"); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { Mark("last"); })
      .InsertCallback(0.25f, [&] { Mark("inserted"); })
      .OnComplete([&] { Mark("done"); });
  Frames(60);
  EXPECT_EQ(events, (std::vector<std::string>{"first@1", "joined@1", "inserted@15", "move@30", "last@45", "done@45"}));
}

// The relative step adds 1.5 to the position it finds when its turn comes, 2, and ends at 3.5. Had
// it read its start while the sequence was being built, it would end at 1.5.
TEST_F(SequenceTest, EachStepStartsFromWhereThePreviousOneLeftIt) {
  float afterFirst = 0;
  auto seq = tween::NewSequence();
  seq.Append(tween::LocalMoveX(object, 2, 0.5f).OnComplete([&] { afterFirst = object.transform().localPosition.x; }))
      .Append(tween::LocalMoveX(object, 1.5f, 0.5f).SetRelative());
  Frames(FramesFor(1));
  EXPECT_EQ(afterFirst, 2.0f);
  EXPECT_EQ(object.transform().localPosition.x, 3.5f);
}

TEST_F(SequenceTest, JoinedTweenWaitsForTheOneItJoins) {
  Object& other = Root("Other");
  auto seq = tween::NewSequence();
  seq.Append(tween::LocalMoveX(object, 1, 0.5f))
      .Append(tween::LocalMoveY(object, 1, 0.5f))
      .Join(tween::LocalMoveX(other, 1, 0.5f));
  // 29 frames stop just short of the second half, and two more reach one frame into it. One frame
  // is 1/30 of that step, which the default ease turns into about 0.066, well above the 0.01 asked
  // for below.
  Frames(FramesFor(0.5) - 1);
  EXPECT_EQ(other.transform().localPosition.x, 0.0f);
  Frames(2);
  EXPECT_GT(other.transform().localPosition.x, 0.01f);
  EXPECT_GT(object.transform().localPosition.y, 0.0f);
}

TEST_F(SequenceTest, LoopingSequencePlaysFromItsStartValuesEachTime) {
  int rounds = 0, completions = 0;
  auto seq = tween::NewSequence();
  seq.Append(tween::LocalMoveX(object, 1, 0.5f).SetEase(Ease::Linear))
      .Append(tween::LocalMoveY(object, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++rounds; })
      .SetLoops(2)
      .OnComplete([&] { ++completions; });
  // After 75 frames X is halfway through its 0.5 s again and Y is back at 0, so a new round has to
  // undo what the later steps of the last round left behind.
  Frames(FramesFor(1.25));  // a quarter into the second round
  EXPECT_NEAR(object.transform().localPosition.x, 0.5f, 1e-3f);
  EXPECT_EQ(object.transform().localPosition.y, 0.0f);
  EXPECT_EQ(rounds, 1);
  Frames(FramesFor(0.75));
  EXPECT_EQ(object.transform().localPosition, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, UnscaledSequenceRunsAtTimeScaleZero) {
  engine.time().timeScale = 0;
  bool done = false;
  auto seq = tween::NewSequence();
  // The option is set on the sequence alone and has to carry the step inside it.
  seq.Append(tween::LocalMoveX(object, 1, 0.5f)).SetUpdate(true).OnComplete([&] { done = true; });
  Frames(FramesFor(0.5));
  EXPECT_TRUE(done);
  EXPECT_EQ(object.transform().localPosition.x, 1.0f);
}

TEST_F(SequenceTest, KillingFromACallbackStopsTheRest) {
  auto seq = tween::NewSequence();
  // The callback captures the handle by reference, so seq must live until it has fired. The joined
  // callback sits at the same instant, 0 s, so the kill has to take effect at once and not from
  // the next frame.
  seq.AppendCallback([&] { seq.Kill(); })
      .JoinCallback([&] { Mark("after kill"); })
      .Append(tween::LocalMoveX(object, 1, 0.25f))
      .OnComplete([&] { Mark("done"); });
  Frames(30);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(object.transform().localPosition.x, 0.0f);
}

TEST_F(SequenceTest, CompletingRunsEveryStepToItsEndInOrder) {
  Object& other = Root("Other");
  auto seq = tween::NewSequence();
  seq.Append(tween::LocalMoveX(object, 1, 0.5f))
      .AppendCallback([&] { Mark("middle"); })
      .Append(tween::LocalMoveX(other, 2, 0.5f))
      .OnComplete([&] { Mark("done"); });
  Frames(5);
  // Frame 5 lies inside the first step. Completing still fires the middle callback and takes the
  // second step, which has not begun, to its end value, all on this frame.
  seq.Kill(true);
  EXPECT_EQ(object.transform().localPosition.x, 1.0f);
  EXPECT_EQ(other.transform().localPosition.x, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"middle@5", "done@5"}));
}

TEST_F(SequenceTest, ARunningTweenCannotJoinASequence) {
  engine::LogCapture log;
  auto running = tween::LocalMoveX(object, 1, 1);
  Frames(1);
  auto seq = tween::NewSequence();
  // The refused tween adds no time to the sequence and causes exactly one warning; the log capture
  // has to exist before this call to record it.
  seq.Append(running);
  EXPECT_EQ(seq.Duration(), 0.0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  Frames(FramesFor(1));
  EXPECT_EQ(object.transform().localPosition.x, 1.0f);  // it simply carries on by itself
}

TEST_F(SequenceTest, KillingATargetStopsItsStepButTheSequenceKeepsItsTime) {
  Object& other = Root("Other");
  auto seq = tween::NewSequence();
  seq.Append(tween::LocalMoveX(object, 1, 0.5f))
      .Join(tween::LocalMoveX(other, 1, 0.5f))
      .Append(tween::LocalMoveY(other, 1, 0.5f))
      .OnComplete([&] { Mark("done"); });
  Frames(10);
  const float stopped = object.transform().localPosition.x;
  // Takes out only the step that moves this object, hence the count of 1. The joined move and the
  // later one still run, and completion stays at frame 60, 1 s after the start.
  EXPECT_EQ(tween::Kill(object), 1);
  Frames(FramesFor(1) - 10);
  EXPECT_EQ(object.transform().localPosition.x, stopped);
  EXPECT_EQ(other.transform().localPosition, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
}

}  // namespace
