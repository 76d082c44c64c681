#pragma once
// The kit's showroom: four vehicles turned through with arrows and bought with the kit's coins
// ("EarnedCoins"), before the course.
#include <array>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class VehicleSelection : public Component {
  FH_COMPONENT(VehicleSelection)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kNextVehicle = "Next_Vehicle";
  static constexpr const char* kPrevVehicle = "Prev_Vehicle";
  static constexpr const char* kBuyThisItem = "BuyThisItem";
  static constexpr const char* kGoToNextScene = "GoToNextScene";
  static constexpr const char* kGoToPrevScene = "GoToPrevScene";
  static constexpr const char* kNextLevel = "NextLevel";
  static constexpr const char* kStore1 = "Store1";
  static constexpr const char* kBuyCash = "BuyCash";
  static constexpr const char* kWatchRewardedVideo = "watch_rewardedVideo_forcash";
  static constexpr const char* kCloseRewardedDialogue = "close_rewarded_dialogue";
  static constexpr const char* kGrantReward = "grant_reward";
  static constexpr const char* kResetAll = "ResetAll";
  static constexpr const char* kDisableCashWarning = "disablecashwarning";
  static constexpr const char* kLoadNextScene = "LoadNextScene";

  static constexpr int kVehicleCount = 4;
  static constexpr std::array<int, kVehicleCount> kPrices{0, 1000, 2000, 3000};
  static constexpr float kCashWarningSeconds = 1.0f;
  static constexpr float kNextSceneDelay = 1.5f;
  static constexpr int kVideoCoins = 30;
  static constexpr int kGrantCoins = 10;
  static constexpr const char* kCareerMode = "career";
  static constexpr const char* kFreeModeScene = "freemode";
  static constexpr const char* kShowroomScene = "VehicleSelection";
  // The scene before the showroom is the main menu; the gameplay scene sits between them in
  // the build list, so going back names the menu's index rather than the one before.
  static constexpr int kBackScene = 1;
  static constexpr const char* kLevelSelectionScene = "LevelSelectionScene";

  static inline int CurrentVehicle = 0;
  static inline VehicleSelection* Instace = nullptr;

  std::vector<Template> Vehicles;
  std::vector<Ref<SceneObject>> StatsImg;
  std::array<int, kVehicleCount + 1> IsBought{1, 0, 0, 0, 0};
  Ref<Transform> Cposition, truckprfebs;
  Ref<SceneObject> truck;
  Ref<SceneObject> ShopFeatures, Left, Right, CarSelection, rewarded_dialogue;
  Ref<Text> Price, Coins, loading_text;
  Ref<Component> cashwarning;
  bool Store = false;

  VehicleSelection();
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  void Next_Vehicle();
  void Prev_Vehicle();
  void BuyThisItem();
  void GoToNextScene();
  void GoToPrevScene();
  void ResetAll();

 private:
  void BindOperations();
  void ShowVehicle();
  void StoreKeys();
  void ShowCoins();
  Sequence LoadingText();
};

}  // namespace fh
