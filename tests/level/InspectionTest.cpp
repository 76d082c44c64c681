// Every field of the level controller and its records is reachable by the game's own name.
#include "GameplayFixture.h"
#include "platform/core/Inspector.h"

namespace fh::test {
namespace {

// Guards the names by which the level controller can be read and written from outside. Two lists
// hold the expected names: plain fields, looked up in the listing from ListFields, and dotted
// paths into nested records, each resolved through GetField. The test builds a real level, goes
// through both lists, then reads some values and writes one back. The names are matched as exact
// strings, so odd spellings must stay the same here and in the controller.
const char* const kGameManagerFields[] = {
    "PreLoaders", "EnvAddress", "LevelAddress", "UIAddress", "PlayerPosAddress", "FreeModeWayPoint", "EnvObj",
    "LevelObj", "UIObj", "PlayerPosObj", "Levels", "level_to_turn", "level", "playerSettings", "UI_Elements",
    "UI_Panels", "currentLevel", "levelsParent", "levelspositioin", "finishLine", "mainCamera", "rotatingCamera",
    "victoryCam", "timerLoading", "countdownText", "tempTimerforCP", "vehicleSounds", "isLevelCompleted",
    "respawnPoint", "isTimerStop", "protocolObj", "lifterForPump", "DirectionalLight", "levelCmpltStars",
    "counterTxt", "AddingFuleBar", "SunnyFor3", "AnimatedWorker", "TruckTanker", "collision", "distanceToStop",
    "lastLevel", "InnerCam", "minimap", "ChaseCameraTemplate", "Gateopen", "PoliceGard", "PoliceStopPos", "PoliceCar",
    "city", "CheckPointPos", "truckstoper", "RandomRainON", "RandomRainOFF", "drawCube", "arrows", "envMat",
    "Clif_texture", "Ground_texture", "Road_texture", "Block_texture", "treeMat", "bigBush", "pineTree", "oakTree",
    "smallBush", "CutScene", "Cutscene_Collider", "Moving_Obj", "Move_Towords", "Animal_CameraPosition", "Move_speed",
    "AnimalCutSceneStarted", "StonesFall", "StonesOnRoad", "CameraShake", "FallTree", "strom", "Arrows", "NewPosCam",
    "smoke", "After", "Crane_skip_CutScene", "craneSceneCamera", "craneObject", "Animal_skip_CutScene",
    "Tree_skip_CutScene", "Rock_skip_CutScene", "Traffic_skip_CutScene", "currentEnvTex", "Spawn_trigger_num", "check",
    "UIButtons", "tempCompleteCheck", "adBool", "stones", "addingFuelPoint_lastPoint", "totalStops", "stopsCounter",
    "stops", "RaceCounter", "loadingAd", "FakeLoadingText", "iscomplete", "oddCounter", "MainPlayer", "UI_Text"};

// Each entry names a record and a member within it, so a path resolves only if both parts are
// exposed.
const char* const kRecordFields[] = {
    "UI_Panels.pausedPanel", "UI_Panels.completedPanel", "UI_Panels.failedPanel", "UI_Panels.loadingPanel",
    "UI_Panels.classicObjective", "UI_Panels.RaceAnimation", "UI_Panels.congratulationsPanel",
    "UI_Panels.firstCompletionPopUp", "UI_Panels.blackScreen", "UI_Panels.blackScreenCmp", "UI_Panels.failedPopUP",
    "UI_Elements.gameCanvas", "UI_Elements.Popups", "UI_Elements.HUD", "UI_Elements.addingFuel",
    "UI_Elements.deliveringFuel", "UI_Elements.fastFwdBtn", "UI_Elements.OpeningGate", "UI_Elements.CheckDocs",
    "playerSettings.player", "playerSettings.playerTanker", "playerSettings.objectToSelect",
    "playerSettings.TankerToSelect", "playerSettings.worker"};

TEST_F(GameplayTest, TheLevelControllerOffersEveryFieldByItsName) {
  StartLevel(17);
  ASSERT_TRUE(GameManager::instance && gm().levelReady());
  // Looking up the class name yields the scene object that carries the controller, not the
  // component itself.
  EXPECT_EQ(Inspection::Instance("GameManager"), gm().sceneObject());
  const Json fields = ListFields(gm());
  for (const char* name : kGameManagerFields) EXPECT_TRUE(fields.contains(name)) << name;
  for (const char* path : kRecordFields) EXPECT_TRUE(GetField(gm(), path).ok) << path;
  // Static fields are asked for by class name, without an instance, so they need a check of their
  // own.
  EXPECT_TRUE(GetStaticField("GameManager", "fromGP").ok);

  // A few values as the automation sees them.
  EXPECT_EQ(GetField(gm(), "currentLevel").value, 17);
  // Array fields come back as JSON arrays, so size() is the number of entries: 8 selectable
  // objects here, then 30 level addresses and 4 materials.
  EXPECT_EQ(GetField(gm(), "playerSettings.objectToSelect").value.size(), 8u);
  EXPECT_EQ(GetField(gm(), "LevelAddress").value.size(), 30u);
  EXPECT_EQ(GetField(gm(), "envMat").value.size(), 4u);
  // A path can pass through an array by zero-based index: "2" picks the third of the four
  // materials, and the last part names a property of that material.
  EXPECT_TRUE(GetField(gm(), "envMat.2._MainTex").ok);
  // A reference to a scene object is reported as its path in the scene, so it is compared with
  // PathOf and not with a pointer.
  EXPECT_EQ(GetField(gm(), "UI_Panels.classicObjective").value, PathOf(gm().UI_Panels.classicObjective.get()));
  // Writes through the inspector and reads the member directly, which shows that the name is bound
  // to the live field and not to a copy.
  ASSERT_TRUE(SetField(gm(), "isTimerStop", true).ok);
  EXPECT_TRUE(gm().isTimerStop);
}

}  // namespace
}  // namespace fh::test
