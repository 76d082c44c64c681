#include "level/GameManager.h"

#include "level/LevelNames.h"
#include "menu/TextWriter.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/RaceAnimation.h"
#include "traffic/WayPointFollower.h"
#include "traffic/trafficController.h"

// Sections: scene start - BuildLevel and its steps - Enable and its steps - StartGame.

#include <cassert>
#include <string>

#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "level/MissionManager.h"
#include "level/Objective_panel.h"
#include "level/RaceStandingsLink.h"
#include "level/SceneLookup.h"
#include "level/SoundManagerLink.h"
#include "level/VehicleLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Singleton.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "platform/ui/Canvas.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh {

using level::ChildAt;
using level::NamedChild;
using level::OptionalChild;
using level::SetActive;
using level::SetEnabled;
using level::SetPanel;

namespace {

constexpr int kCitySectionChild = 3;  // level child: the city section, or level 25's traffic group

// Entry `index` of a template list; null with one log line when it has none.
SceneObject* InstantiateEntry(const std::vector<Template>& list, int index, const char* listName,
                             Transform* parent = nullptr) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
    Log::Error("GameManager: " + std::string(listName) + " has no entry " + std::to_string(index));
    return nullptr;
  }
  return Instantiate(list[static_cast<size_t>(index)], parent);
}

SceneObject* InstantiateSource(const Template& source) { return source ? Instantiate(source) : nullptr; }

void SetKinematic(SceneObject* object, bool kinematic) {
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

// ---- scene start -------------------------------------------------------------------------

void GameManager::OnCreate() { TakeSingleton(instance, this); }

void GameManager::OnStart() {
  PrepareScene();
  StartSequence(BuildLevel());
}

void GameManager::PrepareScene() {
  TakeSingleton(instance, this);
  for (const Template& preloader : PreLoaders) InstantiateSource(preloader);
  levelsParent = InstantiateSource(levelsParentTemplate);
  levelCmpltStars = InstantiateSource(levelCmpltStarsTemplate);
  Time::timeScale = 1.0f;
  currentLevel = Prefs::GetInt(keys::LeveltoLoad);
  lastLevel = level::kLastCityLevel;
}

void GameManager::OnDestroy() {
  LeaveSingleton(instance, this);
}

// ---- BuildLevel ---------------------------------------------------------------------------

Sequence GameManager::BuildLevel() {
  for (int step = 0; step < kBuildSteps; ++step) {
    if (!RunBuildStep(step)) co_return;
    if (step + 1 < kBuildSteps) co_await Wait(kBuildStepSeconds);
  }
}

bool GameManager::RunBuildStep(int step) {
  switch (step) {
    case 0: UIObj = InstantiateEntry(UIAddress, 0, "UIAddress"); return true;
    case 1: FillPanels(); return true;
    case 2: BuildEnvironment(); return true;
    case 3: FindCanvasParts(); return true;
    case 4: return BuildLevelObject();
    case 5:
      PlaceLevelObject();
      Enable();
      return true;
    default: assert(false && "GameManager::RunBuildStep: the build has steps 0..5"); return false;
  }
}

void GameManager::FillPanels() {
  SceneObject* canvas = UIObj.get();
  if (!canvas) return;
  UI_Panels.pausedPanel = ChildAt(canvas, 0);
  UI_Panels.completedPanel = ChildAt(canvas, 1);
  UI_Panels.failedPanel = ChildAt(canvas, 2);
  UI_Panels.loadingPanel = ChildAt(canvas, 3);
  UI_Panels.classicObjective = ChildAt(canvas, 4);
  UI_Panels.RaceAnimation = ChildAt(canvas, 5);
}

void GameManager::BuildEnvironment() {
  const int env = level::EnvironmentFor(currentLevel);
  if (env == level::kMountainEnv) {
    RenderSettings::fog = true;
    RenderSettings::fogDensity = level::kMountainFogDensity;
  } else if (env != level::kRaceEnv) {
    RenderSettings::fog = false;
  }
  EnvObj = InstantiateEntry(EnvAddress, env, "EnvAddress");
  if (env == level::kFreeDrivingEnv) {
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, 1.0f);
    FreeModeWayPoint = InstantiateSource(freeModeWayPointTemplate);
  }
}

void GameManager::FindCanvasParts() {
  SceneObject* canvas = ChildAt(EnvObj, 0);
  UI_Elements.gameCanvas = canvas;
  UI_Elements.HUD = ChildAt(canvas, 0);
  UI_Elements.fastFwdBtn = OptionalChild(canvas, kSkipButton);
  UIButtons = canvas ? canvas->GetComponent<DriveButtons>() : nullptr;
  SceneObject* popups = ChildAt(canvas, 5);
  UI_Elements.Popups = popups;
  UI_Panels.congratulationsPanel = ChildAt(popups, 0);
  UI_Panels.firstCompletionPopUp = ChildAt(popups, 1);
  UI_Panels.blackScreen = ChildAt(popups, 2);
  UI_Panels.failedPopUP = ChildAt(popups, 3);
  UI_Elements.addingFuel = ChildAt(popups, 4);
  UI_Elements.deliveringFuel = ChildAt(popups, 5);
  UI_Elements.OpeningGate = ChildAt(popups, 6);
  UI_Elements.CheckDocs = ChildAt(popups, 7);
  if (SceneObject* gate = UI_Elements.OpeningGate.get()) UI_Text = gate->GetComponentInChildren<Text>(true);

  if (currentLevel > level::kLastMountainLevel) {
    if (level::IsCity(currentLevel)) {
      level_to_turn = currentLevel - level::kFirstCityLevel;
      level = InstantiateEntry(Levels, level_to_turn, "Levels", EnvObj ? EnvObj->transform() : nullptr);
      if (level) level->transform()->SetSiblingIndex(5);
    }
    minimap = NamedChild(EnvObj, levelparts::kMinimap);
  }
  PlayerPosObj = InstantiateEntry(PlayerPosAddress, 0, "PlayerPosAddress");
}

bool GameManager::BuildLevelObject() {
  levelspositioin.clear();
  if (PlayerPosObj) {
    for (Transform* point : PlayerPosObj->transform()->children()) levelspositioin.emplace_back(point->sceneObject());
  }
  LevelObj = InstantiateEntry(LevelAddress, currentLevel, "LevelAddress", levelsParent ? levelsParent->transform() : nullptr);
  // A level whose data did not load is built empty, without its data component, carrying its
  // error panel; its loader has logged why.
  const bool ready = LevelObj && (LevelObj->GetComponent<LevelManager>() || LevelObj->GetComponent<MissionManager>());
  if (!ready) Log::Info("GameManager: level " + std::to_string(currentLevel) + " is not built; it does not start");
  if (!ready && LevelObj) LevelObj->SetActive(true);  // the empty level shows the player why
  return ready;
}

void GameManager::PlaceLevelObject() {
  Transform* t = LevelObj->transform();
  t->SetParent(levelsParent ? levelsParent->transform() : nullptr, false);
  t->set_localPosition(glm::vec3(0.0f));
  t->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->set_localScale(glm::vec3(1.0f));
  // The stops are known before the data component's first frame, so the dressing of this frame
  // (level 25's tanker pickup) finds the current stop.
  if (const LevelManager* data = LevelObj->GetComponent<LevelManager>(); data && data->stopsParent) {
    stops.clear();
    for (Transform* stop : data->stopsParent->transform()->children()) stops.emplace_back(stop->sceneObject());
  }
  LevelObj->SetActive(true);
}

// ---- Enable -------------------------------------------------------------------------------

void GameManager::Enable() {
  SetActive(UI_Elements.gameCanvas, true);
  if (!SpawnTruck()) return;
  HitchTrailer();
  if (level::HasSoundManager()) level::SetEngineSound(Truck(), level::RaceTruckSound());
  SceneObject* fuelBar = ChildAt(UI_Elements.deliveringFuel, 1);
  if (SceneObject* label = ChildAt(fuelBar, 1)) counterTxt = label->GetComponent<Text>();
  if (SceneObject* bar = ChildAt(fuelBar, 0)) AddingFuleBar = bar->GetComponent<Slider>();
  Truck()->SetActive(true);
  TruckTanker = NamedChild(Truck(), truckparts::kTanker);
  if (currentLevel >= 0 && currentLevel < static_cast<int>(levelspositioin.size()) && levelspositioin[currentLevel]) {
    respawnPoint = levelspositioin[static_cast<size_t>(currentLevel)]->transform();
  }
  OpenObjectiveOrRaceIntro();
  StartGame();
}

bool GameManager::SpawnTruck() {
  const int car = Prefs::GetInt(keys::CarSelected);
  const auto& trucks = playerSettings.objectToSelect;
  if (car < 0 || car >= static_cast<int>(trucks.size()) || !trucks[static_cast<size_t>(car)]) {
    Log::Error("GameManager: no truck template " + std::to_string(car) + " (CarSelected)");
    return false;
  }
  glm::vec3 position(0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (currentLevel >= 0 && currentLevel < static_cast<int>(levelspositioin.size()) && levelspositioin[currentLevel]) {
    const Transform* start = levelspositioin[static_cast<size_t>(currentLevel)]->transform();
    position = start->position();
    rotation = start->rotation();
  } else {
    Log::Error("GameManager: no start point for level " + std::to_string(currentLevel) + " in PlayerPosAddress[0]");
  }
  playerSettings.player = Instantiate(trucks[static_cast<size_t>(car)], position, rotation);
  SetKinematic(Truck(), true);
  return Truck() != nullptr;
}

void GameManager::HitchTrailer() {
  TruckInteractionPoints* points = TruckInteractionPoints::instance;
  if (!points || points->sceneObject() != Truck()) {
    Log::Error("GameManager: the truck '" + Truck()->name + "' has no TruckInteractionPoints");
    return;
  }
  const int choice = Prefs::GetInt(keys::TrailorSelected);
  if (choice < 0 || choice >= static_cast<int>(points->Trucks.size()) || !points->Trucks[static_cast<size_t>(choice)]) {
    Log::Error("GameManager: truck '" + Truck()->name + "' has no trailer " + std::to_string(choice) +
                    " (TrailorSelected)");
    return;
  }
  SceneObject* trailer = points->Trucks[static_cast<size_t>(choice)].get();
  trailer->SetActive(true);
  playerSettings.playerTanker = trailer;
  if (SceneObject* hitch = ChildAt(Truck(), 0)) {
    trailer->transform()->SetPositionAndRotation(hitch->transform()->position(), hitch->transform()->rotation());
  }
  trailer->transform()->SetParent(Truck()->transform(), true);
  SetKinematic(trailer, true);
  if (currentLevel == level::kHiddenTrailerLevel) trailer->SetActive(false);
  if (Joint* joint = trailer->GetComponent<Joint>()) joint->connectedBody = Truck()->GetComponent<Rigidbody>();
  SetKinematic(Truck(), false);
  SetKinematic(trailer, false);
}

void GameManager::OpenObjectiveOrRaceIntro() {
  const SceneObject* screen = UI_Panels.classicObjective.get();
  const Canvas* canvas = screen ? screen->GetComponent<Canvas>() : nullptr;
  if (canvas && canvas->enabled()) return;
  if (level::IsRace(currentLevel)) OpenRaceIntro();
  else OpenObjectiveScreen();
}

void GameManager::OpenRaceIntro() {
  level::SetEnabled<AI_CarPosition>(Truck(), true);
  level::JoinRaceStandings(EnvObj, Truck());
  SceneObject* intro = UI_Panels.RaceAnimation.get();
  SetActive(intro, true);
  SetPanel(intro, true);
  SetEnabled<Animator>(intro, true);
  level::SetEnabled<RaceAnimation>(intro, true);
  SceneObject* loading = UI_Panels.loadingPanel.get();
  SceneObject* spinner = ChildAt(loading, 1);
  SetEnabled<Animator>(spinner, true);
  SetPanel(loading, false);
  SetEnabled<Animator>(spinner, false);
  SetEnabled<Animator>(ChildAt(EnvObj, 1), true);
  SetActive(playerSettings.playerTanker, false);
  Time::timeScale = kRaceIntroTimeScale;
}

void GameManager::OpenObjectiveScreen() {
  level::SetEnabled<AI_CarPosition>(Truck(), false);
  SceneObject* screen = UI_Panels.classicObjective.get();
  SetActive(screen, true);
  SetPanel(screen, true);
  SetEnabled<Objective_panel>(screen, true);
  level::SetEnabled<TextWriter>(ChildAt(ChildAt(screen, 1), 0), true);
  SceneObject* loading = UI_Panels.loadingPanel.get();
  SetPanel(loading, false);
  SetEnabled<Animator>(ChildAt(loading, 1), false);
  Time::timeScale = kObjectiveTimeScale;
}

// ---- StartGame ----------------------------------------------------------------------------

void GameManager::StartGame() {
  SpawnChaseCamera();
  AnimatedWorker = OptionalChild(LevelObj, levelparts::kWorker);
  if (level::HasCityGate(currentLevel)) OpenGate();
  if (level::HasSharpTurn(currentLevel)) sharp_Turns();
  StartEvents();
  Env_Txt();
  CallLater(kAudioCheck, kAudioCheckDelay);
  Cut_Scene_Ref();
  StartTraffic();
  skybox();
}

void GameManager::SpawnChaseCamera() {
  if (!ChaseCameraTemplate) {
    Log::Error("GameManager: no ChaseCameraTemplate");
    return;
  }
  mainCamera = Instantiate(ChaseCameraTemplate);
  if (!mainCamera) return;
  mainCamera->transform()->SetAsFirstSibling();
  level::FollowTruck(mainCamera, Truck());
  if (level::IsRace(currentLevel)) {
    if (Camera* camera = mainCamera->GetComponentInChildren<Camera>(true)) camera->set_enabled(false);
  }
}

void GameManager::StartTraffic() {
  trafficController* traffic = LevelObj ? LevelObj->GetComponent<trafficController>() : nullptr;
  if (!traffic || Device::MemoryMb() <= kTrafficMemoryMb) return;
  traffic->set_enabled(true);
  if (currentLevel != level::kFreeDrivingLevel) return;
  SceneObject* group = ChildAt(LevelObj, kCitySectionChild);
  if (!group) return;
  const auto& vehicles = group->transform()->children();
  for (size_t i = 0; i < vehicles.size(); ++i) {
    if (auto* follower = vehicles[i]->sceneObject()->GetComponent<WayPointFollower>())
      follower->currentWP = static_cast<int>(i) * kWaypointsPerTrafficVehicle;
  }
}

SceneObject* GameManager::TruckChild(const char* childName) const { return NamedChild(Truck(), childName); }

}  // namespace fh
