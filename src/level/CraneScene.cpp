/*
 * Holds the truck while a crane scene plays, then gives it back. Entry by the player's collider
 * hands the crane and its camera to the GameManager, swaps cameras, stops the level timer and
 * schedules the return by name. ResumeGameScene undoes the hold, reaching truck and panel through
 * the same helpers.
 */
#include "level/CraneScene.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/DriveButtons.h"

namespace fh {

using level::SetActive;

namespace {

// Clears a press left from before the scene, which would otherwise still read as held; a null
// button is skipped.
void Release(const SceneObject* button) {
  if (OnScreenInput* input = button ? button->GetComponent<OnScreenInput>() : nullptr) input->pressing = false;
}

// Looks the truck up at each call, so without a manager, truck or Rigidbody nothing happens.
void SetTruckKinematic(bool kinematic) {
  GameManager* gm = GameManager::instance;
  SceneObject* truck = gm ? gm->playerSettings.player.get() : nullptr;
  if (Rigidbody* body = truck ? truck->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

CraneScene::CraneScene() {
  Bind(kResumeGameScene, [this] { ResumeGameScene(); });
  Bind(kFastFwdBtn, [this] { FastFwdBtn(); });
}

void CraneScene::Inspect(Inspector& in) {
  in.Field("CraneObject", CraneObject);
  in.Field("craneSceneCamera", craneSceneCamera);
  in.Field("craneAnimator", craneAnimator);
  in.Field("triggerPoint", triggerPoint);
  in.Field("UIButtons", UIButtons);
}

DriveButtons* CraneScene::Buttons() const { return UIButtons ? UIButtons.get() : DriveButtons::instance; }

void CraneScene::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::instance;
  if (!gm || !other.sceneObject() || other.sceneObject()->tag != kPlayerTag) return;
  gm->craneSceneCamera = craneSceneCamera;
  gm->craneObject = CraneObject;
  // With its box off, the zone can't be entered again and schedule a second return.
  if (BoxCollider* zone = sceneObject()->GetComponent<BoxCollider>()) zone->set_enabled(false);
  gm->Crane_skip_CutScene = true;

  SetActive(craneSceneCamera, true);
  if (craneAnimator) craneAnimator->set_enabled(true);
  SetTruckKinematic(true);
  DriveButtons* buttons = Buttons();
  if (buttons) SetActive(buttons->mainCamera, false);
  SetActive(gm->UI_Elements.HUD, false);
  gm->isTimerStop = true;
  if (buttons) {
    Release(buttons->gasButton.get());
    Release(buttons->leftButton.get());
    Release(buttons->rightButton.get());
  }
  SceneObject* truck = gm->playerSettings.player.get();
  if (VehicleController* vc = truck ? truck->GetComponent<VehicleController>() : nullptr) {
    // Releasing the buttons leaves the controller's last inputs in place, so they are zeroed too.
    vc->gasInput = 0;
    vc->steerInput = 0;
  }
  // Both delays count from entry: 2.5 s and 28 s, so the return comes 25.5 s after the first call.
  CallLater(kFastFwdBtn, kFastFwdDelay);
  CallLater(kResumeGameScene, kResumeDelay);
}

// Sets fixed states instead of toggling, so it gives the same result if a skip has already
// restored some.
void CraneScene::ResumeGameScene() {
  GameManager* gm = GameManager::instance;
  SetActive(craneSceneCamera, false);
  if (craneAnimator) craneAnimator->set_enabled(false);
  SetTruckKinematic(false);
  if (DriveButtons* buttons = Buttons()) SetActive(buttons->mainCamera, true);
  if (gm) {
    SetActive(gm->UI_Elements.HUD, true);
    gm->isTimerStop = false;
  }
}

}  // namespace fh
