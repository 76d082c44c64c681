// The level start through the real gameplay scene: what each branch of the catalogue builds.
#include <glm/geometric.hpp>

#include "GameplayFixture.h"
#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "level/Objective_panel.h"
#include "level/VehicleLinks.h"
#include "menu/LevelComplete_Panel.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Builds levels through the gameplay scene and compares the finished GameManager with a table of
// expected results. Each table row becomes one parameterized test, which starts the level once and
// hands the same GameManager and row to a chain of Expect helpers for scenery, truck, trailer,
// opening screen, textures, road posts, cut scene, stops and drive panel. The helpers only read
// state, so they all judge the moment just after the start. Separate tests cover the levels
// outside the table, the closing of the objective screen and the random choice of textures.
enum class Opening { Objective, RaceIntro };
enum class CutParts { None, Basic, Stones, Tree };

// The rows below fill this struct by position, so a field added or moved here must be added or
// moved in each row too. Neighbouring bools and numbers would swap without a compile error.
struct LevelCase {
  int level;
  int environment;  // index into EnvAddress
  float topSpeed;
  float mass;
  int textureSet;  // -1: drawn at random
  bool trailerShown;  // once the level has started: a tanker pickup hides the trailer
  Opening opening;
  bool gate;
  bool sharpTurn;
  CutParts cut;
  bool tankerPickup;
};

// GoogleTest finds this overload by argument lookup and prints "level 17" for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

// Fog the level look must overwrite, races included.
constexpr float kSentinelFogDensity = 0.0321f;

// Read across, the row for level 17 expects environment 1, top speed 120, mass 4400, texture set
// 3, a visible trailer, the objective screen, a gate, no sharp turn, a basic cut scene and no
// tanker pickup. Level numbers must stay unique, because the test names are made from them.
const LevelCase kCases[] = {
    {0, 2, 80, 3400, 1, true, Opening::Objective, false, false, CutParts::Basic, false},
    {2, 2, 80, 3400, 0, true, Opening::Objective, false, true, CutParts::Tree, false},
    {3, 2, 80, 3400, 2, true, Opening::Objective, false, false, CutParts::None, false},
    {5, 2, 80, 3400, 0, true, Opening::Objective, false, true, CutParts::Stones, false},
    {7, 2, 80, 3400, -1, true, Opening::Objective, false, false, CutParts::None, false},
    {14, 2, 80, 3400, -1, true, Opening::Objective, false, false, CutParts::None, false},
    {15, 1, 120, 4400, 3, false, Opening::Objective, false, false, CutParts::None, true},
    {17, 1, 120, 4400, 3, true, Opening::Objective, true, false, CutParts::Basic, false},
    {18, 1, 120, 4400, 3, false, Opening::Objective, true, false, CutParts::Stones, true},
    {20, 1, 120, 4400, 3, false, Opening::Objective, true, false, CutParts::None, true},
    {22, 1, 120, 4400, 3, true, Opening::Objective, true, false, CutParts::None, false},
    {24, 1, 120, 4400, 3, true, Opening::Objective, true, false, CutParts::None, false},
    {25, 0, 150, 4400, 2, false, Opening::Objective, false, false, CutParts::None, true},
    {26, 3, 130, 4400, 3, false, Opening::RaceIntro, false, false, CutParts::None, false},
    {29, 3, 130, 4400, 3, false, Opening::RaceIntro, false, false, CutParts::None, false},
};

class LevelStart : public GameplayTest, public ::testing::WithParamInterface<LevelCase> {};

// A panel counts as shown when it and its parents are active and its Canvas is enabled. A null
// panel or a missing Canvas gives false, so a negative check also passes for a panel that does not
// exist.
bool PanelShown(const SceneObject* panel) {
  const Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
  return panel && panel->activeInHierarchy() && canvas && canvas->enabled();
}

void ExpectEnvironment(const GameManager& gm, const LevelCase& c) {
  ASSERT_TRUE(gm.EnvObj);
  EXPECT_EQ(gm.EnvObj->name, gm.EnvAddress[static_cast<size_t>(c.environment)].name);
  // The truck's first frame has put the level look over the build's fog: by texture set.
  const float lookDensity = gm.currentEnvTex == 1 ? 0.01f : gm.currentEnvTex == 0 ? 0.005f : 0.0f;
  // The expected density follows the texture set the game reports, not the row, because rows with
  // -1 leave the set to chance: set 1 gives 0.01, set 0 gives 0.005, and sets 2 and 3 give 0.
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, lookDensity);
  if (c.level > 14) {
    ASSERT_TRUE(gm.minimap);
    EXPECT_TRUE(gm.minimap->activeSelf());
  }
  if (level::IsCity(c.level)) {
    ASSERT_TRUE(gm.level);
    // Sibling indices count from 0, so the level object must be the sixth child of the
    // environment. Code that reaches it by index depends on this place.
    EXPECT_EQ(gm.level->transform()->GetSiblingIndex(), 5);
    EXPECT_EQ(gm.level->transform()->parent(), gm.EnvObj->transform());
  }
  // Both sides are bools, so this also fails when a level other than 25 has a way point.
  EXPECT_EQ(static_cast<bool>(gm.FreeModeWayPoint), c.level == 25);
}

void ExpectTruck(const GameManager& gm, const LevelCase& c) {
  SceneObject* truck = gm.playerSettings.player.get();
  ASSERT_NE(truck, nullptr);
  const Transform* start = gm.levelspositioin[static_cast<size_t>(c.level)]->transform();
  // The truck has already run at least a frame with a body that is free to move, so its position
  // is compared within half a unit rather than exactly.
  EXPECT_LT(glm::distance(truck->transform()->position(), start->position()), 0.5f);
  // A truck without a top speed reads as -1, which no row expects, so a missing value fails here
  // with a clear number.
  EXPECT_EQ(level::TopSpeed(truck).value_or(-1), c.topSpeed);
  EXPECT_EQ(truck->GetComponent<Rigidbody>()->mass, c.mass);
  EXPECT_FALSE(truck->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(TruckInteractionPoints::instance, truck->GetComponent<TruckInteractionPoints>());
  ASSERT_TRUE(gm.TruckTanker);
  EXPECT_EQ(gm.TruckTanker->name, "Tanker");
  ASSERT_TRUE(gm.PoliceStopPos);
  EXPECT_EQ(gm.PoliceStopPos->transform()->parent(), truck->transform());
}

void ExpectTrailer(const GameManager& gm, const LevelCase& c) {
  SceneObject* truck = gm.playerSettings.player.get();
  SceneObject* trailer = gm.playerSettings.playerTanker.get();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer, TruckInteractionPoints::instance->Trucks[0].get());  // "TrailorSelected" absent: 0
  EXPECT_EQ(trailer->transform()->parent(), truck->transform());
  // The joint must hold this truck's own body: parenting alone would not make the physics pull the
  // trailer.
  EXPECT_EQ(trailer->GetComponent<Joint>()->connectedBody.get(), truck->GetComponent<Rigidbody>());
  EXPECT_FALSE(trailer->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(trailer->activeSelf(), c.trailerShown);
  // A hidden trailer has its links checked above but not its place. This covers the tanker pickup
  // rows and the races.
  if (!c.trailerShown) return;
  // The truck's first child marks the hitch, so the order of the truck's children matters here.
  const Transform* hitch = truck->transform()->GetChild(0);
  EXPECT_LT(glm::distance(trailer->transform()->position(), hitch->position()), 0.3f);
}

void ExpectOpening(const GameManager& gm, const LevelCase& c) {
  EXPECT_FALSE(gm.UI_Panels.loadingPanel->GetComponent<Canvas>()->enabled());
  EXPECT_TRUE(gm.UI_Elements.gameCanvas->activeSelf());
  EXPECT_FALSE(gm.UI_Elements.HUD->activeSelf());
  // The two openings exclude each other, so each branch also checks that the other panel is
  // hidden. They differ in pace as well: the game runs at a tenth of normal speed behind the
  // objective and at half speed during the race intro.
  if (c.opening == Opening::Objective) {
    EXPECT_TRUE(PanelShown(gm.UI_Panels.classicObjective));
    EXPECT_FALSE(PanelShown(gm.UI_Panels.RaceAnimation));
    EXPECT_TRUE(gm.UI_Panels.classicObjective->GetComponent<Objective_panel>()->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
  } else {
    EXPECT_TRUE(PanelShown(gm.UI_Panels.RaceAnimation));
    EXPECT_FALSE(PanelShown(gm.UI_Panels.classicObjective));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    EXPECT_FALSE(gm.TruckTanker->activeSelf());
  }
}

void ExpectTextures(const GameManager& gm, const LevelCase& c) {
  // A row with -1 accepts whichever set was drawn. The checks below then only ask that the
  // materials agree with that set.
  if (c.textureSet >= 0) {
    EXPECT_EQ(gm.currentEnvTex, c.textureSet);
  }
  const int set = gm.currentEnvTex;
  // The range is asserted before the set is used as an index: -1 cast to size_t would become a
  // huge number and read far outside the lists.
  ASSERT_GE(set, 0);
  ASSERT_LT(set, 4);
  const std::vector<std::shared_ptr<Texture>>* envLists[] = {&gm.Clif_texture, &gm.Ground_texture, &gm.Road_texture,
                                                             &gm.Block_texture};
  const std::vector<std::shared_ptr<Texture>>* treeLists[] = {&gm.bigBush, &gm.pineTree, &gm.oakTree, &gm.smallBush};
  // Materials and lists are paired by position, so envMat[2] must carry a road texture and
  // treeMat[1] a pine. Reordering either array breaks the pairing.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gm.envMat[i]->mainTexture(), (*envLists[i])[static_cast<size_t>(set)]) << "envMat " << i;
    EXPECT_EQ(gm.treeMat[i]->mainTexture(), (*treeLists[i])[static_cast<size_t>(set)]) << "treeMat " << i;
  }
}

void ExpectPosts(const GameManager& gm, const LevelCase& c) {
  // The gate is tested first and the sharp turn second, so a row should set at most one of them.
  // With neither, the city and the truck stopper must both be absent.
  if (c.gate) {
    EXPECT_EQ(gm.city.get(), gm.LevelObj->transform()->GetChild(3)->sceneObject());
    EXPECT_TRUE(gm.Gateopen && gm.PoliceGard && gm.PoliceCar && gm.CheckPointPos);
    ASSERT_TRUE(gm.truckstoper);
    EXPECT_TRUE(gm.truckstoper->activeSelf());
  } else if (c.sharpTurn) {
    ASSERT_TRUE(gm.city);
    // The path is matched by name, and the space before "(2)" belongs to the child's name.
    EXPECT_EQ(gm.city->transform(), gm.LevelObj->transform()->Find("Stop/ (2)/City"));
    EXPECT_EQ(gm.CheckPointPos->transform(), gm.city->transform()->GetChild(1));
    EXPECT_TRUE(gm.PoliceGard && gm.PoliceCar && gm.arrows);
    // The arrows exist from the start but stay hidden, while the truck stopper is already active.
    EXPECT_FALSE(gm.arrows->activeSelf());
    EXPECT_TRUE(gm.truckstoper->activeSelf());
  } else {
    EXPECT_FALSE(gm.city);
    EXPECT_FALSE(gm.truckstoper);
  }
}

void ExpectCutScene(const GameManager& gm, const LevelCase& c) {
  if (c.cut == CutParts::None) {
    EXPECT_FALSE(gm.CutScene);
    return;
  }
  ASSERT_TRUE(gm.CutScene);
  EXPECT_EQ(gm.Cutscene_Collider->tag, "CutScene");
  EXPECT_TRUE(gm.Moving_Obj && gm.Move_Towords && gm.Animal_CameraPosition);
  // The two objects are folded into one bool, so a Stones row needs both of them set. The Tree
  // check below does the same with three.
  EXPECT_EQ(static_cast<bool>(gm.StonesFall) && static_cast<bool>(gm.StonesOnRoad), c.cut == CutParts::Stones);
  EXPECT_EQ(static_cast<bool>(gm.FallTree) && static_cast<bool>(gm.strom) && static_cast<bool>(gm.Arrows),
            c.cut == CutParts::Tree);
}

void ExpectStops(const GameManager& gm, const LevelCase& c) {
  ASSERT_FALSE(gm.stops.empty());
  EXPECT_EQ(gm.totalStops, static_cast<int>(gm.stops.size()));
  EXPECT_EQ(gm.stopsCounter, 0);
  // Just the first stop is active at the start; the later ones wait for their turn.
  for (size_t i = 0; i < gm.stops.size(); ++i) EXPECT_EQ(gm.stops[i]->activeSelf(), i == 0) << "stop " << i;
  if (level::IsRace(c.level)) {
    EXPECT_GT(gm.RaceCounter, 0);
  }
  // In level 25 the pickup hangs under the first stop and must exist; elsewhere it is looked up
  // directly under the level object and may be missing, which gives null.
  const SceneObject* pickup = c.level == 25 ? gm.stops[0]->transform()->Find("TankerPickup")->sceneObject()
                                           : (gm.LevelObj->transform()->Find("TankerPickup")
                                                  ? gm.LevelObj->transform()->Find("TankerPickup")->sceneObject()
                                                  : nullptr);
  // A pickup that is missing and one that is present but inactive both count as no pickup.
  EXPECT_EQ(pickup && pickup->activeSelf(), c.tankerPickup);
}

void ExpectDrivePanel(const GameManager& gm) {
  const DriveButtons* panel = gm.UIButtons.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, gm.UI_Elements.gameCanvas->GetComponent<DriveButtons>());
  EXPECT_EQ(DriveButtons::instance, panel);
  const LevelManager* data = gm.LevelObj->GetComponent<LevelManager>();
  EXPECT_GT(data->levelTimer, 0);
  EXPECT_EQ(panel->levelTimer, data->levelTimer);
  EXPECT_EQ(panel->fule->maxValue(), data->levelTimer);
  // Value and maximum both equal the level's timer, so the gauge is full and the opening has used
  // up none of the time.
  EXPECT_EQ(panel->fule->value(), data->levelTimer);
  EXPECT_EQ(panel->UI_totalStops, gm.totalStops);
  // The level's fixed bonus reaches the level-complete panel, which adds it to the shown score.
  const auto* complete = gm.UI_Panels.completedPanel->GetComponentInChildren<LevelComplete_Panel>(true);
  ASSERT_NE(complete, nullptr);
  EXPECT_GT(data->levelBonus, 0);
  // The panel keeps the bonus as an int, so any fraction in the level data is dropped before the
  // comparison.
  EXPECT_EQ(complete->levelBonus_Fixed, static_cast<int>(data->levelBonus));
  const auto* controller = gm.playerSettings.player->GetComponent<VehicleController>();
  // The controller must hold the input components of this very panel. With those of another panel,
  // the buttons on screen would not drive this truck.
  EXPECT_EQ(controller->gasPedalUI.get(), panel->gasButton->GetComponent<OnScreenInput>());
  EXPECT_EQ(controller->leftArrowUI.get(), panel->leftButton->GetComponent<OnScreenInput>());
  const auto* points = gm.playerSettings.player->GetComponent<TruckInteractionPoints>();
  EXPECT_TRUE(points->camOrignalPos && points->GatePos);
  EXPECT_EQ(gm.lifterForPump.get(), points->lifterForPump.get());
}

TEST_P(LevelStart, BuildsTheLevelOfTheCatalogue) {
  const LevelCase& c = GetParam();
  RenderSettings::fog = true;
  // The value matches none of the densities a texture set can give, so fog left untouched cannot
  // pass as the right look. It has to be set before the level starts.
  RenderSettings::fogDensity = kSentinelFogDensity;
  const std::vector<std::string> lines = StartLevel(c.level);
  // The helpers below dereference what the build creates, so an unfinished build ends the test
  // here instead of crashing in one of them.
  ASSERT_TRUE(GameManager::instance && gm().levelReady()) << "level " << c.level << " did not finish its build";
  EXPECT_EQ(Errors(lines), std::vector<std::string>{});
  EXPECT_EQ(gm().currentLevel, c.level);
  ExpectEnvironment(gm(), c);
  ExpectTruck(gm(), c);
  ExpectTrailer(gm(), c);
  ExpectOpening(gm(), c);
  ExpectTextures(gm(), c);
  ExpectPosts(gm(), c);
  ExpectCutScene(gm(), c);
  ExpectStops(gm(), c);
  ExpectDrivePanel(gm());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // The name becomes the last part of the test's full name, as in
                           // Level17, so one level can be picked with a filter.
                           return "Level" + std::to_string(info.param.level);
                         });

// The levels the table leaves out, built once each: none may log an error.
TEST_F(GameplayTest, EveryOtherLevelBuildsWithoutAnError) {
  for (int level = 0; level < level::kLevelCount; ++level) {
    if (std::any_of(std::begin(kCases), std::end(kCases), [level](const LevelCase& c) { return c.level == level; })) {
      continue;
    }
    // One test body builds many levels, so the engine is reset before each of them and nothing
    // from the previous level counts for the next.
    Engine::Get().Reset();
    const std::vector<std::string> lines = StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady()) << "level " << level;
    EXPECT_EQ(Errors(lines), std::vector<std::string>{}) << "level " << level;
    EXPECT_TRUE(gm().playerSettings.player) << "level " << level;
  }
}

TEST_F(GameplayTest, ClosingTheObjectiveScreenStartsTheDrive) {
  StartLevel(20);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  SceneObject* screen = gm().UI_Panels.classicObjective.get();
  auto* objective = screen->GetComponent<Objective_panel>();
  EXPECT_FALSE(objective->isObjectiveDone);  // the clock waits for the player
  EXPECT_FALSE(objective->objectiveText.empty());
  // Hides the trailer first, so that the last check passes only if closing the screen shows it
  // again.
  gm().playerSettings.playerTanker->SetActive(false);

  ASSERT_TRUE(objective->CallOperation(Objective_panel::kIsObjectiveDone));
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(objective->isObjectiveDone);
  EXPECT_TRUE(gm().UI_Elements.HUD->activeSelf());
  EXPECT_FALSE(PanelShown(screen));
  EXPECT_FALSE(objective->enabled());
  EXPECT_TRUE(gm().playerSettings.playerTanker->activeSelf());  // level 20 shows its trailer
}

TEST_F(GameplayTest, MountainLevelsSevenToFourteenDrawAnyTextureSet) {
  StartLevel(7);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  std::set<int> seen;
  // The seeds are fixed, so the draws repeat from run to run. The loop stops once all four sets
  // have turned up, and 64 seeds are the limit.
  for (uint64_t seed = 1; seed <= 64 && seen.size() < 4; ++seed) {
    Random::InitState(seed);
    gm().Env_Txt();
    seen.insert(gm().currentEnvTex);
    EXPECT_EQ(gm().envMat[1]->mainTexture(), gm().Ground_texture[static_cast<size_t>(gm().currentEnvTex)]);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace fh::test
