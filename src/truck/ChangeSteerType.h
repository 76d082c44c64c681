#pragma once
// A second steering-mode switcher beside the drive panel's own: cycles steering wheel, buttons
// and tilt, stores the choice under "controltype" and moves the handbrake button to its tilt
// place or back. The driving controls follow the stored key (the drive panel applies it).
#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class ChangeSteerType : public Component {
  FH_COMPONENT(ChangeSteerType)

 public:
  static constexpr const char* kChangeControls = "ChangeControls";
  static constexpr const char* kPauseChangeControls = "PauseChangeControls";  // argument: 1, 2 or 3

  // Kept apart from the drive panel's fields of the same names.
  static inline std::string ControlType = "Steering";  // "Steering", "Buttons" or "Tilt"
  static inline int Type = 1;                          // 1 steering wheel, 2 buttons, 3 tilt

  Ref<SceneObject> HandBrake;     // the handbrake button that is moved
  Ref<SceneObject> HandBrake1;    // its place in tilt mode
  Ref<Transform> handBrakePos;    // its place in the other modes
  Ref<Text> modeLabel;            // shows ControlType; may be null

  ChangeSteerType();
  // Takes the stored choice: "tilt" and "button" select their modes, anything else the wheel.
  void OnStart() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void ChangeControls();
  // Sets the mode directly (1, 2 or 3) without changing Type; other values do nothing.
  void PauseChangeControls(int type);

 private:
  void Select(int type, bool store);
  void PlaceHandBrake(bool tilt);
  void ShowMode();
  Sequence PlaceAfterLayout();
};

}  // namespace fh
