/*
 * Runs the scripted stops of a mission: refuelling, pump delivery, document check, tanker pickup
 * and guarded gates. An entry operation starts a coroutine that changes cameras and panels on a
 * timetable, and several of these end in NextStop, which either wins the level or opens the next
 * stop. HandBack then frees the truck and restores the camera, HUD, timer and sounds. The gate
 * sequences read the objects found earlier by OpenGate or sharp_Turns, and NextStop reads
 * stopsCounter without changing it, so the counter must already name the next stop.
 */
#include "level/GameManager.h"

#include "level/LevelNames.h"
#include "traffic/trafficController.h"

// Sections: entry operations - trailer switch - next-stop step and hand-back - refinery, pump,
// documents and tanker sequences - gates and sharp turns.

#include <string>

#include <glm/geometric.hpp>

#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Keys.h"
#include "progress/SavedDefaults.h"
#include "truck/DriveButtons.h"
#include "truck/LineDraw.h"
#include "truck/MinimapCameras.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh {

using level::SetActive;

namespace {

// Values of the animator integer kTruckArrived that drive the guard's animation: standing by,
// walking, and arrived at his target.
constexpr int kGuardIdle = 0, kGuardWalking = 1, kGuardArrived = 2;
constexpr float kGuardWaitSeconds = 3.5f;

void SetKinematic(SceneObject* object, bool kinematic) {
  // A kinematic body is not moved by forces or collisions, which is how a stop holds the truck.
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

Animator* AnimatorOf(const SceneObject* object) {
  if (!object) return nullptr;
  if (Animator* animator = object->GetComponent<Animator>()) return animator;
  return object->GetComponentInChildren<Animator>(true);
}

void SetAnimatorInt(const SceneObject* object, const char* name, int value) {
  if (Animator* animator = AnimatorOf(object)) animator->SetInteger(name, value);
}

}  // namespace

void GameManager::BindMissionOperations() {
  Bind(kStartRefillingTank, [this] { StartRefillingTank(); });
  Bind(kStartFillingPump, [this] { StartFillingPump(); });
  Bind(kNewcheckpoint, [this] { Newcheckpoint(); });
  Bind(kAttachOilTanker, [this] { AttachOilTanker(); });
  Bind(kOpenGateCut, [this] { OpenGateCut(); });
  Bind(kChecklevels, [this] { checklevels(); });
  Bind(kPlayerswitching, [this] { playerswitching(); });
  // playerswitching schedules LoadAd by this name, so the loading cover relies on this binding to
  // come down.
  Bind(kLoadAd, [this] { LoadAd(); });
  Bind(kLevelCompleteRecord, [this] { LevelCompleteRecord(); });
}

// ---- entry operations ---------------------------------------------------------------------

void GameManager::StartRefillingTank() {
  SetActive(UI_Panels.blackScreen, true);
  StartSequence(FuelingTrailer());
}

void GameManager::StartFillingPump() {
  StopSignals();
  // In a race the same operation stands for the finish and leads straight to the win.
  StartSequence(level::IsRace(currentLevel) ? Race_Finish() : FuelingPump());
}

void GameManager::Newcheckpoint() {
  StopSignals();
  StartSequence(checkpoint());
}

void GameManager::AttachOilTanker() {
  StopSignals();
  StartSequence(TankerAttach());
}

void GameManager::OpenGateCut() {
  StopSignals();
  // Levels 2 and 5 play the sharp-turn variant, 22 ends in NextStop, and the rest get the plain
  // city gate.
  if (currentLevel == 2 || currentLevel == 5) {
    Traffic_skip_CutScene = true;
    StartSequence(SharpTurn());
  } else if (currentLevel == 22) {
    StartSequence(OpenGateAndLevelComplete());
  } else {
    StartSequence(OpenGateAtCity());
  }
}

void GameManager::checklevels() { NextStop(NextStopKind::Checklevels); }

// The wipers, or else the indicator that is on, stop animating while a stop holds the truck;
// the indicator flags themselves stay set.
void GameManager::StopSignals() {
  DriveButtons* buttons = UIButtons ? UIButtons.get() : DriveButtons::instance;
  if (!buttons) return;
  if (buttons->ViperON) {
    if (Animator* wiper = AnimatorOf(buttons->ViperObj.get())) wiper->SetBool(truckparts::kWiperOn, false);
    buttons->ViperON = false;
  } else if (buttons->IndicatorRT) {
    if (Animator* lamp = AnimatorOf(buttons->IndicatorMR.get())) lamp->SetBool(truckparts::kIndicatorOn, false);
  } else if (buttons->IndicatorLT) {
    if (Animator* lamp = AnimatorOf(buttons->IndicatorML.get())) lamp->SetBool(truckparts::kIndicatorOn, false);
  }
}

// ---- trailer switch -----------------------------------------------------------------------

void GameManager::playerswitching() {
  SetKinematic(Truck(), false);
  // The minimap's follow set-up runs again so it finds the truck with its new trailer.
  if (MiniMapCameraFollow* follow = MiniMapCameraFollow::instance) follow->OnStart();
  if (LineDraw::instance) LineDraw::instance->target = Truck() ? Truck()->transform() : nullptr;
  // Leaving here before the cover goes up matters: without an ad manager LoadAd is not scheduled,
  // and nothing here would remove it.
  if (!AdsManager::Instance) return;
  SetActive(loadingAd, true);
  level::SetPanel(loadingAd, true);
  CallLater(kLoadAd, kLoadAdDelay);
}

// The ad manager takes the cover down only once an interstitial has loaded; it must not stay
// up, swallowing touches, when none is shown, so it comes down here either way.
void GameManager::LoadAd() {
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
  level::SetPanel(loadingAd, false);
  SetActive(loadingAd, false);
}

// ---- next-stop step and hand-back ---------------------------------------------------------

SceneObject* GameManager::TrailerCam() {
  TruckInteractionPoints* points = TruckInteractionPoints::instance;
  return points ? points->trailerCam.get() : nullptr;
}

SceneObject* GameManager::RotatingCam() {
  TruckInteractionPoints* points = TruckInteractionPoints::instance;
  return points ? points->rotatingCamera.get() : nullptr;
}

// Holds or frees truck and tanker together; if one stayed kinematic it would not follow the other.
void GameManager::SetHeld(bool held) {
  SetKinematic(Truck(), held);
  SetKinematic(playerSettings.playerTanker.get(), held);
}

void GameManager::HandBack() {
  SetHeld(false);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  SetCameraDefault(progress::CurrentCamera());
  SetActive(UI_Elements.HUD, true);
  isTimerStop = false;
  SetActive(vehicleSounds, true);
}

void GameManager::NextStop(NextStopKind kind) {
  // Checked first, because at this value there is no next stop to open. With totalStops 3, a
  // counter of 1 closes stop 0 and opens stop 1, and a counter of 3 wins the level.
  if (stopsCounter == totalStops) {
    SetActive(TrailerCam(), false);
    // After the last level's refuelling the rotating camera is left as it is, so the win plays
    // over that view.
    const bool keepCameras = kind == NextStopKind::FuelingTrailer && currentLevel == lastLevel;
    if (!keepCameras) {
      SetActive(RotatingCam(), false);
      SetActive(mainCamera, true);
    }
    isLevelCompleted = true;
    levelStatus(1);
    return;
  }
  // Comes after the win test, so a final delivery shows no advertisement here; LevelCompleted
  // shows its own.
  if (kind == NextStopKind::FuelingPump && AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
  if (kind != NextStopKind::FuelingTrailer) SetActive(lifterForPump, false);
  // A counter of 0 would reach for stops[-1] in the next line.
  if (stopsCounter < 1 || stopsCounter >= static_cast<int>(stops.size())) return;  // truck stays held
  SetActive(stops[stopsCounter - 1], false);
  SceneObject* next = stops[stopsCounter].get();
  SetActive(next, true);
  level::SetEnabled<trafficController>(next, true);
  // The new stop's respawn triggers are armed as the first stop's were, a moment after it opens.
  if (UIButtons) UIButtons->CallLater(DriveButtons::kArmRespawnGroup, DriveButtons::kRespawnArmDelay);
  if (kind == NextStopKind::TankerAttach) {
    isTimerStop = false;  // the tanker pickup gives the truck back
  } else {
    HandBack();
  }
}

// ---- refinery, pump, documents and tanker -------------------------------------------------

Sequence GameManager::FuelingTrailer() {
  // At 1 second the fuel panel appears, at 4 it and the black screen go, and at 5 NextStop runs.
  co_await Wait(1.0);
  SetActive(UI_Elements.addingFuel, true);
  co_await Wait(2.0);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(1.0);
  SetActive(UI_Elements.addingFuel, false);
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  NextStop(NextStopKind::FuelingTrailer);
}

Sequence GameManager::FuelingPump() {
  // Timetable in seconds: 1 rotating camera, 6 fuel panel and counter, 11.5 black screen, 13
  // clear, 14 NextStop.
  co_await Wait(1.0);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), true);
  co_await Wait(5.0);
  SetActive(UI_Elements.deliveringFuel, true);
  // Started, not awaited, so the count runs beside the panel. It takes kCounterTop + 1 steps of
  // kCounterStepSeconds and has 5.5 seconds before the panel is hidden.
  StartSequence(counter());
  co_await Wait(5.5);
  SetActive(UI_Panels.blackScreen, true);
  SetActive(UI_Elements.deliveringFuel, false);
  co_await Wait(1.5);
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  NextStop(NextStopKind::FuelingPump);
}

Sequence GameManager::counter() {
  // The top value is included: a top of 3 would show 0, 1, 2, 3 in four steps.
  for (int i = 0; i <= kCounterTop; ++i) {
    if (counterTxt) counterTxt->text = std::to_string(i);
    if (AddingFuleBar) AddingFuleBar->set_value(static_cast<float>(i));
    co_await Wait(kCounterStepSeconds);
  }
}

Sequence GameManager::Race_Finish() {
  co_await Wait(1.0);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  SetActive(mainCamera, true);
  isLevelCompleted = true;
  levelStatus(1);
}

Sequence GameManager::checkpoint() {
  // This camera stays on for the 6 seconds until NextStop, which switches it off when it wins the
  // level or hands the truck back.
  SetActive(TrailerCam(), true);
  co_await Wait(2.0);
  SetActive(UI_Elements.CheckDocs, true);
  co_await Wait(2.0);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(1.0);
  SetActive(UI_Elements.CheckDocs, false);
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  NextStop(NextStopKind::Checkpoint);
}

Sequence GameManager::TankerAttach() {
  co_await Wait(0.1);
  collision = true;
  co_await Wait(2.0);
  NextStop(NextStopKind::TankerAttach);
}

// ---- gates and sharp turns ----------------------------------------------------------------

// The guard turns towards `target` every frame until he is within reach (his walk animation
// carries him), then stands.
Sequence GameManager::GuardWalk(Ref<SceneObject> target) {
  // The caller carries on after this return, so a gate with missing objects still opens.
  if (!PoliceGard || !target) {
    Log::Error("GameManager: the gate has no PoliceGard or no target for him; the guard stays put");
    co_return;
  }
  while (PoliceGard && target &&
         glm::distance(PoliceGard->transform()->position(), target->transform()->position()) > kGuardReach) {
    PoliceGard->transform()->LookAt(*target->transform());
    SetAnimatorInt(PoliceGard.get(), levelparts::kTruckArrived, kGuardWalking);
    // Gives the frame back; without it the loop would spin while the animation never moved him
    // closer.
    co_await NextFrame();
  }
  SetAnimatorInt(PoliceGard.get(), levelparts::kTruckArrived, kGuardArrived);
}

// Shared by the city gate and the sharp turn; the flag chooses the text, whether the gate is
// animated and whether the arrows appear.
Sequence GameManager::GateSequence(bool sharpTurn) {
  if (sharpTurn && UI_Text) UI_Text->text = kSharpTurnText;
  co_await Wait(0.5);
  co_await GuardWalk(PoliceStopPos);
  co_await Wait(kGuardWaitSeconds);
  SetAnimatorInt(PoliceGard.get(), levelparts::kTruckArrived, kGuardIdle);
  SetActive(UI_Elements.OpeningGate, true);
  if (!sharpTurn) SetAnimatorInt(Gateopen.get(), kGateClose, 0);
  co_await Wait(2.5);
  // The stopper goes before the truck is freed 0.5 seconds later, so it is not in the way when the
  // truck moves off.
  SetActive(truckstoper, false);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(0.5);
  // Freed and switched behind the black screen, which stays for 2.5 seconds in all.
  SetHeld(false);
  SetActive(TrailerCam(), false);
  SetActive(RotatingCam(), false);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(1.0);
  SetCameraDefault(progress::CurrentCamera());
  SetActive(UI_Elements.HUD, true);
  isTimerStop = false;
  if (sharpTurn) SetActive(arrows, true);
  co_await Wait(1.0);
  SetActive(UI_Panels.blackScreen, false);
  // The player already has the truck back while the guard walks to the car; the sounds return when
  // he gets there.
  co_await GuardWalk(PoliceCar);
  SetActive(vehicleSounds, true);
}

Sequence GameManager::OpenGateAtCity() { return GateSequence(false); }
Sequence GameManager::SharpTurn() { return GateSequence(true); }

// Unlike GateSequence, this neither frees the truck nor restores the view itself; it leaves that
// to checklevels, where NextStop either wins the level or calls HandBack.
Sequence GameManager::OpenGateAndLevelComplete() {
  if (UI_Text) UI_Text->text = kSecurityPassText;
  co_await Wait(0.5);
  co_await GuardWalk(PoliceStopPos);
  co_await Wait(kGuardWaitSeconds);
  SetAnimatorInt(PoliceGard.get(), levelparts::kTruckArrived, kGuardIdle);
  SetActive(UI_Elements.OpeningGate, true);
  co_await Wait(2.5);
  SetActive(truckstoper, false);
  SetActive(UI_Panels.blackScreen, true);
  co_await Wait(0.5);
  SetActive(UI_Elements.OpeningGate, false);
  co_await Wait(1.0);
  SetActive(UI_Panels.blackScreen, false);
  co_await Wait(1.0);
  checklevels();
  co_await GuardWalk(PoliceCar);
}

}  // namespace fh
