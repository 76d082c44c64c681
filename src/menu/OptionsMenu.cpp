/*
 * Keeps the settings screen in step with the stored settings. A change goes first to
 * ControlBindings, progress or Display, and Refresh then reads the values back into labels and
 * sliders, so the screen keeps no copy of them. Rebinding is a small state machine: ListenKey or
 * ListenPad records the action and the kind of wait, OnFrame polls for input, and Conflict reports
 * the new binding. Opening, closing, changing tab and resetting all end a wait.
 */
#include "menu/OptionsMenu.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/system/Display.h"
#include "progress/DesktopSettings.h"

namespace fh {
namespace {

constexpr Color kTabLit = Color::Rgb(255, 200, 40);
constexpr Color kTabDim = Color::Rgb(44, 66, 108);
constexpr float kDefaultFieldOfView = 60;  // where the slider sits while each camera keeps its own

// Operation arguments are JSON, so type and range are checked before the cast. An empty list, a
// text, 1.5 or -1 gives nullopt, and the calling operation then does nothing.
std::optional<DriveAction> ActionArg(const OperationArgs& args) {
  if (!args.is_array() || args.empty() || !args[0].is_number_integer()) return std::nullopt;
  const int i = args[0].get<int>();
  if (i < 0 || i >= kDriveActionCount) return std::nullopt;
  return static_cast<DriveAction>(i);
}

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

OptionsMenu::OptionsMenu() { BindOperations(); }

void OptionsMenu::BindOperations() {
  Bind(kOpen, [this] { Open(); });
  Bind(kClose, [this] { Close(); });
  Bind(kShowTab, Operation([this](const OperationArgs& args) {
         if (args.is_array() && !args.empty() && args[0].is_number_integer()) ShowTab(args[0].get<int>());
       }));
  Bind(kListenKey, Operation([this](const OperationArgs& args) {
         if (auto a = ActionArg(args)) ListenKey(*a);
       }));
  Bind(kListenPad, Operation([this](const OperationArgs& args) {
         if (auto a = ActionArg(args)) ListenPad(*a);
       }));
  Bind(kResetControls, [this] { ResetControls(); });
  Bind(kToggleFullscreen, [this] { ToggleDisplay(&DisplaySettings::fullscreen); });
  Bind(kToggleVsync, [this] { ToggleDisplay(&DisplaySettings::vsync); });
  Bind(kTogglePauseOnFocus, [this] { ToggleDisplay(&DisplaySettings::pauseOnFocusLoss); });
}

void OptionsMenu::OnStart() {
  HookSliders();
  Refresh();
}

// Every listener ends in Refresh, which moves the sliders with SetValueWithoutNotify; a notifying
// setter there would call the listener again.
void OptionsMenu::HookSliders() {
  if (musicVolume) {
    musicVolume->onValueChanged.AddListener([this](float v) {
      // Volumes are passed on as whole percents: 49.6 becomes 50, and Refresh then puts the handle
      // on the stored value.
      progress::SetMusicVolume(static_cast<int>(std::lround(v)));
      Refresh();
    });
  }
  if (effectsVolume) {
    effectsVolume->onValueChanged.AddListener([this](float v) {
      progress::SetEffectsVolume(static_cast<int>(std::lround(v)));
      Refresh();
    });
  }
  if (fieldOfView) {
    fieldOfView->onValueChanged.AddListener([this](float v) {
      DisplaySettings s = Display::settings();
      s.fieldOfView = std::round(v);
      Display::Apply(s);
      // The settings are read again after Apply, so the values saved are those Display holds, not
      // the local copy.
      progress::SaveDisplaySettings(Display::settings());
      Refresh();
    });
  }
}

void OptionsMenu::OnFrame() {
  // The activeSelf test keeps Close from running every frame while the screen is already hidden.
  // This comes before the polling, so a press in the closing frame binds nothing.
  if (panel && panel->activeSelf() && closeWith && !closeWith->enabled()) Close();
  if (listening_ == Listening::Key) PollKey();
  if (listening_ == Listening::Pad) PollPad();
}

void OptionsMenu::Open() {
  if (panel) panel->SetActive(true);
  listening_ = Listening::None;
  Say("");
  // tab_ outlives Close, so the screen reopens on the tab last shown.
  ShowTab(tab_);
}

void OptionsMenu::Close() {
  listening_ = Listening::None;
  if (panel) panel->SetActive(false);
}

void OptionsMenu::ShowTab(int tab) {
  // An index outside 0..2 is ignored and leaves the current tab and any wait as they were.
  if (tab < 0 || tab >= kTabCount) return;
  tab_ = tab;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == tab);
  for (size_t i = 0; i < tabButtons.size(); ++i)
    if (tabButtons[i]) tabButtons[i]->color = static_cast<int>(i) == tab ? kTabLit : kTabDim;
  // A wait must not outlive its tab, or a key pressed on the audio tab would rebind a driving
  // action.
  listening_ = Listening::None;
  Say("");
  Refresh();
}

// listener_ is not cleared when a wait ends, so the screen it points to is asked for its own
// state. A screen switched off in the middle of a wait does not count.
bool OptionsMenu::AnyListening() { return listener_ && listener_->listening() && listener_->isActiveAndEnabled(); }

// Both kinds of wait share action_ and listening_, so a second click replaces the first: clicking
// one row and then another binds only the latter.
void OptionsMenu::ListenKey(DriveAction action) {
  action_ = action;
  listening_ = Listening::Key;
  listener_ = this;
  Say(std::string(ControlBindings::ActionLabel(action)) + ": " + kPressKey);
}

void OptionsMenu::ListenPad(DriveAction action) {
  action_ = action;
  listening_ = Listening::Pad;
  listener_ = this;
  Say(std::string(ControlBindings::ActionLabel(action)) + ": " + kPressPad);
}

void OptionsMenu::ResetControls() {
  listening_ = Listening::None;
  ControlBindings::ResetToDefaults();
  Say("CONTROLS RESET TO THEIR DEFAULTS");
  Refresh();
}

// Scans the key codes upward from 1, so code 0 is never bound, and if two keys go down in one
// frame the lower code wins. The first key found ends the wait; as Escape only cancels, it cannot
// be bound here.
void OptionsMenu::PollKey() {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    if (!Input::GetKeyDown(key)) continue;
    listening_ = Listening::None;
    if (key == KeyCode::Escape) {
      Say("");
      return;
    }
    Conflict(action_, ControlBindings::BindKey(action_, key), ControlBindings::KeyLabel(key));
    return;
  }
}

// The keyboard's Escape is tested before the pad, so the wait can be ended even when no pad input
// ever arrives.
void OptionsMenu::PollPad() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    listening_ = Listening::None;
    Say("");
    return;
  }
  const PadInput pad = ControlBindings::PadPressedNow();
  if (pad == PadInput::None) return;
  listening_ = Listening::None;
  Conflict(action_, ControlBindings::BindPad(action_, pad), ControlBindings::PadLabel(pad));
}

// Runs after every new binding, not only after a conflict; without a loser the text stops at the
// input's label. Refresh rereads all rows, so the loser's row is updated along with the winner's.
void OptionsMenu::Conflict(DriveAction action, std::optional<DriveAction> loser, const std::string& input) {
  std::string text = std::string(ControlBindings::ActionLabel(action)) + " IS NOW " + input;
  if (loser) text += "; " + std::string(ControlBindings::ActionLabel(*loser)) + " LOST IT AND IS UNBOUND";
  Say(text);
  Refresh();
}

// The member pointer picks the flag to flip, so one routine serves all three switches. It works on
// a copy of the current settings, so the other values go through Apply unchanged.
void OptionsMenu::ToggleDisplay(bool DisplaySettings::*flag) {
  DisplaySettings s = Display::settings();
  s.*flag = !(s.*flag);
  Display::Apply(s);
  progress::SaveDisplaySettings(Display::settings());
  Refresh();
}

void OptionsMenu::Say(const std::string& text) {
  if (note) note->text = text;
}

void OptionsMenu::RefreshRow(DriveAction action) {
  const size_t i = static_cast<size_t>(action);
  const Binding& b = ControlBindings::Get(action);
  // The label lists are filled from outside and may be shorter than the number of actions, hence
  // the size check before each access.
  if (i < keyLabels.size() && keyLabels[i]) {
    std::string keysText = ControlBindings::KeyLabel(b.keys[0]);
    // The second key is added only when set, as "first / second"; the first is shown even when it
    // is None.
    if (b.keys[1] != KeyCode::None) keysText += " / " + ControlBindings::KeyLabel(b.keys[1]);
    keyLabels[i]->text = keysText;
  }
  if (i < padLabels.size() && padLabels[i]) padLabels[i]->text = ControlBindings::PadLabel(b.pad);
}

void OptionsMenu::Refresh() {
  for (int i = 0; i < kDriveActionCount; ++i) RefreshRow(static_cast<DriveAction>(i));
  const int music = progress::MusicVolume(), effects = progress::EffectsVolume();
  if (musicVolume) musicVolume->SetValueWithoutNotify(static_cast<float>(music));
  if (effectsVolume) effectsVolume->SetValueWithoutNotify(static_cast<float>(effects));
  if (musicValue) musicValue->text = std::to_string(music) + " %";
  if (effectsValue) effectsValue->text = std::to_string(effects) + " %";
  const DisplaySettings& d = Display::settings();
  if (fullscreenValue) fullscreenValue->text = OnOff(d.fullscreen);
  if (vsyncValue) vsyncValue->text = OnOff(d.vsync);
  if (pauseOnFocusValue) pauseOnFocusValue->text = OnOff(d.pauseOnFocusLoss);
  // A field of view of 0 or less means no override: the slider rests at 60 and the text reads
  // DEFAULT. A stored 72 puts the slider at 72 and shows "72".
  const float fov = d.fieldOfView > 0 ? d.fieldOfView : 0.0f;
  if (fieldOfView) fieldOfView->SetValueWithoutNotify(fov > 0 ? fov : kDefaultFieldOfView);
  if (fieldOfViewValue) fieldOfViewValue->text = fov > 0 ? std::to_string(static_cast<int>(fov)) : "DEFAULT";
}

void OptionsMenu::Inspect(Inspector& in) {
  // Tab and wait are read-only because a direct write would skip the page, colour and note updates
  // made by ShowTab and the listen calls.
  in.ReadOnly("currentTab", tab_);
  in.ReadOnly("listening", listening());
  in.Field("panel", panel);
  in.Field("note", note);
}

}  // namespace fh
