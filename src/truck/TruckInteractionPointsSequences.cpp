/*
 * Plays the fixed scenes that interrupt driving, each as a coroutine that advances through timed
 * waits. The parking, gate and race-finish scenes share one course: quiet the reversing sound,
 * hide the lighting, wait a second, put the truck or its trailer in place, switch cameras, wait
 * again, then lift the black screen. Pumps, gates and the race finish end by calling GameManager
 * to carry on. The parking scenes read finishPoint only after the first wait, so it must keep its
 * value until then.
 */
#include "truck/TruckInteractionPoints.h"

// The truck's timed sequences: parking at refineries and pumps, gates, cut-scenes, laps and the
// race finish.
#include "level/CharacterCUTSCENE_Setting.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"

namespace fh {

using level::SetActive;

namespace {

// The three groups do not overlap, so the order in which CutScene tests them does not matter. A
// level in none of them, such as 3, ends in its error branch.
bool IsAnimalLevel(int level) { return level == 0 || level == 4 || level == 17; }
bool IsTreeLevel(int level) { return level == 2 || level == 16; }
bool IsRockLevel(int level) { return level == 1 || level == 5 || level == 18; }

}  // namespace

// ---- timed sequences ----------------------------------------------------------------------

Sequence TruckInteractionPoints::ParkTruckProper() { return ParkAtRefinery(false); }
Sequence TruckInteractionPoints::ParkNewTruckProper() { return ParkAtRefinery(true); }

// From "CurrentState" 1 the worker's scene plays and his StartRefil starts the refill.
Sequence TruckInteractionPoints::ParkAtRefinery(bool dragBeforeMove) {
  ReverseSoundOff();
  HideLighting();
  SetLookAtPlayer(true);
  // With dragBeforeMove the drag already acts during the first second and lasts 5 s; otherwise it
  // starts after the move and lasts 4 s. Both end 1 + 1 + 3 s after the start.
  if (dragBeforeMove) SetTruckDrag(kParkDrag);
  co_await Wait(1.0);
  GameManager* gm = GameManager::instance;
  SetActive(lifterGO, true);
  SetActive(gm->playerSettings.worker, true);  // the skip button hides him at an earlier refinery
  ParkAt(finishPoint.get());
  if (!dragBeforeMove) SetTruckDrag(kParkDrag);
  SetMainCameraAndDashboardOff();
  SetActive(trailerCam, true);
  co_await Wait(1.0);
  SetActive(gm->UI_Panels.blackScreen, false);
  // Without a worker or his Animator no scene is started, but the sequence still goes on to
  // release the drag.
  if (Animator* worker = gm->playerSettings.worker ? gm->playerSettings.worker->GetComponent<Animator>() : nullptr)
    worker->SetInteger(CharacterCUTSCENE_Setting::kCurrentState, 1);
  co_await Wait(3.0);
  SetTruckDrag(0.0f);
  co_await NextFrame();
}

Sequence TruckInteractionPoints::ParkTruckAtPump() { return ParkAtPump(false); }
Sequence TruckInteractionPoints::ParkTruckAtNewPump() { return ParkAtPump(true); }

// The new pump skips the trailer camera and the pump lifter, and ends in Newcheckpoint instead of
// StartFillingPump. In both cases the drag holds for the two waits, 2 s in all.
Sequence TruckInteractionPoints::ParkAtPump(bool newPump) {
  ReverseSoundOff();
  HideLighting();
  SetLookAtPlayer(false);
  SetTruckDrag(kParkDrag);
  co_await Wait(1.0);
  ParkAt(finishPoint.get());
  SetMainCameraAndDashboardOff();
  if (!newPump) {
    CopyLocalPose(trailerCam.get(), AnicamPos.get());
    SetActive(trailerCam, true);
    SetActive(lifterForPump, true);
  }
  co_await Wait(1.0);
  SetTruckDrag(0.0f);
  GameManager* gm = GameManager::instance;
  SetActive(gm->UI_Panels.blackScreen, false);
  if (newPump) {
    gm->Newcheckpoint();
  } else {
    gm->StartFillingPump();
  }
  co_await NextFrame();
}

Sequence TruckInteractionPoints::OpenGate() {
  ReverseSoundOff();
  HideLighting();
  SetLookAtPlayer(false);
  co_await Wait(1.0);
  GameManager* gm = GameManager::instance;
  // Without CheckPointPos the sequence still runs on, so the black screen is lifted and
  // OpenGateCut is called.
  if (!gm->CheckPointPos) Log::Error("TruckInteractionPoints: the level has no CheckPointPos; the truck is not moved");
  if (gm->CheckPointPos) ParkAt(gm->CheckPointPos.get());
  SetMainCameraAndDashboardOff();
  co_await Wait(1.0);
  CopyLocalPose(trailerCam.get(), GatePos.get());
  SetActive(trailerCam, true);
  SetActive(gm->UI_Panels.blackScreen, false);
  gm->OpenGateCut();
  co_await NextFrame();
}

Sequence TruckInteractionPoints::RaceFinish() {
  ReverseSoundOff();
  HideLighting();
  SetLookAtPlayer(false);
  SetTruckDrag(kParkDrag);
  co_await Wait(1.0);
  // The pose is local to the trailer's parent, so zero angles take out the swing left from driving
  // before the orbit camera shows it.
  if (trailer) {
    trailer->transform()->set_localPosition(trailerPos);
    trailer->transform()->set_localAngles(glm::vec3(0.0f));
  }
  SetActive(rotatingCamera, true);
  SetMainCameraAndDashboardOff();
  co_await Wait(1.0);
  SetTruckDrag(0.0f);
  GameManager* gm = GameManager::instance;
  SetActive(gm->UI_Panels.blackScreen, false);
  gm->StartFillingPump();
  co_await NextFrame();
}

Sequence TruckInteractionPoints::UpdateLaps() {
  Race_WrongCounter = 0;
  ++Race_counter;
  // INC clears counterCheck 15 s from now, long after this sequence has ended at about 3.5 s.
  CallLater(kINC, kFinishLockSeconds);
  SoundManager::Play(&SoundManager::levelComplete);
  // Race_counter starts at 1 in RaceSetUp. With RaceCounter 3, the first call makes it 2, one lap
  // is left and LapsComplete shows; the second makes it 3, none is left and FinalLap shows.
  const int lapsLeft = GameManager::instance->RaceCounter - Race_counter;
  if (UIButtons) SetActive(lapsLeft == 1 || lapsLeft == 2 ? UIButtons->LapsComplete : UIButtons->FinalLap, true);
  co_await Wait(kLapBannerSeconds);
  if (UIButtons) {
    SetActive(UIButtons->LapsComplete, false);
    SetActive(UIButtons->FinalLap, false);
  }
  co_await Wait(2.0);
  SetActive(GameManager::instance->levelCmpltStars, false);
  co_await NextFrame();
}

Sequence TruckInteractionPoints::CutScene() {
  ReverseSoundOff();
  co_await Wait(1.0);
  GameManager* gm = GameManager::instance;
  // Copied so that the steps after the next wait choose by the same level as the storm did, even
  // if RunningLevel changes meanwhile.
  const int level = RunningLevel;
  // Every cut-scene watches its moving object from the scene's camera; only the tree levels
  // have the storm.
  if (IsTreeLevel(level)) SetActive(gm->strom, true);
  // Despite its name, the flag is set for tree and rock levels too.
  gm->AnimalCutSceneStarted = true;
  SetActive(trailerCam, true);
  if (UIButtons) SetActive(UIButtons->mainCamera, false);
  if (trailerCam && gm->Animal_CameraPosition) {
    trailerCam->transform()->set_position(gm->Animal_CameraPosition->transform()->position());
    if (gm->Moving_Obj) trailerCam->transform()->LookAt(*gm->Moving_Obj->transform());
  }
  SetLookAtPlayer(false);
  SetActive(dashBoard, false);
  co_await Wait(1.0);
  gm = GameManager::instance;
  // This branch does not lift the black screen itself, while the tree and rock branches do so
  // before their scene starts.
  if (IsAnimalLevel(level)) {
    gm->AnimaleCut();
  } else if (IsTreeLevel(level)) {
    SetActive(gm->UI_Panels.blackScreen, false);
    gm->TreeFall();
  } else if (IsRockLevel(level)) {
    SetActive(gm->UI_Panels.blackScreen, false);
    SetActive(gm->StonesFall, true);
    gm->RocksCut();
  } else {
    Log::Error("TruckInteractionPoints: level " + std::to_string(level) + " has a cut-scene zone but no cut-scene");
  }
  co_await NextFrame();
}

}  // namespace fh
