/*
 * Carries out the pause panel's buttons, which arrive as named operations bound in the
 * constructor. OnStart takes the singleton, remembers the level being played and applies the
 * stored audio settings. ShowMusic and ShowSound change what is heard and which button faces show,
 * while the two settings methods also store the choice. Going home loads at once; restarting is
 * split in two, with _Restart covering the screen and waitToRestart loading after the delay.
 */
#include "menu/Pause_Panel.h"


#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menu/PanelExits.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

constexpr int kPanelAnimationChild = 1;

void Show(const Ref<Button>& face, bool shown) {
  if (face) face->sceneObject()->SetActive(shown);
}

// The first argument of a toggle as an int; -1 when there is none.
int StatusArgument(const OperationArgs& args) {
  // Accepts a boolean or a number: true gives 1, 0.5 is cut to 0, and a text gives -1. A negative
  // number comes back unchanged and is refused by the callers just like a missing argument.
  if (!args.is_array() || args.empty()) return -1;
  if (args[0].is_boolean()) return args[0].get<bool>() ? 1 : 0;
  return args[0].is_number() ? args[0].get<int>() : -1;
}

}  // namespace

Pause_Panel::Pause_Panel() {
  BindOperations();
  RegisterStatics();
}

void Pause_Panel::RegisterStatics() {
  ExposeSingleton(instance);
}

void Pause_Panel::BindOperations() {
  Bind(kResume, [this] { resume(); });
  Bind(kHomeBtn, [this] { _HomeBtn(); });
  Bind(kRestart, [this] { _Restart(); });
  Bind(kMusicSettings, [this](const OperationArgs& args) {
    const int status = StatusArgument(args);
    if (status < 0)
      Log::Error("Pause_Panel._MusicSettings: needs a status argument (1 on, 0 off)");
    else
      _MusicSettings(status);
  });
  Bind(kSoundSettings, [this](const OperationArgs& args) {
    const int status = StatusArgument(args);
    if (status < 0)
      Log::Error("Pause_Panel._SoundSettings: needs a status argument (1 on, 0 off)");
    else
      _SoundSettings(status);
  });
  Bind(kSteering, [this] { _Steering(); });
  Bind(kButtons, [this] { _Buttons(); });
  Bind(kTilt, [this] { _tilt(); });
  // Bound although no button needs it: _Restart schedules the call by this name.
  Bind(kWaitToRestart, [this] { waitToRestart(); });
}

void Pause_Panel::OnStart() {
  TakeSingleton(instance, this);
  PlayingLevel = Prefs::GetInt(keys::LeveltoLoad);
  ApplyStoredAudio();
}

void Pause_Panel::OnDestroy() {
  LeaveSingleton(instance, this);
}

// ---- resume and exits -----------------------------------------------------------------------

void Pause_Panel::resume() {
  GameManager* gm = panels::Gameplay();
  SceneObject* panel = gm ? gm->UI_Panels.pausedPanel.get() : nullptr;
  level::SetPanel(panel, false);
  level::SetEnabled<Animator>(level::ChildAt(panel, kPanelAnimationChild), false);
  set_enabled(false);
  Time::timeScale = 1.0f;
  panels::UnPauseAudio();
  panels::HideRectBannerAd();
  // Without a game manager the level remembered at start is used. Index 0 outside classic mode
  // sends "City_Level_1Pause".
  const int levelIndex = gm ? gm->currentLevel : PlayingLevel;
  panels::SendEvent(panels::LevelEventPrefix() + std::to_string(levelIndex + 1) + "Pause");
}

void Pause_Panel::_HomeBtn() {
  panels::BeginLeaving();
  // The load is queued to the end of the frame, so the banner call after it still runs.
  panels::LoadMainMenu();
  panels::HideRectBannerAd();
}

void Pause_Panel::_Restart() {
  panels::ShowInterstitialAd();
  panels::BeginLeaving();
  panels::HideRectBannerAd();
  panels::UnPauseAudio();
  panels::SendRestarted(PlayingLevel);
  // Depends on BeginLeaving having set the time scale to 1; at the paused scale of 0 the delay
  // would not run out.
  CallLater(kWaitToRestart, kExitDelay);
}

void Pause_Panel::waitToRestart() {
  // Stored again before the reload because the new scene's panel reads this key in OnStart. The
  // retry therefore uses the level remembered here, even if the key was changed meanwhile.
  Prefs::SetInt(keys::LeveltoLoad, PlayingLevel);
  panels::ReloadGameplay();
}

// ---- audio switches -------------------------------------------------------------------------

// The stored settings are applied, not written back.
void Pause_Panel::ApplyStoredAudio() {
  // Both keys hold 0 for on and 1 for off, including keys::Sound, whose name suggests the reverse.
  ShowMusic(Prefs::GetInt(keys::MusicsOff) == 0);
  ShowSound(Prefs::GetInt(keys::Sound) == 0);
}

void Pause_Panel::ShowMusic(bool on) {
  // Music is silenced through its volume alone; the source is not stopped.
  if (AudioSource* music = panels::BackgroundMusic()) music->set_volume(on ? kMusicVolume : 0.0f);
  Show(MusicBtnON, !on);
  Show(MusicBtnOff, on);
}

void Pause_Panel::ShowSound(bool on) {
  // Sound has two parts, the vehicle's sound object and the listener's effects switch, and both
  // must change together. The music volume is left alone, so the two settings stay independent.
  if (GameManager* gm = panels::Gameplay()) level::SetActive(gm->vehicleSounds, on);
  AudioListener::set_effectsOff(!on);
  Show(SoundBtnON, !on);
  Show(SoundBtnOff, on);
}

void Pause_Panel::_MusicSettings(int status) {
  const bool on = status != 0;
  ShowMusic(on);
  // The key stores "off", so the value is inverted: status 1 writes 0 and status 0 writes 1.
  Prefs::SetInt(keys::MusicsOff, on ? 0 : 1);
}

void Pause_Panel::_SoundSettings(int status) {
  const bool on = status != 0;
  ShowSound(on);
  Prefs::SetInt(keys::Sound, on ? 0 : 1);
}

// ---- steering input -------------------------------------------------------------------------

// The drive panel advances the type by one before applying it: 1 gives buttons, 2 tilt,
// 3 the steering wheel.
void Pause_Panel::_Steering() { SetControls(1); }
void Pause_Panel::_Buttons() { SetControls(2); }
void Pause_Panel::_tilt() { SetControls(3); }

void Pause_Panel::SetControls(int type) {
  DriveButtons::Type = type;
  DriveButtons* drive = DriveButtons::instance;
  if (!drive || !drive->CallOperation(DriveButtons::kChangeControls)) {
    Log::Error("Pause_Panel: no drive panel with ChangeControls; the control type stays as it was");
  }
}

// ---- fields ---------------------------------------------------------------------------------

void Pause_Panel::Inspect(Inspector& in) {
  in.Field("PlayingLevel", PlayingLevel);
  in.Field("controlsBtn", controlsBtn);
  in.Field("MusicBtnON", MusicBtnON);
  in.Field("MusicBtnOff", MusicBtnOff);
  in.Field("SoundBtnON", SoundBtnON);
  in.Field("SoundBtnOff", SoundBtnOff);
}

}  // namespace fh
