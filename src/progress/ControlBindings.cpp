/*
 * Maps each driving action to up to two keys and one gamepad input, and tells how far an action is
 * applied, whether it is held and whether it has just been pressed. The bindings live in one
 * shared state, read from Prefs on first use and again when the store's generation changes.
 * Binding an input takes it away from other actions, and each changed action is saved at once as
 * text that Format writes and Parse reads. Queries look at the keys first and then at the pad.
 */
#include "progress/ControlBindings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

// Indexed by DriveAction, so the order must follow the enum. The names are also part of the store
// keys: after a rename, bindings saved under the old name are no longer found.
constexpr std::array<std::string_view, kDriveActionCount> kActionNames{
    "Gas", "Brake", "SteerLeft", "SteerRight", "Handbrake", "Horn", "Camera", "Lights",
    "IndicatorLeft", "IndicatorRight", "Gear", "Cruise", "Music", "Pause"};
constexpr std::array<std::string_view, kDriveActionCount> kActionLabels{
    "GAS", "BRAKE", "STEER LEFT", "STEER RIGHT", "HANDBRAKE", "HORN", "CAMERA", "LIGHTS",
    "LEFT INDICATOR", "RIGHT INDICATOR", "DRIVE / REVERSE", "CRUISE", "MUSIC", "PAUSE"};

// Indexed by PadInput, and written into saved bindings. Changing a name makes stored text that
// uses it unreadable to Parse, which sends that action back to its default.
constexpr std::array<std::string_view, static_cast<size_t>(PadInput::Count)> kPadNames{
    "None", "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown",
    "DPadLeft", "DPadRight", "LeftStickPress", "RightStickPress", "LeftTrigger", "RightTrigger",
    "StickLeft", "StickRight", "StickUp", "StickDown"};
// Display text in the same order as kPadNames. It is not used in saved bindings, so the wording
// can change freely.
constexpr std::array<std::string_view, static_cast<size_t>(PadInput::Count)> kPadLabels{
    "-", "A", "B", "X", "Y", "BACK", "START", "LB", "RB", "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT",
    "D-PAD RIGHT", "L3", "R3", "LT", "RT", "LS LEFT", "LS RIGHT", "LS UP", "LS DOWN"};

Binding Keys(KeyCode a, KeyCode b, PadInput pad) { return {{a, b}, pad}; }

// The controls of README's table.
const std::array<Binding, kDriveActionCount> kDefaults{
    Keys(KeyCode::W, KeyCode::UpArrow, PadInput::RightTrigger),
    Keys(KeyCode::S, KeyCode::DownArrow, PadInput::LeftTrigger),
    Keys(KeyCode::A, KeyCode::LeftArrow, PadInput::StickLeft),
    Keys(KeyCode::D, KeyCode::RightArrow, PadInput::StickRight),
    Keys(KeyCode::Space, KeyCode::None, PadInput::B),
    Keys(KeyCode::H, KeyCode::None, PadInput::X),
    Keys(KeyCode::C, KeyCode::None, PadInput::Y),
    Keys(KeyCode::L, KeyCode::None, PadInput::None),
    Keys(KeyCode::Q, KeyCode::None, PadInput::LeftShoulder),
    Keys(KeyCode::E, KeyCode::None, PadInput::RightShoulder),
    Keys(KeyCode::R, KeyCode::None, PadInput::None),
    Keys(KeyCode::X, KeyCode::None, PadInput::None),
    Keys(KeyCode::M, KeyCode::None, PadInput::None),
    Keys(KeyCode::Escape, KeyCode::None, PadInput::Start),
};

struct State {
  std::array<Binding, kDriveActionCount> bindings = kDefaults;
  int loadedFrom = -1;  // the generation of the store the bindings were read from
  // Axis directions past the press travel, this frame and the frame before (for their edges).
  std::array<bool, static_cast<size_t>(PadInput::Count)> axisNow{}, axisBefore{};
  // The frame on which axisNow was last taken, so that several Pressed calls in one frame share a
  // sample.
  int64_t sampledFrame = -1;
};

// Built on the first call rather than at program start, because its bindings are copied from
// kDefaults, which must be filled by then.
State& S() {
  static State state;
  return state;
}

size_t Index(DriveAction a) { return static_cast<size_t>(a); }

// Read again whenever another store is installed (the app's file store, a test's fresh one).
void EnsureLoaded() {
  if (S().loadedFrom != Prefs::generation()) ControlBindings::Load();
}

void Save(DriveAction a) {
  Prefs::SetString(keys::Control(ControlBindings::ActionName(a)), ControlBindings::Format(S().bindings[Index(a)]));
}

// Doubles as the test for what is a button: nullopt stands for triggers, stick directions and
// None, so callers must tell None from an axis themselves.
std::optional<GamepadButton> ButtonOf(PadInput pad) {
  switch (pad) {
    case PadInput::A: return GamepadButton::A;
    case PadInput::B: return GamepadButton::B;
    case PadInput::X: return GamepadButton::X;
    case PadInput::Y: return GamepadButton::Y;
    case PadInput::Back: return GamepadButton::Back;
    case PadInput::Start: return GamepadButton::Start;
    case PadInput::LeftShoulder: return GamepadButton::LeftShoulder;
    case PadInput::RightShoulder: return GamepadButton::RightShoulder;
    case PadInput::DPadUp: return GamepadButton::DPadUp;
    case PadInput::DPadDown: return GamepadButton::DPadDown;
    case PadInput::DPadLeft: return GamepadButton::DPadLeft;
    case PadInput::DPadRight: return GamepadButton::DPadRight;
    case PadInput::LeftStickPress: return GamepadButton::LeftStick;
    case PadInput::RightStickPress: return GamepadButton::RightStick;
    default: return std::nullopt;
  }
}

}  // namespace

std::string_view ControlBindings::ActionName(DriveAction a) { return kActionNames[Index(a)]; }
std::string_view ControlBindings::ActionLabel(DriveAction a) { return kActionLabels[Index(a)]; }
std::string_view ControlBindings::PadName(PadInput pad) { return kPadNames[static_cast<size_t>(pad)]; }

// An unknown name gives Count, not None, because None is a valid choice meaning that no pad input
// is bound.
PadInput ControlBindings::PadFromName(std::string_view name) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (kPadNames[i] == name) return static_cast<PadInput>(i);
  return PadInput::Count;
}

std::string ControlBindings::KeyLabel(KeyCode key) {
  switch (key) {
    case KeyCode::None: return "-";
    case KeyCode::UpArrow: return "UP";
    case KeyCode::DownArrow: return "DOWN";
    case KeyCode::LeftArrow: return "LEFT";
    case KeyCode::RightArrow: return "RIGHT";
    case KeyCode::Return: return "ENTER";
    default: break;
  }
  std::string label(KeyName(key));
  // "Digit" is five characters long, so "Digit7" becomes "7".
  if (label.rfind("Digit", 0) == 0) label = label.substr(5);
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label;
}

std::string ControlBindings::PadLabel(PadInput pad) { return std::string(kPadLabels[static_cast<size_t>(pad)]); }

Binding ControlBindings::Default(DriveAction a) { return kDefaults[Index(a)]; }

// The reference points into the shared state: a later bind, reset or reload changes what it shows.
// Copy the Binding to keep the old one.
const Binding& ControlBindings::Get(DriveAction a) {
  EnsureLoaded();
  return S().bindings[Index(a)];
}

// Makes `key` the action's sole key, dropping both earlier ones but leaving its pad input alone.
// Giving Space to the horn under the defaults removes H from the horn and Space from the
// handbrake, and returns Handbrake so the caller can report the loss. None clears the action's
// keys and takes nothing from others. If several actions held the key, all lose it and the last
// one is returned.
std::optional<DriveAction> ControlBindings::BindKey(DriveAction action, KeyCode key) {
  EnsureLoaded();
  std::optional<DriveAction> loser;
  if (key != KeyCode::None) {
    for (int i = 0; i < kDriveActionCount; ++i) {
      const auto other = static_cast<DriveAction>(i);
      if (other == action) continue;
      Binding& b = S().bindings[Index(other)];
      for (KeyCode& k : b.keys)
        if (k == key) {
          k = KeyCode::None;
          loser = other;
        }
      if (loser == other) {
        // Moves a remaining key into the first slot: Gas with W taken away goes from {None,
        // UpArrow} to {UpArrow, None}.
        if (b.keys[0] == KeyCode::None) std::swap(b.keys[0], b.keys[1]);
        Save(other);
      }
    }
  }
  S().bindings[Index(action)].keys = {key, KeyCode::None};
  Save(action);
  return loser;
}

// Follows the same rule as BindKey for the single pad slot and leaves keys alone. None is exempt
// from the search, since many actions may have no pad input at once.
std::optional<DriveAction> ControlBindings::BindPad(DriveAction action, PadInput pad) {
  EnsureLoaded();
  std::optional<DriveAction> loser;
  if (pad != PadInput::None) {
    for (int i = 0; i < kDriveActionCount; ++i) {
      const auto other = static_cast<DriveAction>(i);
      if (other != action && S().bindings[Index(other)].pad == pad) {
        S().bindings[Index(other)].pad = PadInput::None;
        Save(other);
        loser = other;
      }
    }
  }
  S().bindings[Index(action)].pad = pad;
  Save(action);
  return loser;
}

void ControlBindings::ResetToDefaults() {
  S().bindings = kDefaults;
  // Marks the state as current for this store, so that the next Get does not load again.
  S().loadedFrom = Prefs::generation();
  // Entries are deleted rather than overwritten, because Load takes a missing entry to mean the
  // default.
  for (int i = 0; i < kDriveActionCount; ++i) Prefs::DeleteKey(keys::Control(ActionName(static_cast<DriveAction>(i))));
}

void ControlBindings::Load() {
  S().loadedFrom = Prefs::generation();
  for (int i = 0; i < kDriveActionCount; ++i) {
    const auto a = static_cast<DriveAction>(i);
    const std::string key = keys::Control(ActionName(a));
    // The default goes in first, so a missing or unreadable entry needs no further handling and
    // nothing survives from the previous store.
    S().bindings[Index(a)] = kDefaults[Index(a)];
    if (!Prefs::HasKey(key)) continue;
    const std::string text = Prefs::GetString(key);
    if (std::optional<Binding> b = Parse(text)) {
      S().bindings[Index(a)] = *b;
    } else {
      Log::Warning("settings: " + key + " = \"" + text + "\" is not a binding; the default is used");
      // With the bad entry gone, the next load takes the default without repeating the warning.
      Prefs::DeleteKey(key);
    }
  }
}

std::string ControlBindings::Format(const Binding& b) {
  return std::string(KeyName(b.keys[0])) + "," + std::string(KeyName(b.keys[1])) + ";" + std::string(PadName(b.pad));
}

// Accepts the whole text or nothing: two key names split by a comma, a semicolon, then a pad name.
// A missing separator or an unknown name gives nullopt, so a half-read binding never reaches the
// caller.
std::optional<Binding> ControlBindings::Parse(std::string_view text) {
  const size_t semi = text.find(';');
  if (semi == std::string_view::npos) return std::nullopt;
  const std::string_view keysPart = text.substr(0, semi);
  const std::string_view padPart = text.substr(semi + 1);
  const size_t comma = keysPart.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Binding b;
  const std::string_view names[2] = {keysPart.substr(0, comma), keysPart.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    b.keys[static_cast<size_t>(i)] = KeyFromName(names[i]);
    // KeyFromName's None can mean an empty slot or an unknown name; only the literal "None" is
    // taken as an empty slot.
    if (b.keys[static_cast<size_t>(i)] == KeyCode::None && names[i] != "None") return std::nullopt;
  }
  b.pad = PadFromName(padPart);
  if (b.pad == PadInput::Count) return std::nullopt;
  return b;
}

// Gives buttons as 0 or 1 and axes as their travel. Each stick direction sees just its own half:
// with x at -0.4, StickLeft gives 0.4 and StickRight 0. A disconnected pad gives 0, whatever
// values its state still holds.
float ControlBindings::PadAmount(PadInput pad) {
  const GamepadState& g = Input::gamepad();
  if (!g.connected || pad == PadInput::None) return 0.0f;
  if (std::optional<GamepadButton> button = ButtonOf(pad)) return Input::GetGamepadButton(*button) ? 1.0f : 0.0f;
  switch (pad) {
    case PadInput::LeftTrigger: return g.leftTrigger;
    case PadInput::RightTrigger: return g.rightTrigger;
    case PadInput::StickLeft: return std::max(0.0f, -g.leftStick.x);
    case PadInput::StickRight: return std::max(0.0f, g.leftStick.x);
    case PadInput::StickUp: return std::max(0.0f, g.leftStick.y);
    case PadInput::StickDown: return std::max(0.0f, -g.leftStick.y);
    default: return 0.0f;
  }
}

// A held key means full input and wins over the pad: with the trigger at 0.3 and W down, Gas is 1.
float ControlBindings::Amount(DriveAction a) {
  const Binding& b = Get(a);
  for (KeyCode k : b.keys)
    if (k != KeyCode::None && Input::GetKey(k)) return 1.0f;
  return PadAmount(b.pad);
}

bool ControlBindings::Held(DriveAction a) { return Amount(a) > kAxisPress; }

bool ControlBindings::Pressed(DriveAction a) {
  const Binding& b = Get(a);
  for (KeyCode k : b.keys)
    if (k != KeyCode::None && Input::GetKeyDown(k)) return true;
  if (std::optional<GamepadButton> button = ButtonOf(b.pad)) return Input::GetGamepadButtonDown(*button);
  // An axis "goes down" on the frame it crosses the press travel.
  if (b.pad == PadInput::None) return false;
  State& s = S();
  // The first axis query in a frame shifts the last sample into axisBefore and reads all axes
  // anew. Later calls must not shift again, or both samples would be equal and the press would be
  // lost for the other actions asking.
  if (s.sampledFrame != Time::frameCount) {
    s.sampledFrame = Time::frameCount;
    s.axisBefore = s.axisNow;
    for (size_t i = 0; i < s.axisNow.size(); ++i)
      s.axisNow[i] = !ButtonOf(static_cast<PadInput>(i)) && PadAmount(static_cast<PadInput>(i)) > kAxisPress;
  }
  const auto i = static_cast<size_t>(b.pad);
  return s.axisNow[i] && !s.axisBefore[i];
}

// Finds the input the player is using now, buttons before axes; when several qualify, the first in
// order wins. A button counts only on the frame it goes down, but an axis is reported on every
// call while it is past 0.6. The search starts at 1 to skip None.
PadInput ControlBindings::PadPressedNow() {
  for (size_t i = 1; i < static_cast<size_t>(PadInput::Count); ++i) {
    const auto pad = static_cast<PadInput>(i);
    if (std::optional<GamepadButton> button = ButtonOf(pad)) {
      if (Input::GetGamepadButtonDown(*button)) return pad;
    }
  }
  for (PadInput axis : {PadInput::LeftTrigger, PadInput::RightTrigger, PadInput::StickLeft, PadInput::StickRight,
                        PadInput::StickUp, PadInput::StickDown})
    if (PadAmount(axis) > 0.6f) return axis;
  return PadInput::None;
}

}  // namespace fh
