/*
 * Ends a level: decides between win and loss, plays the matching popups and panels, and saves the
 * result. levelStatus is the way in; it starts LevelCompleted or LevelFailed as a timed sequence
 * and uses tempCompleteCheck to let a win through once. LevelCompleted works out the score before
 * LevelCompleteRecord writes it to the preferences. A loss writes no such record and ends with
 * game time stopped.
 */
#include "level/GameManager.h"

// Sections: the outcome - the win and loss sequences - the completion record.

#include <algorithm>
#include <string>

#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "menu/FailScoreCal.h"
#include "menu/LevelComplete_Panel.h"
#include "menu/LevelFailed_Panel.h"
#include "menu/MainMenuManager.h"
#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"

namespace fh {

using level::SetActive;

namespace {

// The last entries of the City and Race lists take the focus of the entry before them.
constexpr int kCityFocusCap = 9;
constexpr int kRaceFocusCap = 3;

void SetAnimatorEnabled(const SceneObject* object, bool enabled) {
  if (!object) return;
  if (Animator* animator = object->GetComponent<Animator>()) animator->set_enabled(enabled);
}

// The popup's title, its child 0.
void SetTitle(const SceneObject* popup, const char* title) {
  SceneObject* child = level::ChildAt(popup, 0);
  Text* text = child ? child->GetComponentInChildren<Text>(true) : nullptr;
  if (text) text->text = title;
}

template <class T>
T* PanelPart(const SceneObject* panel) {
  // Null for a missing panel or part, which the callers test before use.
  return panel ? panel->GetComponentInChildren<T>(true) : nullptr;
}

void SendOutcomeEvent(const std::string& name) {
  if (AdsManager::Instance) AdsManager::Instance->LogEvent(name);
  Log::Info(name);
}

}  // namespace

std::string GameManager::EventName(const char* outcome) const {
  const char* prefix = MainMenuManager::classic ? "Mountain_Level_" : "City_Level_";
  // For example, currentLevel 4 in classic mode with _Failed gives Mountain_Level_5_Failed.
  return prefix + std::to_string(currentLevel + 1) + outcome;
}

void GameManager::levelStatus(int status) {
  if (status != 0) {
    if (tempCompleteCheck) {  // a level pays for its win once
      Log::Info("GameManager: level " + std::to_string(currentLevel) + " is already won; the repeated win is ignored");
      return;
    }
    isLevelCompleted = true;
    // Set before the sequence starts, so a second win reported during its 4.5 seconds of waits is
    // already turned away.
    tempCompleteCheck = true;
    StartSequence(LevelCompleted());
    return;
  }
  SendOutcomeEvent(EventName("_Failed"));
  if (tempCompleteCheck) return;  // a win is final
  StartSequence(LevelFailed());
}

Sequence GameManager::LevelCompleted() {
  Prefs::SetInt(keys::LevelcompleteNew, currentLevel);
  iscomplete = true;
  SetActive(UI_Elements.HUD, false);
  // Drag takes speed off the truck while the popups play; a loss uses its own value.
  if (Rigidbody* body = Truck() ? Truck()->GetComponent<Rigidbody>() : nullptr) body->drag = kWinDrag;
  LevelComplete_Panel* panel = PanelPart<LevelComplete_Panel>(UI_Panels.completedPanel.get());
  if (panel) {
    // Must come before LevelCompleteRecord, which takes totalScoreText from this panel as the
    // coins to pay.
    panel->ScoreCalculations();
  } else {
    Log::Error("GameManager: completedPanel has no LevelComplete_Panel; no score");
  }
  co_await Wait(2.0);

  // On lastLevel the first-completion popup joins the usual one, and the next button is hidden.
  if (currentLevel == lastLevel) {
    SetAnimatorEnabled(UI_Panels.firstCompletionPopUp.get(), true);
    SetActive(UI_Panels.firstCompletionPopUp, true);
    if (panel) SetActive(panel->nextBtn, false);
  }
  if (currentLevel == level::kLevelCount - 1 && panel) SetActive(panel->nextBtn, false);  // no level after the last race
  if (level::IsRace(currentLevel)) SetTitle(UI_Panels.congratulationsPanel.get(), kRaceWonTitle);
  SetActive(levelCmpltStars, true);
  SetAnimatorEnabled(UI_Panels.congratulationsPanel.get(), true);
  SetActive(UI_Panels.congratulationsPanel, true);
  if (SoundManager::instance && SoundManager::instance->levelComplete) SoundManager::instance->levelComplete->Play();
  co_await Wait(2.5);

  SetActive(levelCmpltStars, false);
  SetActive(UI_Panels.congratulationsPanel, false);
  SetAnimatorEnabled(UI_Panels.congratulationsPanel.get(), false);
  panel = PanelPart<LevelComplete_Panel>(UI_Panels.completedPanel.get());
  if (panel) panel->levelfinished = true;
  SetActive(UI_Panels.completedPanel, true);
  level::SetPanel(UI_Panels.completedPanel.get(), true);
  if (panel) panel->set_enabled(true);
  LevelCompleteRecord();
  if (AdsManager* ads = AdsManager::Instance) {
    ads->GMC_Level = false;
    ads->ShowInterstitialAd();
    ads->AwardIndex = AdsManager::kNoAward;
    ads->ShowRectBannerAd();
    ads->hideadaptiveBanner();
  }
  SendOutcomeEvent(EventName("_Completed"));
  co_await NextFrame();
}

Sequence GameManager::LevelFailed() {
  SetActive(UI_Elements.HUD, false);
  if (Rigidbody* body = Truck() ? Truck()->GetComponent<Rigidbody>() : nullptr) body->drag = kLossDrag;
  // The popup shows 2 seconds after the loss and gives way to the panel at 6.
  co_await Wait(2.0);

  if (level::IsRace(currentLevel)) SetTitle(UI_Panels.failedPopUP.get(), kRaceLostTitle);
  SetAnimatorEnabled(UI_Panels.failedPopUP.get(), true);
  SetActive(UI_Panels.failedPopUP, true);
  co_await Wait(4.0);

  SetActive(UI_Panels.failedPopUP, false);
  SetAnimatorEnabled(UI_Panels.failedPopUP.get(), false);
  SetActive(UI_Panels.failedPanel, true);
  level::SetPanel(UI_Panels.failedPanel.get(), true);
  if (auto* failed = PanelPart<LevelFailed_Panel>(UI_Panels.failedPanel.get())) failed->set_enabled(true);
  if (auto* score = PanelPart<FailScoreCal>(UI_Panels.failedPanel.get())) {
    score->set_enabled(true);
    score->levelfinished = true;
  }
  // Game time stops after the last timed wait, as a wait counted in game time would never end at
  // scale 0. The scale is still 0 when the sequence ends.
  Time::timeScale = 0;
  if (AdsManager* ads = AdsManager::Instance) {
    ads->ShowInterstitialAd();
    ads->AwardIndex = AdsManager::kNoAward;
    ads->ShowRectBannerAd();
  }
  co_await NextFrame();
}

void GameManager::LevelCompleteRecord() {
  const int i = currentLevel;
  const LevelComplete_Panel* panel = PanelPart<LevelComplete_Panel>(UI_Panels.completedPanel.get());
  if (!panel) Log::Error("GameManager: completedPanel has no LevelComplete_Panel; the win records 0 coins");
  const int total = panel ? panel->totalScoreText : 0;

  // Adds to the stored total, so a second call for the same win would pay again; tempCompleteCheck
  // keeps levelStatus to one.
  Prefs::SetFloat(keys::TotalCashEarned, Prefs::GetFloat(keys::TotalCashEarned) + total);
  Prefs::SetInt(keys::Levelcomplete(i), 1);
  Prefs::SetInt(keys::Levelclear, 1);
  // For level 4 this function writes Levelcomplete and LevelCmp for 4, and Level for 5, the same
  // number LeveltoLoad gets below.
  Prefs::SetInt(keys::Level(i + 1), 1);
  Prefs::SetInt(keys::LevelCmp(i), 1);
  // Three keys, one per list, so a win moves the focus of its own list alone. Ten levels past
  // kLastMountainLevel gives min(10, 9) = 9, and four past kFirstRaceFocusLevel gives 3.
  if (i <= level::kLastMountainLevel) {
    Prefs::SetInt(keys::Focus, i + 1);
  } else if (i < level::kFirstRaceFocusLevel) {
    Prefs::SetInt(keys::NewFocus, std::min(i - level::kLastMountainLevel, kCityFocusCap));
  } else {
    Prefs::SetInt(keys::RaceFocus, std::min(i - level::kFirstRaceFocusLevel, kRaceFocusCap));
  }
  Prefs::SetInt(keys::LeveltoLoad, i + 1);
  Prefs::SetFloat(keys::ScoreLevel(i), static_cast<float>(total));
  const DriveButtons* buttons = UIButtons ? UIButtons.get() : DriveButtons::instance;
  // Without buttons there is no timer to read, and the time is stored as 0.
  Prefs::SetFloat(keys::TimeLevel(i), buttons ? buttons->timer : 0.0f);
}

}  // namespace fh
