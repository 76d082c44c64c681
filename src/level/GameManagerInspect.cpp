/*
 * Publishes GameManager to the outside by name: operations that can be called and fields that can
 * be read or set. The constructor binds the operations and registers the statics, and the Inspect
 * methods list the fields of the manager and its three nested records. Live objects and numbers go
 * through Field, while template and texture lists go out as name lists through ReadOnly. The
 * operation names are also what CallLater takes, as with kSetCam and kLoadAd, so a delayed call
 * relies on the bindings made at construction.
 */
#include "level/GameManager.h"

// Sections: construction and named operations - records - fields.

#include "level/CameraShake.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

std::vector<std::string> TemplateNames(const std::vector<Template>& templates) {
  std::vector<std::string> names;
  names.reserve(templates.size());
  for (const Template& t : templates) names.push_back(t.name);
  return names;
}

std::vector<std::string> TextureNames(const std::vector<std::shared_ptr<Texture>>& textures) {
  std::vector<std::string> names;
  names.reserve(textures.size());
  // A null texture still takes a place, as an empty name, so that position n stays texture set n.
  for (const auto& t : textures) names.push_back(t ? t->name : std::string());
  return names;
}

// Materials are offered as records of their properties, so "envMat.0._MainTex" reads the
// texture's name and "treeMat.1._Color" can be set.
std::vector<MaterialFields> MaterialRecords(const std::vector<std::shared_ptr<Material>>& materials) {
  std::vector<MaterialFields> records;
  records.reserve(materials.size());
  // Each record borrows a raw pointer, null for an empty slot, so the records must not outlive the
  // materials.
  for (const auto& m : materials) records.push_back({m.get()});
  return records;
}

}  // namespace

// ---- construction and named operations ---------------------------------------------------

GameManager::GameManager() {
  BindOperations();
  RegisterStatics();
}

void GameManager::RegisterStatics() {
  ExposeSingleton(instance);
  // The lambda captures nothing: fromGP is static and is read when inspected, so this entry does
  // not depend on the manager that registered it.
  Inspection::RegisterStatic("GameManager", [](Inspector& in) { in.Field("fromGP", fromGP); });
}

void GameManager::BindOperations() {
  // The bindings capture this, so they are valid only as long as the manager lives. BuildLevel is
  // a sequence and has to go through StartSequence; the plain methods are called directly.
  Bind(kBuildLevel, [this] { StartSequence(BuildLevel()); });
  Bind(kEnable, [this] { Enable(); });
  Bind(kStartGame, [this] { StartGame(); });
  Bind(kOpenGate, [this] { OpenGate(); });
  Bind(kSharpTurns, [this] { sharp_Turns(); });
  Bind(kStartEvents, [this] { StartEvents(); });
  Bind(kEnvTxt, [this] { Env_Txt(); });
  Bind(kCutSceneRef, [this] { Cut_Scene_Ref(); });
  Bind(kSetCam, [this] { set_Cam(); });
  Bind(kSetCameraDefault, [this](const OperationArgs& args) {
    // A call without a number as its first argument is dropped; SetCameraDefault then refuses
    // numbers outside 0 to 3.
    if (args.is_array() && !args.empty() && args[0].is_number()) SetCameraDefault(args[0].get<int>());
  });
  Bind(kSkybox, [this] { skybox(); });
  Bind(kAudioCheck, [this] { AudioCheck(); });
  Bind(kLevelStatus, [this](const OperationArgs& args) {
    // Numbers and booleans are accepted: [true] becomes 1, a win, and [false] or [0] a loss.
    // Anything else is dropped, since a wrong call would end the level.
    if (args.is_array() && !args.empty() && (args[0].is_number() || args[0].is_boolean())) {
      levelStatus(args[0].is_boolean() ? (args[0].get<bool>() ? 1 : 0) : args[0].get<int>());
    }
  });
  Bind(kSkipFastForword, [this] { SkipFastForword(); });
  BindMissionOperations();
  BindCutSceneOperations();
}

// ---- records ------------------------------------------------------------------------------

void UIPanels::Inspect(Inspector& in) {
  // The strings are the names used in paths, so changing one changes how the field is reached,
  // whatever the member is called.
  in.Field("pausedPanel", pausedPanel);
  in.Field("completedPanel", completedPanel);
  in.Field("failedPanel", failedPanel);
  in.Field("loadingPanel", loadingPanel);
  in.Field("classicObjective", classicObjective);
  in.Field("RaceAnimation", RaceAnimation);
  in.Field("congratulationsPanel", congratulationsPanel);
  in.Field("firstCompletionPopUp", firstCompletionPopUp);
  in.Field("blackScreen", blackScreen);
  in.Field("blackScreenCmp", blackScreenCmp);
  in.Field("failedPopUP", failedPopUP);
}

void UIElements::Inspect(Inspector& in) {
  in.Field("gameCanvas", gameCanvas);
  in.Field("Popups", Popups);
  in.Field("HUD", HUD);
  in.Field("addingFuel", addingFuel);
  in.Field("deliveringFuel", deliveringFuel);
  in.Field("fastFwdBtn", fastFwdBtn);
  in.Field("OpeningGate", OpeningGate);
  in.Field("CheckDocs", CheckDocs);
}

void PlayerSettings::Inspect(Inspector& in) {
  in.Field("player", player);
  in.Field("playerTanker", playerTanker);
  // Templates are shown by name; the list is a temporary built for this call, so writing to it
  // would change nothing.
  in.ReadOnly("objectToSelect", TemplateNames(objectToSelect));
  in.ReadOnly("TankerToSelect", TemplateNames(TankerToSelect));
  in.Field("worker", worker);
}

// ---- fields -------------------------------------------------------------------------------

void GameManager::Inspect(Inspector& in) {
  in.ReadOnly("PreLoaders", TemplateNames(PreLoaders));
  in.ReadOnly("EnvAddress", TemplateNames(EnvAddress));
  in.ReadOnly("LevelAddress", TemplateNames(LevelAddress));
  in.ReadOnly("UIAddress", TemplateNames(UIAddress));
  in.ReadOnly("PlayerPosAddress", TemplateNames(PlayerPosAddress));
  in.Field("FreeModeWayPoint", FreeModeWayPoint);
  in.Field("EnvObj", EnvObj);
  in.Field("LevelObj", LevelObj);
  in.Field("UIObj", UIObj);
  in.Field("PlayerPosObj", PlayerPosObj);
  in.ReadOnly("Levels", TemplateNames(Levels));
  in.Field("level_to_turn", level_to_turn);
  in.Field("level", level);
  // These three have Inspect methods of their own above, so their fields are reached one level
  // down, as in UI_Elements.HUD.
  in.Field("playerSettings", playerSettings);
  in.Field("UI_Elements", UI_Elements);
  in.Field("UI_Panels", UI_Panels);
  in.Field("currentLevel", currentLevel);
  in.Field("levelsParent", levelsParent);
  in.Field("levelspositioin", levelspositioin);
  in.Field("finishLine", finishLine);
  in.Field("mainCamera", mainCamera);
  in.Field("rotatingCamera", rotatingCamera);
  in.Field("victoryCam", victoryCam);
  in.Field("timerLoading", timerLoading);
  in.Field("countdownText", countdownText);
  in.Field("tempTimerforCP", tempTimerforCP);
  in.Field("vehicleSounds", vehicleSounds);
  in.Field("isLevelCompleted", isLevelCompleted);
  in.Field("respawnPoint", respawnPoint);
  in.Field("isTimerStop", isTimerStop);
  in.Field("protocolObj", protocolObj);
  in.Field("lifterForPump", lifterForPump);
  in.Field("DirectionalLight", DirectionalLight);
  in.Field("levelCmpltStars", levelCmpltStars);
  in.Field("counterTxt", counterTxt);
  in.Field("AddingFuleBar", AddingFuleBar);
  // Wrapped in a local record that points at the shared material, so a property set through it
  // lands in the material itself.
  MaterialFields sunny{SunnyFor3.get()};
  in.Field("SunnyFor3", sunny);
  in.Field("AnimatedWorker", AnimatedWorker);
  in.Field("TruckTanker", TruckTanker);
  in.Field("collision", collision);
  in.Field("distanceToStop", distanceToStop);
  in.Field("lastLevel", lastLevel);
  in.Field("InnerCam", InnerCam);
  in.Field("minimap", minimap);
  in.ReadOnly("ChaseCameraTemplate", ChaseCameraTemplate.name);
  in.Field("Gateopen", Gateopen);
  in.Field("PoliceGard", PoliceGard);
  in.Field("PoliceStopPos", PoliceStopPos);
  in.Field("PoliceCar", PoliceCar);
  in.Field("city", city);
  in.Field("CheckPointPos", CheckPointPos);
  in.Field("truckstoper", truckstoper);
  in.Field("RandomRainON", RandomRainON);
  in.Field("RandomRainOFF", RandomRainOFF);
  in.Field("drawCube", drawCube);
  // Arrows of a sharp turn; Arrows with a capital, further down, belongs to the cut-scene of level
  // 2, and the two names differ only in case.
  in.Field("arrows", arrows);
  // The vector is a throwaway, but its records point at the real materials: setting a property
  // takes effect, while changing the list does not reach envMat.
  std::vector<MaterialFields> env = MaterialRecords(envMat);
  in.Field("envMat", env);
  // In these lists a position is a set number, the one Env_Txt keeps in currentEnvTex.
  in.ReadOnly("Clif_texture", TextureNames(Clif_texture));
  in.ReadOnly("Ground_texture", TextureNames(Ground_texture));
  in.ReadOnly("Road_texture", TextureNames(Road_texture));
  in.ReadOnly("Block_texture", TextureNames(Block_texture));
  std::vector<MaterialFields> trees = MaterialRecords(treeMat);
  in.Field("treeMat", trees);
  in.ReadOnly("bigBush", TextureNames(bigBush));
  in.ReadOnly("pineTree", TextureNames(pineTree));
  in.ReadOnly("oakTree", TextureNames(oakTree));
  in.ReadOnly("smallBush", TextureNames(smallBush));
  in.Field("CutScene", CutScene);
  in.Field("Cutscene_Collider", Cutscene_Collider);
  in.Field("Moving_Obj", Moving_Obj);
  in.Field("Move_Towords", Move_Towords);
  in.Field("Animal_CameraPosition", Animal_CameraPosition);
  in.Field("Move_speed", Move_speed);
  in.Field("AnimalCutSceneStarted", AnimalCutSceneStarted);
  in.Field("StonesFall", StonesFall);
  in.Field("StonesOnRoad", StonesOnRoad);
  in.Field("CameraShake", CameraShake);
  in.Field("FallTree", FallTree);
  in.Field("strom", strom);
  in.Field("Arrows", Arrows);
  in.Field("NewPosCam", NewPosCam);
  in.Field("smoke", smoke);
  in.Field("After", After);
  in.Field("Crane_skip_CutScene", Crane_skip_CutScene);
  in.Field("craneSceneCamera", craneSceneCamera);
  in.Field("craneObject", craneObject);
  in.Field("Animal_skip_CutScene", Animal_skip_CutScene);
  in.Field("Tree_skip_CutScene", Tree_skip_CutScene);
  in.Field("Rock_skip_CutScene", Rock_skip_CutScene);
  in.Field("Traffic_skip_CutScene", Traffic_skip_CutScene);
  // Setting this does not repaint anything; ApplyTextureSet is what puts a set on the materials.
  in.Field("currentEnvTex", currentEnvTex);
  in.Field("Spawn_trigger_num", Spawn_trigger_num);
  in.Field("check", check);
  in.Field("UIButtons", UIButtons);
  // Guards the win in levelStatus: while true, later wins and losses start no sequence.
  in.Field("tempCompleteCheck", tempCompleteCheck);
  in.Field("adBool", adBool);
  in.Field("stones", stones);
  in.Field("addingFuelPoint_lastPoint", addingFuelPoint_lastPoint);
  in.Field("totalStops", totalStops);
  // NextStop treats this as the index of the stop to open, and as a win when it equals totalStops.
  in.Field("stopsCounter", stopsCounter);
  in.Field("stops", stops);
  in.Field("RaceCounter", RaceCounter);
  in.Field("loadingAd", loadingAd);
  in.Field("FakeLoadingText", FakeLoadingText);
  in.Field("iscomplete", iscomplete);
  in.Field("oddCounter", oddCounter);
  in.Field("MainPlayer", MainPlayer);
  in.Field("UI_Text", UI_Text);
}

}  // namespace fh
