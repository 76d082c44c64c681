/*
 * Lets the player turn through the aircraft they may use and buy further ones with collected
 * items. The selector and the shop hold no reference to each other and meet in Prefs: a purchase
 * writes the plane's availability key, which the selector reads on its next step. The selector
 * stores its choice as a 1-based PlaneType, while both components count planes from 0 in memory,
 * hence the + 1 where an index becomes a key.
 */
#include "kit/AircraftShop.h"

#include "kit/VehicleSelection.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace fh {
namespace {

void Show(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// ---- PlaneSelection -----------------------------------------------------------------------

PlaneSelection::PlaneSelection() {
  Bind(kNextPlane, [this] { NextPlane(); });
  Bind(kPreviousPlane, [this] { PreviousPlane(); });
  Bind(kGotoNextScene, [] { SceneManager::LoadScene(VehicleSelection::kLevelSelectionScene); });
  Bind(kGotoShop, [this] { GotoShop(); });
  Bind(kGoBack, [this] { GoBack(); });
}

bool PlaneSelection::Available(int plane) { return Prefs::GetString(keys::PlaneAvailable(plane)) != kFalse; }

void PlaneSelection::OnStart() {
  Show(ShoppingPanel, false);
  Show(ShopPlanes, false);
  Prefs::SetString(keys::PlaneAvailable(1), kTrue);
  // Available accepts whatever does not read "false", so a key never written would count as owned.
  // Empty keys are filled here, and a stored "true" from an earlier purchase is kept.
  for (int n = 2; n <= kPlaneKeys; ++n)
    if (Prefs::GetString(keys::PlaneAvailable(n)).empty()) Prefs::SetString(keys::PlaneAvailable(n), kFalse);
  Prefs::SetInt(keys::PlaneType, 1);
  Count = 0;
  ShowCurrent();
  // Plane 1 comes free, so with four models three purchases leave nothing to sell.
  if (Prefs::GetInt(keys::PlanesBought) >= static_cast<int>(PlayerPlanes.size()) - 1) Show(ShopButton, false);
}

// ShowCurrent only switches a model on; the one shown before is hidden here, by the next frame.
void PlaneSelection::OnFrame() {
  for (size_t i = 0; i < PlayerPlanes.size(); ++i)
    if (static_cast<int>(i) != Count) Show(PlayerPlanes[i], false);
  if (PlaneNameLabel && Count >= 0 && Count < kPlaneKeys) PlaneNameLabel->text = PlaneNames[static_cast<size_t>(Count)];
  Show(ButtonPlaneChange, Prefs::GetInt(keys::PlanesBought) > 0);
}

void PlaneSelection::ShowCurrent() {
  if (Count >= 0 && Count < static_cast<int>(PlayerPlanes.size())) Show(PlayerPlanes[static_cast<size_t>(Count)], true);
}

// Steps to the next model that may be chosen; plane 1 is always available, so one lap is enough
// (a lap without one leaves the choice where it was).
void PlaneSelection::Step(int direction) {
  const int n = static_cast<int>(PlayerPlanes.size());
  if (n == 0) return;
  int next = Count;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the index from going negative: with n = 4, a step back from 0 gives (0 - 1 +
    // 4) % 4 = 3.
    next = (next + direction + n) % n;
    if (Available(next + 1)) {
      Count = next;
      break;
    }
  }
  ShowCurrent();
  Prefs::SetInt(keys::PlaneType, Count + 1);
}

void PlaneSelection::NextPlane() { Step(1); }
void PlaneSelection::PreviousPlane() { Step(-1); }

void PlaneSelection::GotoShop() {
  Show(PlaneSelectionPanel, false);
  Show(AvailablePlanes, false);
  Show(ShoppingPanel, true);
  Show(ShopPlanes, true);
}

void PlaneSelection::GoBack() {
  Show(PlaneSelectionPanel, false);
  Show(AvailablePlanes, false);
  Show(ShoppingPanel, false);
  Show(ShopPlanes, false);
  Show(MainMenuPanel, true);
}

void PlaneSelection::Inspect(Inspector& in) {
  in.Field("Count", Count);
  in.Field("PlayerPlanes", PlayerPlanes);
}

// ---- ShoppingPanelScript ------------------------------------------------------------------

ShoppingPanelScript::ShoppingPanelScript() {
  Bind(kBuythisPlane, [this] { BuythisPlane(); });
  Bind(kSelectItem, Operation([this](const OperationArgs& args) {
         if (args.is_array() && !args.empty() && args[0].is_number_integer()) SelectItem(args[0].get<int>());
       }));
}

void ShoppingPanelScript::OnStart() {
  Count = -1;
  ShowItems();
}

// Ownership is read anew each frame, so a purchase locks its card without a message. Owned and
// Selected may be shorter than ItemCards, hence the size checks.
void ShoppingPanelScript::OnFrame() {
  for (size_t i = 0; i < ItemCards.size(); ++i) {
    const bool owned = PlaneSelection::Available(static_cast<int>(i) + 1);
    if (ItemCards[i]) ItemCards[i]->set_interactable(!owned);
    if (i < Owned.size()) Show(Owned[i], owned);
    if (i < Selected.size()) Show(Selected[i], static_cast<int>(i) == Count);
  }
}

void ShoppingPanelScript::ShowItems() {
  if (EarnedCoins) EarnedCoins->text = " : " + std::to_string(Prefs::GetInt(keys::EarnedItems));
}

void ShoppingPanelScript::SelectItem(int index) {
  if (index < 0 || index >= kSellable || PlaneSelection::Available(index + 1)) return;
  Count = index;
}

void ShoppingPanelScript::BuythisPlane() {
  if (Count < 0 || Count >= kSellable) return;
  // An aircraft already owned is not sold twice: the items would go for nothing.
  if (PlaneSelection::Available(Count + 1)) return;
  const int price = PricesPlane[static_cast<size_t>(Count)];
  const int items = Prefs::GetInt(keys::EarnedItems);
  if (price >= items) return;
  Prefs::SetString(keys::PlaneAvailable(Count + 1), PlaneSelection::kTrue);
  Prefs::SetInt(keys::PlanesBought, Prefs::GetInt(keys::PlanesBought) + 1);
  // With 250 items, a plane priced 200 leaves 50. Save follows once the availability, the purchase
  // count and the balance are all set.
  Prefs::SetInt(keys::EarnedItems, items - price);
  ShowItems();
  Prefs::Save();
  // Dropping the pick clears the highlight on the next frame and makes another press stop at the
  // range check.
  Count = -1;
}

void ShoppingPanelScript::Inspect(Inspector& in) {
  in.Field("Count", Count);
  in.Field("EarnedCoins", EarnedCoins);
}

}  // namespace fh
