#pragma once
// The player's controls: every driving action bound to up to two keys and one gamepad input,
// stored one key per action. Bindings start as the defaults below (README's table), can be
// rebound one by one (a key or pad input taken by another action is cleared there, and the
// caller is told which), and reset. A stored binding that does not parse, or names an unknown
// key, falls back to the default with one log line.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace fh {

enum class DriveAction {
  Gas, Brake, SteerLeft, SteerRight, Handbrake, Horn, Camera, Lights,
  IndicatorLeft, IndicatorRight, Gear, Cruise, Music, Pause, Count
};
inline constexpr int kDriveActionCount = static_cast<int>(DriveAction::Count);

// A gamepad button, or one direction of an analogue axis.
enum class PadInput {
  None, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
  LeftStickPress, RightStickPress, LeftTrigger, RightTrigger, StickLeft, StickRight, StickUp, StickDown, Count
};

struct Binding {
  std::array<KeyCode, 2> keys{KeyCode::None, KeyCode::None};
  PadInput pad = PadInput::None;
  bool operator==(const Binding&) const = default;
};

class ControlBindings {
 public:
  static constexpr float kAxisPress = 0.3f;  // stick or trigger travel that counts as a press

  static std::string_view ActionName(DriveAction action);   // stored and automation name: "Gas"
  static std::string_view ActionLabel(DriveAction action);  // shown: "GAS", "STEER LEFT"
  static std::string_view PadName(PadInput pad);            // "RightTrigger"; "None"
  static PadInput PadFromName(std::string_view name);       // PadInput::Count when unknown
  static std::string KeyLabel(KeyCode key);                 // shown: "W", "UP", "SPACE", "-"
  static std::string PadLabel(PadInput pad);                // shown: "RT", "A", "STICK LEFT", "-"

  static Binding Default(DriveAction action);
  static const Binding& Get(DriveAction action);

  // Binds `key` as the action's key (its second key slot is cleared) and stores it. Returns the
  // action that had the key before, which loses it, if another did.
  static std::optional<DriveAction> BindKey(DriveAction action, KeyCode key);
  static std::optional<DriveAction> BindPad(DriveAction action, PadInput pad);
  static void ResetToDefaults();
  // Reads every binding from the store; done by itself whenever another store is installed.
  static void Load();

  // What the player does now, through the bindings.
  static bool Held(DriveAction action);
  static bool Pressed(DriveAction action);  // went down this frame
  static float Amount(DriveAction action);  // 0..1: a key counts 1, a trigger or stick its travel
  static float PadAmount(PadInput pad);     // 0..1
  // The pad input going down this frame (the first found), for "press a button to bind".
  static PadInput PadPressedNow();

  // "W,UpArrow;RightTrigger"; "None" stands for an empty slot.
  static std::string Format(const Binding& binding);
  static std::optional<Binding> Parse(std::string_view text);
};

}  // namespace fh
