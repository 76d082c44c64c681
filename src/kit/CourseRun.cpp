/*
 * Runs one attempt at a course: a per-frame check of finish, lives and pause, and a countdown that
 * can also end the run. The two meet in static state: whichever raises isFailed first reports the
 * game over, which keeps the other from doing so. These statics outlive a scene, so a start has to
 * reset them.
 */
#include "kit/CourseRun.h"

#include <cmath>
#include <cstdio>

#include "kit/CanvasController.h"
#include "kit/CoursePieces.h"
#include "kit/KitNames.h"
#include "kit/RadialSlider.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace fh {

// ---- GamePlayController -------------------------------------------------------------------

GamePlayController::GamePlayController() {
  Bind(kObjectiveDone, [] { Time::timeScale = 1; });
  Bind(kBtnPressed, [this] {
    if (Rigidbody* body = MainPlayer ? MainPlayer->GetComponent<Rigidbody>() : nullptr) body->drag = kBrakeDrag;
  });
  Bind(kBtnReleased, [this] {
    if (Rigidbody* body = MainPlayer ? MainPlayer->GetComponent<Rigidbody>() : nullptr) body->drag = kFreeDrag;
  });
  Bind(kWarningDisable, [this] {
    if (Warning) Warning->SetActive(false);
    // Typing stops before the text is cleared, or TypeHint would go on adding letters to it.
    StopAllSequences();
    if (AutoText) AutoText->text.clear();
  });
  Bind(kParkingGear, [] {});
  Bind(kAutostringfn, [this] { StartSequence(TypeHint()); });
}

// RequiredTargets is left alone, as GameModeSelection::OnStart counts it.
void GamePlayController::ResetRun() {
  TargetsReached = 0;
  Chances = kStartChances;
  isSuccess = isFailed = isReverse = isFrontParking = false;
  // A ride cut short by leaving the scene must not keep the next run's vehicle kinematic.
  RotatingPlatform::IsRotatingPlatform = false;
}

void GamePlayController::OnStart() {
  if (Env) Env->SetActive(true);
  if (RedialImage) RedialImage->SetActive(false);
  if (Warning) Warning->SetActive(false);
  RadialSlider::angle = 0;
  ResetRun();
  MainPlayer = SceneObject::FindTagged(kit::kPlayerTag);
  Time::timeScale = kFrozenTimeScale;
}

void GamePlayController::SetPlayerKinematic(bool kinematic) {
  if (Rigidbody* body = MainPlayer ? MainPlayer->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

void GamePlayController::OnFrame() {
  if (CompleteCollider::Complete) {
    if (MainCanvas) MainCanvas->OnLevelComplete();
    // This hold outlasts the last branch below only if isSuccess or isPaused is set by then.
    SetPlayerKinematic(true);
  }
  CompleteCollider::Complete = false;
  if (!isFailed && Chances <= 0) {
    if (MainCanvas) MainCanvas->OnGameOver();
    isFailed = true;
    TimeCalculation::TotalTime = TimeCalculation::SaveTime;
  }
  // Pause wins. Otherwise the body is released again each frame unless the run is over or a
  // platform carries it, so code that holds the vehicle must set one of these flags.
  if (CanvasController::isPaused) {
    SetPlayerKinematic(true);
  } else if (!isFailed && !RotatingPlatform::IsRotatingPlatform && !isSuccess) {
    SetPlayerKinematic(false);
  }
}

// The loop keeps iterators into abc across its waits, so abc must not change while typing. The
// default hint's 90 characters at 0.1 s take about 9 s.
Sequence GamePlayController::TypeHint() {
  if (!AutoText) co_return;
  AutoText->text.clear();
  for (char c : abc) {
    AutoText->text.push_back(c);
    co_await Wait(kHintStepSeconds);
  }
}

void GamePlayController::Inspect(Inspector& in) {
  in.Field("MainPlayer", MainPlayer);
  in.ReadOnly("Chances", Chances);
  in.ReadOnly("TargetsReached", TargetsReached);
  in.ReadOnly("RequiredTargets", RequiredTargets);
  in.ReadOnly("isSuccess", isSuccess);
  in.ReadOnly("isFailed", isFailed);
}

// ---- TimeCalculation ----------------------------------------------------------------------

float TimeCalculation::StartSeconds(int level) {
  // Level 4 reads index 3, 185 s; level 0 or 11 falls back to index 0, 150 s.
  return kStartSeconds[static_cast<size_t>(level >= 1 && level <= 10 ? level - 1 : 0)];
}

float TimeCalculation::TimeOutSeconds(int level) {
  return kTimeOutSeconds[static_cast<size_t>(level >= 1 && level <= 10 ? level - 1 : 0)];
}

std::string TimeCalculation::Format(float seconds) {
  const float t = std::max(0.0f, seconds);
  // 150.9 s gives 2 and 30, shown as 2:30. Minutes wrap at 60, so 3600 s shows 0:00.
  const int minutes = static_cast<int>(t / 60.0f) % 60;
  const int secs = static_cast<int>(std::fmod(t, 60.0f));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
  return text;
}

void TimeCalculation::OnStart() {
  level = Prefs::GetInt(keys::level);
  TotalTime = StartSeconds(level);
}

void TimeCalculation::OnFrame() {
  TotalTime -= Time::frameTime;
  const float t = std::max(0.0f, TotalTime);
  displayMinutes = static_cast<int>(t / 60.0f) % 60;
  displaySeconds = static_cast<int>(std::fmod(t, 60.0f));
  if (TimeText) TimeText->text = Format(TotalTime);
  SaveTime = TotalTime;
  if (TotalTime <= 0 && !GamePlayController::isFailed) {
    if (MainCanvas) MainCanvas->OnGameOver();
    GamePlayController::isFailed = true;
    // The clock goes on from a new value: level 3 starts with 150 s and gets 250 s here.
    TotalTime = TimeOutSeconds(level);
  }
}

void TimeCalculation::UpdateUI() {
  // 3 of 6 gives 0.5; a TotalTime1 of 0 gives 0 instead of a division by zero.
  const float ratio = TotalTime1 > 0 ? TotalTime / TotalTime1 : 0.0f;
  if (img) img->set_fillAmount(ratio);
  if (FuelText) FuelText->text = "Fuel :" + std::to_string(ratio);
}

void TimeCalculation::Inspect(Inspector& in) {
  in.ReadOnly("TotalTime", TotalTime);
  in.ReadOnly("SaveTime", SaveTime);
  in.Field("level", level);
}

}  // namespace fh
