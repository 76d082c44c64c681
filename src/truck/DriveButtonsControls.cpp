// The drive panel's button handlers: gear, cruise control, camera views, control type,
// indicators, lights, wiper, centre panel, handbrake, horn and music.
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"
#include "truck/TruckNames.h"

namespace fh {

using level::SetActive;

namespace {

// The ramp steps through the whole numbers 2 to 19, which makes 18 waits before the full handbrake
// drag is set.
constexpr int kHandbrakeRampFirst = 2, kHandbrakeRampLast = 19;  // drag steps of the ramp

// An empty reference or an object without an Animator is passed over silently, so callers can name
// lamps and buttons that a given truck or panel lacks.
void SetBool(const Ref<SceneObject>& object, const char* name, bool value) {
  if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetBool(name, value);
}

SoundManager* Sounds() { return SoundManager::instance; }

void Play(AudioSource* source) {
  if (source) source->Play();
}

TruckInteractionPoints* TruckPoints() { return TruckInteractionPoints::instance; }

// One row of the camera table. ChangeCamera writes height and distance to the chase camera and
// uses outside to choose between that camera and the dashboard.
struct CameraMode {
  bool outside;  // the chase camera object is active; otherwise the cockpit is
  float height, distance;
  bool secondCockpit;  // "DashboardCamera (1)" active
};

// Indexed by mode: 0 far outside, 1 near outside, 2 cockpit, 3 second cockpit.
constexpr CameraMode kCameraModes[] = {
    {true, 7, 18, false},
    {true, 6, 10, false},
    {false, 8, 20, true},
    {false, 8, 20, false},
};
// Must equal the number of rows in kCameraModes, because ChangeCamera wraps its index with it and
// reads the table without another range check.
constexpr int kCameraModeCount = 4;

// Indexed by Type - 1, which is also the pause panel's element for the marker.
constexpr const char* kControlTypes[] = {"Steering", "Buttons", "Tilt"};
// These spellings are what the preferences hold and differ from the names above ("button" against
// "Buttons"). Both arrays must keep the same order, and changing a spelling here makes choices
// already saved match nothing.
constexpr const char* kStoredControlTypes[] = {"steering", "button", "tilt"};
// The control type recorded when the player has no stored choice.
constexpr int kButtonsType = 2;

}  // namespace

// ---- gear -------------------------------------------------------------------------------

void DriveButtons::DrivingUI() {
  // The drive flag is set by the two methods called here, so each press lands on the opposite
  // gear.
  if (drive) {
    ReverseTruck();
  } else {
    DriveTruck();
  }
}

void DriveButtons::DriveTruck() {
  // Cruise goes first: while it is on, UpdateCruise writes the held speed back to the controller
  // each frame and would work against the gear change.
  CruiseRelease();
  drive = true;
  LocalType = kForward;
  if (control) control->set_value(kDriveLever);
  SoundManager::Stop(&SoundManager::TruckReverseSound);
  SetActive(Drive, true);
  SetActive(reverse, false);
}

void DriveButtons::ReverseTruck() {
  CruiseRelease();
  drive = false;
  LocalType = kReverse;
  if (control) control->set_value(kReverseLever);
  // The isPlaying test keeps a repeated call from restarting a reverse sound that is already
  // running.
  if (SoundManager* sounds = Sounds(); sounds && sounds->TruckReverseSound && !sounds->TruckReverseSound->isPlaying()) {
    sounds->TruckReverseSound->Play();
  }
  SetActive(Drive, false);
  SetActive(reverse, true);
}

// ---- cruise -------------------------------------------------------------------------------

void DriveButtons::CruseControlON() {
  VehicleController* controller = Controller();
  if (!controller) return;
  // The speed at this moment becomes both the value UpdateCruise keeps restoring and the
  // controller's limit. Pressed at 62, it holds 62 and caps at 62 until CruseControlOFF puts
  // DefmaxSpeed back.
  OnSpeedBtnPressed = controller->speed;
  controller->maxspeed = OnSpeedBtnPressed;
  Curise = true;
}

// Undoes both halves of the hold: the gas pedal that UpdateCruise may have left pressed, and the
// lowered speed limit. The flag is cleared even when there is no controller.
void DriveButtons::CruseControlOFF() {
  if (OnScreenInput* gas = GasInput()) gas->pressing = false;
  if (VehicleController* controller = Controller()) controller->maxspeed = DefmaxSpeed;
  Curise = false;
}

void DriveButtons::CruiseButton() {
  if (Curise) {
    CruseControlOFF();
  } else {
    CruseControlON();
  }
}

void DriveButtons::CruiseRelease() {
  // CruiseButton is a toggle, so the click below must not be fired while cruise is off.
  if (!Curise) return;
  // Cruise is ended through the button's own click, so whatever listens to that button reacts as
  // it would to a finger. This method does not clear Curise itself.
  if (CuriseBtn) CuriseBtn->onClick.Fire();
  if (OnScreenInput* gas = GasInput()) gas->pressing = false;
}

// ---- camera -------------------------------------------------------------------------------

void DriveButtons::ChangeCamera() {
  // Wraps after the last row: from 3, (3 + 1) % 4 gives 0. The index is saved at once, before the
  // cameras are looked up.
  cameraIndex = (cameraIndex + 1) % kCameraModeCount;
  Prefs::SetInt(keys::CurrentCamera, cameraIndex);
  const CameraMode& mode = kCameraModes[cameraIndex];
  if (mode.outside) SignalReset();
  SetActive(mainCamera, mode.outside);
  if (CarCamera* chase = mainCamera ? mainCamera->GetComponent<CarCamera>() : nullptr) {
    // The cockpit rows are written as well, although the chase camera's object is inactive then;
    // the next outside mode brings its own values.
    chase->height = mode.height;
    chase->distance = mode.distance;
  }
  TruckInteractionPoints* points = TruckPoints();
  SceneObject* dashBoard = points ? points->dashBoard.get() : nullptr;
  if (!dashBoard) return;
  // The dashboard is the counterpart of the chase camera: one is switched on as the other goes
  // off. Its two cameras are children, so they need choosing only when it is shown.
  dashBoard->SetActive(!mode.outside);
  if (mode.outside) return;
  Transform* first = dashBoard->transform()->Find(truckparts::kDashboardCamera);
  Transform* second = dashBoard->transform()->Find(truckparts::kBonnetCamera);
  if (first) first->sceneObject()->SetActive(true);
  if (second) second->sceneObject()->SetActive(mode.secondCockpit);
  if (!first || !second) Log::Error("DriveButtons: dashBoard lacks a cockpit camera");
}

// The outside views hide the cockpit's moving signals: the wiper stops, or the cockpit
// indicator lamp goes dark while the indicator itself stays on.
void DriveButtons::SignalReset() {
  if (ViperON) {
    SetBool(ViperObj, truckparts::kWiperOff, true);
    ViperON = false;
  } else if (IndicatorRT) {
    SetBool(IndicatorMR, truckparts::kIndicatorOn, false);
  } else if (IndicatorLT) {
    SetBool(IndicatorML, truckparts::kIndicatorOn, false);
  }
}

// ---- control type ---------------------------------------------------------------------------

void DriveButtons::ApplyStoredControlType() {
  // With nothing stored yet, the buttons type is saved as the choice, so later calls take the path
  // below.
  if (!Prefs::HasKey(keys::controltype)) {
    ControlType = kControlTypes[kButtonsType - 1];
    Prefs::SetString(keys::controltype, kStoredControlTypes[kButtonsType - 1]);
    MoveMarker(kButtonsType - 1);
    return;
  }
  const std::string stored = Prefs::GetString(keys::controltype);
  for (int type = 1; type <= 3; ++type) {
    // A stored word that matches none of the three leaves ControlType, Type and the marker as they
    // were.
    if (stored != kStoredControlTypes[type - 1]) continue;
    ControlType = kControlTypes[type - 1];
    Type = type;
    MoveMarker(type - 1);
  }
}

void DriveButtons::ChangeControls() {
  // Type runs 1, 2, 3 and back to 1. The arrays count from 0, hence the element one lower.
  Type = Type > 2 ? 1 : Type + 1;
  const int element = Type - 1;
  ControlType = kControlTypes[element];
  Prefs::SetString(keys::controltype, kStoredControlTypes[element]);
  MoveMarker(element);
  // Type 1 shows the wheel and type 2 the two buttons; type 3, tilt, shows neither.
  SetActive(steeringWheel, Type == 1);
  SetActive(leftButton, Type == 2);
  SetActive(rightButton, Type == 2);
}

void DriveButtons::ApplyControlType() {
  // The stored choice has to be read first, because the three lines after it show or hide the
  // controls by the Type it sets.
  ApplyStoredControlType();
  SetActive(steeringWheel, Type == 1);
  SetActive(leftButton, Type == 2);
  SetActive(rightButton, Type == 2);
}

// Records the choice without touching Type, the marker or the controls on screen; ApplyControlType
// brings the stored value into effect. Numbers outside 1 to 3 are ignored, as they would index
// past the arrays.
void DriveButtons::PauseChangeControls(int type) {
  if (type < 1 || type > 3) return;
  ControlType = kControlTypes[type - 1];
  Prefs::SetString(keys::controltype, kStoredControlTypes[type - 1]);
}

// ---- indicators ---------------------------------------------------------------------------

void DriveButtons::IndicatorsStart() {
  SceneObject* truck = Player.get();
  if (!truck) return;
  if (Transform* tanker = truck->transform()->Find(truckparts::kTanker)) {
    if (Transform* lamp = tanker->Find(truckparts::kRightIndicator)) IndicatorR = lamp->sceneObject();
    if (Transform* lamp = tanker->Find(truckparts::kLeftIndicator)) IndicatorL = lamp->sceneObject();
  }
  if (Transform* lamp = truck->transform()->Find(truckparts::kRightIndicator)) IndicatorR1 = lamp->sceneObject();
  if (Transform* lamp = truck->transform()->Find(truckparts::kLeftIndicator)) IndicatorL1 = lamp->sceneObject();
}

// Brings one side to the given state in one go: tanker lamp, truck lamp, cockpit lamp, panel
// button, flag and sound. Both sides share a single sound source, so switching either side off
// silences it.
void DriveButtons::SetIndicator(bool right, bool on) {
  SetBool(right ? IndicatorR : IndicatorL, truckparts::kIndicatorBlink, on);
  SetBool(right ? IndicatorR1 : IndicatorL1, truckparts::kIndicatorBlink, on);
  SetBool(right ? IndicatorMR : IndicatorML, truckparts::kIndicatorOn, on);
  SetBool(right ? IndicatorBtnR : IndicatorBtnL, "IndicatorBtn", on);
  (right ? IndicatorRT : IndicatorLT) = on;
  SoundManager* sounds = Sounds();
  AudioSource* sound = sounds ? sounds->IndicatorSound.get() : nullptr;
  if (!sound) return;
  if (on) {
    sound->Play();
  } else {
    sound->Stop();
  }
}

void DriveButtons::IndicatorsRight() {
  if (IndicatorRT) return SetIndicator(true, false);
  // The other side is switched off before this one goes on. In the reverse order, its Stop would
  // silence the shared sound that had just been started.
  if (IndicatorLT) SetIndicator(false, false);
  SetIndicator(true, true);
}

void DriveButtons::IndicatorsLeft() {
  if (IndicatorLT) return SetIndicator(false, false);
  if (IndicatorRT) SetIndicator(true, false);
  SetIndicator(false, true);
}

// ---- lights, wiper, centre panel -------------------------------------------------------------

void DriveButtons::headlights() {
  // The flag flips even if the interaction points are absent; both lamps then take the new state
  // together, so they cannot drift apart.
  Light_Status = !Light_Status;
  if (TruckInteractionPoints* points = TruckPoints()) {
    SetActive(points->Light_RT, Light_Status);
    SetActive(points->Light_LT, Light_Status);
    // The controller's flag is what the rain spells read to leave lights alone that are on.
    if (auto* controller = points->sceneObject()->GetComponent<VehicleController>()) controller->headLightsOn = Light_Status;
  }
  if (SoundManager* sounds = Sounds()) Play(sounds->DipperSound.get());
}

void DriveButtons::dipper() { StartSequence(Flash()); }

// Four clicks of the headlight button leave the lights as they were.
Sequence DriveButtons::Flash() {
  // The number of clicks must stay even, since each pair of toggles cancels out. Clicks 0 and 2
  // also play the dipper sound, once per pair.
  for (int click = 0; click < 4; ++click) {
    // The button is checked again on each step because the loop is spread over several waits.
    if (Dipper) Dipper->onClick.Fire();
    if (click % 2 == 0) {
      if (SoundManager* sounds = Sounds()) Play(sounds->DipperSound.get());
    }
    co_await Wait(kFlashStep);
  }
  co_await NextFrame();
}

void DriveButtons::ViperAnimation() {
  // The animator gets the state about to be entered, so the flag is flipped only afterwards.
  SetBool(ViperObj, truckparts::kWiperOn, !ViperON);
  ViperON = !ViperON;
}

void DriveButtons::GUIAnimation() {
  SetBool(centerObj, "down", !down);
  down = !down;
}

void DriveButtons::enable_centerdashboard() {
  SetActive(enablebutton, false);
  SetActive(hidebutton, true);
  SetActive(centerarrow, true);
}

void DriveButtons::hide_centerdashboard() {
  SetActive(centerarrow, false);
  SetActive(enablebutton, true);
  SetActive(hidebutton, false);
}

// ---- handbrake ----------------------------------------------------------------------------

void DriveButtons::HandbreakBtnPressed() {
  CruiseRelease();
  // breakcount says whether the handbrake is on, which makes this button a toggle: a press while
  // it is on sets the drag to 0 and plays no sound.
  if (breakcount) {
    SetTruckDrag(0);
    breakcount = false;
    return;
  }
  if (SoundManager* sounds = Sounds()) Play(sounds->handBrakeSoundAudioSource.get());
  VehicleController* controller = Controller();
  // At or below the threshold, or without a controller, the full drag is applied at once; a faster
  // truck gets the gradual ramp.
  if (controller && controller->speed > kCruiseMinSpeed) {
    StartSequence(HandbrakeRamp());
  } else {
    SetTruckDrag(kHandbrakeDrag);
  }
  breakcount = true;
}

// Above cruise speed the truck is brought down over 0.36 s instead of at once.
Sequence DriveButtons::HandbrakeRamp() {
  for (int drag = kHandbrakeRampFirst; drag <= kHandbrakeRampLast; ++drag) {
    SetTruckDrag(static_cast<float>(drag));
    co_await Wait(kHandbrakeRampStep);
  }
  SetTruckDrag(kHandbrakeDrag);
}

// Acts only while held and pairs with BtnReleased, which sets the rolling drag. Neither touches
// breakcount or cruise, unlike the handbrake button.
void DriveButtons::BtnPressed() {
  if (SoundManager* sounds = Sounds()) Play(sounds->handBrakeSoundAudioSource.get());
  SetTruckDrag(kBrakeHoldDrag);
}

void DriveButtons::BtnReleased() { SetTruckDrag(kRollingDrag); }

// ---- horn, music --------------------------------------------------------------------------

void DriveButtons::Horn() {
  if (SoundManager* sounds = Sounds()) sounds->SoundHorn();
}

void DriveButtons::Mute_Horn() {
  if (SoundManager* sounds = Sounds()) sounds->muteHorn();
}

void DriveButtons::ChangeMusic() {
  if (SoundManager* sounds = Sounds()) sounds->changeBGM();
}

}  // namespace fh
