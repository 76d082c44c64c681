// The refinery worker's scene on the real gameplay scene: the walk, the push, the pipe, the
// refill it starts, the skip button that cuts it (or a cut-scene) short; and the camera shake.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "GameplayFixture.h"
#include "level/CameraShake.h"
#include "level/CharacterCUTSCENE_Setting.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "truck/LookAtPlayer.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

using Worker = CharacterCUTSCENE_Setting;

// Begin brings the level to the point where the worker knows the truck's interaction points, and
// EnterStop then sets off his scene. The tests follow the scene from outside, through the
// animator's state number, the sounds, the popup and the skip button, while the frames run.
class WorkerTest : public GameplayTest {
 protected:
  // The ASSERT macros return from the function they stand in, so Begin has to be void. A failure
  // here ends Begin but does not by itself end the test that called it.
  void Begin(int level = 3) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_TRUE(TruckInteractionPoints::instance && SoundManager::instance);
    ASSERT_TRUE(gm().AnimatedWorker && worker());
    Time::timeScale = 1;
    AdvanceGameTime(3.2);  // the worker's CheckPlayer has run
    ASSERT_TRUE(worker()->T_IP);
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static Worker* worker() { return gm().AnimatedWorker->GetComponent<Worker>(); }
  // The scene's progress is read from the integer the animator runs on, so a state that the worker
  // set without telling the animator would not be seen.
  static int State() { return worker()->charAnim->GetInteger(Worker::kCurrentState); }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  static bool TruckHeld() { return points().sceneObject()->GetComponent<Rigidbody>()->isKinematic; }
  static SceneObject* SkipButton() {
    Transform* button = gm().UI_Elements.gameCanvas->transform()->Find(GameManager::kSkipButton);
    return button ? button->sceneObject() : nullptr;
  }
  // Mark 0 is where he ends his walk, mark 1 where the pipe is connected, and mark 2 where he
  // waits when a refinery lies far away.
  static float DistanceToPoint(int index) {
    return glm::distance(worker()->transform()->position(), points().IPs[static_cast<size_t>(index)]->position());
  }
  // The stop of `tag` at or after `from`, entered as the truck would.
  static void EnterStop(const char* tag, int from = 0) {
    // The counter, the active stop and the zone must agree, so all three are set for the stop
    // found. Starting at `from` lets a test pass over earlier stops.
    for (size_t i = static_cast<size_t>(from); i < gm().stops.size(); ++i) {
      if (gm().stops[i]->tag != tag) continue;
      gm().stopsCounter = static_cast<int>(i);
      gm().stops[i]->SetActive(true);
      points().EnterZone(*gm().stops[i]);
      return;
    }
    FAIL() << "no stop tagged " << tag;
  }
};

// The worker sounds, and whether each has been heard.
struct Heard {
  std::set<std::string> names;
  // Called once a frame, because a sound may start and end between two states. The set keeps which
  // sounds were heard, but neither their order nor how often.
  void Listen() {
    SoundManager& s = *SoundManager::instance;
    const std::pair<const char*, AudioSource*> sources[] = {{"workerStop", s.workerStop.get()},
                                                            {"settingsSound", s.settingsSound.get()},
                                                            {"pushingSound", s.pushingSound.get()},
                                                            {"machineSound", s.machineSound.get()}};
    for (const auto& [name, source] : sources)
      if (source && source->isPlaying()) names.insert(name);
  }
};

TEST_F(WorkerTest, RefineryScenePlaysInOrderAndStartsTheRefill) {
  Begin(3);
  EnterStop("Refinery");
  ASSERT_TRUE(RunUntil([] { return State() == Worker::kStateStart; }, 5.0));
  const double sceneStart = Time::time;
  EXPECT_TRUE(points().trailerCam->GetComponent<LookAtPlayer>()->enabled());
  EXPECT_EQ(gm().CameraShake.get(), points().trailerCam->GetComponent<CameraShake>());

  Heard heard;
  // The list begins with the state already reached, as the loop adds a state only when it differs
  // from the last one.
  std::vector<int> states{State()};
  bool buttonShown = false;
  // refillAt stays 0 until the popup shows, so it serves both as the time of the refill and as the
  // sign that ends the loop.
  double walkStart = 0, refillAt = 0;
  glm::vec3 walkFrom{0};
  while (Time::time - sceneStart < 20 && !refillAt) {
    Engine::Get().Frame(kFrame);
    heard.Listen();
    buttonShown = buttonShown || (SkipButton() && SkipButton()->activeSelf());
    // This stands before the early continue below; after it, a popup that appears without a change
    // of state would be missed.
    if (Active(gm().UI_Elements.addingFuel)) refillAt = Time::time;
    if (State() == states.back()) continue;
    states.push_back(State());
    switch (State()) {
      case Worker::kStateWalking:
        walkStart = Time::time;
        walkFrom = worker()->transform()->position();
        break;
      case Worker::kStateArrived: {
        // The walk ends when he is within reach of the mark, yet he must stand on it exactly, so
        // he is put there on arrival.
        EXPECT_LT(DistanceToPoint(0), 1e-4f);
        // He walked, at about 1 m/s, and stopped within 0.5 m of the mark.
        const float walked = glm::distance(walkFrom, points().IPs[0]->position()) - Worker::kWalkReach;
        EXPECT_GT(walked, 1.0f);
        // The last stretch is not walked, so kWalkReach is taken off the distance. With a start 5
        // m away and a reach of 0.5 m, he walks 4.5 m and should need 4.5 s, give or take 0.2 s.
        EXPECT_NEAR(Time::time - walkStart, walked / 1.0f, 0.2);
        break;
      }
      case Worker::kStatePushing:
        // From here on he moves at half the walking speed, as he is pushing the pipe.
        EXPECT_FLOAT_EQ(worker()->charWalkSpeed, 0.5f);
        EXPECT_TRUE(SoundManager::instance->pushingSound->isPlaying());
        break;
      case Worker::kStateConnected:
        EXPECT_LT(DistanceToPoint(1), 1e-4f);
        EXPECT_EQ(worker()->childPipe->transform()->parent(), nullptr);  // left on the tanker
        EXPECT_FALSE(SoundManager::instance->pushingSound->isPlaying());
        break;
    }
  }
  // The refill popup comes 1 s after StartRefil.
  ASSERT_GT(refillAt, 0) << "the refill never started";
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5}));
  // One second is taken off for the popup's delay: a popup 11 s into the scene means StartRefil
  // ran at 10 s, inside the range of 8 to 12 s.
  EXPECT_GE(refillAt - 1 - sceneStart, 8.0);
  EXPECT_LE(refillAt - 1 - sceneStart, 12.0);
  EXPECT_EQ(heard.names, (std::set<std::string>{"workerStop", "settingsSound", "pushingSound", "machineSound"}));
  EXPECT_TRUE(buttonShown);
  EXPECT_FALSE(Active(points().lifterGO));
  EXPECT_TRUE(Active(worker()->childPipe));

  // The level goes on to the next stop and the truck is handed back.
  ASSERT_TRUE(RunUntil([] { return !gm().isTimerStop; }, 10.0));
  EXPECT_EQ(gm().stopsCounter, 1);
  EXPECT_FALSE(gm().stops[0]->activeSelf());
  EXPECT_TRUE(gm().stops[1]->activeSelf());
  EXPECT_FALSE(TruckHeld());
  EXPECT_FALSE(SkipButton()->activeSelf());
}

TEST_F(WorkerTest, SkipButtonCutsTheSceneShortAndRefillsOnce) {
  Begin(3);
  EXPECT_FALSE(SkipButton()->activeSelf());
  EnterStop("Refinery");
  ASSERT_TRUE(RunUntil([] { return State() == Worker::kStatePushing; }, 15.0));
  ASSERT_TRUE(SoundManager::instance->pushingSound->isPlaying());
  ASSERT_TRUE(SkipButton()->activeSelf());

  // Other sequences may be running already, so the count is compared with the one before the press
  // and not with a fixed number.
  const int sequences = gm().RunningSequenceCount();
  SkipButton()->GetComponent<Button>()->onClick.Fire();
  EXPECT_EQ(gm().RunningSequenceCount(), sequences + 1);  // FuelingTrailer
  Engine::Get().Frame(kFrame);
  const SoundManager& s = *SoundManager::instance;
  for (AudioSource* source : {s.pushingSound.get(), s.machineSound.get(), s.settingsSound.get(), s.workerStop.get()})
    EXPECT_FALSE(source->isPlaying()) << source->sceneObject()->name;
  EXPECT_FALSE(Active(gm().AnimatedWorker));
  EXPECT_FALSE(Active(points().lifterGO));
  EXPECT_TRUE(Active(gm().UI_Panels.blackScreen));
  EXPECT_FALSE(SkipButton()->activeSelf());

  // A StartRefil arriving late (and a second press) start nothing more.
  worker()->StartRefil();
  gm().SkipFastForword();
  EXPECT_EQ(gm().RunningSequenceCount(), sequences + 1);
  int refills = 0;
  bool shown = false;
  const double end = Time::time + 12;
  while (Time::time < end) {
    Engine::Get().Frame(kFrame);
    const bool now = Active(gm().UI_Elements.addingFuel);
    // Only the change from hidden to shown counts. Hidden, shown, shown, hidden gives one refill,
    // however many frames the popup stays up.
    if (now && !shown) ++refills;
    shown = now;
  }
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(gm().stopsCounter, 1);
  EXPECT_TRUE(gm().stops[1]->activeSelf());
  EXPECT_FALSE(gm().isTimerStop);
  EXPECT_FALSE(TruckHeld());
}

// A later refinery far from the worker (level 23's "NewRefinery"), after a skip had hidden him:
// he is back, put at the waiting mark while the screen is black, and his scene starts the refill.
TEST_F(WorkerTest, FarRefineryBringsTheWorkerToTheTruck) {
  Begin(23);
  // This reproduces what a skip leaves behind, so the stop has to bring him back by itself.
  gm().AnimatedWorker->SetActive(false);
  // The search begins at stop 1, so the first stop is passed over.
  EnterStop("NewRefinery", 1);
  ASSERT_TRUE(RunUntil([] { return !Active(gm().UI_Panels.blackScreen); }, 5.0));
  EXPECT_TRUE(Active(gm().AnimatedWorker));
  EXPECT_LT(DistanceToPoint(2), 1e-3f);
  const double sceneStart = Time::time;
  ASSERT_TRUE(RunUntil([] { return Active(gm().UI_Elements.addingFuel); }, 15.0));
  EXPECT_LE(Time::time - 1 - sceneStart, 12.0);
}

TEST_F(WorkerTest, WorkerAndMarksAreInspectableByName) {
  Begin(3);
  const Json fields = ListFields(*worker());
  for (const char* name : {"playerObj", "T_IP", "charAnim", "mainPipe", "childPipe", "charWalkSpeed",
                           "interactionPoints", "IP_Index", "isSoundActive"})
    EXPECT_TRUE(fields.contains(name)) << name;
  EXPECT_EQ(GetField(points(), "IPs").value.size(), 3u);
  // The dotted name reaches one element of a list field, and a reference to an object is read back
  // as its path in the scene.
  EXPECT_EQ(GetField(*worker(), "interactionPoints.2").value, PathOf(points().IPs[2]->sceneObject()));
  EXPECT_EQ(GetField(*worker(), "mainPipe").value, PathOf(points().lifterGO.get()));
}

// Which skip runs: the first flag set, in the order crane, animal, tree, rock, traffic; with
// none set the worker's skip, which outside his scene does nothing.
TEST_F(WorkerTest, SkipTakesTheFirstFlagInOrder) {
  Begin(3);
  // Bare objects fill the slots that the skips switch, so the result does not depend on what level
  // 3 happens to contain.
  auto make = [](const char* name) { return Ref<SceneObject>(SceneObject::Create(name)); };
  gm().craneObject = make("crane");
  gm().CutScene = make("cutScene");
  gm().strom = make("storm");
  gm().StonesOnRoad = make("stonesOnRoad");
  gm().PoliceGard = make("guard");
  // The table is in order of priority, and its index matches the rows of `cases`; the sixth row
  // has no flag.
  bool GameManager::*flags[] = {&GameManager::Crane_skip_CutScene, &GameManager::Animal_skip_CutScene,
                                &GameManager::Tree_skip_CutScene, &GameManager::Rock_skip_CutScene,
                                &GameManager::Traffic_skip_CutScene};
  struct Case {
    const char* branch;
    bool crane, cutScene, storm, stonesOnRoad, guard, blackScreen;  // shown 2.5 s after the press
  };
  // Each row differs from "none" only by what its own skip does. Crane and animal hide one object
  // each, traffic hides the cut-scene and the guard, tree hides the storm, and rock shows the
  // stones; the last two leave the screen black.
  const Case cases[] = {
      {"crane", false, true, true, false, true, false},    {"animal", true, false, true, false, true, false},
      {"tree", true, true, false, false, true, true},      {"rock", true, true, true, true, true, true},
      {"traffic", true, false, true, false, false, false}, {"none", true, true, true, false, true, false},
  };
  for (int first = 0; first < 6; ++first) {
    const Case& c = cases[first];
    SCOPED_TRACE(c.branch);
    for (auto* part : {&gm().craneObject, &gm().CutScene, &gm().strom, &gm().PoliceGard}) (*part)->SetActive(true);
    // The stones and the black screen start hidden, the other way round from the parts above,
    // because the skips turn these on.
    gm().StonesOnRoad->SetActive(false);
    gm().UI_Panels.blackScreen->SetActive(false);
    // For first = 2 the flags are false, false, true, true, true, so the tree skip must win over
    // rock and traffic. For first = 5 all are false.
    for (int i = 0; i < 5; ++i) gm().*flags[i] = i >= first;  // every later flag set too
    gm().isTimerStop = true;
    gm().SkipFastForword();
    AdvanceGameTime(2.5);
    EXPECT_EQ(Active(gm().craneObject), c.crane);
    EXPECT_EQ(Active(gm().CutScene), c.cutScene);
    EXPECT_EQ(Active(gm().strom), c.storm);
    EXPECT_EQ(Active(gm().StonesOnRoad), c.stonesOnRoad);
    EXPECT_EQ(Active(gm().PoliceGard), c.guard);
    EXPECT_EQ(Active(gm().UI_Panels.blackScreen), c.blackScreen);
    // A sequence left running would go on switching objects during the next case.
    gm().StopAllSequences();
  }
  EXPECT_TRUE(Active(gm().AnimatedWorker));  // no worker scene was running to skip
}

// ---- camera shake -------------------------------------------------------------------------

class CameraShakeTest : public ::testing::Test {
 protected:
  // The engine is one shared instance, so it is cleared before the test as well as after it.
  void SetUp() override { Engine::Get().Reset(); }
  void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(CameraShakeTest, JumpsLeftAndDownByZeroOrMagnitudeThenRestores) {
  SceneObject* truck = SceneObject::Create("truck");
  // The parent stands away from the origin, so a shake that mixed up world and local positions
  // would show as a large offset.
  truck->transform()->set_position({50, 0, 50});
  SceneObject* camera = SceneObject::Create("camera");
  camera->transform()->SetParent(truck->transform(), false);
  const glm::vec3 rest{2, 3, 4};
  camera->transform()->set_localPosition(rest);
  auto* shake = camera->AddComponent<CameraShake>();
  ASSERT_TRUE(shake->CallOperation(CameraShake::kShake, nlohmann::json::array({0.5, 0.1})));

  std::set<std::pair<float, float>> offsets;
  // The position is read before each frame, so the first reading is the one right after the call.
  // After 29 frames 0.483 s have passed, still less than the 0.5 s asked for.
  for (int frame = 0; frame < 29; ++frame) {  // 0.48 s at 60 fps: still shaking
    const glm::vec3 p = camera->transform()->localPosition();
    // Rounding to hundredths removes float noise: 1.9 - 2 may come out as -0.0999999 and would
    // otherwise be a separate entry in the set.
    offsets.insert({std::round((p.x - rest.x) * 100) / 100, std::round((p.y - rest.y) * 100) / 100});
    EXPECT_FLOAT_EQ(p.z, rest.z);
    Engine::Get().Frame(1.0 / 60);
  }
  EXPECT_EQ(offsets, (std::set<std::pair<float, float>>{{0, 0}, {-0.1f, 0}, {0, -0.1f}, {-0.1f, -0.1f}}));
  // Three more frames make 32, or 0.533 s, which is past the end of the shake.
  for (int frame = 0; frame < 3; ++frame) Engine::Get().Frame(1.0 / 60);
  // The comparison is exact, so the resting position must be put back as it was, with no leftover
  // from the offsets.
  EXPECT_EQ(camera->transform()->localPosition(), rest);
}

}  // namespace
}  // namespace fh::test
