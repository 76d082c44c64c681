#include "level/GameManager.h"

#include "traffic/trafficController.h"

// Sections: entry operations - falling rocks - falling tree - animals crossing.
// The level-16 crash that follows its tree sequence is the `accident` component; the crane is
// `CraneScene`.

#include <glm/geometric.hpp>

#include "level/CameraShake.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SavedDefaults.h"

namespace fh {

using level::SetActive;

namespace {



Animator* AnimatorOf(const SceneObject* object) {
  if (!object) return nullptr;
  if (Animator* animator = object->GetComponent<Animator>()) return animator;
  return object->GetComponentInChildren<Animator>(true);
}

void SetAnimatorInt(const SceneObject* object, const char* name, int value) {
  if (Animator* animator = AnimatorOf(object)) animator->SetInteger(name, value);
}

// One frame's step of `mover` straight towards `target` at `speed` units per second, never
// past it. True once it is within `reach`.
bool StepTowards(SceneObject* mover, const SceneObject* target, float speed, float reach) {
  if (!mover || !target) return true;
  Transform* t = mover->transform();
  const glm::vec3 to = target->transform()->position();
  const glm::vec3 from = t->position();
  const float distance = glm::distance(from, to);
  if (distance <= reach) return true;
  const float step = std::min(speed * Time::frameTime, distance);
  t->set_position(from + (to - from) / distance * step);
  return false;
}

}  // namespace

void GameManager::BindCutSceneOperations() {
  Bind(kAnimaleCut, [this] { AnimaleCut(); });
  Bind(kTreeFall, [this] { TreeFall(); });
  Bind(kRocksCut, [this] { RocksCut(); });
}

// The traffic controller clears the road while AnimalCutSceneStarted is set; a level without
// one keeps whatever traffic it has, which is worth a line in the log.
void GameManager::WarnWithoutTrafficController() const {
  const SceneObject* stop =
      stopsCounter >= 0 && stopsCounter < static_cast<int>(stops.size()) ? stops[stopsCounter].get() : nullptr;
  const auto has = [](const SceneObject* o) { return o && o->GetComponent<trafficController>(); };
  if (has(LevelObj.get()) || has(stop)) return;
  Log::Warning("GameManager: no trafficController on level " + std::to_string(currentLevel) +
               "; the animals cross without clearing the traffic");
}

void GameManager::SetPopupText(const char* text) {
  if (UI_Text) UI_Text->text = text;
}

// ---- entry operations ---------------------------------------------------------------------

void GameManager::AnimaleCut() {
  WarnWithoutTrafficController();
  StopSignals();
  Animal_skip_CutScene = true;
  StartSequence(AnimalCut());
  SetActive(UI_Panels.blackScreen, false);
}

void GameManager::TreeFall() {
  StopSignals();
  Tree_skip_CutScene = true;
  StartSequence(Treefall());
}

void GameManager::RocksCut() {
  StopSignals();
  Rock_skip_CutScene = true;
  StartSequence(RockCut());
}

// ---- falling rocks ------------------------------------------------------------------------

Sequence GameManager::RockCut() {
  stones.clear();
  for (SceneObject* stone : SceneObject::FindAllTagged(kStonesTag)) {
    stones.emplace_back(stone);
    if (Rigidbody* body = stone->GetComponent<Rigidbody>()) {
      body->useGravity = true;
      body->WakeUp();
    }
  }
  co_await Wait(2.5);
  // Run as one of ours, so a skip stops the camera where the shake has it.
  if (CameraShake) StartSequence(CameraShake->Shake(kRockShakeSeconds, kRockShakeMagnitude));
  co_await Wait(5.0);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(1.0);
  co_await RockHandBack();
  co_await NextFrame();
}

// ---- falling tree -------------------------------------------------------------------------

Sequence GameManager::Treefall() {
  if (currentLevel == 16) {
    // The car races towards the tree; the crash itself is the car's `accident`.
    SetPopupText(kArriveLateText);
    Move_speed = kCrashCarSpeed;
    while (!StepTowards(Moving_Obj.get(), Move_Towords.get(), Move_speed, kCarReach)) co_await NextFrame();
    SetActive(smoke, true);
    co_await NextFrame();
    co_return;
  }
  if (currentLevel != 2) {
    co_await NextFrame();
    co_return;
  }
  co_await Wait(0.5);
  SetAnimatorInt(FallTree.get(), kTreeFallParam, 1);
  co_await Wait(5.2);
  SetPopupText(kRoadClosedText);
  SetActive(UI_Elements.OpeningGate, true);
  co_await Wait(2.5);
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
  SetActive(Arrows, true);
  AnimalCutSceneStarted = false;
  co_await Wait(1.0);
  SetActive(TrailerCam(), false);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  isTimerStop = false;
  SetActive(vehicleSounds, true);
  co_await NextFrame();
}

// ---- animals crossing ---------------------------------------------------------------------

Sequence GameManager::AnimalCut() {
  co_await Wait(0.5);
  SetAnimatorInt(Moving_Obj.get(), kIsWalkParam, 1);
  co_await Wait(0.2);
  while (!StepTowards(Moving_Obj.get(), Move_Towords.get(), Move_speed, kAnimalReach)) co_await NextFrame();
  SetActive(UI_Panels.blackScreen, true);
  SetAnimatorInt(Moving_Obj.get(), kIsWalkParam, 0);
  co_await Wait(1.0);
  SetActive(UI_Panels.blackScreen, false);
  SetHeld(false);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  SetActive(UI_Panels.blackScreen, true);
  AnimalCutSceneStarted = false;
  co_await Wait(1.0);
  SetActive(UI_Elements.HUD, true);
  SetActive(mainCamera, true);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  isTimerStop = false;
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  SetActive(vehicleSounds, true);
  co_await NextFrame();
}

}  // namespace fh
