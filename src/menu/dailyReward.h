#pragma once
// The daily reward panel of the main menu: a seven-day ladder (coins on five days, a truck on
// two), offered once a day by itself over the menu, claimed with one button (no video), then a
// congratulation picture. A countdown shows the time left to local midnight.
//
// A new day is a later calendar date than the last claim's. "LastLogIn" keeps the day of the
// month of the last claim; "LastLogInDate" adds the whole date, so a claim on the 31st does not
// lock the reward until a higher day number comes, and the 1st after the 31st offers it again.
// A store with only "LastLogIn" counts any other day of the month as a new day.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/system/WallClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fh {

class dailyReward : public Component {
  FH_COMPONENT(dailyReward)

 public:
  static constexpr const char* kGetDailyReward = "GetDailyReward";
  static constexpr const char* kCloseCongratsImage = "CloseCongratsImage";
  static constexpr int kDays = 7;
  // What each day of the ladder gives (the ad manager's grant): coins, or 0 for a truck.
  static constexpr int kLadderCoins[kDays] = {100, 200, 250, 0, 300, 400, 0};
  static constexpr float kRewardTimer = 86400;

  static inline dailyReward* instance = nullptr;

  std::vector<Ref<Image>> reward_backgrounds;  // one box per day; child 1 is its claimed mark
  Ref<Canvas> rewardMainPanel;
  Ref<SceneObject> congrats_panel;
  std::vector<Ref<Image>> congrats_image;  // the congratulation picture of each day
  Ref<AudioSource> rewardSound;
  Ref<Text> rewardTimerText;
  Ref<Canvas> MainMenu;
  Ref<SceneObject> gerage;

  float rewardTimer = kRewardTimer;
  int DT_H = 0, DT_M = 0, DT_S = 0;
  float currentTime = 0;
  float timeRemaining = 0;
  bool isRewardActive = false;
  bool runOnce = true;
  int dailyRewar = 0;

  dailyReward();
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void GetDailyReward();
  void CloseCongratsImage();
  void rewardActivation();
  void DailyRewardsContainers();
  void RewardCase00(int day);

  // Whether a claim made at `last` (day of the month, and the whole date when stored) leaves
  // a reward waiting at `today`.
  static bool IsNewDay(const LocalDateTime& today, int lastDayOfMonth, std::optional<long> lastDate);
  // Stores `day` as the date of the last claim.
  static void StoreClaim(const LocalDateTime& day);
  // "HH:MM:SS" to the next midnight from `secondsSinceMidnight`.
  static std::string Countdown(float secondsSinceMidnight);

 private:
  void ReadClock();
  void SetBoxChild(int box, int child, bool active);
};

}  // namespace fh
