/*
 * Tests coroutines and named delayed calls that belong to a component. Steps notes a name and the
 * game time at points in its coroutines, and Caller counts how often its bound operation ran.
 * StartSequence() runs a body up to its first wait; after that the engine's frames resume it once
 * the awaited time, frame or condition has come. Sequences end with StopAllSequences() or when
 * their owner is deactivated or destroyed. Advance() counts real seconds, so with a changed time
 * scale game time runs at a different pace.
 */
#include "CoreFixture.h"

namespace fh::test {
namespace {

using Sequences = CoreTest;

class Steps : public Component {
  FH_COMPONENT(Steps)
 public:
  std::vector<std::pair<std::string, double>> marks;  // step name, game time reached
  void Mark(const std::string& s) { marks.emplace_back(s, Time::time); }

  Sequence Timed() {
    Mark("start");
    co_await Wait(1.0);
    Mark("after 1s");
    co_await Wait(0.5);
    Mark("after 1.5s");
  }
  Sequence RealTimed() {
    co_await WaitRealtime(1.0);
    Mark("real 1s");
  }
  Sequence Child() {
    co_await Wait(0.25);
    Mark("child done");
  }
  Sequence Parent() {
    // Waits for the child's whole body, so "child done" is always marked before "parent resumed".
    co_await Child();
    Mark("parent resumed");
  }
  Sequence Frames3() {
    co_await NextFrame();
    Mark("frame+1");
    co_await EndOfFrame();
    Mark("end of frame");
    bool flag = false;
    co_await WaitUntil([this] { return ready; });
    (void)flag;
    Mark("ready");
  }
  Sequence StopsItself() {
    co_await NextFrame();
    // Stopping from within does not cut off the running code: the next line still executes, and
    // the sequence ends at the following co_await.
    StopAllSequences();
    Mark("still runs to its next wait");
    co_await NextFrame();
    Mark("never");
  }
  bool ready = false;
};

Steps* MakeSteps() {
  auto* s = SceneObject::Create("steps")->AddComponent<Steps>();
  return s;
}

std::vector<std::string> Names(const Steps& s) {
  std::vector<std::string> out;
  for (const auto& [name, t] : s.marks) out.push_back(name);
  return out;
}

TEST_F(Sequences, GameTimeWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    double realSecondsToFinish;
  };
  for (Case c : {Case{1.0f, 1.5}, Case{0.1f, 15.0}, Case{0.5f, 3.0}}) {
    // Starts each scale on a reset engine, so that the steps of the previous case do not run on.
    Engine::Get().Reset();
    Time::timeScale = c.scale;
    Steps* s = MakeSteps();
    s->StartSequence(s->Timed());
    EXPECT_EQ(Names(*s), std::vector<std::string>{"start"});  // runs up to its first wait at once
    // Three quarters of the way is game time 1.125 at any scale, between the waits that end at 1.0
    // and 1.5. The next 0.26 takes it to about 1.515.
    Advance(c.realSecondsToFinish * 0.75);
    EXPECT_EQ(s->marks.size(), 2u) << "scale " << c.scale;
    Advance(c.realSecondsToFinish * 0.26);
    ASSERT_EQ(s->marks.size(), 3u) << "scale " << c.scale;
    // Marks hold game time, so the result is 1.5 at each scale; 0.02 leaves room for one frame of
    // 1/60 s.
    EXPECT_NEAR(s->marks[2].second, 1.5, 0.02);
  }
}

TEST_F(Sequences, TimeScaleZeroFreezesGameWaitsButNotRealTime) {
  Steps* s = MakeSteps();
  s->StartSequence(s->Timed());
  s->StartSequence(s->RealTimed());
  // Both sequences are already waiting when the clock stops. "start" was marked at once, and only
  // the real-time wait can finish.
  Time::timeScale = 0;
  Advance(5);
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"start", "real 1s"}));
  Time::timeScale = 1;
  // 1.6 s of game time covers the remaining 1.0 + 0.5 s and adds the last two marks.
  Advance(1.6);
  EXPECT_EQ(s->marks.size(), 4u);
}

TEST_F(Sequences, StoppedMidWaitNeverResumes) {
  Steps* s = MakeSteps();
  s->StartSequence(s->Timed());
  // The parent is suspended inside its child here, so stopping has to end a nested wait as well.
  s->StartSequence(s->Parent());
  Advance(0.1);
  s->StopAllSequences();
  EXPECT_EQ(s->RunningSequenceCount(), 0);
  Advance(3);
  EXPECT_EQ(Names(*s), std::vector<std::string>{"start"});
}

TEST_F(Sequences, DeactivatingOrDestroyingTheOwnerEndsThem) {
  Steps* a = MakeSteps();
  a->StartSequence(a->Timed());
  a->sceneObject()->SetActive(false);
  // Activating the object again does not revive the sequence that deactivation ended.
  a->sceneObject()->SetActive(true);
  Advance(2);
  EXPECT_EQ(a->marks.size(), 1u);

  Steps* b = MakeSteps();
  b->StartSequence(b->Timed());
  Destroy(b->sceneObject());
  Advance(2);
  // Counts routines in the whole engine, so it covers both a and b.
  EXPECT_EQ(Engine::Get().RoutineCount(), 0);
}

TEST_F(Sequences, ChildRunsToItsEndBeforeParentGoesOn) {
  Steps* s = MakeSteps();
  s->StartSequence(s->Parent());
  // 0.2 s is short of the child's 0.25 s wait; the next 0.2 s passes it.
  Advance(0.2);
  EXPECT_TRUE(s->marks.empty());
  Advance(0.2);
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(Sequences, FrameWaitsAndPredicates) {
  Steps* s = MakeSteps();
  s->StartSequence(s->Frames3());
  EXPECT_TRUE(s->marks.empty());
  Frames(1);  // next frame, then the end of that same frame
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"frame+1", "end of frame"}));
  // With ready still false, these frames test the condition without getting past it.
  Frames(3);
  EXPECT_EQ(s->marks.size(), 2u);
  s->ready = true;
  Frames(1);
  EXPECT_EQ(s->marks.size(), 3u);
}

TEST_F(Sequences, StoppingFromInsideDefersToTheNextSuspension) {
  Steps* s = MakeSteps();
  s->StartSequence(s->StopsItself());
  Frames(5);
  EXPECT_EQ(Names(*s), std::vector<std::string>{"still runs to its next wait"});
  EXPECT_EQ(Engine::Get().RoutineCount(), 0);
}

TEST_F(Sequences, CannotStartOnInactiveObject) {
  Steps* s = MakeSteps();
  s->sceneObject()->SetActive(false);
  s->StartSequence(s->Timed());
  // Not even "start" is marked: calling Timed() only makes the sequence, and StartSequence()
  // refuses to run it.
  EXPECT_TRUE(s->marks.empty());
  EXPECT_EQ(Engine::Get().RoutineCount(), 0);
}

class Caller : public Component {
  FH_COMPONENT(Caller)
 public:
  static constexpr const char* kPing = "Ping";
  int pings = 0;
  // Bound in the constructor, so the name can be called as soon as the component exists.
  Caller() { Bind(kPing, [this] { ++pings; }); }
};

TEST_F(Sequences, InvokeByNameCancelAndRepeat) {
  auto* c = SceneObject::Create("c")->AddComponent<Caller>();
  c->CallLater(Caller::kPing, 1.0f);
  EXPECT_TRUE(c->IsCallPending(Caller::kPing));
  // Throws away earlier lines, so that the count below sees only what the unknown name causes.
  Log::TakeLines();
  c->CallLater("NoSuchOperation", 0.1f);  // does nothing, breaks nothing, and says so once
  Advance(0.9);
  EXPECT_EQ(c->pings, 0);
  int unbound = 0;
  for (const auto& line : Log::TakeLines())
    unbound += line.find("'NoSuchOperation'") != std::string::npos && line.find("binds no such operation") != std::string::npos;
  EXPECT_EQ(unbound, 1);
  Advance(0.2);
  EXPECT_EQ(c->pings, 1);
  EXPECT_FALSE(c->IsCallPending(Caller::kPing));

  c->CallLater(Caller::kPing, 0.5f);
  c->CancelCall(Caller::kPing);
  Advance(1);
  EXPECT_EQ(c->pings, 1);

  c->CallRepeating(Caller::kPing, 0.0f, 0.25f);
  Advance(1.01);
  EXPECT_EQ(c->pings, 1 + 5);  // at 0, 0.25, 0.5, 0.75, 1.0
  // Without a name it cancels the pending calls, the repeating one included.
  c->CancelCall();
  Advance(1);
  EXPECT_EQ(c->pings, 6);

  Time::timeScale = 0;
  c->CallLater(Caller::kPing, 0.1f);
  Advance(2);
  EXPECT_EQ(c->pings, 6);  // delayed calls run in game time
}

TEST_F(Sequences, InvokeOnDestroyedOwnerNeverFires) {
  auto* c = SceneObject::Create("c")->AddComponent<Caller>();
  c->CallLater(Caller::kPing, 0.5f);
  Destroy(c->sceneObject());
  Advance(1);
  EXPECT_EQ(Engine::Get().Objects().size(), 0u);
}

TEST_F(Sequences, SendMessageReachesEveryBehaviourWithTheOperation) {
  SceneObject* go = SceneObject::Create("g");
  auto* a = go->AddComponent<Caller>();
  auto* b = go->AddComponent<Caller>();
  // Returns how many components ran the operation. They run inside the call, with no frame needed.
  EXPECT_EQ(go->CallOperation(Caller::kPing), 2);
  EXPECT_EQ(go->CallOperation("Unknown"), 0);
  EXPECT_EQ(a->pings + b->pings, 2);
}

}  // namespace
}  // namespace fh::test
