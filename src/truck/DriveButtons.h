#pragma once
// The drive panel on the gameplay scene's game canvas: the on-screen driving controls and the
// HUD. This is the part the level start needs: the class-wide control fields the vehicle
// controller reads, the scene references of the panel, and the values the level start writes
// (clock, fuel gauge, stops). The controls' handlers and the per-frame HUD come with the
// gameplay loop.
#include <string>

#include "platform/core/Core.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh {

class DriveButtons : public Behaviour {
  FH_COMPONENT(DriveButtons)

 public:
  static constexpr int kForward = 1;  // LocalType values
  static constexpr int kReverse = 3;

  // ---- class-wide, survive scene loads ----
  static inline DriveButtons* instance = nullptr;
  static inline int LocalType = kForward;  // direction of travel: 1 forward, 3 reverse
  static inline std::string ControlType;   // "Buttons", "Steering" or "Tilt"; empty until chosen
  static inline int Type = 0;              // 1 steering wheel, 2 buttons, 3 tilt

  // ---- driving controls ----
  Ref<GameObject> gasButton, leftButton, rightButton;
  Ref<GameObject> brakeButton, handbrakeButton, boostButton;
  Ref<GameObject> steeringWheel;
  Ref<GameObject> centerarrow, enablebutton, hidebutton, centerObj;
  Ref<Slider> control;  // gear lever: 0 drive, 0.5 reverse
  Ref<GameObject> Drive, reverse;
  bool drive = true;

  // ---- HUD ----
  Ref<Text> levelTimerText, levelNumber, KMH;
  float levelTimer = 0;  // seconds left, from the level's data
  Ref<Slider> fule;      // fuel gauge; its maximum and value start at levelTimer
  float timer = 0;       // seconds driven
  int UI_totalStops = 0;
  int UI_stopsCounter = 0;
  Ref<GameObject> currentControls;

  // ---- cruise, camera, lamps ----
  bool Curise = false;
  float OnSpeedBtnPressed = 0;
  float DefmaxSpeed = 0;
  Ref<Button> CuriseBtn;
  Ref<GameObject> CuriseObject;
  int cameraIndex = 1;
  Ref<GameObject> mainCamera;
  Ref<GameObject> CameraBtn;
  bool ViperON = false;
  Ref<GameObject> ViperObj;
  Ref<GameObject> IndicatorR, IndicatorL, IndicatorR1, IndicatorL1;
  Ref<GameObject> IndicatorBtnR, IndicatorBtnL;
  Ref<GameObject> IndicatorMR, IndicatorML;
  bool IndicatorRT = false, IndicatorLT = false;
  bool Light_Status = false;
  Ref<Button> Dipper;
  bool down = false;
  Ref<GameObject> Player;
  std::shared_ptr<RenderTexture> Img;  // rear view of race levels
  int LeveltoLoad = 0;
  bool EOnce = false;
  bool breakcount = false;

  DriveButtons();
  // Registers the panel and points the truck's vehicle controller at the panel's pedals,
  // steering buttons and wheel.
  void Start() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  // The class-wide fields for the automation; the constructor calls it.
  static void RegisterStatics();

 private:
  void LinkTruckControls();
};

}  // namespace fh
