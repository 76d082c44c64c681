#include "level/GameManager.h"

// Sections: the skip button - the worker skip - the cut-scene skips.

#include "level/CharacterCUTSCENE_Setting.h"
#include "level/SceneLookup.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SavedDefaults.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

using level::SetActive;

// ---- the skip button ----------------------------------------------------------------------

void GameManager::OnLateFrame() {
  if (!isTimerStop) skipUsed_ = false;
  SceneObject* button = UI_Elements.fastFwdBtn.get();
  const bool offered = SkipOffered();
  if (button && button->activeSelf() != offered) button->SetActive(offered);
}

bool GameManager::SkipOffered() const {
  if (!isTimerStop || isLevelCompleted || skipUsed_) return false;
  return Crane_skip_CutScene || Animal_skip_CutScene || Tree_skip_CutScene || Rock_skip_CutScene ||
         Traffic_skip_CutScene || WorkerSceneRunning();
}

void GameManager::SkipFastForword() {
  skipUsed_ = true;
  struct Branch {
    bool GameManager::*flag;
    Sequence (GameManager::*skip)();
  };
  static constexpr Branch kBranches[] = {
      {&GameManager::Crane_skip_CutScene, &GameManager::CraneSkip},
      {&GameManager::Animal_skip_CutScene, &GameManager::AnimalSkip},
      {&GameManager::Tree_skip_CutScene, &GameManager::TreeSkip},
      {&GameManager::Rock_skip_CutScene, &GameManager::RockSkip},
      {&GameManager::Traffic_skip_CutScene, &GameManager::TrafficSkip},
  };
  for (const Branch& branch : kBranches) {
    if (!(this->*branch.flag)) continue;
    StopAllSequences();
    StartSequence((this->*branch.skip)());
    return;
  }
  SkipWorkerScene();
}

// ---- the worker skip ----------------------------------------------------------------------

bool GameManager::WorkerSceneRunning() const {
  const auto* worker = AnimatedWorker ? AnimatedWorker->GetComponent<CharacterCUTSCENE_Setting>() : nullptr;
  return worker && worker->sceneRunning();
}

// Outside the worker's scene there is nothing to cut short: a press then must not start a
// refill of its own. The level's other sequences keep running.
void GameManager::SkipWorkerScene() {
  if (!WorkerSceneRunning()) return;
  AnimatedWorker->GetComponent<CharacterCUTSCENE_Setting>()->SkipScene();
  SoundManager::Stop(&SoundManager::pushingSound);
  SoundManager::Stop(&SoundManager::machineSound);
  SoundManager::Stop(&SoundManager::settingsSound);
  SoundManager::Stop(&SoundManager::workerStop);
  SetActive(UI_Panels.blackScreen, true);
  SetActive(AnimatedWorker, false);
  if (TruckInteractionPoints* points = TruckInteractionPoints::instance) SetActive(points->lifterGO, false);
  StartSequence(FuelingTrailer());
}

// ---- the cut-scene skips ------------------------------------------------------------------

Sequence GameManager::CraneSkip() {
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(1.0);
  SetActive(craneSceneCamera, false);
  if (Rigidbody* body = Truck() ? Truck()->GetComponent<Rigidbody>() : nullptr) body->isKinematic = false;
  SetActive(mainCamera, true);
  SetActive(UI_Elements.HUD, true);
  SetActive(UI_Panels.blackScreen, false);
  Crane_skip_CutScene = false;
  SetActive(craneObject, false);
}

Sequence GameManager::AnimalSkip() {
  SetActive(UI_Panels.blackScreen, true);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(1.0);
  SetActive(CutScene, false);
  SetActive(UI_Panels.blackScreen, false);
  SetHeld(false);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  AnimalCutSceneStarted = false;
  co_await Wait(1.0);
  SetActive(UI_Elements.HUD, true);
  SetActive(mainCamera, true);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  isTimerStop = false;
  co_await Wait(1.0);
  SetActive(vehicleSounds, true);
}

Sequence GameManager::TreeSkip() {
  SetActive(UI_Panels.blackScreen, true);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(0.5);
  SetActive(UI_Panels.blackScreen, false);
  SetHeld(false);
  SetActive(RotatingCam(), false);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(0.9);
  SetActive(UI_Elements.HUD, true);
  SetActive(mainCamera, true);
  SetActive(strom, false);
  SetActive(Arrows, true);  // level 16 takes no arrows
  AnimalCutSceneStarted = false;
  co_await Wait(1.0);
  SetActive(TrailerCam(), false);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  isTimerStop = false;
  SetActive(vehicleSounds, true);
}

Sequence GameManager::RockSkip() {
  SetActive(UI_Panels.blackScreen, true);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(1.0);
  co_await RockHandBack();
}

// The end of the rock fall, watched or skipped: behind the black screen the stones lie on the
// road, the truck is handed back in its stored view and the clock runs again.
Sequence GameManager::RockHandBack() {
  SetActive(UI_Panels.blackScreen, false);
  SetHeld(false);
  SetActive(RotatingCam(), false);
  SetActive(TrailerCam(), false);
  SetActive(UI_Panels.blackScreen, true);
  SetActive(StonesFall, false);
  SetActive(StonesOnRoad, true);
  co_await Wait(1.0);
  SetActive(UI_Elements.HUD, true);
  SetActive(mainCamera, true);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  isTimerStop = false;
  SetActive(vehicleSounds, true);
  AnimalCutSceneStarted = false;
}

Sequence GameManager::TrafficSkip() {
  SetActive(UI_Panels.blackScreen, true);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(1.0);
  SetActive(CutScene, false);
  SetActive(PoliceGard, false);
  SetActive(truckstoper, false);
  SetActive(UI_Panels.blackScreen, false);
  SetHeld(false);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  SetActive(UI_Elements.HUD, true);
  co_await Wait(1.0);
  SetActive(mainCamera, true);
  SetCameraDefault(progress::CurrentCamera());
  isTimerStop = false;
}

}  // namespace fh
