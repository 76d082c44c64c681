// The garage half of MainMenuManager: browsing trucks and trailers, the four bars, price and
// buttons, buying, confirming and the garage's back control.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/AdsManager.h"
#include "level/SceneLookup.h"
#include "menu/CarsValues.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

using level::HidePanel;
using level::SetActive;
using level::SetEnabled;
using level::ShowPanel;

namespace {

// A price as the label shows it: a decimal number without trailing zeros ("4500", "99.5").
std::string PriceText(float price) {
  char buffer[32];
  // Seven significant digits match what a float can hold, and %g drops trailing zeros. From
  // 10000000 upwards the same format switches to exponent notation.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(price));
  return buffer;
}

bool InRange(const std::vector<Ref<SceneObject>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// Null covers three cases: an index outside the list, an empty slot and an object without
// CarsValues. Callers check for null instead of checking the index first.
CarsValues* ValuesAt(const std::vector<Ref<SceneObject>>& list, int index) {
  if (!InRange(list, index)) return nullptr;
  SceneObject* object = list[static_cast<size_t>(index)].get();
  return object ? object->GetComponent<CarsValues>() : nullptr;
}

// A stored choice that names no showroom item falls back to item 0.
int CheckedIndex(const std::vector<Ref<SceneObject>>& list, int index, std::string_view what) {
  if (InRange(list, index)) return index;
  // An empty list also returns 0 but logs nothing, so a result of 0 does not prove that item 0
  // exists; callers still check the range.
  if (!list.empty())
    Log::Error("MainMenuManager: stored " + std::string(what) + " " + std::to_string(index) +
                    " is not in the garage (" + std::to_string(list.size()) + " items); showing item 0");
  return 0;
}

}  // namespace

// ---- start and every frame ----------------------------------------------------------------

void MainMenuManager::GarageStart() {
  // Both choices are restored, but only the truck is made visible, because the trailer appears
  // later through TrailerFunc.
  activeObjectIndextrailer = CheckedIndex(trailerObjects, Prefs::GetInt(keys::TrailorSelected), "trailer");
  activeObjectIndex = CheckedIndex(objects, Prefs::GetInt(keys::CarSelected), "truck");
  if (InRange(objects, activeObjectIndex)) SetActive(objects[static_cast<size_t>(activeObjectIndex)], true);
  SetBarTargets(ValuesAt(objects, activeObjectIndex));
}

// Polls the state each frame instead of being told of changes, so a purchase or an unlock shows up
// on the next frame without a refresh call.
void MainMenuManager::GarageFrame() {
  UpdatePriceLabel();
  UpdateBars();
  UpdateGarageButtons();
}

// TruckPanel decides which of the two lists and indices counts as the item on show; the price
// label and the purchase both rely on this choice.
CarsValues* MainMenuManager::ShownValues() const {
  return TruckPanel ? ValuesAt(objects, activeObjectIndex) : ValuesAt(trailerObjects, activeObjectIndextrailer);
}

void MainMenuManager::UpdatePriceLabel() {
  const CarsValues* shown = ShownValues();
  if (!shown) return;
  if (purchasePrice) purchasePrice->text = PriceText(shown->price);
  if (vehicleName) vehicleName->text = shown->carName;
}

void MainMenuManager::UpdateBars() {
  // The bars move linearly from the _PV start values to the _CV targets while timeElapsed runs.
  // Halfway through, a bar going from 0.2 to 0.8 stands at 0.5. Setting timeElapsed back to 0 is
  // what starts a new movement.
  if (timeElapsed < lerpDuration) {
    const float t = std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f);
    e_Val = E_PV + t * (E_CV - E_PV);
    a_Val = A_PV + t * (A_CV - A_PV);
    h_Val = H_PV + t * (H_CV - H_PV);
    b_Val = B_PV + t * (B_CV - B_PV);
    timeElapsed += Time::frameTime;
  } else {
    // Once the time is up the values follow the targets directly, so a target set without
    // resetting the clock shows at once.
    e_Val = E_CV;
    a_Val = A_CV;
    h_Val = H_CV;
    b_Val = B_CV;
  }
  if (enigneVal) enigneVal->set_value(e_Val);
  if (accValue) accValue->set_value(a_Val);
  if (handlingValue) handlingValue->set_value(h_Val);
  if (brakesVal) brakesVal->set_value(b_Val);
}

// Truck and trailer share one family of ownership keys, so "owned" asks for both.
void MainMenuManager::UpdateGarageButtons() {
  // The max keeps a negative index from forming a key of its own; it reads the key of item 0
  // instead.
  const bool owned = Prefs::GetInt(keys::Indexed(car, std::max(activeObjectIndex, 0))) == 1 &&
                     Prefs::GetInt(keys::Indexed(car, std::max(activeObjectIndextrailer, 0))) == 1;
  const int shownIndex = TruckPanel ? activeObjectIndex : activeObjectIndextrailer;
  // Item 0 can be selected without being bought. It then shows Select with no lock or purchase
  // button, though the price label stays visible because that depends on owned alone.
  const bool free = !owned && shownIndex == 0;
  if (purchasePrice) purchasePrice->sceneObject()->SetActive(!owned);
  SetActive(selectBtn, owned || free);
  SetActive(purchaseBtn, !owned && !free);
  SetActive(lockedImage, !owned && !free);
  SetActive(tryOnce, !owned && !free);
}

void MainMenuManager::SetBarTargets(const CarsValues* values) {
  // An item without values leaves the previous targets in place, so the bars do not change.
  if (!values) return;
  E_CV = values->EngineBar();
  A_CV = values->AcclerationBar();
  H_CV = values->HandlingBar();
  B_CV = values->BrakesBar();
}

// ---- browsing -----------------------------------------------------------------------------

void MainMenuManager::_Next() { Browse(+1); }
void MainMenuManager::_Previous() { Browse(-1); }

// Shared by both directions and both lists. The references make the code below change the real
// index of the trucks or the trailers. The old item is hidden and its values become the bars'
// starting point before the index moves, since afterwards they could no longer be looked up
// through it.
void MainMenuManager::Browse(int step) {
  std::vector<Ref<SceneObject>>& list = TruckPanel ? objects : trailerObjects;
  int& index = TruckPanel ? activeObjectIndex : activeObjectIndextrailer;
  if (list.empty()) {
    Log::Error(std::string("MainMenuManager: the garage has no ") + (TruckPanel ? "trucks" : "trailers"));
    return;
  }
  // The index can come from the inspector or from stored data, so it is brought into range before
  // it is used to access the list.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  timeElapsed = 0;
  SetActive(list[static_cast<size_t>(index)], false);
  // The engine bar restarts from where it is now; the other three from the old item's values.
  E_PV = enigneVal ? enigneVal->value() : e_Val;
  if (const CarsValues* old = ValuesAt(list, index)) {
    A_PV = old->AcclerationBar();
    H_PV = old->HandlingBar();
    B_PV = old->BrakesBar();
  }
  const int count = static_cast<int>(list.size());
  // Adding count before the remainder keeps the value from going negative: with 5 items, stepping
  // back from 0 gives (0 - 1 + 5) % 5 = 4, and stepping on from 4 gives 0.
  index = (index + step + count) % count;
  SetActive(list[static_cast<size_t>(index)], true);
  SetBarTargets(ValuesAt(list, index));
  // A message about too little cash belonged to the item just left.
  SetActive(errorMessage, false);
}

// ---- confirm ------------------------------------------------------------------------------

void MainMenuManager::_Select() {
  AdsManager* ads = AdsManager::Instance;
  if (TruckPanel) {
    if (ads)
      ads->ShowInterstitialAd();
    else
      Log::Info("Ads Not Ready====settings");
    Prefs::SetInt(keys::CarSelected, activeObjectIndex);
    AdsManager::Send(Prefs::GetInt(keys::NewUser) != 0 ? "Event_Trailer_Selection"
                                                               : "Event_TruckPanel_Selection");
    SetActive(Trucks, false);
    SetActive(Trailers, true);
    // Switches the garage to trailer mode, so the next press of Select takes the branch below.
    TrailerFunc();
    return;
  }
  if (ads) ads->ShowInterstitialAd();
  Prefs::SetInt(keys::TrailorSelected, activeObjectIndextrailer);
  AdsManager::Send("Event_Mode_Selection");
  // Hides the garage panel and its animation before the mode panel takes over, then hands the view
  // back to the main camera and hides the garage's scene objects.
  HidePanel(Vehical_Selection);
  SetEnabled(Vehical_SelectionAni, false);
  if (Modes) Modes->sceneObject()->SetActive(true);
  ShowPanel(Modes);
  SetEnabled(ModesAni, true);
  SetActive(Maincamera, true);
  SetActive(GarageElements, false);
}

// Enters the trailer half of the garage. The trailer currently indexed is stored as the choice
// straight away, before the player confirms it, then made visible and given the bars. Clearing
// TruckPanel makes browsing, price and purchase work on trailers from here on.
void MainMenuManager::TrailerFunc() {
  Prefs::SetInt(keys::TrailorSelected, activeObjectIndextrailer);
  if (InRange(trailerObjects, activeObjectIndextrailer))
    SetActive(trailerObjects[static_cast<size_t>(activeObjectIndextrailer)], true);
  SetBarTargets(ValuesAt(trailerObjects, activeObjectIndextrailer));
  TruckPanel = false;
}

void MainMenuManager::_SelectTrucks() {}

// ---- buying -------------------------------------------------------------------------------

void MainMenuManager::_Purchase() {
  const int index = TruckPanel ? activeObjectIndex : activeObjectIndextrailer;
  const CarsValues* shown = ShownValues();
  // Without values there is no price to compare, so nothing is charged or unlocked.
  if (!shown) {
    Log::Error("MainMenuManager._Purchase: the item on show has no CarsValues");
    return;
  }
  // Cash equal to the price is enough: 4500 in hand buys an item at 4500 and leaves 0.
  if (totalCashEarned >= shown->price) {
    totalCashEarned -= shown->price;
    // The new balance is stored together with the ownership flag; leaving out this write would
    // bring the spent cash back at the next load.
    Prefs::SetFloat(keys::TotalCashEarned, totalCashEarned);
    Prefs::SetInt(keys::Indexed(car, index), 1);
    return;
  }
  SetActive(errorMessage, true);
  // The message goes away by itself after the delay, unless Cross or browsing to another item
  // hides it first.
  StartSequence(HideErrorMessageLater());
}

Sequence MainMenuManager::HideErrorMessageLater() {
  co_await Wait(kErrorMessageSeconds);
  SetActive(errorMessage, false);
}

void MainMenuManager::Cross() {
  if (errorMessage && errorMessage->activeSelf()) errorMessage->SetActive(false);
}

void MainMenuManager::_AddCoins() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  // The flag and the index are set before the video is requested, so they are already in place
  // when the reward is handled.
  ads->addCoins = true;
  ads->AwardIndex = 6;
  ads->ShowRewardedVideoAd();
}

// Writes the ownership flag without charging cash. The number is not checked against the truck
// list, only for being negative. Because the keys are shared, the flag also counts for the trailer
// with the same index.
void MainMenuManager::DayRewardTruckUnlock(int index) {
  if (index < 0) {
    Log::Error("MainMenuManager.DayRewardTruckUnlock: no truck " + std::to_string(index));
    return;
  }
  Prefs::SetInt(keys::Indexed(car, index), 1);
}

// ---- back ---------------------------------------------------------------------------------

void MainMenuManager::Gerage_backBtn() {
  // Back undoes one step at a time: from the trucks it leaves for the main menu, from the trailers
  // it returns to the trucks.
  if (TruckPanel) {
    HidePanel(Vehical_Selection);
    SetEnabled(Vehical_SelectionAni, false);
    SetActive(Maincamera, true);
    ShowMainMenu();
    SetActive(GarageElements, false);
    AdsManager::Send("Garage_Back_Btn");
    return;
  }
  _PlayBtn();
  SetActive(Trucks, true);
  SetActive(Trailers, false);
  // Set before the next frame's update, so price, name and buttons describe the truck again.
  TruckPanel = true;
  // The bars show the item on show again: the truck.
  SetBarTargets(ValuesAt(objects, activeObjectIndex));
}

void MainMenuManager::InspectGarage(Inspector& in) {
  in.Field("objects", objects);
  in.Field("activeObjectIndex", activeObjectIndex);
  in.Field("trailerObjects", trailerObjects);
  in.Field("activeObjectIndextrailer", activeObjectIndextrailer);
  in.Field("Trucks", Trucks);
  in.Field("Trailers", Trailers);
  in.Field("TruckPanel", TruckPanel);
  in.Field("car", car);
  in.Field("purchasePrice", purchasePrice);
  in.Field("vehicleName", vehicleName);
  in.Field("selectBtn", selectBtn);
  in.Field("purchaseBtn", purchaseBtn);
  in.Field("lockedImage", lockedImage);
  in.Field("tryOnce", tryOnce);
  in.Field("errorMessage", errorMessage);
  in.Field("enigneVal", enigneVal);
  in.Field("accValue", accValue);
  in.Field("handlingValue", handlingValue);
  in.Field("brakesVal", brakesVal);
  in.Field("e_Val", e_Val);
  in.Field("a_Val", a_Val);
  in.Field("h_Val", h_Val);
  in.Field("b_Val", b_Val);
  in.Field("E_PV", E_PV);
  in.Field("A_PV", A_PV);
  in.Field("H_PV", H_PV);
  in.Field("B_PV", B_PV);
  in.Field("E_CV", E_CV);
  in.Field("A_CV", A_CV);
  in.Field("H_CV", H_CV);
  in.Field("B_CV", B_CV);
  in.Field("timeElapsed", timeElapsed);
  in.Field("lerpDuration", lerpDuration);
}

// ---- operations table ---------------------------------------------------------------------

void MainMenuManager::BindGarageOperations() {
  Bind(kNext, [this] { _Next(); });
  Bind(kPrevious, [this] { _Previous(); });
  Bind(kSelect, [this] { _Select(); });
  Bind(kTrailerFunc, [this] { TrailerFunc(); });
  Bind(kPurchase, [this] { _Purchase(); });
  Bind(kCross, [this] { Cross(); });
  Bind(kAddCoins, [this] { _AddCoins(); });
  Bind(kGerage_backBtn, [this] { Gerage_backBtn(); });
  Bind(kSelectTrucks, [this] { _SelectTrucks(); });
  // Bound with a number because the caller has to say which truck to unlock; the other garage
  // operations take no argument.
  BindWithNumber(kDayRewardTruckUnlock, &MainMenuManager::DayRewardTruckUnlock);
}

}  // namespace fh
