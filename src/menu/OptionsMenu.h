#pragma once
// The SETTINGS screen a desktop player expects, opened from the main menu's settings card and
// from the pause panel: three tabs (controls, audio, display).
// - Controls: a row per driving action with its key and its gamepad input. Clicking one waits
//   for the next key (or pad input) and binds it; Escape cancels the wait. A key taken from
//   another action is cleared there, and the note line says so. RESET brings the defaults back.
// - Audio: music and effects volume, 0..100 %, stored and applied at once.
// - Display: fullscreen, vsync, the drive cameras' field of view, pausing when the window
//   loses focus; stored and applied at once.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/system/Display.h"
#include "progress/ControlBindings.h"

namespace fh {

class OptionsMenu : public Component {
  FH_COMPONENT(OptionsMenu)

 public:
  // ---- named operations ----
  static constexpr const char* kOpen = "OpenOptions";
  static constexpr const char* kClose = "CloseOptions";
  static constexpr const char* kShowTab = "ShowTab";      // argument: 0 controls, 1 audio, 2 display
  static constexpr const char* kListenKey = "ListenKey";  // argument: the action's index
  static constexpr const char* kListenPad = "ListenPad";  // argument: the action's index
  static constexpr const char* kResetControls = "ResetControls";
  static constexpr const char* kToggleFullscreen = "ToggleFullscreen";
  static constexpr const char* kToggleVsync = "ToggleVsync";
  static constexpr const char* kTogglePauseOnFocus = "TogglePauseOnFocus";

  static constexpr int kTabCount = 3;
  static constexpr const char* kPressKey = "PRESS A KEY (ESC CANCELS)";
  static constexpr const char* kPressPad = "PRESS A GAMEPAD BUTTON (ESC CANCELS)";

  Ref<SceneObject> panel;
  Ref<Canvas> closeWith;  // the panel it was opened over: hidden, it takes this screen with it
  std::vector<Ref<SceneObject>> pages;   // by tab
  std::vector<Ref<Image>> tabButtons;    // by tab, lit when current
  std::vector<Ref<Text>> keyLabels;      // by action
  std::vector<Ref<Text>> padLabels;      // by action
  Ref<Text> note;
  Ref<Slider> musicVolume, effectsVolume, fieldOfView;
  Ref<Text> musicValue, effectsValue, fieldOfViewValue;
  Ref<Text> fullscreenValue, vsyncValue, pauseOnFocusValue;

  OptionsMenu();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void Open();
  void Close();
  void ShowTab(int tab);
  void ListenKey(DriveAction action);
  void ListenPad(DriveAction action);
  void ResetControls();
  int currentTab() const { return tab_; }
  bool listening() const { return listening_ != Listening::None; }
  // Some settings screen waits for a key or pad input (menu navigation leaves the pad alone).
  static bool AnyListening();

 private:
  enum class Listening { None, Key, Pad };
  void BindOperations();
  void HookSliders();
  void Refresh();
  void RefreshRow(DriveAction action);
  void Say(const std::string& text);
  void Conflict(DriveAction action, std::optional<DriveAction> loser, const std::string& input);
  void PollKey();
  void PollPad();
  void ToggleDisplay(bool DisplaySettings::*flag);

  int tab_ = 0;
  Listening listening_ = Listening::None;
  static inline Ref<OptionsMenu> listener_;  // the screen waiting, if any
  DriveAction action_ = DriveAction::Gas;
};

}  // namespace fh
