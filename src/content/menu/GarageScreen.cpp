// The garage panel over the showroom: the name of the item on show, its four stat bars, the
// arrows, the paints, price, buy and select, and the low-balance message. Its middle stays
// clear so the showroom camera's truck shows through.
#include <array>

#include "content/menu/GarageShowroom.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "menu/CarsValues.h"
#include "menu/MainMenuManager.h"

namespace fh::content {

using namespace widgets;

namespace {

void BuildTopStrip(Transform* p, MainMenuManager& m) {
  Image* strip = MakeImage(p, "TopStrip", kTop, {0, 0}, {1280, 104}, palette::kStrip);
  // Anchored from the left to the right top corner, the strip takes its width from the parent.
  // sizeDelta.x then counts as extra width, so it goes from 1280 to 0 while the height stays 104.
  UiRect::Of(strip->sceneObject())->SetAnchors({0, 1}, {1, 1});
  UiRect::Of(strip->sceneObject())->sizeDelta = {0, 104};
  OnClick(MakeButton(p, "BackBtn", std::string(kPreviousGlyph) + " BACK", kTopLeft, {24, -18}, {180, 68},
                     palette::kStop, 28),
          &m, MainMenuManager::kGerage_backBtn);
  MakeText(p, "Title", "GARAGE", kTop, {0, -18}, {400, 68}, {44});
  // The free-coins button covers 24 to 184 units from the right edge, so a pill starting at 200
  // leaves a gap of 16.
  m.totalCashEarnedText = MakeCoinPill(p, "Coins", kTopRight, {-200, -20});
  OnClick(MakeButton(p, "FreeCoinsBtn", "+300", kTopRight, {-24, -20}, {160, 64}, palette::kBuy, 30), &m, MainMenuManager::kAddCoins);
}

void BuildNameplate(Transform* p, MainMenuManager& m) {
  m.vehicleName = MakeText(p, "VehicleName", "", kTop, {0, -118}, {700, 64}, {48});
  // The lock spans 290 to 350 units from the right edge, just left of the price text, which ends
  // at 275. It takes no touches itself.
  Image* lock = MakeImage(p, "LockedImage", kBottomRight, {-290, 142}, {60, 60}, Color::White(), 0, LockIcon());
  lock->raycastTarget = false;
  m.lockedImage = lock->sceneObject();
}

void BuildArrows(Transform* p, MainMenuManager& m) {
  OnClick(MakeButton(p, "PreviousBtn", kPreviousGlyph, kLeft, {24, 40}, {104, 104}, palette::kCardLight, 48), &m,
          MainMenuManager::kPrevious);
  OnClick(MakeButton(p, "NextBtn", kNextGlyph, kRight, {-24, 40}, {104, 104}, palette::kCardLight, 48), &m, MainMenuManager::kNext);
}

// Lays out four rows in a 440 by 230 card. The order of names, fills and the assignments at the
// end must agree, since only the index ties a label to its bar.
void BuildStats(Transform* p, MainMenuManager& m) {
  Image* card = MakeImage(p, "Stats", kBottomLeft, {24, 24}, {440, 230}, palette::kCard, 20);
  const std::array<const char*, 4> names{"ENGINE", "ACCELERATION", "HANDLING", "BRAKES"};
  const std::array<Color, 4> fills{Color::Rgb(255, 112, 67), Color::Rgb(255, 202, 40), Color::Rgb(102, 187, 106),
                                   Color::Rgb(66, 165, 245)};
  std::array<Slider*, 4> bars{};
  for (size_t i = 0; i < names.size(); ++i) {
    // Rows start at -24, -74, -124 and -174. The last one, 40 high, ends at -214 and leaves 16
    // units of the card below it.
    const float y = -24.0f - 50.0f * static_cast<float>(i);
    MakeText(card->transform(), std::string(names[i]) + "Label", names[i], kTopLeft, {18, y}, {190, 40},
             {20, TextAnchor::MiddleLeft, palette::kSoftText});
    // A bar is 20 high beside a label of 40, so 10 units down centres it on the label.
    bars[i] = MakeBar(card->transform(), std::string(names[i]) + "Bar", kTopLeft, {212, y - 10}, {208, 20}, fills[i]);
  }
  m.enigneVal = bars[0];
  m.accValue = bars[1];
  m.handlingValue = bars[2];
  m.brakesVal = bars[3];
}

// The colour buttons paint the item on show.
void BuildPaints(Transform* p, MainMenuManager& m) {
  // Button i pairs operation i with GaragePaintColor(i), so this order has to follow the paint
  // table in GarageShowroom.cpp. Index 3, for example, joins kWhiteTex to the green swatch.
  const std::array<const char*, CarsValues::kPaintCount> operations{
      CarsValues::kBlackTex, CarsValues::kBlueTex, CarsValues::kYellowTex, CarsValues::kWhiteTex, CarsValues::kRedTex};
  const Ref<MainMenuManager> menu(&m);
  for (size_t i = 0; i < operations.size(); ++i) {
    // Five swatches of 46 stand 54 apart around x = -30: the first is at -138, the last at 78,
    // with gaps of 8.
    const float x = -30.0f + (static_cast<float>(i) - 2.0f) * 54.0f;
    SceneObject* swatch = MakeRect(p, std::string("Paint") + operations[i], kBottom, {x, 40}, {46, 46});
    AddImage(swatch, GaragePaintColor(static_cast<int>(i)), 0, DotIcon());
    const std::string operation = operations[i];
    // The item is looked up at the click, not now, so one set of buttons serves whichever truck or
    // trailer is on show. With no menu or no item shown, the click does nothing.
    swatch->AddComponent<Button>()->onClick.AddListener([menu, operation] {
      if (CarsValues* shown = menu ? menu->ShownValues() : nullptr) shown->CallOperation(operation);
    });
  }
}

void BuildBuyAndSelect(Transform* p, MainMenuManager& m) {
  // Centred over the buy button, the coin just left of the amount.
  Text* price =
      MakeText(p, "Price", "0", kBottomRight, {-85, 140}, {190, 64}, {40, TextAnchor::MiddleRight, palette::kCoin});
  MakeImage(price->transform(), "Coin", kLeft, {0, 0}, {50, 50}, Color::White(), 0, CoinIcon())->raycastTarget = false;
  m.purchasePrice = price;

  // Select and buy fill the same rectangle and neither is hidden here. Their objects are stored in
  // the menu so that it can switch between them.
  Button* select = MakeButton(p, "SelectBtn", "SELECT", kBottomRight, {-30, 30}, {300, 96}, palette::kGo, 40);
  OnClick(select, &m, MainMenuManager::kSelect);
  m.selectBtn = select->sceneObject();
  Button* buy = MakeButton(p, "PurchaseBtn", "BUY", kBottomRight, {-30, 30}, {300, 96}, palette::kBuy, 40);
  OnClick(buy, &m, MainMenuManager::kPurchase);
  m.purchaseBtn = buy->sceneObject();
  // The try-once control has no operation of its own yet.
  m.tryOnce =
      MakeButton(p, "TryOnceBtn", "TRY ONCE", kBottomRight, {-350, 30}, {170, 96}, palette::kInfo, 26)->sceneObject();
}

// Built last of the panel's parts, so that it lies over the others, and hidden until the menu
// activates errorMessage.
void BuildErrorMessage(Transform* p, MainMenuManager& m) {
  Image* card = MakeImage(p, "ErrorMessage", kCentre, {0, 20}, {620, 230}, palette::kCard, 24);
  // Moved 20 to the left, the heading ends at x = 540 in the 620 wide card, clear of the cross
  // button that starts at 544.
  MakeText(card->transform(), "Heading", "NOT ENOUGH COINS", kTop, {-20, -34}, {500, 60},
           {36, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(card->transform(), "Hint", "Win levels or watch a video to earn more coins.", kCentre, {0, -20}, {480, 80},
           {26, TextAnchor::MiddleCenter, palette::kSoftText, false});
  OnClick(MakeButton(card->transform(), "CrossBtn", "X", kTopRight, {-12, -12}, {64, 64}, palette::kStop, 32), &m,
          MainMenuManager::kCross);
  card->sceneObject()->SetActive(false);
  m.errorMessage = card->sceneObject();
}

}  // namespace

// Builds the panel and fills the menu's references to it; the menu drives the screen through those
// fields alone. The pop-in animator sits on Content, not on the canvas object, so both are handed
// over separately.
void BuildGarageScreen(Transform* canvas, MainMenuManager& m) {
  Canvas* panel = MakePanel(canvas, "Vehical_Selection", false);
  SceneObject* content = MakeFill(panel->transform(), "Content");
  Animator* animator = AddPopIn(content, false);
  Transform* p = content->transform();
  BuildTopStrip(p, m);
  BuildNameplate(p, m);
  BuildArrows(p, m);
  BuildStats(p, m);
  BuildPaints(p, m);
  BuildBuyAndSelect(p, m);
  BuildErrorMessage(p, m);
  m.Vehical_Selection = panel;
  m.Vehical_SelectionAni = animator;
}

}  // namespace fh::content
