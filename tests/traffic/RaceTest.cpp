// Races on the real racing levels: the intro's end starting the race, the standings board and
// its counting triggers, a computer truck finishing first, the HUD's position figure and the
// race outcome's popups, Next button and coins.
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "level/SceneLookup.h"
#include "menu/LevelComplete_Panel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/AiPositionCounter.h"
#include "traffic/CarPosition.h"
#include "traffic/RacingLavel.h"
#include "traffic/TrafficNames.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class RaceTest : public GameplayTest {
 protected:
  // Starts racing level `level` and runs its intro to the end.
  void Race(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_TRUE(RunUntil([] { return Time::timeScale == 1.0f; }, 30.0)) << "the race intro never ended";
    Log::TakeLines();
  }
  static AiPositionCounter& Standings() { return *gm().EnvObj->GetComponent<AiPositionCounter>(); }
  static AI_CarPosition& Racer(const char* car) {
    SceneObject* truck = level::NamedChild(gm().EnvObj.get(), car);
    return *truck->GetComponent<AI_CarPosition>();
  }
  static AI_CarPosition& Player() { return *gm().playerSettings.player->GetComponent<AI_CarPosition>(); }
  // The level's counting trigger named `name`.
  static Collider& CountingTrigger(const std::string& name) {
    for (Transform* zone : level::NamedChild(gm().LevelObj.get(), "Zones")->transform()->children()) {
      SceneObject* z = zone->sceneObject();
      if (z->tag == traffic::kCounterTag && z->name == name) return *z->GetComponent<Collider>();
    }
    ADD_FAILURE() << "no counting trigger " << name;
    return *gm().stops[0]->GetComponent<Collider>();
  }
  static Collider& FinishLine() { return *gm().stops[0]->GetComponent<Collider>(); }
  static std::string Row(const SceneObject* board, int child) {
    return board->transform()->GetChild(child)->sceneObject()->GetComponent<Text>()->text;
  }
  static std::string Title(const Ref<SceneObject>& popup) {
    const Text* title = popup->transform()->GetChild(0)->sceneObject()->GetComponent<Text>();
    return title ? title->text : "(child 0 is no text)";
  }
  static bool Shown(const Ref<SceneObject>& panel) {
    const Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
    return panel && panel->activeInHierarchy() && (!canvas || canvas->enabled());
  }
  static bool Kinematic(SceneObject* car) { return car->GetComponent<Rigidbody>()->isKinematic; }
};

TEST_F(RaceTest, IntroHoldsTheComputerTrucksAndItsEndStartsTheRace) {
  StartLevel(28);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  auto* racing = gm().EnvObj->GetComponent<RacingLavel>();
  ASSERT_NE(racing, nullptr);
  EXPECT_EQ(Time::timeScale, GameManager::kRaceIntroTimeScale);
  EXPECT_FALSE(gm().UI_Elements.HUD->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(racing->Car(i)->activeSelf() && Kinematic(racing->Car(i))) << i;
  EXPECT_EQ(racing->Car(3), nullptr);

  ASSERT_TRUE(RunUntil([] { return Time::timeScale == 1.0f; }, 30.0)) << "the race intro never ended";
  EXPECT_TRUE(gm().UI_Elements.HUD->activeSelf());
  EXPECT_FALSE(Shown(gm().UI_Panels.RaceAnimation));
  EXPECT_TRUE(gm().mainCamera->GetComponentInChildren<Camera>()->enabled());
  EXPECT_FALSE(level::ChildAt(gm().EnvObj.get(), 1)->activeSelf());  // the intro camera
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Kinematic(racing->Car(i))) << i;
  // The race's first frame switched on the racing objects and the rear view.
  TruckInteractionPoints& points = *TruckInteractionPoints::instance;
  EXPECT_TRUE(points.RacingObj->activeSelf());
  EXPECT_TRUE(points.backCam->sceneObject()->activeSelf());
  EXPECT_EQ(points.backCam->targetTexture, gm().UIButtons->Img);
  EXPECT_TRUE(Errors(Log::TakeLines()).empty());

  // The computer trucks drive off along their chain.
  const glm::vec3 start = racing->Car1->transform()->position();
  AdvanceGameTime(5);
  EXPECT_GT(glm::distance(racing->Car1->transform()->position(), start), 20.0f);
}

TEST_F(RaceTest, BoardListsThePlayerOnTopUntilSomeoneCounts) {
  Race(29);
  AiPositionCounter& standings = Standings();
  ASSERT_EQ(standings.level, 5);
  ASSERT_EQ(standings.positionCounters.size(), 5u);
  EXPECT_EQ(standings.positionCounters.back().get(), &Player());
  const SceneObject* board = standings.PosParent[3].get();
  ASSERT_EQ(board->transform()->childCount(), 5);
  EXPECT_EQ(Row(board, 0), traffic::kPlayerName);
  EXPECT_EQ(Row(board, 4), Racer("Car1").name);
  EXPECT_FALSE(board->activeSelf());

  Racer("Car3").OnTriggerEnter(CountingTrigger("0"));
  EXPECT_EQ(Row(board, 0), Racer("Car3").name);
  EXPECT_EQ(board->transform()->GetChild(0)->sceneObject()->GetComponent<Text>()->color, Color(1, 0, 0, 1));
  EXPECT_FALSE(board->activeSelf());

  Player().OnTriggerEnter(CountingTrigger("0"));
  Player().OnTriggerEnter(CountingTrigger("1"));
  EXPECT_TRUE(board->activeSelf());
  EXPECT_EQ(Row(board, 0), traffic::kPlayerName);
  EXPECT_EQ(board->transform()->GetChild(0)->sceneObject()->GetComponent<Text>()->color, Color(0, 1, 0, 1));
  Engine::Get().Frame(kFrame);
  EXPECT_EQ(gm().UIButtons->PosTxt->text, "1");
}

TEST_F(RaceTest, CountingTriggersCountOnlyInDrivingOrder) {
  Race(27);
  AI_CarPosition& racer = Racer("Car2");
  struct Entry {
    const char* trigger;
    int counterAfter;
    bool wrongWay;
  };
  // "3" after two counted is skipped ahead; back and forth between two triggers counts each.
  const Entry drive[] = {{"0", 1, false}, {"1", 2, false}, {"3", 2, true}, {"3", 2, false},
                         {"2", 3, false}, {"1", 4, false}, {"2", 5, false}};
  for (const Entry& e : drive) {
    SCOPED_TRACE(e.trigger);
    racer.OnTriggerEnter(CountingTrigger(e.trigger));
    EXPECT_EQ(racer.counter, e.counterAfter);
    EXPECT_EQ(racer.Collider_Name, std::stoi(e.trigger));
    const std::vector<std::string> lines = Log::TakeLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Wrong way........") != lines.end(), e.wrongWay);
  }
}

TEST_F(RaceTest, ComputerTruckCountsItsCrossingsAndLosesTheRaceOnItsLast) {
  Race(26);
  AI_CarPosition& car = Racer("Car1");
  ASSERT_EQ(gm().RaceCounter, 2);
  car.OnTriggerEnter(FinishLine());  // the start, from behind the line
  EXPECT_EQ(car.Race_counter, 1);
  AdvanceGameTime(5);
  car.OnTriggerEnter(FinishLine());  // within 15 s: ignored
  EXPECT_EQ(car.Race_counter, 1);
  AdvanceGameTime(10.5);
  car.OnTriggerEnter(FinishLine());
  EXPECT_EQ(car.Race_counter, 2);
  EXPECT_FALSE(gm().UI_Panels.failedPopUP->activeSelf());
  AdvanceGameTime(15.5);

  car.OnTriggerEnter(FinishLine());  // its last lap: the race is lost at once
  EXPECT_EQ(car.Race_counter, 2);
  AdvanceGameTime(2.2);
  EXPECT_TRUE(gm().UI_Panels.failedPopUP->activeSelf());
  EXPECT_EQ(Title(gm().UI_Panels.failedPopUP), GameManager::kRaceLostTitle);
  EXPECT_TRUE(RunUntil([] { return Shown(gm().UI_Panels.failedPanel); }, 10.0));
  EXPECT_FALSE(gm().isLevelCompleted);
}

TEST_F(RaceTest, PositionFigureIsClampedToOneToFive) {
  Race(26);
  auto* figure = gm().EnvObj->GetComponent<CarPosition>();
  ASSERT_NE(figure, nullptr);
  ASSERT_EQ(figure->PosTxt.get(), gm().UIButtons->PosTxt.get());
  const std::pair<int, const char*> cases[] = {{0, "1"}, {7, "5"}, {3, "3"}, {-2, "1"}};
  for (const auto& [num, shown] : cases) {
    SCOPED_TRACE(num);
    figure->MyNum = num;
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(figure->PosTxt->text, shown);
  }
}

struct WinCase {
  int level;
  bool next;
};

TEST_F(RaceTest, WinShowsTheRaceTitlePaysOnceAndHasNoNextAfterTheLastRace) {
  for (const WinCase c : {WinCase{28, true}, WinCase{29, false}}) {
    SCOPED_TRACE(c.level);
    Race(c.level);
    const float coins = Prefs::GetFloat(keys::TotalCashEarned);
    gm().levelStatus(1);
    gm().levelStatus(1);  // a repeated report of the same win
    AdvanceGameTime(2.2);
    EXPECT_TRUE(gm().UI_Panels.congratulationsPanel->activeSelf());
    EXPECT_EQ(Title(gm().UI_Panels.congratulationsPanel), GameManager::kRaceWonTitle);
    AdvanceGameTime(3);
    ASSERT_TRUE(Shown(gm().UI_Panels.completedPanel));
    AdvanceGameTime(3);
    EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), coins + 600);
    auto* panel = gm().UI_Panels.completedPanel->GetComponentInChildren<LevelComplete_Panel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nextBtn->activeSelf(), c.next);
    EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), c.level + 1);
  }
}

}  // namespace
}  // namespace fh::test
