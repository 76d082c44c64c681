/*
 * Turns the zones the truck drives into into level events. OnTriggerEnter hands the zone to
 * EnterZone, which picks the action by tag; for a parking stop that means freezing truck and
 * trailer behind a black screen, stopping the clock, counting the stop and starting the sequence
 * that plays it out. GameManager holds the state these steps share, such as the timer, the stops
 * and the current trailer. OnStart has to run before the zones, because it fetches the drive panel
 * and the trailer that the steps act on.
 */
#include "truck/TruckInteractionPoints.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/OnScreenInput.h"
#include "progress/Keys.h"
#include "progress/SavedDefaults.h"
#include "traffic/TrafficNames.h"
#include "truck/DriveButtons.h"
#include "truck/LookAtPlayer.h"
#include "truck/SoundManager.h"
#include "truck/ZoneTags.h"

namespace fh {

using level::SetActive;

namespace {

constexpr int kCountsGatesLevel = 22;  // gates, sharp turns and cut-scenes are stops there

// Lets go of an on-screen button from code; a null button, or one without an OnScreenInput, is
// passed over.
void ClearPressing(const SceneObject* button) {
  if (!button) return;
  if (OnScreenInput* input = button->GetComponent<OnScreenInput>()) input->pressing = false;
}

void SetKinematic(SceneObject* object, bool kinematic) {
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

TruckInteractionPoints::TruckInteractionPoints() {
  RegisterStatics();
  Bind(kINC, [this] { INC(); });
  Bind(kWaitforsec, [this] { waitforsec(); });
  Bind(kBoolShift, [this] { BoolShift(); });
  Bind(kRespawnclosed, [this] { Respawnclosed(); });
  // Rain runs as a sequence, so the binding has to start it; the operations above are called
  // directly.
  Bind(kStartRain, [this] { StartSequence(StartRain()); });
  Bind(kStopRain, [this] { StartSequence(StopRain()); });
}

void TruckInteractionPoints::RegisterStatics() {
  ExposeSingleton(instance);
}

void TruckInteractionPoints::OnCreate() {
  TakeSingleton(instance, this);
  if (rain) rain->SetActive(false);
  if (snowfall) snowfall->SetActive(false);
  GatePos = FindChild(kGatePos);
  // If this child is missing, FindChild logs it and gives null, and CameraHome then leaves the
  // camera where it stands.
  camOrignalPos = FindChild(kCamOrignalPos);
}

// Runs on each enable, so the manager points at the lifter of the truck that was enabled last.
void TruckInteractionPoints::OnEnable() {
  if (GameManager::instance) GameManager::instance->lifterForPump = lifterForPump;
}

void TruckInteractionPoints::OnStart() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->currentLevel == level::kFreeDrivingLevel) {
    SetActive(Light_RT, false);
    SetActive(Light_LT, false);
  }
  RunningLevel = Prefs::GetInt(keys::LeveltoLoad);
  // Both start one below the first entry because MissionOffer adds one before it uses them.
  MessageTxt = MessageIndex = -1;
  DriveButtons* buttons = gm && gm->UI_Elements.gameCanvas
                              ? gm->UI_Elements.gameCanvas->GetComponentInChildren<DriveButtons>(true)
                              : nullptr;
  // The panel under the game canvas comes first; the static instance serves when the canvas or its
  // panel is absent.
  UIButtons = buttons ? buttons : DriveButtons::instance;
  SetLevelLook();
  if (UIButtons) {
    // The panel gets this truck's own objects, replacing those of a truck that started earlier.
    UIButtons->IndicatorMR = IndR;
    UIButtons->IndicatorML = IndL;
    UIButtons->ViperObj = Vipers;
  }
  if (gm) trailer = gm->playerSettings.playerTanker;
}

void TruckInteractionPoints::OnDestroy() {
  LeaveSingleton(instance, this);
}

// ---- common steps -------------------------------------------------------------------------

void TruckInteractionPoints::CruiseRelease() {
  // Goes through the cruise button's own click event and doesn't write the Curise flag here. With
  // the flag already down no click is fired, and the gas button is left as it is.
  if (!UIButtons || !UIButtons->Curise) return;
  if (UIButtons->CuriseBtn) UIButtons->CuriseBtn->onClick.Fire();
  ClearPressing(UIButtons->gasButton.get());
}

// Copies local values, so the two objects end up in the same place only if they share a parent.
// With either one null, nothing moves.
void TruckInteractionPoints::CopyLocalPose(SceneObject* object, const SceneObject* pose) {
  if (!object || !pose) return;
  object->transform()->set_localPosition(pose->transform()->localPosition());
  object->transform()->set_localRotation(pose->transform()->localRotation());
}

void TruckInteractionPoints::CameraHome() { CopyLocalPose(trailerCam.get(), camOrignalPos.get()); }

// Needs a live GameManager, as does Freeze; EnterZone checks for one before it starts the zone
// steps.
void TruckInteractionPoints::ClockStop() {
  GameManager* gm = GameManager::instance;
  gm->isTimerStop = true;
  SetActive(gm->vehicleSounds, false);
}

void TruckInteractionPoints::Freeze() {
  GameManager* gm = GameManager::instance;
  SetActive(gm->UI_Panels.blackScreen, true);
  // Both bodies go kinematic, since a trailer that was still simulated could go on swinging behind
  // a truck that is held.
  SetKinematic(trailer.get(), true);
  SetKinematic(sceneObject(), true);
  SetActive(gm->UI_Elements.HUD, false);
  // The HUD may vanish under a finger that is still down, so the pressing flags are cleared by
  // hand; otherwise gas or steering could still count as held once the truck is released.
  if (UIButtons) {
    ClearPressing(UIButtons->gasButton.get());
    ClearPressing(UIButtons->rightButton.get());
    ClearPressing(UIButtons->leftButton.get());
  }
}

// Moves the truck to the mark's world pose. Without a mark it logs and keeps the truck in place,
// but the trailer is still straightened.
void TruckInteractionPoints::ParkAt(const SceneObject* mark) {
  if (!mark) {
    Log::Error("TruckInteractionPoints: truck " + sceneObject()->name + " has no parking mark; parked where it stands");
  } else {
    transform()->set_position(mark->transform()->position());
    transform()->set_rotation(mark->transform()->rotation());
  }
  // Local pose, so the trailer follows the truck's new place; zero angles remove the bend left
  // from driving in.
  if (trailer) {
    trailer->transform()->set_localPosition(trailerPos);
    trailer->transform()->set_localAngles(glm::vec3(0.0f));
  }
}

void TruckInteractionPoints::ReverseSoundOff() { SoundManager::Stop(&SoundManager::TruckReverseSound); }

void TruckInteractionPoints::SetTruckDrag(float drag) {
  if (Rigidbody* body = sceneObject()->GetComponent<Rigidbody>()) body->drag = drag;
}

void TruckInteractionPoints::SetLookAtPlayer(bool enabled) {
  if (LookAtPlayer* look = trailerCam ? trailerCam->GetComponent<LookAtPlayer>() : nullptr) look->set_enabled(enabled);
}

void TruckInteractionPoints::SetMainCameraAndDashboardOff() {
  if (UIButtons) SetActive(UIButtons->mainCamera, false);
  SetActive(dashBoard, false);
}

void TruckInteractionPoints::HideLighting() { SetActive(lighting, false); }

// ---- every frame --------------------------------------------------------------------------

void TruckInteractionPoints::OnFrame() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // Aimed again every frame, so the camera keeps up with a moving object. A later CameraHome puts
  // the camera back in its own pose.
  if (gm->AnimalCutSceneStarted && trailerCam && gm->Moving_Obj) trailerCam->transform()->LookAt(*gm->Moving_Obj->transform());
  EaseFog();
  // Cruise control exists only in the City levels and free driving.
  const int level = gm->currentLevel;
  // In a level that has cruise control but with it switched off, neither branch runs and both
  // objects stay as they were.
  if (level < level::kFirstCityLevel || level::IsRaceListLevel(level)) {
    SetActive(curiseON, false);
    SetActive(curiseOff, true);
  } else if (UIButtons && UIButtons->Curise) {
    SetActive(curiseON, true);
    SetActive(curiseOff, false);
  }
}

void TruckInteractionPoints::OnCollisionEnter(const Collision&) { CruiseRelease(); }

// ---- zone dispatch ------------------------------------------------------------------------

void TruckInteractionPoints::OnTriggerEnter(Collider& other) {
  if (SceneObject* zone = other.sceneObject()) EnterZone(*zone);
}

// The steps shared by the four parking zones; `park` is the one thing that differs. finishPoint,
// the freeze and the stop count are in place before the sequence starts, and the zone is switched
// off so that it can't be entered a second time. The sequence runs on the truck's component, not
// on the zone.
void TruckInteractionPoints::ParkingZone(SceneObject& zone, Sequence (TruckInteractionPoints::*park)()) {
  CameraHome();
  CruiseRelease();
  ClockStop();
  finishPoint = &zone;
  Freeze();
  ++GameManager::instance->stopsCounter;
  StartSequence((this->*park)());
  zone.SetActive(false);
}

void TruckInteractionPoints::EnterZone(SceneObject& zone) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // Cleared on entering a zone of whatever tag, so a skip asked for in an earlier cut-scene
  // doesn't carry over into the next one.
  gm->Animal_skip_CutScene = gm->Tree_skip_CutScene = gm->Rock_skip_CutScene = gm->Traffic_skip_CutScene = false;
  const std::string& tag = zone.tag;
  const bool countsGates = RunningLevel == kCountsGatesLevel;

  // The tests are separate, not an else chain, and a tag that matches none does no more than clear
  // the skip flags above.
  if (tag == zones::kRefinery) {
    if (UIButtons) SetActive(UIButtons->respawn, false);
    ParkingZone(zone, &TruckInteractionPoints::ParkTruckProper);
  }
  if (tag == zones::kFuelPump) ParkingZone(zone, &TruckInteractionPoints::ParkTruckAtPump);
  if (tag == zones::kNewRefinery) ParkingZone(zone, &TruckInteractionPoints::ParkNewTruckProper);
  if (tag == zones::kNewFuelPump) ParkingZone(zone, &TruckInteractionPoints::ParkTruckAtNewPump);
  if (tag == zones::kCityGate) {
    CameraHome();
    CruiseRelease();
    // The gate is optional: without one, or without an animator on it, the stop goes on and just
    // this animation is left out.
    if (Animator* gate = gm->Gateopen ? gm->Gateopen->GetComponent<Animator>() : nullptr) gate->SetInteger(GameManager::kGateClose, 1);
    ClockStop();
    finishPoint = &zone;
    Freeze();
    if (countsGates) ++gm->stopsCounter;
    StartSequence(OpenGate());
    zone.SetActive(false);
  }
  if (tag == zones::kTunnelStart) TunnelStart();
  if (tag == zones::kTunnelEnd) TunnelEnd();
  if (tag == zones::kRainStart) StartSequence(StartRain());
  if (tag == zones::kRainEnd) StartSequence(StopRain());
  if (tag == zones::kAttachTanker) {
    CameraHome();
    // Sets the timer directly, not through ClockStop, so vehicleSounds is left alone. The stop is
    // counted and finishPoint stored before AttachOilTanker takes over, and the player's truck is
    // switched off after that call.
    gm->isTimerStop = true;
    finishPoint = &zone;
    ++gm->stopsCounter;
    gm->AttachOilTanker();
    SetActive(gm->playerSettings.player, false);
    zone.SetActive(false);
  }
  if (tag == zones::kCutScene) CutSceneZone();
  if (tag == zones::kSharpTurn) {
    ClockStop();
    Freeze();
    if (countsGates) ++gm->stopsCounter;
    // A sharp turn plays the same sequence as a city gate.
    StartSequence(OpenGate());
  }
  // RaceFinishZone raises counterCheck, so further contacts with the line are ignored while it
  // stays up; one crossing isn't counted twice.
  if (tag == traffic::kRaceFinishTag && !counterCheck) RaceFinishZone(zone);
  if (tag == zones::kTankerGarage) TrailerGarage(zone);
  if (tag == zones::kMissionOffer && !Mission_Once) MissionOffer(zone);
  if (tag == zones::kMissionEnd) MissionEnd();
  if (tag == zones::kWrongWay) WrongWayCheck(zone);
}

// Outside a tunnel, with camChnaged down, this amounts to putting the trailer camera home and
// showing the camera button.
void TruckInteractionPoints::Respawnclosed() { TunnelEnd(); }

void TruckInteractionPoints::TunnelStart() {
  CameraHome();
  const int camera = progress::CurrentCamera();
  if (UIButtons) SetActive(UIButtons->CameraBtn, false);
  // With camera 2 or 3 already chosen the view stays, and camChnaged isn't raised, so TunnelEnd
  // has no view to undo.
  if (camera == 2 || camera == 3) return;
  camChnaged = true;
  SetActive(dashBoard, true);
  SetActive(GameManager::instance->mainCamera, false);
  Prefs::SetInt(keys::CurrentCamera, 2);
  if (UIButtons) SetActive(UIButtons->mainCamera, false);
}

void TruckInteractionPoints::TunnelEnd() {
  CameraHome();
  if (UIButtons) SetActive(UIButtons->CameraBtn, true);
  // Undoes only a change that TunnelStart made. Entering on camera 0 saves 2 and raises the flag;
  // leaving saves 0 and lowers it, so a second call stops here.
  if (!camChnaged) return;
  SetActive(GameManager::instance->mainCamera, true);
  SetActive(dashBoard, false);
  Prefs::SetInt(keys::CurrentCamera, 0);
  camChnaged = false;
  if (UIButtons) SetActive(UIButtons->mainCamera, true);
}

void TruckInteractionPoints::RaceFinishZone(SceneObject& zone) {
  GameManager* gm = GameManager::instance;
  // When the two lap counters are equal the race ends here as a stop; otherwise the crossing goes
  // to UpdateLaps and the truck drives on.
  if (Race_counter == gm->RaceCounter) {
    CameraHome();
    SetActive(gm->vehicleSounds, false);
    finishPoint = &zone;
    Freeze();
    ++gm->stopsCounter;
    StartSequence(RaceFinish());
    zone.SetActive(false);
  } else {
    StartSequence(UpdateLaps());
  }
  // Raised after either outcome, which is what closes the test in EnterZone.
  counterCheck = true;
}

void TruckInteractionPoints::CutSceneZone() {
  GameManager* gm = GameManager::instance;
  CruiseRelease();
  CameraHome();
  SetActive(gm->Cutscene_Collider, false);
  ClockStop();
  Freeze();
  if (RunningLevel == kCountsGatesLevel) ++gm->stopsCounter;
  StartSequence(CutScene());
}

// ---- trailer swap -------------------------------------------------------------------------

void TruckInteractionPoints::TrailerGarage(SceneObject& zone) {
  // The zone goes off first so it can't start a second swap during the delay. The black screen and
  // the kinematic truck cover the wait until waitforsec exchanges the trailers.
  zone.SetActive(false);
  SetActive(GameManager::instance->UI_Panels.blackScreen, true);
  SetKinematic(sceneObject(), true);
  CallLater(kWaitforsec, kTrailerSwapDelay);
}

// Cuts off the fraction, so 1.7 gives 1. A draw equal to kTrailerChoices would be one past the
// end, and the clamp turns it into the last index.
int TruckInteractionPoints::TrailerIndex(float draw) {
  return std::clamp(static_cast<int>(draw), 0, kTrailerChoices - 1);
}

// Hides the old trailer, brings in a random one and then lets the manager switch over. Without a
// manager it stops before changing anything.
void TruckInteractionPoints::waitforsec() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  SetActive(gm->playerSettings.playerTanker, false);
  const int r = TrailerIndex(Random::Range(0.0f, static_cast<float>(kTrailerChoices)));
  // Trucks can hold fewer entries than kTrailerChoices, so the index is checked against its real
  // size, and an empty entry also counts as no trailer.
  SceneObject* next = r < static_cast<int>(Trucks.size()) ? Trucks[static_cast<size_t>(r)].get() : nullptr;
  if (next) {
    // The trailers wait under the truck's "Tanker", which a tanker pickup hides; the one taken
    // into use hangs on the truck itself and rides on its hitch, as at the level start.
    next->transform()->SetParent(transform(), true);
    // Connected before the trailer is switched on, so it doesn't wake up with its hitch tied to
    // another body.
    if (Joint* hitch = next->GetComponent<Joint>()) hitch->connectedBody = sceneObject()->GetComponent<Rigidbody>();
    next->SetActive(true);
  } else {
    Log::Error("TruckInteractionPoints: truck " + sceneObject()->name + " has no trailer " + std::to_string(r) +
                    " in Trucks; it drives on without one");
  }
  SetActive(gm->UI_Panels.blackScreen, false);
  // Stored before playerswitching, so the manager already holds the new trailer when that runs.
  // With no replacement the old reference stays.
  if (next) gm->playerSettings.playerTanker = next;
  gm->playerswitching();
}

// ---- free driving and wrong way -----------------------------------------------------------

std::optional<int> TruckInteractionPoints::ZoneNumber(const SceneObject& zone) {
  const std::string& name = zone.name;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be the number: "12" gives 12, while "12b", " 7" and an empty name give
  // nothing. A number too large for an int sets the error code and is refused too.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

void TruckInteractionPoints::MissionOffer(const SceneObject& zone) {
  const std::optional<int> mission = ZoneNumber(zone);
  if (!mission) {
    Log::Error("TruckInteractionPoints: offer zone \"" + zone.name + "\" is not named by a mission number; no offer");
    return;
  }
  if (!UIButtons) return;
  UIButtons->MissionNum = *mission;
  ++MessageTxt;
  // Past the last offer message the index stays on it: that message is shown again.
  const int lastMessage = static_cast<int>(UIButtons->messages.size()) - 1;
  // The size is cast to int before 1 is taken off, so an empty list gives -1 and not a huge
  // unsigned value. With three messages the fourth offer is numbered 4 but shows index 2 again;
  // with none the index stays at -1 and the error below is logged.
  MessageIndex = std::min(MessageIndex + 1, lastMessage);
  SetActive(UIButtons->message_Pop, true);
  if (UIButtons->messageNum) UIButtons->messageNum->text = std::to_string(MessageTxt + 1);
  // Blocks further offers in EnterZone, so staying in contact with the zone doesn't use up the
  // next message. BoolShift is scheduled below, after the lock time.
  Mission_Once = true;
  if (MessageIndex >= 0) {
    SetActive(UIButtons->messages[static_cast<size_t>(MessageIndex)], true);
  } else {
    Log::Error("TruckInteractionPoints: the drive panel has no offer messages");
  }
  CallLater(kBoolShift, kMissionOfferLockSeconds);
}

void TruckInteractionPoints::MissionEnd() {
  GameManager* gm = GameManager::instance;
  // Once the first stop is off, MiniMapStopMarker moves on to the next active stop, or hides when
  // there is none.
  if (!gm->stops.empty()) SetActive(gm->stops.front(), false);
  ShowMessage(DriveButtons::kMissionCompleteMessage);
}

// Wrong-way zones are numbered in driving order: passing a lower number than the highest
// passed means driving back.
void TruckInteractionPoints::WrongWayCheck(SceneObject& zone) {
  // Free driving has no set order of zones, so there the numbers aren't read and each wrong-way
  // zone shows the message.
  if (GameManager::instance->currentLevel == level::kFreeDrivingLevel) {
    ShowMessage(DriveButtons::kWrongWayMessage);
    return;
  }
  const std::optional<int> number = ZoneNumber(zone);
  if (!number) {
    Log::Error("TruckInteractionPoints: wrong-way zone \"" + zone.name + "\" is not named by a number; skipped");
    return;
  }
  // Equal counts as forward, so touching the same zone again is no offence. After 3 and 5, zone 4
  // is lower than 5: it's switched off and warns, and the highest stays 5.
  if (*number >= Race_WrongCounter) {
    Race_WrongCounter = *number;
    return;
  }
  zone.SetActive(false);
  ShowMessage(DriveButtons::kWrongWayMessage);
}

void TruckInteractionPoints::ShowMessage(const char* type) {
  if (UIButtons) UIButtons->StartMission_WrongMessage(type);
}

// Logs a missing child and returns null, so code that uses the result has to allow for null.
Ref<SceneObject> TruckInteractionPoints::FindChild(const char* childName) const {
  Transform* found = transform()->Find(childName);
  if (!found) {
    Log::Error("TruckInteractionPoints: truck " + sceneObject()->name + " has no child \"" + childName + "\"");
    return nullptr;
  }
  return found->sceneObject();
}

void TruckInteractionPoints::Inspect(Inspector& in) {
  in.Field("Trucks", Trucks);
  in.Field("trailerPos", trailerPos);
  in.Field("trailerCam", trailerCam);
  in.Field("rotatingCamera", rotatingCamera);
  in.Field("dashBoard", dashBoard);
  in.Field("AnicamPos", AnicamPos);
  in.Field("lifterGO", lifterGO);
  in.Field("lifterForPump", lifterForPump);
  in.Field("IPs", IPs);
  in.Field("lighting", lighting);
  in.Field("traileroff", traileroff);
  in.Field("IndR", IndR);
  in.Field("IndL", IndL);
  in.Field("Vipers", Vipers);
  in.Field("Light_RT", Light_RT);
  in.Field("Light_LT", Light_LT);
  in.Field("curiseON", curiseON);
  in.Field("curiseOff", curiseOff);
  in.Field("backCam", backCam);
  in.Field("RacingObj", RacingObj);
  in.Field("rain", rain);
  in.Field("snowfall", snowfall);
  // The materials are held by shared pointers, so each is passed through a wrapper that lives just
  // for this call.
  MaterialFields skyRain{SkyBoxRain.get()}, skySnow{SkyBoxSnow.get()}, skyDefault{Default.get()},
      skyRacing{RacingSkyBox.get()};
  in.Field("SkyBoxRain", skyRain);
  in.Field("SkyBoxSnow", skySnow);
  in.Field("Default", skyDefault);
  in.Field("RacingSkyBox", skyRacing);
  in.Field("camOrignalPos", camOrignalPos);
  in.Field("GatePos", GatePos);
  in.Field("UIButtons", UIButtons);
  in.Field("trailer", trailer);
  in.Field("finishPoint", finishPoint);
  in.Field("RunningLevel", RunningLevel);
  in.Field("camChnaged", camChnaged);
  in.Field("Race_counter", Race_counter);
  in.Field("Race_WrongCounter", Race_WrongCounter);
  in.Field("counterCheck", counterCheck);
  in.Field("MessageTxt", MessageTxt);
  in.Field("MessageIndex", MessageIndex);
  in.Field("Mission_Once", Mission_Once);
  in.Field("sp", sp);
  in.Field("LightOn", LightOn);
  in.Field("camera", camera);
}

}  // namespace fh
