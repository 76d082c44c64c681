#pragma once
// The pause panel: resume, restart or leave the level, and the music, sound and steering-input
// switches. It opens with the game frozen (time scale 0) and its buttons work so: resume
// unfreezes the game, the exits set time scale 1 before their delayed loads.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"

namespace fh {

class Pause_Panel : public Component {
  FH_COMPONENT(Pause_Panel)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kResume = "resume";
  static constexpr const char* kHomeBtn = "_HomeBtn";
  static constexpr const char* kRestart = "_Restart";
  static constexpr const char* kMusicSettings = "_MusicSettings";  // argument: 1 on, 0 off
  static constexpr const char* kSoundSettings = "_SoundSettings";  // argument: 1 on, 0 off
  static constexpr const char* kSteering = "_Steering";
  static constexpr const char* kButtons = "_Buttons";
  static constexpr const char* kTilt = "_tilt";
  static constexpr const char* kWaitToRestart = "waitToRestart";
  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kExitDelay = 1.0f;  // seconds behind the loading panel before loading

  static inline Pause_Panel* instance = nullptr;

  int PlayingLevel = 0;                  // "LeveltoLoad" when the panel started: the level being played
  std::vector<Ref<Button>> controlsBtn;  // 0 steering wheel, 1 buttons, 2 tilt
  // Toggle faces: the ...ON face shows while the setting is off, the ...Off face while it is on.
  Ref<Button> MusicBtnON, MusicBtnOff, SoundBtnON, SoundBtnOff;

  Pause_Panel();
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void resume();
  void _HomeBtn();
  void _Restart();
  void _MusicSettings(int status);
  void _SoundSettings(int status);
  void _Steering();
  void _Buttons();
  void _tilt();

 private:
  void BindOperations();
  void ApplyStoredAudio();
  void ShowMusic(bool on);
  void ShowSound(bool on);
  void SetControls(int type);
  void waitToRestart();
};

}  // namespace fh
