// The stunt course's run: progress on completion, lives, the clock, respawn and the video
// button that finds no video. A small course scene: the canvas with its panels, the run
// controller, the clock and a vehicle.
#include <gmock/gmock.h>

#include "kit/CanvasController.h"
#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/KitNames.h"
#include "level/ResetPlayer.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::test {
namespace {

// Each test calls Build for a fresh course, then drives it through the canvas and controller
// methods and reads the outcome from static run state, Prefs and which panels are active. Lives,
// targets and clock are statics, so they are reached through the class names and not through the
// pointers kept here.
class CourseRunTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Prefs::Use(nullptr);
    // The position in this list is the build index: 1 is the menu, 2 the course. The loaders are
    // empty, so Build has to make every object the run needs.
    SceneManager::SetBuildList({{"Starting", [] {}}, {"Menu", [] {}}, {"Course", [] {}}});
    SceneManager::LoadSceneNow(2);
    Time::timeScale = 1;
  }
  void TearDown() override {
    Time::timeScale = 1;
    PhysicsTest::TearDown();
  }

  // Panels start inactive, so finding one active later proves that the run opened it.
  static SceneObject* Panel(const char* name) {
    SceneObject* p = SceneObject::Create(name);
    p->SetActive(false);
    return p;
  }

  // The course for a stored level, started (its first frame run).
  void Build(int level) {
    // The level is stored before any component exists, so it is already in place when the run and
    // the clock start.
    Prefs::SetInt(keys::level, level);
    SceneObject* vehicle = DynamicBox("Vehicle", {0, 1, 0}, {2, 1, 4}, 1000)->sceneObject();
    vehicle->tag = kit::kPlayerTag;
    SceneObject* canvasObject = SceneObject::Create(kit::kCourseCanvasName);
    canvas = canvasObject->AddComponent<CanvasController>();
    canvas->pauseMenu = Panel("Pause");
    canvas->GameOverDialogue = Panel("GameOver");
    canvas->LevelCompleteDialogue = Panel("LevelComplete");
    canvas->RespawnDialogue = Panel("Respawn");
    canvas->RespawnButton = Panel("RespawnButton");
    canvas->watchvideobutton = Panel("WatchVideo");
    canvas->respantext = Panel("RespawnText");
    canvas->pause_btn = SceneObject::Create("PauseBtn");
    canvas->GamePlayGraphics = SceneObject::Create("HUD");
    SceneObject* label = SceneObject::Create("LoadingText");
    label->transform()->SetParent(canvas->watchvideobutton->transform(), false);
    canvas->loading_text = label->AddComponent<Text>();
    SceneObject* run = SceneObject::Create("Run");
    controller = run->AddComponent<GamePlayController>();
    // The canvas is wired before the first frame below, so no frame runs without it.
    controller->MainCanvas = canvas;
    clock = run->AddComponent<TimeCalculation>();
    clock->MainCanvas = canvas;
    run->AddComponent<CollisionEnablingScript>();
    Engine::Get().Frame(1.0 / 60);
    Engine::Get().Frame(1.0 / 60);
    controller->CallOperation(GamePlayController::kObjectiveDone);
  }

  // Valid for the latest Build only. A test that resets the engine must call Build again before
  // using them.
  CanvasController* canvas = nullptr;
  GamePlayController* controller = nullptr;
  TimeCalculation* clock = nullptr;
};

TEST_F(CourseRunTest, ACourseStartsNearlyFrozenWithSixLivesAndItsLevelsClock) {
  Prefs::SetInt(keys::level, 4);
  Build(4);
  EXPECT_EQ(GamePlayController::Chances, 6);
  // The half second of tolerance covers the clock time used up by the frames that Build runs.
  EXPECT_NEAR(TimeCalculation::TotalTime, 185.0f, 0.5f);
  EXPECT_EQ(Prefs::GetInt(keys::VehicleReset), 1);
  EXPECT_EQ(Prefs::GetInt(keys::watchVideo), 0);
  // 125.7 s is two minutes and 5.7 s: the fraction is dropped, not rounded, and the seconds are
  // padded to two digits.
  EXPECT_EQ(TimeCalculation::Format(125.7f), "2:05");
}

TEST_F(CourseRunTest, CompletingUnlocksTheNextLevelButNeverBeyondTenAndPaysOnce) {
  struct Case {
    int level, unlockedBefore, unlockedAfter;
  };
  // Level 3 lifts the unlock from 1 to 4, level 10 stays at the cap, and replaying level 5 with 8
  // unlocked must not lower it to 6.
  for (const Case& c : {Case{3, 1, 4}, Case{10, 10, 10}, Case{5, 8, 8}}) {
    Prefs::Use(nullptr);
    Prefs::SetInt(keys::UnlockedLevel, c.unlockedBefore);
    Build(c.level);
    canvas->OnLevelComplete();
    // The repeated call is deliberate: a second payment would make the coins 400.
    canvas->OnLevelComplete();
    EXPECT_EQ(Prefs::GetInt(keys::UnlockedLevel), c.unlockedAfter) << "level " << c.level;
    EXPECT_EQ(Prefs::GetInt(keys::EarnedCoins), 200) << "paid once";
    Advance(3.0);
    EXPECT_TRUE(canvas->LevelCompleteDialogue->activeSelf());
    // Clears this case's canvas and vehicle before the next Build makes its own; physics is then
    // started again for the new vehicle's body.
    Engine::Get().Reset();
    Physics::Init();
  }
}

TEST_F(CourseRunTest, TheNextLevelAfterTenIsTheMenu) {
  Build(10);
  canvas->OnLevelChange();
  Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(Prefs::GetInt(keys::level), 10);
}

TEST_F(CourseRunTest, SixLivesThenGameOverAndHitsWithinThreeSecondsCostOne) {
  Build(1);
  // No time passes between these two hits, so only the first counts: 6 becomes 5.
  for (int hit = 0; hit < 2; ++hit) LoseALife();
  EXPECT_EQ(GamePlayController::Chances, 5) << "the second hit fell in the grace";
  for (int life = 5; life > 0; --life) {
    // 3.2 s outlasts the three-second grace, so each of the five hits counts and takes the lives
    // from 5 to 0.
    Advance(3.2);
    LoseALife();
  }
  EXPECT_EQ(GamePlayController::Chances, 0);
  Advance(0.2);
  EXPECT_TRUE(GamePlayController::isFailed);
  EXPECT_TRUE(canvas->RespawnDialogue->activeSelf());
  EXPECT_TRUE(canvas->RespawnButton->activeSelf()) << "the first game over offers a free respawn";
}

TEST_F(CourseRunTest, ATimeOutRespawnsFromTheTimeOutAllowanceAndTheSecondGameOverFindsNoVideo) {
  Build(2);
  // Leaves 0.05 s on the clock, so the 0.3 s advance runs it out.
  TimeCalculation::TotalTime = 0.05f;
  Advance(0.3);
  ASSERT_TRUE(GamePlayController::isFailed);
  // The clock is refilled at the failure, before the respawn is asked for. Left at zero, it would
  // fail the respawned run again.
  EXPECT_NEAR(TimeCalculation::TotalTime, 150.0f, 0.5f) << "level 2's time-out value";
  canvas->RespawnButtonfun();
  Advance(0.1);
  EXPECT_FALSE(GamePlayController::isFailed);
  EXPECT_GT(TimeCalculation::TotalTime, 100.0f) << "the run goes on instead of ending at once";

  // Forces the second game over directly. The free respawn is spent, so the video button must take
  // its place.
  GamePlayController::Chances = 0;
  Advance(0.2);
  ASSERT_TRUE(canvas->RespawnDialogue->activeSelf());
  EXPECT_TRUE(canvas->watchvideobutton->activeSelf());
  EXPECT_FALSE(canvas->RespawnButton->activeSelf());
  canvas->WatchVideoButtonfun();
  for (int frame = 0; frame < 40; ++frame) Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(canvas->loading_text->text, CanvasController::kVideoNotFound);
  EXPECT_STREQ(CanvasController::LoadingTextAt(1), "Loading");
  EXPECT_STREQ(CanvasController::LoadingTextAt(10), "Loading...");
  // A step without a text of its own gives null, so callers must check before using the result.
  EXPECT_EQ(CanvasController::LoadingTextAt(2), nullptr);
}

TEST_F(CourseRunTest, RingsShowTheNextEightAndInvertedRingsCountFromTheFarEnd) {
  Build(1);
  // With three reached, the eight rings shown are serials 4 to 11; ring 12 stays hidden until
  // another is passed.
  GamePlayController::TargetsReached = 3;
  GamePlayController::RequiredTargets = 10;
  std::vector<RingScript*> rings;
  for (int n = 1; n <= 12; ++n) {
    SceneObject* ring = SceneObject::Create("Ring" + std::to_string(n));
    auto* script = ring->AddComponent<RingScript>();
    script->SerialNumber = n;
    script->isReached = n <= 3;
    rings.push_back(script);
  }
  SceneObject* inverted = SceneObject::Create("Inverted");
  auto* back = inverted->AddComponent<RingScript>();
  back->SerialNumber = 2;
  back->IsInverted = true;
  Engine::Get().Frame(1.0 / 60);
  for (int n = 1; n <= 12; ++n) {
    const bool shown = n >= 4 && n <= 11;
    EXPECT_EQ(rings[static_cast<size_t>(n - 1)]->Drawn(), shown) << "ring " << n;
  }
  EXPECT_TRUE(rings[3]->IsNext());
  // Counted from the far end of 10 targets, serial 2 becomes 10 + 1 - 2 = 9. The flag is cleared
  // with it, since converting again would turn 9 back into 2.
  EXPECT_EQ(back->SerialNumber, 9);
  EXPECT_FALSE(back->IsInverted);
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

TEST_F(CourseRunTest, ACheckpointGivesTheSaveMeResetItsPointAndTheLevelsLook) {
  // Levels 3 and 4 lie on either side of the switch: up to 3 the reset gets LookAt1, above that
  // LookAt2.
  for (int level : {3, 4}) {
    Build(level);
    auto* reset = canvas->sceneObject()->AddComponent<ResetPlayer>();
    SceneObject* point = StaticBox("CheckPoint", {0, 1, 30}, {8, 4, 2}, true);
    auto* checkpoint = point->AddComponent<CheckPoint>();
    checkpoint->MainCanvas = canvas->sceneObject();
    checkpoint->LookAt1 = SceneObject::Create("LookAt1")->transform();
    checkpoint->LookAt2 = SceneObject::Create("LookAt2")->transform();
    SceneObject* vehicle = SceneObject::FindTagged(kit::kPlayerTag);
    // Kinematic, so gravity cannot pull the vehicle away from where it is placed inside the
    // checkpoint.
    vehicle->GetComponent<Rigidbody>()->isKinematic = true;
    vehicle->transform()->set_position({0, 1, 30});
    Advance(0.1);
    EXPECT_EQ(reset->ResetPoint.get(), point->transform()) << "level " << level;
    EXPECT_EQ(reset->LookAt.get(), level > 3 ? checkpoint->LookAt2.get() : checkpoint->LookAt1.get());
    Engine::Get().Reset();
    Physics::Init();
  }
}


TEST_F(CourseRunTest, TheParkingHintTypesOneLetterATenthOfASecondUntilTheWarningGoes) {
  Build(1);
  controller->AutoText = SceneObject::Create("AutoText")->AddComponent<Text>();
  controller->Warning = SceneObject::Create("Warning");
  controller->CallOperation(GamePlayController::kAutostringfn);
  // The first letter shows at once and five more follow by 0.5 s, making six. Stopping at 0.55 s,
  // midway between letters, keeps frame rounding from changing the count.
  Advance(0.55);
  EXPECT_EQ(controller->AutoText->text, std::string(GamePlayController::kParkingHint).substr(0, 6));
  controller->CallOperation(GamePlayController::kWarningDisable);
  // Long enough for five more letters, so an empty text shows that the typing has stopped as well
  // as been cleared.
  Advance(0.5);
  EXPECT_EQ(controller->AutoText->text, "");
  EXPECT_FALSE(controller->Warning->activeSelf());
}

}  // namespace
}  // namespace fh::test
