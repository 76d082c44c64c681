#pragma once
// The gamepad in menus and panels: the d-pad or stick moves the selection between the controls
// on screen (left and right move a selected slider), A presses the selection, B presses the
// screen's back or close button. While the drive HUD is up the pad drives instead. Unplugging
// the pad during a level pauses it, as a player expects.
namespace fh {

class PadMenuNavigation {
 public:
  // The buttons B presses, in this order of preference, by object name.
  static constexpr const char* kBackButtons[] = {"BackBtn", "CloseBtn", "NoBtn", "Resume", "ExitBtn"};
  static constexpr float kStickPush = 0.6f;    // stick travel that counts as a push
  static constexpr int kSliderSteps = 20;      // a slider's range in pad steps

  // Before each engine frame, after the frame's input was fed.
  static void Apply();
};

}  // namespace fh
