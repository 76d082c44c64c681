/*
 * Runs the canvas of a stunt run: pausing, the fuel gauge, and the dialogs that end or revive the
 * run. Handlers bound by name switch the panels and the static play flags, while sequences open
 * the result dialogs a frame or more later. Slowing the course down is a delayed call, so panels
 * appear at normal speed first. A respawn goes through Prefs: the button stores watchVideo = 1,
 * and OnFrame sees it and does the revival.
 */
#include "kit/CanvasController.h"

#include "kit/CourseRun.h"
#include "kit/KitAnalytics.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"

namespace fh {
namespace {

constexpr int kVideoNotFoundStep = 37;
constexpr int kLoadingLastStep = 50;

}  // namespace

CanvasController::CanvasController() { BindOperations(); }

void CanvasController::BindOperations() {
  Bind(kOnPause, [this] { OnPause(); });
  Bind(kOnResume, [this] { OnResume(); });
  Bind(kOnRetry, [this] { OnRetry(); });
  Bind(kOnMainMenu, [this] { OnMainMenu(); });
  Bind(kOnLevelChange, [this] { OnLevelChange(); });
  Bind(kRateus, [this] { Rateus(); });
  Bind(kRespawnButtonfun, [this] { RespawnButtonfun(); });
  Bind(kWatchVideoButtonfun, [this] { WatchVideoButtonfun(); });
  Bind(kOnGameOverDailog, [this] { OnGameOverDailog(); });
  Bind(kOnGameOver, [this] { OnGameOver(); });
  Bind(kOnLevelComplete, [this] { OnLevelComplete(); });
  Bind(kTimeScaleToZero, [] { Time::timeScale = kFrozenTimeScale; });
}

void CanvasController::Show(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Acts only while the stored Music value is 0; with another value the listener is left as it is,
// for pausing and unpausing alike.
void CanvasController::PauseAudioIfMusicOff(bool paused) {
  if (Prefs::GetInt(keys::Music) == 0) AudioListener::set_pause(paused);
}

void CanvasController::OnStart() {
  Show(RedialImage, false);
  if (fuel) fuel->set_value(1);
  Show(GamePlayGraphics, true);
  // These flags are static and outlive a scene load, so a retry would otherwise begin with the
  // values the last run left.
  isPaused = false;
  GamePlayEnabled = true;
  RespawnWatchVideo = false;
  for (auto* dialog : {&pauseMenu, &GameOverDialogue, &LevelCompleteDialogue, &RespawnDialogue}) Show(*dialog, false);
  CurrentLevel = Prefs::GetInt(keys::level);
  IsSuccess = islevelcomplete = false;
  Prefs::SetInt(keys::VehicleReset, 1);
  // A request left over from an earlier run would trigger Respawn on the first frame.
  Prefs::SetInt(keys::watchVideo, 0);
  kit::EngineEvent("level" + std::to_string(CurrentLevel));
}

void CanvasController::OnFrame() {
  if (VehicleController::save == 1 && !isPaused && fuel) {
    // From a gauge value of 1, the normal rate lasts 1 / 0.005 = 200 seconds of play; the slow one
    // lasts about 33,000, so fuel hardly matters on levels 9 and 10.
    const float rate = CurrentLevel == 9 || CurrentLevel == 10 ? kSlowDrainPerSecond : kDrainPerSecond;
    fuel->set_value(fuel->value() - rate * Time::frameTime);
  }
  if (Input::GetKeyDown(KeyCode::Escape) && !isPaused) OnPause();
  if (Prefs::GetInt(keys::watchVideo) == 1) Respawn();
}

void CanvasController::Respawn() {
  // Cleared first so that one request revives the run once, not on every following frame.
  Prefs::SetInt(keys::watchVideo, 0);
  GamePlayController::Chances = GamePlayController::kStartChances;
  GamePlayController::isFailed = false;
  Show(RespawnDialogue, false);
  Show(GamePlayGraphics, true);
  Show(pause_btn, true);
  if (fuel) fuel->set_value(1);
  // Drops a slowdown still waiting from the dialog, which would otherwise hit the revived run.
  CancelCall();
  GamePlayEnabled = true;
  // After a time-out the saved time is used up; the run then starts again from the level's
  // time-out allowance instead of ending at once.
  if (CurrentLevel >= 1 && CurrentLevel <= kLastLevel)
    TimeCalculation::TotalTime = TimeCalculation::SaveTime > 0 ? TimeCalculation::SaveTime
                                                               : TimeCalculation::TimeOutSeconds(CurrentLevel);
}

void CanvasController::OnPause() {
  Log::Info("musinc " + std::to_string(Prefs::GetInt(keys::Music)));
  CallLater(kTimeScaleToZero, kPauseFreezeDelay);
  PauseAudioIfMusicOff(true);
  // Stops the fuel drain and keeps Escape from pausing a second time.
  isPaused = true;
  Show(pause_btn, false);
  Show(GamePlayGraphics, false);
  Show(pauseMenu, true);
  GamePlayEnabled = false;
  kit::EngineEvent("pause :" + std::to_string(CurrentLevel));
  kit::LogEvent("pause_Event_" + std::to_string(CurrentLevel));
}

void CanvasController::OnResume() {
  PauseAudioIfMusicOff(false);
  Show(pause_btn, true);
  isPaused = false;
  Time::timeScale = 1;
  Show(pauseMenu, false);
  Show(GamePlayGraphics, true);
  GamePlayEnabled = true;
}

// Time scale and audio pause are global, so they are put back before the scene loads again;
// otherwise the new run would start at the slowed rate.
void CanvasController::OnRetry() {
  Time::timeScale = 1;
  PauseAudioIfMusicOff(false);
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void CanvasController::OnMainMenu() {
  PauseAudioIfMusicOff(false);
  SceneManager::LoadScene(kMenuScene);
}

void CanvasController::OnLevelChange() {
  PauseAudioIfMusicOff(false);
  if (CurrentLevel < kLastLevel) {
    // The levels share one scene, and OnStart reads the stored number: finishing 4 stores 5 and
    // reloads, while finishing 10 goes to the menu.
    Prefs::SetInt(keys::level, CurrentLevel + 1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  } else {
    SceneManager::LoadScene(kMenuScene);
  }
}

void CanvasController::Rateus() { Application::OpenLink(rateLink); }

void CanvasController::OnGameOver() {
  GamePlayEnabled = false;
  Prefs::Save();
  // A hazard may report again while the dialog is up. A second sequence would find
  // RespawnWatchVideo already set and swap the plain respawn button for the video one.
  if (RespawnDialogue && RespawnDialogue->activeSelf()) return;
  StartSequence(RespawnSequence());
}

Sequence CanvasController::RespawnSequence() {
  // A run already won gets no respawn panel, only the slowdown.
  if (GamePlayController::isSuccess || IsSuccess) {
    CallLater(kTimeScaleToZero, kDialogFreezeDelay);
    co_return;
  }
  Show(pause_btn, false);
  co_await NextFrame();
  Show(GamePlayGraphics, false);
  Show(RespawnDialogue, true);
  PauseAudioIfMusicOff(true);
  // The first failure since OnStart offers the plain respawn button; later ones offer the video
  // button and its text.
  if (!RespawnWatchVideo) {
    RespawnWatchVideo = true;
    Show(RespawnButton, true);
    Show(respantext, false);
    Show(watchvideobutton, false);
  } else {
    Show(respantext, true);
    Show(watchvideobutton, true);
    Show(RespawnButton, false);
  }
  CallLater(kTimeScaleToZero, kDialogFreezeDelay);
}

// Only requests the revival; OnFrame picks up the stored 1 and calls Respawn, which does not touch
// the time scale, so that is restored here.
void CanvasController::RespawnButtonfun() {
  GamePlayEnabled = true;
  Time::timeScale = 1;
  Prefs::SetInt(keys::watchVideo, 1);
  PauseAudioIfMusicOff(false);
  CancelCall();
}

const char* CanvasController::LoadingTextAt(int step) {
  static const char* const kDots[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  // Steps 1, 4, 7 and 10 write the four texts in turn and step 13 starts over with "Loading"; the
  // last such step is 34. Steps in between return null, so the label keeps its text.
  if (step >= 1 && step < kVideoNotFoundStep && (step - 1) % 3 == 0) return kDots[((step - 1) / 3) % 4];
  if (step == kVideoNotFoundStep) return kVideoNotFound;
  if (step == kLoadingLastStep) return "";
  return nullptr;
}

void CanvasController::WatchVideoButtonfun() {
  StartSequence(LoadingText());
  Time::timeScale = 1;
  PauseAudioIfMusicOff(false);
}

Sequence CanvasController::LoadingText() {
  for (int step = 1; step <= kLoadingLastStep; ++step) {
    if (const char* text = LoadingTextAt(step); text && loading_text && loading_text->sceneObject()->activeInHierarchy())
      loading_text->text = text;
    co_await NextFrame();
  }
  StopAllSequences();
}

void CanvasController::OnGameOverDailog() {
  Show(RespawnDialogue, false);
  GamePlayEnabled = false;
  Prefs::Save();
  StartSequence(GameOverSequence());
}

Sequence CanvasController::GameOverSequence() {
  if (GamePlayController::isSuccess || IsSuccess) co_return;
  Show(pause_btn, false);
  co_await NextFrame();
  Show(GamePlayGraphics, false);
  Show(GameOverDialogue, true);
  CallLater(kTimeScaleToZero, kDialogFreezeDelay);
  kit::EngineEvent("gameover :" + std::to_string(CurrentLevel));
  PauseAudioIfMusicOff(true);
}

void CanvasController::OnLevelComplete() {
  // Keeps a repeated call from paying the coins twice.
  if (islevelcomplete) return;
  Log::Info("IN Function");
  GamePlayEnabled = false;
  Prefs::Save();
  const int unlocked = Prefs::GetInt(keys::UnlockedLevel);
  // Winning level 4 with 4 unlocked opens 5; replaying level 2 with 5 unlocked changes nothing.
  if (unlocked < CurrentLevel + 1 && unlocked <= kLastLevel - 1) Prefs::SetInt(keys::UnlockedLevel, CurrentLevel + 1);
  // Set before the sequence starts: a hazard hit during its 2.5 second wait then finds the run won
  // and opens no failure dialog.
  IsSuccess = true;
  GamePlayController::isSuccess = true;
  StartSequence(SuccessSequence());
  Time::timeScale = 1;
  Prefs::SetInt(keys::EarnedCoins, Prefs::GetInt(keys::EarnedCoins) + kLevelCompleteCoins);
  islevelcomplete = true;
}

Sequence CanvasController::SuccessSequence() {
  Show(GamePlayGraphics, false);
  co_await Wait(kCompleteDelay);
  PauseAudioIfMusicOff(true);
  // Set again after the wait, because a pause and resume in the meantime would have switched play
  // and its graphics back on.
  GamePlayEnabled = false;
  Show(pause_btn, false);
  Show(GamePlayGraphics, false);
  Show(LevelCompleteDialogue, true);
  kit::EngineEvent("complete");
}

void CanvasController::Inspect(Inspector& in) {
  in.ReadOnly("isPaused", isPaused);
  in.ReadOnly("GamePlayEnabled", GamePlayEnabled);
  in.ReadOnly("RespawnWatchVideo", RespawnWatchVideo);
  in.Field("CurrentLevel", CurrentLevel);
  in.Field("IsSuccess", IsSuccess);
  in.Field("islevelcomplete", islevelcomplete);
  in.Field("loading_text", loading_text);
}

}  // namespace fh
