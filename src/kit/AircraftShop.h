#pragma once
// The kit's hangar: a simple selector that turns through the aircraft the player owns
// (PlaneSelection) and the item shop that sells the others for the rings collected on the
// course ("EarnedItems", ShoppingPanelScript).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Text;
class Button;

class PlaneSelection : public Component {
  FH_COMPONENT(PlaneSelection)

 public:
  static constexpr const char* kNextPlane = "NextPlane";
  static constexpr const char* kPreviousPlane = "PreviousPlane";
  static constexpr const char* kGotoNextScene = "GotoNextScene";
  static constexpr const char* kGotoShop = "GotoShop";
  static constexpr const char* kGoBack = "GoBack";
  static constexpr const char* kTrue = "true";
  static constexpr const char* kFalse = "false";
  static constexpr int kPlaneKeys = 8;  // "Plane1Available" ... "Plane8Available"
  static constexpr std::array<const char*, kPlaneKeys> PlaneNames{
      "C-130", "Dassault\nFalcon 10", "Passenger\nPlane", "Bf 110", "Dornier\nDo7", "Corsair", "WorldWar \n D-47",
      "Hercules"};

  std::vector<Ref<SceneObject>> PlayerPlanes;  // the models, plane n at n - 1
  int Count = 0;                               // the model shown
  Ref<SceneObject> PlaneSelectionPanel, ShoppingPanel, MainMenuPanel, ShopPlanes, AvailablePlanes;
  Ref<SceneObject> ShopButton, ButtonPlaneChange;
  Ref<Text> PlaneNameLabel;

  PlaneSelection();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void NextPlane();
  void PreviousPlane();
  void GotoShop();
  void GoBack();
  // Whether plane n (1-based) may be chosen: its key does not read "false".
  static bool Available(int plane);

 private:
  void Step(int direction);
  void ShowCurrent();
};

// The shop sells the aircraft that can be marked available, one at a time: Count is the
// aircraft picked from the shop's item cards (SelectItem), -1 while none is.
class ShoppingPanelScript : public Component {
  FH_COMPONENT(ShoppingPanelScript)

 public:
  static constexpr const char* kBuythisPlane = "BuythisPlane";
  static constexpr const char* kSelectItem = "SelectItem";  // argument: the aircraft's index
  static constexpr std::array<int, PlaneSelection::kPlaneKeys> PricesPlane{0, 100, 200, 250, 300, 350, 400, 500};
  static constexpr int kSellable = 4;  // aircraft 0..3: the ones a purchase can mark available

  int Count = -1;
  Ref<Text> EarnedCoins;
  std::vector<Ref<Button>> ItemCards;       // aircraft i at i; null where the shop has no card
  std::vector<Ref<SceneObject>> Selected;   // the highlight of card i
  std::vector<Ref<SceneObject>> Owned;      // the "owned" mark of card i

  ShoppingPanelScript();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void SelectItem(int index);
  void BuythisPlane();

 private:
  void ShowItems();
};

}  // namespace fh
