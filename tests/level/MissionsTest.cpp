// Stops becoming missions on the real gameplay scene: the truck's zones, the level controller's
// stop sequences, and the level outcome with its progress record.
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "menu/LevelComplete_Panel.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Plays the stops, zones and endings of a level without driving: a test starts a level with Begin,
// hands a tagged object straight to EnterZone or calls a GameManager operation, then advances game
// time and looks at what changed. The truck's state is read through
// TruckInteractionPoints::instance and the progress through gm() and Prefs, which these steps
// share. Order matters, because many sequences run over several seconds and a check made too early
// or too late sees another phase.
class MissionsTest : public GameplayTest {
 protected:
  // Level starts leave the game in slow motion behind their opening screen, so the scale goes back
  // to 1 here and the waits in the tests run at normal speed. A test may call this repeatedly to
  // get a fresh level for each case.
  void Begin(int level = 3) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_NE(TruckInteractionPoints::instance, nullptr);
    Time::timeScale = 1;
    Engine::Get().Frame(kFrame);
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  // Held means that the truck's body is kinematic, so physics no longer moves it. A truck without
  // a Rigidbody counts as not held.
  static bool TruckHeld() {
    Rigidbody* body = points().sceneObject()->GetComponent<Rigidbody>();
    return body && body->isKinematic;
  }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  static void SetActive(const Ref<SceneObject>& object, bool active) {
    ASSERT_TRUE(object);
    object->SetActive(active);
  }
  // A result panel is shown by its canvas.
  static bool Shown(const Ref<SceneObject>& panel) {
    const Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
    return Active(panel) && canvas && canvas->enabled();
  }
  // The object gets a tag but no collider, because the tests pass it to EnterZone themselves
  // instead of letting the truck run into it.
  static SceneObject* Zone(const char* tag) {
    SceneObject* zone = SceneObject::Create(std::string("Zone ") + tag);
    zone->tag = tag;
    return zone;
  }
};

// The function pointer takes the GameManager as an argument, so the lambdas in the table need no
// captures and look at the level that is current when they are called.
struct ZoneCase {
  const char* tag;
  int addedStops;
  bool held;
  bool zoneStays;
  double after;                                 // game seconds until the sequence shows itself
  bool (*sequenceShown)(GameManager& gm);       // what the zone's sequence has done by then
};

const ZoneCase kZones[] = {
    {"Refinery", 1, true, false, 13.5, [](GameManager& gm) { return gm.UI_Elements.addingFuel->activeSelf(); }},
    {"NewRefinery", 1, true, false, 13.5, [](GameManager& gm) { return gm.UI_Elements.addingFuel->activeSelf(); }},
    {"FuelPump", 1, true, false, 3.5,
     [](GameManager&) { return TruckInteractionPoints::instance->rotatingCamera->activeSelf(); }},
    {"NewFuelPump", 1, true, false, 4.5, [](GameManager& gm) { return gm.UI_Elements.CheckDocs->activeSelf(); }},
    {"CityGate", 0, true, false, 2.2,
     [](GameManager&) { return TruckInteractionPoints::instance->trailerCam->activeSelf(); }},
    {"SharpTurn", 0, true, true, 2.2,
     [](GameManager&) { return TruckInteractionPoints::instance->trailerCam->activeSelf(); }},
    {"AttachTanker", 1, false, false, 0.3, [](GameManager& gm) { return gm.collision; }},
};

TEST_F(MissionsTest, EachZoneCountsHoldsAndStartsItsSequence) {
  for (const ZoneCase& c : kZones) {
    SCOPED_TRACE(c.tag);
    Begin();
    // Set to true beforehand, so the check after EnterZone proves that the zone clears it.
    gm().Traffic_skip_CutScene = true;
    const int before = gm().stopsCounter;
    SceneObject* zone = Zone(c.tag);
    points().EnterZone(*zone);
    EXPECT_FALSE(gm().Traffic_skip_CutScene);
    EXPECT_EQ(gm().stopsCounter, before + c.addedStops);
    EXPECT_TRUE(gm().isTimerStop);
    EXPECT_EQ(zone->activeSelf(), c.zoneStays);
    // Attaching the tanker switches the whole truck off, so neither a held body nor the black
    // screen is expected, and the row's held value is not read.
    if (std::string(c.tag) == "AttachTanker") {
      EXPECT_FALSE(gm().playerSettings.player->activeSelf());
    } else {
      EXPECT_EQ(TruckHeld(), c.held);
      EXPECT_TRUE(Active(gm().UI_Panels.blackScreen));
    }
    AdvanceGameTime(c.after);
    EXPECT_TRUE(c.sequenceShown(gm()));
  }
}

TEST_F(MissionsTest, UnknownZoneOnlyClearsTheSkipFlags) {
  Begin();
  gm().Animal_skip_CutScene = gm().Rock_skip_CutScene = true;
  const int before = gm().stopsCounter;
  // A tag that stands for no zone must still clear the flags, but may neither count a stop nor
  // hold the truck.
  points().EnterZone(*Zone("Untagged"));
  EXPECT_FALSE(gm().Animal_skip_CutScene || gm().Rock_skip_CutScene);
  EXPECT_EQ(gm().stopsCounter, before);
  EXPECT_FALSE(TruckHeld());
}

TEST_F(MissionsTest, TunnelForcesTheCockpitViewOnlyFromOutside) {
  struct Case {
    int storedCamera;
    int inTunnel;
    int after;
  };
  // Stored cameras 0 and 1 are switched to 2 in the tunnel and come back at its end. Cameras 2 and
  // 3 stay as they are, so there is nothing to restore.
  for (const Case c : {Case{0, 2, 0}, Case{1, 2, 0}, Case{2, 2, 2}, Case{3, 3, 3}}) {
    SCOPED_TRACE(c.storedCamera);
    Begin();
    Prefs::SetInt(keys::CurrentCamera, c.storedCamera);
    points().EnterZone(*Zone("TunnalS"));
    EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), c.inTunnel);
    // This flag records that the tunnel changed the view. It must be false again after the exit,
    // or a later tunnel could start from an old state.
    EXPECT_EQ(points().camChnaged, c.storedCamera < 2);
    if (c.storedCamera < 2) {
      EXPECT_TRUE(Active(points().dashBoard));
    }
    points().EnterZone(*Zone("TunnalE"));
    EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), c.after);
    EXPECT_FALSE(points().camChnaged);
    EXPECT_FALSE(TruckHeld());
  }
}

TEST_F(MissionsTest, FinishLineCountsLapsAndIgnoresRecrossing) {
  Begin();
  gm().RaceCounter = 3;
  // The race has three laps and the truck is on its first, so one crossing makes the counter 2 and
  // the next makes it 3.
  points().Race_counter = 1;
  SceneObject* line = Zone("RaceFinish");
  points().EnterZone(*line);
  EXPECT_EQ(points().Race_counter, 2);
  EXPECT_TRUE(points().counterCheck);
  points().EnterZone(*line);  // within 15 s: nothing
  EXPECT_EQ(points().Race_counter, 2);
  // Goes just past the 15 s during which a second crossing is ignored.
  AdvanceGameTime(15.2);
  EXPECT_FALSE(points().counterCheck);
  points().EnterZone(*line);
  // The next crossing follows without a wait, so INC() has to end the ignoring at once. The
  // counter is already 3, the last lap, and therefore stays at 3 while the truck is stopped.
  points().INC();
  points().EnterZone(*line);  // third crossing on the last lap finishes
  EXPECT_EQ(points().Race_counter, 3);
  EXPECT_TRUE(TruckHeld());
  EXPECT_FALSE(line->activeSelf());
}

// A stop's sequence, from the operation the truck's parking hands over to, to the hand-back.
struct Moment {
  double at;  // game seconds after the operation
  const char* what;
  bool (*reached)(GameManager& gm);  // false just before `at`, true just after
};

// The moments must be in rising order, because the test moves game time forward from one to the
// next and cannot go back.
struct RhythmCase {
  const char* operation;
  std::vector<Moment> moments;
};

// A null reference counts as off, so a moment that waits for something to disappear is also
// reached when the object is not there.
bool On(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
// The running clock stands for the hand-back: isTimerStop is true while a stop holds the truck.
bool HandedBack(GameManager& gm) { return !gm.isTimerStop; }

TEST_F(MissionsTest, StopSequencesKeepTheirRhythm) {
  // Times count from the start of the operation, not from the moment before. In the refill the
  // black screen lifts at 4.0 s and the truck returns at 5.0 s, one second later.
  const RhythmCase cases[] = {
      {GameManager::kStartRefillingTank,
       {{1.0, "fuel being added", [](GameManager& gm) { return On(gm.UI_Elements.addingFuel); }},
        {4.0, "black screen lifted", [](GameManager& gm) { return !On(gm.UI_Panels.blackScreen); }},
        {5.0, "truck handed back", HandedBack}}},
      {GameManager::kStartFillingPump,
       {{1.0, "rotating view", [](GameManager&) { return On(TruckInteractionPoints::instance->rotatingCamera); }},
        {6.0, "fuel being delivered", [](GameManager& gm) { return On(gm.UI_Elements.deliveringFuel); }},
        {11.5, "black screen", [](GameManager& gm) { return On(gm.UI_Panels.blackScreen); }},
        {13.0, "black screen lifted", [](GameManager& gm) { return !On(gm.UI_Panels.blackScreen); }},
        {14.0, "truck handed back", HandedBack}}},
      {GameManager::kNewcheckpoint,
       {{2.0, "documents checked", [](GameManager& gm) { return On(gm.UI_Elements.CheckDocs); }},
        {4.0, "black screen", [](GameManager& gm) { return On(gm.UI_Panels.blackScreen); }},
        {5.0, "black screen lifted", [](GameManager& gm) { return !On(gm.UI_Panels.blackScreen); }},
        {6.0, "truck handed back", HandedBack}}},
  };
  // A step is about 0.004 s, so running one frame past the target stays far inside the 0.05 s
  // margin. The hand-back at 5.0 s is thus checked near 4.95 s, when it must be false, and near
  // 5.05 s, when it must be true.
  constexpr double kStep = 1.0 / 240, kMargin = 0.05;
  const auto runTo = [](double time) {
    while (Time::time < time) Engine::Get().Frame(kStep);
  };
  for (const RhythmCase& c : cases) {
    SCOPED_TRACE(c.operation);
    Begin();
    // Without this the clock would already be running and HandedBack would be true before its
    // time.
    gm().isTimerStop = true;  // held and counted, as the zone leaves it
    gm().stopsCounter = 1;
    const double start = Time::time;
    ASSERT_TRUE(gm().CallOperation(c.operation));
    for (const Moment& m : c.moments) {
      runTo(start + m.at - kMargin);
      EXPECT_FALSE(m.reached(gm())) << m.what << " before " << m.at << " s";
      runTo(start + m.at + kMargin);
      EXPECT_TRUE(m.reached(gm())) << m.what << " by " << m.at << " s";
    }
  }
}

TEST_F(MissionsTest, FuelCounterShowsEveryNumber) {
  Begin();
  SceneObject* label = SceneObject::Create("counter");
  gm().counterTxt = label->AddComponent<Text>();
  gm().StartSequence(gm().counter());
  std::set<std::string> shown;
  // The text is read after each frame, so a number that the counter skips between two frames is
  // missing from the set and fails below.
  for (int i = 0; i < 400; ++i) {
    Engine::Get().Frame(kFrame);
    shown.insert(gm().counterTxt->text);
  }
  for (int i = 0; i <= 100; ++i) EXPECT_TRUE(shown.count(std::to_string(i))) << i;
  EXPECT_EQ(gm().counterTxt->text, "100");
}

TEST_F(MissionsTest, NextStopSwitchesStopsThenWinsOnTheLast) {
  Begin();
  ASSERT_GE(gm().stops.size(), 2u);
  ASSERT_GE(gm().totalStops, 2);
  points().EnterZone(*Zone("Refinery"));
  ASSERT_EQ(gm().stopsCounter, 1);
  // Calls the next-stop step directly instead of waiting for the refinery's sequence to reach it.
  gm().checklevels();
  EXPECT_FALSE(gm().stops[0]->activeSelf());
  EXPECT_TRUE(gm().stops[1]->activeSelf());
  EXPECT_FALSE(TruckHeld());
  EXPECT_FALSE(gm().isTimerStop);
  EXPECT_FALSE(gm().isLevelCompleted);

  // Jumps to the last stop by setting the counter, so the same step now has to win the level
  // instead of switching stops.
  gm().stopsCounter = gm().totalStops;
  gm().checklevels();
  EXPECT_TRUE(gm().isLevelCompleted);
  EXPECT_TRUE(gm().tempCompleteCheck);
  AdvanceGameTime(4.7);
  EXPECT_TRUE(Shown(gm().UI_Panels.completedPanel));
  EXPECT_EQ(Prefs::GetInt(keys::Levelcomplete(3)), 1);
}

// The refinery that ends the last City level leaves the cameras as they are; elsewhere the win
// shows the chase camera again.
TEST_F(MissionsTest, RefillWinKeepsTheCamerasOnlyOnTheLastCityLevel) {
  struct Case {
    int level;
    bool camerasKept;
  };
  for (const Case c : {Case{23, false}, Case{24, true}}) {
    SCOPED_TRACE(c.level);
    Begin(c.level);
    AdvanceGameTime(1.5);  // past the level start's own camera set-up
    gm().stopsCounter = gm().totalStops;
    // Both cameras start opposite to what a normal win leaves behind: the rotating one on, the
    // main one off. Level 23 must swap them and level 24 must keep them.
    SetActive(points().rotatingCamera, true);
    SetActive(gm().mainCamera, false);
    gm().StartRefillingTank();
    AdvanceGameTime(5.2);  // 1 + 2 + 1 + 1 s of the refill, then the next-stop step
    EXPECT_TRUE(gm().isLevelCompleted);
    EXPECT_FALSE(Active(points().trailerCam));
    EXPECT_EQ(Active(points().rotatingCamera), c.camerasKept);
    EXPECT_EQ(Active(gm().mainCamera), !c.camerasKept);
  }
}

// Hitching a tanker between stops moves on to the next stop but leaves the truck to the
// pickup: only the clock runs again.
TEST_F(MissionsTest, TankerAttachBetweenStopsDoesNotHandTheTruckBack) {
  Begin(3);  // no tanker pickup here to give the truck back
  ASSERT_GE(gm().stops.size(), 2u);
  Rigidbody* body = points().sceneObject()->GetComponent<Rigidbody>();
  points().EnterZone(*Zone("AttachTanker"));
  body->isKinematic = true;  // as the pickup holds it
  AdvanceGameTime(2.3);
  // The clock runs again while the body stays kinematic, so here the clock alone does not show
  // that the truck is free.
  EXPECT_FALSE(gm().isTimerStop);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(gm().stops[0]->activeSelf());
  EXPECT_TRUE(gm().stops[1]->activeSelf());
}

// The guard walks to the truck's stop point, waits 3.5 s, then the gate opens; already
// standing there, he goes straight to the wait.
TEST_F(MissionsTest, GuardAtTheStopPointGoesStraightToTheWait) {
  for (const bool alreadyThere : {true, false}) {
    SCOPED_TRACE(alreadyThere);
    Begin(19);
    ASSERT_TRUE(gm().PoliceGard && gm().PoliceStopPos);
    // Placed exactly on the stop point, the guard has no way to walk. In the other case he starts
    // from where the level puts him.
    if (alreadyThere) gm().PoliceGard->transform()->set_position(gm().PoliceStopPos->transform()->position());
    gm().OpenGateCut();
    // At 3.8 s the gate display must be off in both cases, although the 3.5 s wait is over for a
    // guard already in place. At 4.2 s it must be on for him, while the walking guard is still not
    // done.
    AdvanceGameTime(3.8);
    EXPECT_FALSE(Active(gm().UI_Elements.OpeningGate));
    AdvanceGameTime(0.4);
    EXPECT_EQ(Active(gm().UI_Elements.OpeningGate), alreadyThere);
  }
}

TEST_F(MissionsTest, LossOpensTheFailedPanelUnlessTheLevelWasWon) {
  Begin();
  gm().levelStatus(0);
  // The failed panel freezes the game, so wait on real time.
  EXPECT_TRUE(RunUntil([] { return Shown(gm().UI_Panels.failedPanel); }, 10.0));
  EXPECT_EQ(Time::timeScale, 0.0f);

  // The failed panel left time frozen, and Begin restores the scale only after the level has
  // started, so it is restored here first.
  Time::timeScale = 1;
  Begin();
  gm().levelStatus(1);
  // The loss comes after the win and must change nothing: the wait is long enough for a failed
  // panel to appear if one were coming.
  gm().levelStatus(0);
  AdvanceGameTime(6.5);
  EXPECT_FALSE(Shown(gm().UI_Panels.failedPanel));
  EXPECT_TRUE(Shown(gm().UI_Panels.completedPanel));
}

struct RecordCase {
  int level;
  const char* focusKey;
  int focus;
};

TEST_F(MissionsTest, CompletionRecordUnlocksTheNextLevel) {
  // Each group of levels has its own focus key, counted from the group's start and capped at its
  // last entry. Level 22 gives NewFocus 8 and level 23 gives 9, but level 24 stays at 9; likewise
  // levels 28 and 29 both give RaceFocus 3.
  const RecordCase cases[] = {
      {9, "Focus", 10},    {14, "Focus", 15},    {15, "NewFocus", 1},  {22, "NewFocus", 8},  {23, "NewFocus", 9},
      {24, "NewFocus", 9}, {25, "RaceFocus", 0}, {26, "RaceFocus", 1}, {28, "RaceFocus", 3}, {29, "RaceFocus", 3}};
  Begin();
  auto* panel = gm().UI_Panels.completedPanel->GetComponentInChildren<LevelComplete_Panel>(true);
  ASSERT_NE(panel, nullptr);
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Only the level number changes between cases; the scene and the panel from Begin are reused,
    // because the record depends on the number and the score.
    gm().currentLevel = c.level;
    panel->totalScoreText = 250;
    // Read again for each case, because the cash adds up: ten cases of 250 raise it by 2500 in
    // all.
    const float cash = Prefs::GetFloat(keys::TotalCashEarned);
    ASSERT_TRUE(gm().CallOperation(GameManager::kLevelCompleteRecord));
    EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), cash + 250);
    EXPECT_EQ(Prefs::GetInt(keys::Levelcomplete(c.level)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::Levelclear), 1);
    EXPECT_EQ(Prefs::GetInt(keys::Level(c.level + 1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::LevelCmp(c.level)), 1);
    EXPECT_EQ(Prefs::GetInt(c.focusKey), c.focus);
    EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), c.level + 1);
    EXPECT_EQ(Prefs::GetFloat(keys::ScoreLevel(c.level)), 250.0f);
  }
  // The zero is a fixed part of the key and not padding to a width, so two-digit levels keep it as
  // well.
  EXPECT_EQ(keys::Level(25), "Level025");
  EXPECT_EQ(keys::Level(30), "Level030");
}

}  // namespace
}  // namespace fh::test
