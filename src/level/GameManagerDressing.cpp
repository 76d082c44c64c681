/*
 * Dresses a level once its objects exist: it looks up the gate, police and cut-scene objects,
 * picks textures, tunes the truck, sets the camera and applies the sound settings. Lookups start
 * from LevelObj and the truck, so both must be in place first, and the results stay in members
 * that the gate sequences read later. Env_Txt chooses one set index and ApplyTextureSet pushes it
 * to the environment and tree materials. Cut_Scene_Ref schedules set_Cam by name, which picks the
 * race view or the saved view through SetCameraDefault.
 */
#include "level/GameManager.h"


// Sections: gates and sharp turns - start event - textures, top speed and mass - cut-scene
// references and minimap - camera - sky and audio.

#include <algorithm>
#include <string>

#include "level/CameraShake.h"
#include "level/Cut.h"
#include "level/LevelCatalogue.h"
#include "level/LevelNames.h"
#include "level/SceneLookup.h"
#include "level/SoundManagerLink.h"
#include "level/VehicleLinks.h"
#include "menu/MainMenuManager.h"
#include "ads/AdsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "progress/SavedDefaults.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh {

using level::ChildAt;
using level::NamedChild;
using level::OptionalChild;
using level::SetActive;

namespace {

constexpr int kCitySectionChild = 3;

// Camera views of SetCameraDefault, by cameraIndex 0..3.
struct CameraView {
  bool chaseActive;
  float height;
  float distance;
  bool dashboard;
};
// SetCameraDefault indexes this table directly, so its range check of 0 to 3 must change together
// with the number of rows.
constexpr CameraView kCameraViews[] = {
    {true, 7, 18, false},  // 0 chase camera far
    {true, 6, 10, false},  // 1 chase camera near
    {false, 8, 20, true},  // 2 cockpit
    {false, 8, 20, true},  // 3 cockpit, second
};
constexpr float kRaceCameraHeight = 4;
constexpr float kRaceCameraDistance = 10;

// The lower bound is tested before the cast to size_t, where -1 would turn into a huge index. Out
// of range gives null, which SetMainTexture reports.
std::shared_ptr<Texture> TextureAt(const std::vector<std::shared_ptr<Texture>>& set, int index) {
  return index >= 0 && index < static_cast<int>(set.size()) ? set[static_cast<size_t>(index)] : nullptr;
}

// Leaves the old texture in place and logs when the slot, the material or the texture is missing,
// so one gap does not stop the other materials from changing.
void SetMainTexture(const std::vector<std::shared_ptr<Material>>& materials, size_t slot,
                    const std::vector<std::shared_ptr<Texture>>& textures, int set, const char* listName) {
  const std::shared_ptr<Texture> texture = TextureAt(textures, set);
  if (slot >= materials.size() || !materials[slot] || !texture) {
    Log::Error("GameManager.Env_Txt: no material " + std::to_string(slot) + " or no texture " +
                    std::to_string(set) + " in " + listName);
    return;
  }
  materials[slot]->SetTexture("_MainTex", texture);
}

}  // namespace

// ---- gates and sharp turns ----------------------------------------------------------------

void GameManager::OpenGate() {
  // city is overwritten even when the lookup gives null; the function then leaves, and the other
  // references keep their former values.
  city = ChildAt(LevelObj, kCitySectionChild);
  if (!city) return;
  Gateopen = NamedChild(city, levelparts::kGateOpenAnimation);
  PoliceGard = NamedChild(city, levelparts::kPoliceGuard);
  PoliceCar = NamedChild(city, levelparts::kPoliceCar);
  CheckPointPos = NamedChild(city, levelparts::kCheckPostPosition);
  truckstoper = NamedChild(city, levelparts::kTruckStopper);
  // The stopper stays on until a gate sequence switches it off, just before the screen goes black.
  SetActive(truckstoper, true);
}

void GameManager::sharp_Turns() {
  // Gateopen is not looked up here, and GateSequence leaves it alone when run for a sharp turn.
  city = NamedChild(LevelObj, "Stop/ (2)/City");
  if (!city) return;
  PoliceGard = NamedChild(city, levelparts::kPoliceGuard);
  CheckPointPos = ChildAt(city, 1);
  PoliceCar = NamedChild(city, levelparts::kPoliceCar);
  truckstoper = NamedChild(city, levelparts::kTruckStopper);
  SetActive(truckstoper, true);
  // Shown by GateSequence once the truck is free again; not the same member as Arrows, which
  // FindCutSceneParts fills.
  arrows = NamedChild(city, levelparts::kArrows);
}

// ---- start event --------------------------------------------------------------------------

void GameManager::StartEvents() {
  const std::string mode = MainMenuManager::classic ? "Mountain_Level_" : "City_Level_";
  // currentLevel counts from 0 and the event from 1: level 0 in classic mode gives
  // Mountain_Level_1_Started. EventName builds the win and loss names the same way, so the three
  // line up.
  const std::string event = mode + std::to_string(currentLevel + 1) + "_Started";
  if (AdsManager::Instance) AdsManager::Instance->LogEvent(event);
  Log::Info(event);
}

// ---- textures, top speed and mass -----------------------------------------------------------

void GameManager::Env_Txt() {
  int set = 0;
  if (level::IsRace(currentLevel)) {
    Log::Info("Env_Txt");
    set = level::TextureSetFor(currentLevel);
    if (SceneObject* tanker = OptionalChild(Truck(), truckparts::kTanker)) {
      tanker->SetActive(false);
      SetActive(playerSettings.playerTanker, false);
    }
  } else {
    set = ChooseTextureSet();
  }
  const level::TruckTuning tuning = level::TuningFor(currentLevel);
  level::SetTopSpeed(Truck(), tuning.topSpeed);
  if (Rigidbody* body = Truck() ? Truck()->GetComponent<Rigidbody>() : nullptr) body->mass = tuning.mass;
  currentEnvTex = set;
  ApplyTextureSet(set);
}

// A fixed set from the catalogue wins; kRandomTextureSet asks for a draw. With four sets a draw of
// 2.7 gives 2, and 4.0 is brought down from 4 to 3.
int GameManager::ChooseTextureSet() const {
  const int fixed = level::TextureSetFor(currentLevel);
  if (fixed != level::kRandomTextureSet) return fixed;
  // A uniform real in [0, 4], truncated; the top end counts as the last set.
  return std::min(static_cast<int>(Random::Range(0.0f, static_cast<float>(kTextureSets))), kTextureSets - 1);
}

// One index serves all eight lists, so cliffs, road and trees match. The slot numbers fix the
// order of envMat and treeMat: swapping two materials there would put, say, the road texture on
// the ground.
void GameManager::ApplyTextureSet(int set) {
  SetMainTexture(envMat, 0, Clif_texture, set, "Clif_texture");
  SetMainTexture(envMat, 1, Ground_texture, set, "Ground_texture");
  SetMainTexture(envMat, 2, Road_texture, set, "Road_texture");
  SetMainTexture(envMat, 3, Block_texture, set, "Block_texture");
  SetMainTexture(treeMat, 0, bigBush, set, "bigBush");
  SetMainTexture(treeMat, 1, pineTree, set, "pineTree");
  SetMainTexture(treeMat, 2, oakTree, set, "oakTree");
  SetMainTexture(treeMat, 3, smallBush, set, "smallBush");
}

// ---- cut-scene references and minimap -------------------------------------------------------

void GameManager::Cut_Scene_Ref() {
  Log::Info("Cut_Scene_Ref");
  FindCutSceneParts();
  // A point on the truck, so the guard who walks to it in GuardWalk heads for wherever the truck
  // stands.
  PoliceStopPos = TruckChild(truckparts::kPoliceStopPoint);
  if (currentLevel > level::kLastMountainLevel) {
    Log::Info("MiniMap");
    SetActive(minimap, true);
    if (currentLevel <= level::kFreeDrivingLevel || currentLevel >= level::kLevelCount) ShowTankerPickup();
  }
  CallLater(kSetCam, kSetCamDelay);
}

void GameManager::FindCutSceneParts() {
  // A level without a Cut marker has no cut-scene to find, and the members below keep what they
  // held.
  const Cut* marker = LevelObj ? LevelObj->GetComponent<Cut>() : nullptr;
  if (!marker) return;
  Move_speed = marker->Move_speed;
  CutScene = NamedChild(LevelObj, Cut::kCutScene);
  Cutscene_Collider = NamedChild(CutScene, Cut::kCollider);
  Moving_Obj = NamedChild(CutScene, Cut::kMovingObj);
  Move_Towords = NamedChild(CutScene, Cut::kMoveTowords);
  Animal_CameraPosition = NamedChild(CutScene, Cut::kCamPos);
  // These numbers are currentLevel values, counted from 0. Props outside the level's own branch
  // are not touched.
  if (currentLevel == 1 || currentLevel == 5 || currentLevel == 18) {
    StonesFall = NamedChild(CutScene, Cut::kStones);
    StonesOnRoad = NamedChild(CutScene, Cut::kStonesOnRoad);
  } else if (currentLevel == 2) {
    FallTree = NamedChild(CutScene, Cut::kTree);
    strom = NamedChild(CutScene, Cut::kStorm);
    Arrows = NamedChild(CutScene, Cut::kArrows);
  } else if (currentLevel == 16) {
    FallTree = NamedChild(CutScene, Cut::kTree);
    strom = NamedChild(CutScene, Cut::kStorm);
    NewPosCam = NamedChild(CutScene, Cut::kCamNewPos);
    smoke = NamedChild(CutScene, Cut::kSmoke);
    After = NamedChild(CutScene, Cut::kAfter);
  }
}

void GameManager::ShowTankerPickup() {
  if (currentLevel == level::kFreeDrivingLevel) {
    // With 3 stops the counter may be 0 to 2; a 3, as after the last stop, is logged instead of
    // read past the end.
    if (stopsCounter < 0 || stopsCounter >= static_cast<int>(stops.size())) {
      Log::Error("GameManager: no current stop " + std::to_string(stopsCounter) + " for the tanker pickup");
      return;
    }
    SetActive(NamedChild(stops[static_cast<size_t>(stopsCounter)], levelparts::kTankerPickup), true);
    return;
  }
  SetActive(OptionalChild(LevelObj, levelparts::kTankerPickup), true);
}

// ---- camera -------------------------------------------------------------------------------

void GameManager::set_Cam() {
  Log::Info("set_Cam");
  if (!level::IsRace(currentLevel)) {
    SetCameraDefault(progress::CurrentCamera());
  } else {
    level::SetChaseView(mainCamera, kRaceCameraHeight, kRaceCameraDistance);
    SetDashboard(false);
  }
  const TruckInteractionPoints* points = Truck() ? Truck()->GetComponent<TruckInteractionPoints>() : nullptr;
  // Reset to null when the truck has no trailer camera. The fh:: is needed because the member
  // CameraShake hides the type of that name.
  CameraShake = points && points->trailerCam ? points->trailerCam->GetComponent<fh::CameraShake>() : nullptr;
}

void GameManager::SetCameraDefault(int cameraIndex) {
  if (cameraIndex < 0 || cameraIndex > 3) return;
  const CameraView& view = kCameraViews[cameraIndex];
  SetChaseCamera(view.chaseActive, view.height, view.distance);
  SetDashboard(view.dashboard);
}

void GameManager::SetChaseCamera(bool active, float height, float distance) {
  SetActive(mainCamera, active);
  level::SetChaseView(mainCamera, height, distance);
}

void GameManager::SetDashboard(bool shown) {
  const TruckInteractionPoints* points = Truck() ? Truck()->GetComponent<TruckInteractionPoints>() : nullptr;
  if (points) SetActive(points->dashBoard, shown);
}

// ---- sky and audio ------------------------------------------------------------------------

void GameManager::skybox() {
  if (RenderSettings::skybox) {
    RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, kSkyExposureBase + kSkyExposurePerSecond * Time::frameTime);
  }
}

void GameManager::AudioCheck() {
  AudioSource* music = level::BackgroundMusic();
  // 0 means music on and 1 off; other values change nothing. The source is silenced by volume, not
  // stopped.
  const int musicsOff = Prefs::GetInt(keys::MusicsOff);
  if (musicsOff == 0) {
    if (music) music->set_volume(kMusicVolume);
    Log::Info("Music 0");
  } else if (musicsOff == 1) {
    if (music) music->set_volume(0.0f);
    Log::Info("Music 1");
  }
  const int sound = Prefs::GetInt(keys::Sound);
  if (sound == 0) {
    SetActive(vehicleSounds, true);
    AudioListener::set_effectsOff(false);
    Log::Info("Sound 0");
  } else if (sound == 1) {
    // HandBack and GateSequence switch vehicleSounds on again without reading this setting; the
    // listener flag below is what still holds then.
    SetActive(vehicleSounds, false);
    AudioListener::set_effectsOff(true);  // every effect, not only the truck's group
    Log::Info("Sound 1");
  }
}

}  // namespace fh
