/*
 * Steps through the vehicles with one index, CurrentVehicle, which picks the template to show, the
 * price and the ownership slot, and is stored plus one under VehicleType. Actions and delayed
 * calls arrive through the names bound in the constructor, while OnFrame refreshes the shop panel
 * and arrows from the current state and collects a pending video reward. OnStart must run first
 * because it loads ownership from Prefs; buying and leaving write it back. CurrentVehicle is
 * static, so it outlives the component.
 */
#include "kit/VehicleSelection.h"

#include "kit/CanvasController.h"
#include "kit/KitAnalytics.h"
#include "ads/AdsManager.h"
#include "platform/core/Inspector.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

VehicleSelection::VehicleSelection() { BindOperations(); }

void VehicleSelection::BindOperations() {
  Bind(kNextVehicle, [this] { Next_Vehicle(); });
  Bind(kPrevVehicle, [this] { Prev_Vehicle(); });
  Bind(kBuyThisItem, [this] { BuyThisItem(); });
  Bind(kGoToNextScene, [this] { GoToNextScene(); });
  Bind(kGoToPrevScene, [this] { GoToPrevScene(); });
  Bind(kNextLevel, [] { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); });
  Bind(kStore1, [this] {
    if (CarSelection) {
      // Switching it off first makes an object that is already active go through activation again.
      CarSelection->SetActive(false);
      CarSelection->SetActive(true);
    }
    Store = true;
  });
  Bind(kBuyCash, [this] {
    if (rewarded_dialogue) rewarded_dialogue->SetActive(true);
  });
  Bind(kWatchRewardedVideo, [this] { StartSequence(LoadingText()); });
  Bind(kCloseRewardedDialogue, [this] {
    // Ends a LoadingText still running, so it stops writing to the text once the dialogue is
    // closed.
    StopAllSequences();
    if (rewarded_dialogue) rewarded_dialogue->SetActive(false);
  });
  Bind(kGrantReward, [this] {
    Prefs::SetInt(keys::TOTALCOINS, Prefs::GetInt(keys::TOTALCOINS) + kGrantCoins);
    if (rewarded_dialogue) rewarded_dialogue->SetActive(false);
  });
  Bind(kResetAll, [this] { ResetAll(); });
  Bind(kDisableCashWarning, [this] {
    if (cashwarning) cashwarning->set_enabled(false);
  });
  Bind(kLoadNextScene, [] {
    // Only the exact value "career" continues to the next scene in the build list; an empty or
    // other mode loads free mode.
    if (Prefs::GetString(keys::mode) == kCareerMode) {
      SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
    } else {
      SceneManager::LoadScene(kFreeModeScene);
    }
  });
}

void VehicleSelection::OnCreate() { Instace = this; }

void VehicleSelection::OnDestroy() {
  // Clears the pointer only if it is still this one, so a newer showroom that has already
  // registered keeps its entry.
  if (Instace == this) Instace = nullptr;
}

void VehicleSelection::OnStart() {
  Log::Info("CurrentVehicle" + std::to_string(CurrentVehicle));
  if (Left) Left->SetActive(false);
  if (Right) Right->SetActive(false);
  if (ShopFeatures) ShopFeatures->SetActive(false);
  // Slot 0 is not read and keeps its initial 1, so the first vehicle is owned from the start. Slot
  // i is stored under number i + 1, the numbering VehicleType uses too: vehicle 1 is looked up as
  // 2.
  for (int i = 1; i <= kVehicleCount; ++i) IsBought[static_cast<size_t>(i)] = Prefs::GetInt(keys::TruckAvialable(i + 1));
  Prefs::SetInt(keys::VehicleType, 1);
  // Drops a reward flag left from an earlier visit, which OnFrame would otherwise pay out.
  Prefs::SetInt(keys::BuyCash, 0);
  Prefs::Save();
  if (cashwarning) cashwarning->set_enabled(false);
  // The static index may still hold the last visit's choice; it has to be 0 before ShowVehicle
  // uses it, to agree with the VehicleType of 1 set above.
  CurrentVehicle = 0;
  ShowVehicle();
  ShowCoins();
  kit::LogEvent("Event_vehicalselection");
  kit::EngineEvent("vehical selection");
  if (AdsManager* ads = AdsManager::Instance) ads->ShowRectBannerAd();
}

void VehicleSelection::OnFrame() {
  if (Input::GetKeyDown(KeyCode::Escape) && SceneManager::GetActiveScene().name == kShowroomScene)
    SceneManager::LoadScene(kBackScene);
  // The arrows stay hidden, as OnStart left them, until Store1 has run. After that each shows only
  // while there is a vehicle on its side: at index 3 the right one goes, at 0 the left.
  if (Store) {
    if (Right) Right->SetActive(CurrentVehicle < kVehicleCount - 1);
    if (Left) Left->SetActive(CurrentVehicle > 0);
  }
  if (Prefs::GetInt(keys::BuyCash) == 1) {
    // The flag is cleared before the coins are added, so one video pays once and not again on the
    // next frame.
    Prefs::SetInt(keys::BuyCash, 0);
    Prefs::Save();
    Prefs::SetInt(keys::EarnedCoins, Prefs::GetInt(keys::EarnedCoins) + kVideoCoins);
    ShowCoins();
    if (rewarded_dialogue) rewarded_dialogue->SetActive(false);
  }
  const bool bought = IsBought[static_cast<size_t>(CurrentVehicle)] == 1;
  if (ShopFeatures) ShopFeatures->SetActive(!bought);
  if (!bought && Price) Price->text = std::to_string(kPrices[static_cast<size_t>(CurrentVehicle)]);
}

void VehicleSelection::ShowVehicle() {
  if (truck) Destroy(truck.get());
  truck = nullptr;
  const auto i = static_cast<size_t>(CurrentVehicle);
  // With fewer templates than vehicles, an index past the end shows nothing and leaves truck null.
  if (i < Vehicles.size()) {
    SceneObject* shown = Instantiate(Vehicles[i], truckprfebs.get());
    if (Cposition) shown->transform()->SetPositionAndRotation(Cposition->position(), Cposition->rotation());
    truck = shown;
  }
  for (size_t k = 0; k < StatsImg.size(); ++k)
    if (StatsImg[k]) StatsImg[k]->SetActive(k == i);
}

void VehicleSelection::Next_Vehicle() {
  // Wraps from the last vehicle to the first, (3 + 1) % 4 = 0, whereas Prev_Vehicle stops at 0.
  // Both keep the index within kPrices and IsBought.
  CurrentVehicle = (CurrentVehicle + 1) % kVehicleCount;
  Log::Info("CurrentVehicle" + std::to_string(CurrentVehicle));
  Prefs::SetInt(keys::VehicleType, CurrentVehicle + 1);
  ShowVehicle();
}

void VehicleSelection::Prev_Vehicle() {
  if (CurrentVehicle > 0) --CurrentVehicle;
  Prefs::SetInt(keys::VehicleType, CurrentVehicle + 1);
  ShowVehicle();
}

void VehicleSelection::BuyThisItem() {
  const int price = kPrices[static_cast<size_t>(CurrentVehicle)];
  const int coins = Prefs::GetInt(keys::EarnedCoins);
  // An exact balance is enough. With 1500 coins, vehicle 1 at 1000 leaves 500, while vehicle 2 at
  // 2000 changes nothing and shows the warning for a second.
  if (coins < price) {
    Log::Info("not enghe cash");
    if (cashwarning) cashwarning->set_enabled(true);
    CallLater(kDisableCashWarning, kCashWarningSeconds);
    return;
  }
  IsBought[static_cast<size_t>(CurrentVehicle)] = 1;
  Prefs::SetInt(keys::EarnedCoins, coins - price);
  ShowCoins();
  StoreKeys();
  Prefs::Save();
}

void VehicleSelection::StoreKeys() {
  for (int i = 1; i <= kVehicleCount; ++i) Prefs::SetInt(keys::TruckAvialable(i + 1), IsBought[static_cast<size_t>(i)]);
}

void VehicleSelection::ShowCoins() {
  if (Coins) Coins->text = std::to_string(Prefs::GetInt(keys::EarnedCoins));
}

void VehicleSelection::GoToNextScene() {
  StoreKeys();
  Prefs::Save();
  CallLater(kLoadNextScene, kNextSceneDelay);
}

void VehicleSelection::GoToPrevScene() {
  StoreKeys();
  SceneManager::LoadScene(kBackScene);
}

void VehicleSelection::ResetAll() {
  Prefs::SetInt(keys::EarnedCoins, 0);
  // Starts at 1 so that the first vehicle stays owned.
  for (int i = 1; i < kVehicleCount; ++i) IsBought[static_cast<size_t>(i)] = 0;
  StoreKeys();
  ShowCoins();
}

Sequence VehicleSelection::LoadingText() {
  // Runs one step per frame for 50 frames; a step without a text leaves the previous one standing.
  for (int step = 1; step <= 50; ++step) {
    if (const char* text = CanvasController::LoadingTextAt(step); text && loading_text) loading_text->text = text;
    co_await NextFrame();
  }
}

void VehicleSelection::Inspect(Inspector& in) {
  in.ReadOnly("CurrentVehicle", CurrentVehicle);
  in.Field("Store", Store);
  in.Field("truck", truck);
}

}  // namespace fh
