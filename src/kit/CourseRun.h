#pragma once
// The stunt course's shared run state and its countdown: lives, targets reached, the outcome
// flags (GamePlayController, class-wide: one run at a time) and the level clock
// (TimeCalculation). The course canvas (CanvasController) owns the panels and progress.
#include <array>
#include <string>

#include "platform/core/Core.h"

namespace fh {

class CanvasController;
class Text;
class Image;

class GamePlayController : public Component {
  FH_COMPONENT(GamePlayController)

 public:
  static constexpr const char* kObjectiveDone = "ObjectiveDone";
  static constexpr const char* kBtnPressed = "BtnPressed";
  static constexpr const char* kBtnReleased = "BtnReleased";
  static constexpr const char* kWarningDisable = "WarningDisable";
  static constexpr const char* kParkingGear = "ParkingGear";
  static constexpr const char* kAutostringfn = "autostringfn";  // types the parking hint; nothing calls it
  static constexpr int kStartChances = 6;
  static constexpr float kFrozenTimeScale = 0.01f;  // until the objective is closed
  static constexpr float kBrakeDrag = 3.0f;
  static constexpr float kFreeDrag = 0.05f;
  static constexpr float kHintStepSeconds = 0.1f;
  static constexpr const char* kParkingHint =
      "Stop better, you need to stop inside the yellow box and take after the direction appeared.";

  static inline int Chances = kStartChances;
  static inline int TargetsReached = 0;
  static inline int RequiredTargets = 0;
  static inline bool isSuccess = false, isFailed = false;
  static inline bool isReverse = false, isFrontParking = false;  // written by the parking bay's ReverseCheck
  static inline std::string abc = kParkingHint;

  Ref<SceneObject> MainPlayer;  // tagged "Player"
  Ref<CanvasController> MainCanvas;
  Ref<SceneObject> Env, RedialImage, Warning;
  Ref<Text> AutoText;

  GamePlayController();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  // Clears the run: lives, targets and outcome (also at every course start).
  static void ResetRun();

 private:
  void SetPlayerKinematic(bool kinematic);
  Sequence TypeHint();
};

class TimeCalculation : public Component {
  FH_COMPONENT(TimeCalculation)

 public:
  static constexpr std::array<float, 10> kStartSeconds{150, 160, 150, 185, 215, 220, 260, 230, 360, 300};
  static constexpr std::array<float, 10> kTimeOutSeconds{120, 150, 250, 250, 300, 300, 350, 150, 400, 400};

  static inline float TotalTime = 6, SaveTime = 0, TotalTime1 = 6;

  int level = 1;
  Ref<Text> TimeText, FuelText;
  Ref<Image> img;
  int displayMinutes = 0, displaySeconds = 0;
  Ref<CanvasController> MainCanvas;

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
  void UpdateUI();

  // The course level's time at start and after a time-out; levels outside 1..10 use level 1's.
  static float StartSeconds(int level);
  static float TimeOutSeconds(int level);
  // "m:ss" of a time in seconds (negative shows 0:00).
  static std::string Format(float seconds);
};

}  // namespace fh
