/*
 * Drives an animator through whole engine frames and checks its clip events, child movement,
 * parameter transitions, time scaling and logging. MakeWorker builds the object tree, and the
 * event names in a clip reach the Worker on the same object, which records each call with its game
 * time. Several tests share the clip from PushClip, so their expected counts follow from its event
 * times of 0.25, 0.5 and 1.0 s.
 */
#include <memory>

#include "AnimFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"

namespace fh::test {
namespace {

using Animators = AnimTest;

// The handlers a worker's clips call, recording the game time of each call.
class Worker : public Component {
  FH_COMPONENT(Worker)
 public:
  std::vector<std::pair<std::string, double>> calls;
  int lastStatus = -1;
  Worker() {
    // Bound in the constructor so that the names exist before MakeWorker sets the controller; an
    // unbound name is logged when the clip is wired, as BadContentLogsOnceAndSkips checks.
    Bind("StartRefil", [this] { calls.emplace_back("StartRefil", Time::time); });
    Bind("PushingSound", [this] { calls.emplace_back("PushingSound", Time::time); });
    // This form receives the arguments stored with the event. The clip passes {1}, so lastStatus
    // goes from -1 to 1, and a remaining -1 means that no call came.
    Bind("SettingsSound", Operation([this](const OperationArgs& a) {
           lastStatus = a.at(0).get<int>();
           calls.emplace_back("SettingsSound", Time::time);
         }));
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == name; }));
  }
};

// A worker with a child "pipe"; its clip moves the pipe 2 units along x over 1 s.
struct Scene {
  Animator* animator;
  Worker* worker;
  Transform* pipe;
};

AnimationClipPtr PushClip(bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Push";
  clip->length = 1.0f;
  clip->loop = loop;
  // The track finds its target by the child's name, so MakeWorker must create a child called
  // "pipe". The events below are added out of time order (0.25, 1.0, 0.5 s), yet each is expected
  // once per pass.
  clip->Track("pipe").localPosition = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}};
  clip->Event(0.25f, "PushingSound").Event(1.0f, "StartRefil").Event(0.5f, "SettingsSound", {1});
  return clip;
}

Scene MakeWorker(AnimatorControllerPtr controller) {
  // The scope lasts until the return, so the child, the event handlers and the controller are all
  // in place before it closes.
  Engine::BuildScope scope;
  SceneObject* go = SceneObject::Create("AnimatedWorker");
  SceneObject* pipe = SceneObject::Create("pipe");
  pipe->transform()->SetParent(go->transform());
  auto* worker = go->AddComponent<Worker>();
  auto* animator = go->AddComponent<Animator>();
  animator->set_controller(std::move(controller));
  return {animator, worker, pipe->transform()};
}

AnimatorControllerPtr OneState(bool loop) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Push", PushClip(loop));
  return c;
}

TEST_F(Animators, EventsFireOnceAtTheirTimeWithTheirArguments) {
  Scene s = MakeWorker(OneState(false));
  Advance(0.2);
  EXPECT_EQ(s.worker->Count("PushingSound"), 0);
  Advance(0.1);
  ASSERT_EQ(s.worker->Count("PushingSound"), 1);
  // An event fires on the first frame that reaches its time, so the recorded time may be up to one
  // frame, 1/60 s, late.
  EXPECT_NEAR(s.worker->calls[0].second, 0.25, 1.0 / 60 + 1e-6);
  // Runs on to 2.3 s, well past the 1 s clip, so an event that fired again while the last pose is
  // held would raise the counts.
  Advance(2.0);
  EXPECT_EQ(s.worker->Count("PushingSound"), 1);
  EXPECT_EQ(s.worker->Count("SettingsSound"), 1);
  EXPECT_EQ(s.worker->lastStatus, 1);
  EXPECT_EQ(s.worker->Count("StartRefil"), 1) << "an event at the clip's end fires once";
}

TEST_F(Animators, ALoopingClipFiresItsEventsEveryRound) {
  Scene s = MakeWorker(OneState(true));
  Advance(2.3);
  EXPECT_EQ(s.worker->Count("PushingSound"), 3);  // 0.25, 1.25, 2.25
  EXPECT_EQ(s.worker->Count("StartRefil"), 2);    // 1.0, 2.0
}

TEST_F(Animators, TheClipMovesTheChildAndHoldsItsLastPose) {
  Scene s = MakeWorker(OneState(false));
  Advance(0.5);
  // The pipe moves 2 units per second, so 0.5 s gives 1. The tolerance of 0.04 is a little more
  // than one frame of movement, 2/60 or about 0.033.
  EXPECT_NEAR(s.pipe->localPosition().x, 1.0f, 0.04f);
  Advance(1.0);
  EXPECT_FLOAT_EQ(s.pipe->localPosition().x, 2.0f);
}

TEST_F(Animators, TransitionsFollowTheParameters) {
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("TruckArrived", 0).AddTrigger("Close").AddBool("Popup");
  c->AddState("Idle", nullptr).AddState("Open", PushClip(false)).AddState("Closed", nullptr).AddState("Shown", nullptr);
  c->AddTransition("Idle", "Open").When("TruckArrived", ConditionMode::Equals, 1);
  c->AddTransition("Open", "Closed").When("Close", ConditionMode::If);
  c->AddTransition(AnimatorController::kAnyState, "Shown").When("Popup", ConditionMode::If);
  Scene s = MakeWorker(c);

  // One row of the table: act changes a parameter, and state is the name expected after a single
  // frame.
  struct Step {
    std::function<void(Animator&)> act;
    const char* state;
  };
  // The rows build on one another and their order matters. The value 2 fails the Equals 1
  // condition and leaves Idle, 1 opens it, and the trigger and the bool then carry the same
  // animator through Closed to Shown.
  const std::vector<Step> steps = {
      {[](Animator&) {}, "Idle"},
      {[](Animator& a) { a.SetInteger("TruckArrived", 2); }, "Idle"},
      {[](Animator& a) { a.SetInteger("TruckArrived", 1); }, "Open"},
      {[](Animator& a) { a.SetTrigger("Close"); }, "Closed"},
      {[](Animator& a) { a.SetBool("Popup", true); }, "Shown"},
  };
  for (const Step& step : steps) {
    step.act(*s.animator);
    Frames(1);
    EXPECT_EQ(s.animator->currentStateName(), step.state);
  }
  EXPECT_FALSE(s.animator->GetBool("Close")) << "the transition used up its trigger";
  const float t = s.animator->stateTime();
  // Popup is still true, so the any-state condition holds on all ten frames. The state time can
  // pass t only if the transition is not taken again from Shown.
  Frames(10);
  EXPECT_GT(s.animator->stateTime(), t) << "an any-state transition does not restart its own target";
}

TEST_F(Animators, TimeScaleZeroFreezesUnlessUnscaled) {
  Scene s = MakeWorker(OneState(false));
  Frames(1);
  Time::timeScale = 0;
  // Advance measures real time, so it ends even though game time stands still.
  Advance(1.0);
  EXPECT_EQ(s.worker->Count("PushingSound"), 0);
  s.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The frozen second must not be caught up: the 1/60 s played before it plus 0.3 s here passes
  // the 0.25 s event once.
  Advance(0.3);
  EXPECT_EQ(s.worker->Count("PushingSound"), 1);
}

TEST_F(Animators, DisablingStartsOverUnlessTheStateIsKept) {
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("CurrentState", 0).AddState("Walk", PushClip(false));
  Scene s = MakeWorker(c);
  s.animator->SetInteger("CurrentState", 3);
  Advance(0.5);
  s.animator->set_enabled(false);
  s.animator->set_enabled(true);
  // Without the keep flag a disable also puts parameters back to their declared defaults, here
  // from 3 to 0.
  EXPECT_EQ(s.animator->GetInteger("CurrentState"), 0);
  Advance(0.3);
  // The event fired once in the first 0.5 s and again 0.25 s after the restart. Had the clip gone
  // on from 0.5 s, the count would still be 1.
  EXPECT_EQ(s.worker->Count("PushingSound"), 2) << "the clip played again from its start";

  s.animator->keepAnimatorStateOnDisable = true;
  s.animator->SetInteger("CurrentState", 4);
  s.animator->set_enabled(false);
  s.animator->set_enabled(true);
  EXPECT_EQ(s.animator->GetInteger("CurrentState"), 4);
}

TEST_F(Animators, BadContentLogsOnceAndSkips) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Broken";
  clip->loop = true;
  clip->Track("no/such/child").localPosition = {{0.0f, {1, 1, 1}}};
  clip->Event(0.1f, "NobodyListens");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Only", clip);
  Scene s = MakeWorker(c);
  s.animator->SetInteger("Undeclared", 5);
  Advance(0.5);
  int missingChild = 0, unbound = 0, noReceiver = 0, undeclared = 0;
  for (const auto& line : Log::TakeLines()) {
    // A comparison adds 0 or 1, so each counter ends as the number of matching lines.
    missingChild += line.find("missing child 'no/such/child'") != std::string::npos;
    const bool nobody = line.find("'NobodyListens'") != std::string::npos;
    unbound += nobody && line.find("binds no such operation") != std::string::npos;  // when wired
    noReceiver += nobody && line.find("has no receiver") != std::string::npos;       // when fired
    undeclared += line.find("'Undeclared'") != std::string::npos;
  }
  EXPECT_EQ(missingChild, 1);
  EXPECT_EQ(unbound, 1);
  EXPECT_EQ(noReceiver, 1);
  EXPECT_EQ(undeclared, 1);
  // Setting an undeclared parameter is logged but still stores the value.
  EXPECT_EQ(s.animator->GetInteger("Undeclared"), 5);
}

TEST_F(Animators, AnEventThatDisablesItsAnimatorStopsTheRest) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Stopper";
  // Both events fall in the same frame, with Stop added first. Disabling must therefore end the
  // dispatch within that frame, not just from the next one on.
  clip->Event(0.1f, "Stop").Event(0.1f, "StartRefil");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Only", clip);
  Scene s = MakeWorker(c);
  s.worker->Bind("Stop", [a = s.animator] { a->set_enabled(false); });
  Advance(0.5);
  EXPECT_EQ(s.worker->Count("StartRefil"), 0);
}

TEST_F(Animators, ParametersAreReachableByName) {
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("gateclose", 0);
  Scene s = MakeWorker(c);
  ASSERT_TRUE(SetField(*s.animator, "parameters.gateclose", 1).ok);
  EXPECT_EQ(s.animator->GetInteger("gateclose"), 1);
  EXPECT_EQ(GetField(*s.animator, "parameters.gateclose").value, 1);
  // The operation takes the parameter name and then the value, in that order.
  ASSERT_TRUE(s.animator->CallOperation(Animator::kSetInteger, OperationArgs::array({"gateclose", 0})));
  EXPECT_EQ(s.animator->GetInteger("gateclose"), 0);
}

}  // namespace
}  // namespace fh::test
