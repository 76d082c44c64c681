/*
 * Hands out what a rewarded video has earned, and the daily reward. Reward reads AwardIndex and
 * branches to a level unlock, the doubled score or level skip, a wheel spin or free coins; the
 * flags doubleReward, failpanel, skipLevel and addCoins narrow the choice and are dropped once
 * used. Coin grants meet in the stored total under TotalCashEarned, which
 * MainMenuManager::totalCashEarned mirrors. Skipping a level stores the next level number first
 * and reloads the scene after a delay.
 */
#include "ads/AdsManager.h"

#include "level/LevelCatalogue.h"
#include "menu/dailyReward.h"

// Sections: the earned reward - double score and skip level - coins - daily reward.

#include <string>

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menu/FailScoreCal.h"
#include "menu/FortuneWheel.h"
#include "menu/LevelComplete_Panel.h"
#include "menu/MainMenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

constexpr int kAwardUnlock = 0, kAwardScoreOrSkip = 1, kAwardSpin = 5, kAwardFreeCoins = 6;
constexpr int kLoadingAnimationChild = 1;

float StoredCoins() { return Prefs::GetFloat(keys::TotalCashEarned); }

void SetText(const Ref<Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

// ---- the earned reward --------------------------------------------------------------------

void AdsManager::Reward() {
  Log::Info("AwardIndex = " + std::to_string(AwardIndex));
  switch (AwardIndex) {
    case kAwardUnlock:
      if (MainMenuManager* menu = MainMenuManager::instance) menu->UnlockLevel();
      Log::Info("reward Index 0");
      break;
    case kAwardScoreOrSkip:
      skipLevel_Sucessful();
      Log::Info("reward Index 1");
      break;
    case kAwardSpin:
      if (Brightvane::FortuneWheel* wheel = Brightvane::FortuneWheel::Instance()) {
        wheel->StartSpin();
      } else {
        Log::Error("AdsManager: no FortuneWheel in the scene; the earned spin is lost");
      }
      Log::Info("reward Index 5");
      // The spin is used up even when no wheel was found, so a later Reward call does not start
      // it.
      AwardIndex = kNoAward;
      break;
    case kAwardFreeCoins:
      // addCoin checks and clears addCoins itself, so a repeated call adds nothing.
      addCoin();
      break;
    default:
      break;
  }
}

// ---- double score and skip level ----------------------------------------------------------

void AdsManager::skipLevel_Sucessful() {
  Log::Info("Awarded");
  GameManager* gm = GameManager::instance;
  // In both panels totalScoreText is the number and totalScore the label that shows it. A score of
  // 150 becomes 300, and the full 300 is added to the stored coins.
  if (doubleReward && failpanel) {
    if (FailScoreCal* panel = FailScoreCal::instance) {
      Log::Info(" SCORE = " + std::to_string(panel->totalScoreText));
      const int doubled = panel->totalScoreText * 2;
      SetText(panel->totalScore, doubled);
      panel->totalScoreText = doubled;
      Log::Info(" SCORE FailScoreCal.instance.totalScore.text = " + std::to_string(doubled));
      GrantCoins(static_cast<float>(doubled));
    } else {
      Log::Error("AdsManager: no failed-panel score (FailScoreCal); the doubled coins are lost");
    }
  } else if (doubleReward) {
    SceneObject* completed = gm ? gm->UI_Panels.completedPanel.get() : nullptr;
    LevelComplete_Panel* panel = completed ? completed->GetComponent<LevelComplete_Panel>() : nullptr;
    if (panel) {
      Log::Info("before dubble pref" + std::to_string(static_cast<int>(StoredCoins())));
      panel->totalScoreText *= 2;
      Log::Info("before dubble" + std::to_string(panel->totalScoreText));
      GrantCoins(static_cast<float>(panel->totalScoreText));
      Log::Info("After dubble pref" + std::to_string(static_cast<int>(StoredCoins())));
      panel->total_Score = static_cast<float>(panel->totalScoreText);
      SetText(panel->totalScore, panel->totalScoreText);
    } else {
      Log::Error("AdsManager: no level-complete panel (UI_Panels.completedPanel); the doubled coins are lost");
    }
  }
  if (skipLevel && gm) {
    // The level being left, not the next one, picks the key: on kLastMountainLevel itself the next
    // number still goes to Focus. The numbers must be stored before SkipLevel, because the
    // reloaded scene starts from them.
    const int next = gm->currentLevel + 1;
    LogEvent("skip_" + std::to_string(next) + " _level");
    Prefs::SetInt(gm->currentLevel <= level::kLastMountainLevel ? keys::Focus : keys::NewFocus, next);
    Prefs::SetInt(keys::LeveltoLoad, next);
    SkipLevel();
  }
  // Cleared with or without a panel or a GameManager, so one earned video is not paid out twice.
  doubleReward = failpanel = skipLevel = false;
  AwardIndex = kNoAward;
}

// Covers the screen with the loading panel and leaves it up for kSkipLevelSeconds before the
// reload. Game time is set running first, since the failed and pause panels freeze it.
void AdsManager::SkipLevel() {
  Time::timeScale = 1;
  HideRectBannerAd();
  SceneObject* loading = GameManager::instance ? GameManager::instance->UI_Panels.loadingPanel.get() : nullptr;
  if (loading) {
    loading->SetActive(true);
    level::SetPanel(loading, true);
    level::SetEnabled<Animator>(level::ChildAt(loading, kLoadingAnimationChild), true);
  }
  CallLater(kSkipCurrentLevel, kSkipLevelSeconds);
}

// Loading the same scene again is enough, as skipLevel_Sucessful has already stored the next level
// number.
void AdsManager::SkipCurrentLevel() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

// ---- coins --------------------------------------------------------------------------------

void AdsManager::GrantCoins(float amount) {
  // Starts from the stored total and not from the static, so a stale totalCashEarned is
  // overwritten: 500 stored plus 300 gives 800 in both places.
  MainMenuManager::totalCashEarned = StoredCoins() + amount;
  Prefs::SetFloat(keys::TotalCashEarned, MainMenuManager::totalCashEarned);
}

void AdsManager::addCoin() {
  if (addCoins) {
    GrantCoins(AdsManager::kFreeCoins);
    if (MainMenuManager* menu = MainMenuManager::instance; menu && menu->MtotalCashEarnedText)
      menu->MtotalCashEarnedText->text = std::to_string(static_cast<int>(MainMenuManager::totalCashEarned));
    Log::Info("ads finished and coins added");
  }
  addCoins = false;
}

void AdsManager::CoinAddition() {
  // Gameplay and menu each add their share when their instance exists, and both can apply. In
  // gameplay twoxcoins doubles the stored total, 400 to 800, in place of the fixed bonus, and is
  // spent there.
  MainMenuManager::totalCashEarned = StoredCoins();
  if (GameManager::instance) {
    if (twoxcoins) {
      MainMenuManager::totalCashEarned *= 2;
      twoxcoins = false;
    } else {
      MainMenuManager::totalCashEarned += kCoinAdditionGameplay;
      if (DriveButtons* buttons = DriveButtons::instance) buttons->RewardAd();
    }
  }
  if (MainMenuManager::instance) MainMenuManager::totalCashEarned += kCoinAdditionMenu;
  Prefs::SetFloat(keys::TotalCashEarned, MainMenuManager::totalCashEarned);
}

// ---- daily reward -------------------------------------------------------------------------

void AdsManager::DailyReward(int DailyAwardIndex) {
  const TraceScope traced("DailyReward " + std::to_string(DailyAwardIndex));
  constexpr int kTruckDay2 = 3, kTruckDay1 = 6;
  // Indexes 0 to 6 are accepted. 3 and 6 unlock trucks 2 and 1 and need the menu; the other five
  // take their coins from kLadderCoins at the same index.
  if (DailyAwardIndex < 0 || DailyAwardIndex > 6) return;
  if (DailyAwardIndex == kTruckDay2 || DailyAwardIndex == kTruckDay1) {
    MainMenuManager* menu = MainMenuManager::instance;
    if (!menu) {
      Log::Error("AdsManager.DailyReward: a truck is granted only in the menu");
      return;
    }
    menu->DayRewardTruckUnlock(DailyAwardIndex == kTruckDay2 ? 2 : 1);
    if (DailyAwardIndex == kTruckDay1) HideRectBannerAd();
    return;
  }
  GrantCoins(static_cast<float>(dailyReward::kLadderCoins[DailyAwardIndex]));
}

}  // namespace fh
