/*
 * Offers, grants and records one reward per calendar day. Frames compare the date with the stored
 * claim until an offer opens the panel; GetDailyReward then makes the grant, moves the ladder on
 * and stores the date, and CloseCongratsImage returns to the menu. The stored RewardDay is the
 * zero-based index of the next reward, so it has to be read before the ladder moves.
 * isRewardActive is the gate between offer and claim.
 */
#include "menu/dailyReward.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "level/SceneLookup.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

dailyReward::dailyReward() {
  RegisterStatics();
  Bind(kGetDailyReward, [this] { GetDailyReward(); });
  Bind(kCloseCongratsImage, [this] { CloseCongratsImage(); });
}

void dailyReward::RegisterStatics() {
  ExposeSingleton(instance);
}

bool dailyReward::IsNewDay(const LocalDateTime& today, int lastDayOfMonth, std::optional<long> lastDate) {
  // The comparison is strict, so a clock set back to an earlier date offers nothing until the date
  // passes the last claim's again.
  if (lastDate) return today.DayNumber() > *lastDate;
  return today.day != lastDayOfMonth;
}

// Both keys are written together, so the day of the month and the whole date describe the same
// claim.
void dailyReward::StoreClaim(const LocalDateTime& day) {
  Prefs::SetInt(keys::LastLogIn, day.day);
  Prefs::SetInt(keys::LastLogInDate, static_cast<int>(day.DayNumber()));
}

std::string dailyReward::Countdown(float secondsSinceMidnight) {
  const float left = kRewardTimer - secondsSinceMidnight;
  // At 12:34:56, which is 45296 seconds, 41104 are left and the text is 11:25:04. At midnight
  // itself it reads 24:00:00, since the remainder by 60 leaves an hour count of 24 alone.
  const int h = static_cast<int>(left / 3600) % 60;
  const int m = static_cast<int>(left / 60) % 60;
  const int s = static_cast<int>(left) % 60;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  return buf;
}

void dailyReward::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
}

void dailyReward::OnStart() {
  TakeSingleton(instance, this);
  // Boxes below the next index were claimed in this round of the ladder and get their mark; the
  // bound by kDays holds even if the stored index is larger.
  const int next = Prefs::GetInt(keys::RewardDay);
  for (int i = 0; i < next && i < kDays; ++i) {
    SetBoxChild(i, 0, false);
    SetBoxChild(i, 1, true);
  }
}

void dailyReward::OnDestroy() {
  LeaveSingleton(instance, this);
}

void dailyReward::ReadClock() {
  const LocalDateTime now = WallClock::Now();
  DT_H = now.hour;
  DT_M = now.minute;
  DT_S = now.second;
  // Whole seconds since local midnight, 0 to 86399 on a normal clock, which a float holds exactly.
  currentTime = static_cast<float>(DT_H * 3600 + DT_M * 60 + DT_S);
}

void dailyReward::OnFrame() {
  // Comes first because the countdown below is made from currentTime.
  ReadClock();
  // Stays set until an offer is made, so the check repeats each frame and a midnight passed with
  // the menu open still brings the reward.
  if (runOnce) {
    const std::optional<long> lastDate =
        Prefs::HasKey(keys::LastLogInDate) ? std::optional<long>(Prefs::GetInt(keys::LastLogInDate)) : std::nullopt;
    if (IsNewDay(WallClock::Now(), Prefs::GetInt(keys::LastLogIn), lastDate)) {
      runOnce = false;
      const int today = Prefs::GetInt(keys::RewardDay);
      for (int i = 0; i < kDays; ++i) SetBoxChild(i, 0, i != today);
      if (rewardTimerText) rewardTimerText->sceneObject()->SetActive(false);
      isRewardActive = true;
      rewardActivation();
    }
  }
  // Uses the editable rewardTimer, while Countdown uses the constant, so a changed field shows in
  // timeRemaining but not in the text.
  timeRemaining = rewardTimer - currentTime;
  if (rewardTimerText) rewardTimerText->text = Countdown(currentTime);
}

void dailyReward::rewardActivation() {
  level::ShowPanel(rewardMainPanel);
  if (MainMenuManager* m = MainMenuManager::instance) m->disableAllPanels();
  Log::Info("MenuScreen off");
  level::SetActive(gerage, false);
}

void dailyReward::GetDailyReward() {
  // A press with no open offer, such as a second one after the claim, ends here with the menu's
  // notice.
  if (!isRewardActive) {
    Log::Info("rewards not ready");
    if (MainMenuManager* m = MainMenuManager::instance) m->R_Notready();
    return;
  }
  // Cleared before anything is granted, so another press during the steps below is refused.
  isRewardActive = false;
  level::SetActive(congrats_panel, true);
  // Read before DailyRewardsContainers moves the stored index on; afterwards the grant would be
  // that of the following day.
  const int day = Prefs::GetInt(keys::RewardDay);
  if (AdsManager* ads = AdsManager::Instance) {
    ads->DailyReward(day);
  } else {
    Log::Error("dailyReward: no ad manager to make the grant of day " + std::to_string(day + 1));
  }
  DailyRewardsContainers();
  StoreClaim(WallClock::Now());
  ReadClock();
  Log::Info("Daily rewards button pressed");
}

void dailyReward::DailyRewardsContainers() {
  const int index = Prefs::GetInt(keys::RewardDay);
  Log::Info("Reward Day: " + std::to_string(index));
  // Remembered because the stored index moves on below, and CloseCongratsImage still needs to know
  // which picture to hide.
  dailyRewar = index;
  if (index >= 0 && index < kDays) RewardCase00(index);
  // Index 2 becomes 3, and the last index, 6, goes back to 0. An index outside the ladder also
  // starts over at 0, with no picture or mark shown.
  Prefs::SetInt(keys::RewardDay, index >= 0 && index < kDays - 1 ? index + 1 : 0);
}

void dailyReward::RewardCase00(int day) {
  level::SetActive(congrats_panel, true);
  // The list may be shorter than the ladder or have empty places; such a day shows the panel
  // without a picture.
  if (day < static_cast<int>(congrats_image.size()) && congrats_image[day]) congrats_image[day]->sceneObject()->SetActive(true);
  SetBoxChild(day, 1, true);
  if (rewardSound) rewardSound->Play();
}

void dailyReward::CloseCongratsImage() {
  level::HidePanel(rewardMainPanel);
  if (dailyRewar >= 0 && dailyRewar < static_cast<int>(congrats_image.size()) && congrats_image[dailyRewar])
    congrats_image[dailyRewar]->sceneObject()->SetActive(false);
  // The menu's own show also brings back its animated entries, hidden under the reward.
  if (MainMenuManager* m = MainMenuManager::instance) {
    m->CallOperation(MainMenuManager::kShowMainMenu);
  } else {
    level::ShowPanel(MainMenu);
  }
  // The offer hid the countdown, so it is brought back here.
  if (rewardTimerText) rewardTimerText->sceneObject()->SetActive(true);
  level::SetActive(congrats_panel, false);
}

void dailyReward::SetBoxChild(int box, int child, bool active) {
  // A missing box or child is passed over, so a scene with fewer boxes still works. The child
  // index must not be negative; callers pass 0 or 1.
  if (box < 0 || box >= static_cast<int>(reward_backgrounds.size()) || !reward_backgrounds[box]) return;
  Transform* t = reward_backgrounds[box]->transform();
  if (child < t->childCount()) t->GetChild(child)->sceneObject()->SetActive(active);
}

void dailyReward::Inspect(Inspector& in) {
  in.Field("reward_backgrounds", reward_backgrounds);
  in.Field("rewardMainPanel", rewardMainPanel);
  in.Field("congrats_panel", congrats_panel);
  in.Field("congrats_image", congrats_image);
  in.Field("rewardSound", rewardSound);
  in.Field("rewardTimerText", rewardTimerText);
  in.Field("MainMenu", MainMenu);
  in.Field("gerage", gerage);
  in.Field("rewardTimer", rewardTimer);
  in.Field("DT_H", DT_H);
  in.Field("DT_M", DT_M);
  in.Field("DT_S", DT_S);
  in.Field("currentTime", currentTime);
  in.Field("timeRemaining", timeRemaining);
  in.Field("isRewardActive", isRewardActive);
  in.Field("runOnce", runOnce);
  in.Field("dailyRewar", dailyRewar);
}

}  // namespace fh
