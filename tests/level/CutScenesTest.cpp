// The cut-scenes on the real levels, headless: the cut-scene camera, each scene's hand-back,
// the skips (the rock shake frozen, the refinery after a scene, the crane), the arrival
// distances and the crane's own timer.
#include <cmath>
#include <string>

#include "GameplayFixture.h"
#include <glm/geometric.hpp>

#include "level/CraneScene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "progress/SavedDefaults.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class CutScenesTest : public GameplayTest {
 protected:
  void Begin(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_NE(TruckInteractionPoints::instance, nullptr);
    Time::timeScale = 1;
    AdvanceGameTime(1.2);  // past set_Cam: the view is the stored one and the shake is known
    Log::TakeLines();
  }
  // The truck drives into the level's cut-scene zone.
  void EnterCutScene() {
    ASSERT_TRUE(gm().Cutscene_Collider);
    points().EnterZone(*gm().Cutscene_Collider);
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }
  static bool Kinematic(const Ref<SceneObject>& object) {
    Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
    return body && body->isKinematic;
  }
  // A part of the level's "CutScene" by name, shown in the scene.
  static bool Shown(const char* part) {
    Transform* t = gm().CutScene ? gm().CutScene->transform()->Find(part) : nullptr;
    return t && t->sceneObject()->activeInHierarchy();
  }
  static std::string PopupText() { return gm().UI_Text ? gm().UI_Text->text : std::string(); }
  // The truck given back: free, clock running, the stored view up and the scene cameras down.
  static void ExpectHandedBack() {
    EXPECT_FALSE(Kinematic(gm().playerSettings.player));
    EXPECT_FALSE(Kinematic(gm().playerSettings.playerTanker));
    EXPECT_FALSE(gm().isTimerStop);
    EXPECT_FALSE(gm().AnimalCutSceneStarted);
    EXPECT_TRUE(Active(gm().UI_Elements.HUD));
    EXPECT_TRUE(Active(gm().mainCamera));
    EXPECT_TRUE(Active(gm().vehicleSounds));
    EXPECT_FALSE(Active(points().trailerCam));
    EXPECT_FALSE(Active(gm().UI_Panels.blackScreen));
    EXPECT_FALSE(Active(points().dashBoard));  // stored view 0: the chase camera
  }
};

// Every cut-scene level watches its moving object from the scene's camera; only the tree
// levels have the storm.
TEST_F(CutScenesTest, CameraGoesToTheScenesCameraOnEveryCutSceneLevel) {
  for (int level : {0, 1, 2, 4, 5, 16, 17, 18}) {
    SCOPED_TRACE(level);
    Begin(level);
    EnterCutScene();
    AdvanceGameTime(1.05);
    EXPECT_TRUE(gm().AnimalCutSceneStarted);
    EXPECT_TRUE(Active(points().trailerCam));
    EXPECT_FALSE(Active(points().UIButtons->mainCamera));
    EXPECT_EQ(Active(gm().strom), level == 2 || level == 16);
    ASSERT_TRUE(gm().Animal_CameraPosition && gm().Moving_Obj);
    Transform* cam = points().trailerCam->transform();
    EXPECT_LT(glm::distance(cam->position(), gm().Animal_CameraPosition->transform()->position()), 0.5f);
    const glm::vec3 toObject = glm::normalize(gm().Moving_Obj->transform()->position() - cam->position());
    EXPECT_GT(glm::dot(cam->forward(), toObject), 0.99f);
  }
}

struct HandBackCase {
  int level;
  double seconds;     // game seconds after entering the zone by which the truck is given back
  const char* popup;  // the message popup's text after the scene, or null
  const char* shown;  // a part the scene leaves shown: "Stones onroad", "Arrows", "After" or null
};

TEST_F(CutScenesTest, EachSceneHandsTheTruckBackInTheStoredView) {
  const HandBackCase cases[] = {
      {0, 22, nullptr, nullptr},
      {1, 16, nullptr, "Stones onroad"},
      {18, 16, nullptr, "Stones onroad"},
      {2, 16, GameManager::kRoadClosedText, "Arrows"},
      {16, 24, GameManager::kArriveLateText, "After"},
  };
  for (const HandBackCase& c : cases) {
    SCOPED_TRACE(c.level);
    Begin(c.level);
    EnterCutScene();
    AdvanceGameTime(3.0);
    EXPECT_TRUE(gm().isTimerStop);
    EXPECT_TRUE(Kinematic(gm().playerSettings.player));
    AdvanceGameTime(c.seconds - 3.0);
    ExpectHandedBack();
    if (c.popup) {
      EXPECT_EQ(PopupText(), c.popup);
    }
    if (c.shown) {
      EXPECT_TRUE(Shown(c.shown)) << c.shown;
    }
    EXPECT_TRUE(Errors(Log::TakeLines()).empty());
  }
}

// The crash: the car stops 1.5 from its mark and the tree falls on it; the animals 2.5 from
// theirs. A frame's step is Move_speed / 30 at most.
TEST_F(CutScenesTest, MovingObjectsStopAtTheirArrivalDistances) {
  struct Case {
    int level;
    float reach;
  };
  for (const Case c : {Case{0, GameManager::kAnimalReach}, Case{16, GameManager::kCarReach}}) {
    SCOPED_TRACE(c.level);
    Begin(c.level);
    EnterCutScene();
    // The animal's arrival puts the black screen up (it came down 2 s after entry); the car's shows the smoke.
    const double entered = Time::time;
    auto arrived = [&] {
      if (c.level == 16) return Active(gm().smoke);
      return Time::time - entered > 2.5 && Active(gm().UI_Panels.blackScreen);
    };
    while (Time::time - entered < 20 && !arrived()) Engine::Get().Frame(kFrame);
    ASSERT_TRUE(arrived());
    const float d = glm::distance(gm().Moving_Obj->transform()->position(), gm().Move_Towords->transform()->position());
    EXPECT_LE(d, c.reach);
    EXPECT_GT(d, c.reach - gm().Move_speed * kFrame - 0.01f);
  }
}

// A skip in the middle of the shake leaves the camera where the shake had it.
TEST_F(CutScenesTest, SkipDuringTheRocksFreezesTheShakeAndLeavesTheStonesOnTheRoad) {
  Begin(1);
  EnterCutScene();
  AdvanceGameTime(2.0 + 2.4);  // zone, then the stones fall for 2.4 s: the shake is about to start
  EXPECT_TRUE(gm().Rock_skip_CutScene);
  Transform* cam = points().trailerCam->transform();
  const glm::vec3 rest = cam->localPosition();
  AdvanceGameTime(1.0);
  glm::vec3 shaken = cam->localPosition();
  for (int i = 0; i < 10 && shaken == rest; ++i) {
    Engine::Get().Frame(kFrame);
    shaken = cam->localPosition();
  }
  ASSERT_NE(shaken, rest) << "the shake never moved the camera";
  gm().SkipFastForword();
  AdvanceGameTime(6.0);
  EXPECT_EQ(cam->localPosition(), shaken);
  for (float offset : {shaken.x - rest.x, shaken.y - rest.y})
    EXPECT_TRUE(std::abs(offset) < 1e-4f || std::abs(offset + GameManager::kRockShakeMagnitude) < 1e-4f) << offset;
  EXPECT_TRUE(Active(gm().StonesOnRoad));
  EXPECT_FALSE(Active(gm().StonesFall));
  EXPECT_FALSE(gm().isTimerStop);
}

// The stones are real bodies, held up until the scene switches their gravity on; then they fall.
TEST_F(CutScenesTest, FallingStonesAreTaggedBodiesThatDropWhenTheSceneStarts) {
  Begin(5);
  ASSERT_TRUE(gm().StonesFall);
  const auto bodies = gm().StonesFall->GetComponentsInChildren<Rigidbody>(true);
  ASSERT_GE(bodies.size(), 5u);
  for (const Rigidbody* body : bodies) {
    EXPECT_EQ(body->sceneObject()->tag, GameManager::kStonesTag);
    EXPECT_FALSE(body->useGravity);
  }
  EnterCutScene();
  AdvanceGameTime(2.1);
  EXPECT_EQ(gm().stones.size(), bodies.size());
  const float startY = bodies.front()->transform()->position().y;
  for (const Rigidbody* body : bodies) EXPECT_TRUE(body->useGravity);
  AdvanceGameTime(2.0);
  EXPECT_LT(bodies.front()->transform()->position().y, startY - 3.0f);
}

// Entering the refinery's zone clears the scene flags, so skip there runs the worker's skip.
TEST_F(CutScenesTest, SkipAtTheRefineryAfterASceneRunsTheWorkerSkip) {
  Begin(0);
  // The refinery comes first on level 0; drive the scene's zone first anyway.
  EnterCutScene();
  AdvanceGameTime(4.0);
  EXPECT_TRUE(gm().Animal_skip_CutScene);
  gm().StopAllSequences();
  gm().isTimerStop = false;
  points().EnterZone(*gm().stops[0]);
  EXPECT_FALSE(gm().Animal_skip_CutScene);
  AdvanceGameTime(7.0);  // parked; the worker is on his way
  ASSERT_TRUE(gm().SkipOffered());
  gm().SkipFastForword();
  EXPECT_FALSE(Active(gm().AnimatedWorker));
  EXPECT_FALSE(Active(points().lifterGO));
}

// The crane: the truck drives into its zone; the scene plays once; skip runs the crane skip
// (also later, at a refinery, until it has run); ResumeGameScene comes 28 s after entry.
TEST_F(CutScenesTest, CraneLiftsItsLoadAndResumesTwentyEightSecondsAfterEntryEvenWhenSkipped) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    Begin(8);
    CraneScene* crane = FindFirst<CraneScene>();
    ASSERT_NE(crane, nullptr);
    ASSERT_TRUE(crane->craneSceneCamera && crane->CraneObject && crane->craneAnimator);
    Rigidbody* truck = gm().playerSettings.player->GetComponent<Rigidbody>();
    truck->set_position(crane->transform()->position());
    truck->set_velocity({0, 0, 0});
    AdvanceGameTime(0.2);
    ASSERT_TRUE(gm().Crane_skip_CutScene) << "the truck's entry did not start the crane scene";
    const double entered = Time::time;
    EXPECT_TRUE(Active(crane->craneSceneCamera));
    EXPECT_TRUE(gm().isTimerStop);
    EXPECT_TRUE(Kinematic(gm().playerSettings.player));
    const glm::vec3 loadAt = crane->CraneObject->transform()->position();
    AdvanceGameTime(5.0);
    EXPECT_GT(crane->CraneObject->transform()->position().y, loadAt.y + 3.0f) << "the load is lifted";
    if (skip) {
      gm().SkipFastForword();
      AdvanceGameTime(1.2);
      EXPECT_FALSE(gm().Crane_skip_CutScene);
      EXPECT_FALSE(Active(crane->craneSceneCamera));
      EXPECT_FALSE(Active(crane->CraneObject));
      EXPECT_FALSE(Kinematic(gm().playerSettings.player));
    }
    AdvanceGameTime(entered + 27.8 - Time::time);
    EXPECT_TRUE(gm().isTimerStop);
    AdvanceGameTime(0.4);
    EXPECT_FALSE(gm().isTimerStop);
    EXPECT_FALSE(Active(crane->craneSceneCamera));
    EXPECT_FALSE(crane->craneAnimator->enabled());
    EXPECT_TRUE(Active(gm().UI_Elements.HUD));
    // The scene plays once; unskipped, its flag stays, so skip at the next refinery is the crane's.
    EXPECT_EQ(gm().Crane_skip_CutScene, !skip);
  }
}

}  // namespace
}  // namespace fh::test
