/*
 * Plays the crash as one timed sequence, started when the car touches the tagged object. The
 * sequence drops the tree and then the car, shows a message, and uses black screens to cover the
 * return to driving. It runs on the GameManager but reads this component's tree and buttons, so
 * the component must outlive it. The scaled waits add up to 12.9 seconds.
 */
#include "level/accident.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SavedDefaults.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

using level::SetActive;

namespace {

void SetKinematic(SceneObject* object, bool kinematic) {
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

void accident::Inspect(Inspector& in) {
  in.Field("UIButtons", UIButtons);
  in.Field("tree", tree);
}

void accident::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::instance;
  if (!gm || !other.sceneObject() || other.sceneObject()->tag != kTruckAccidentTag) return;
  TruckInteractionPoints* points = TruckInteractionPoints::instance;
  // Moves the trailer camera to its new viewpoint before the crash begins; without a camera or a
  // viewpoint the crash still runs.
  if (points && points->trailerCam && gm->NewPosCam)
    points->trailerCam->transform()->set_position(gm->NewPosCam->transform()->position());
  // The level controller runs the crash: the car hides itself near the end, which would cut
  // its own sequence short before the view is restored, and a skip stops the crash with the rest.
  gm->StartSequence(Crash());
}

DriveButtons* accident::Buttons() const { return UIButtons ? UIButtons.get() : DriveButtons::instance; }

Sequence accident::Crash() {
  // Used unchecked below, because OnTriggerEnter starts the sequence only after finding a
  // GameManager.
  GameManager* gm = GameManager::instance;
  co_await Wait(0.5);
  if (Animator* fall = gm->FallTree ? gm->FallTree->GetComponentInChildren<Animator>(true) : nullptr)
    fall->SetInteger(GameManager::kTreeFallParam, 1);
  co_await Wait(5.2);
  if (Rigidbody* car = gm->Moving_Obj ? gm->Moving_Obj->GetComponent<Rigidbody>() : nullptr) {
    // A kinematic body ignores gravity and a sleeping one is not simulated, so all three steps are
    // needed for the car to drop, 5.7 seconds in.
    car->isKinematic = false;
    car->useGravity = true;
    car->WakeUp();
  }
  co_await Wait(1.2);
  SetActive(gm->UI_Elements.OpeningGate, true);
  co_await Wait(2.5);
  SetActive(gm->UI_Panels.blackScreen, true);
  SetActive(gm->UI_Elements.OpeningGate, false);
  co_await Wait(0.5);
  SetActive(gm->UI_Panels.blackScreen, false);
  // Returns truck and tanker to physics, so they can be driven again.
  SetKinematic(gm->playerSettings.player.get(), false);
  SetKinematic(gm->playerSettings.playerTanker.get(), false);
  // Fetched after the waits rather than carried over from the trigger, since the instance could
  // have changed meanwhile.
  TruckInteractionPoints* points = TruckInteractionPoints::instance;
  if (points) SetActive(points->rotatingCamera, false);
  SetActive(gm->UI_Panels.blackScreen, true);
  co_await Wait(1.0);
  if (points) SetActive(points->trailerCam, false);
  SetActive(gm->UI_Panels.blackScreen, false);
  // Hidden under the end of the black screen, at 10.9 seconds. The car goes inactive here, which
  // is why the sequence cannot run on it.
  SetActive(gm->Moving_Obj, false);
  SetActive(gm->smoke, false);
  SetActive(tree, false);
  // The timer and the cut-scene flag are released together with the HUD and sounds, so play
  // resumes as one step.
  gm->isTimerStop = false;
  gm->AnimalCutSceneStarted = false;
  SetActive(gm->vehicleSounds, true);
  SetActive(gm->After, true);
  SetActive(gm->UI_Elements.HUD, true);
  SetActive(gm->strom, false);
  if (DriveButtons* buttons = Buttons()) SetActive(buttons->mainCamera, true);
  co_await Wait(1.0);
  if (points) SetActive(points->trailerCam, false);
  co_await Wait(1.0);
  // Runs two seconds after the main camera is switched back on, applying the saved camera choice
  // last.
  gm->SetCameraDefault(progress::CurrentCamera());
  SetActive(gm->UI_Panels.blackScreen, false);
  co_await NextFrame();
}

}  // namespace fh
