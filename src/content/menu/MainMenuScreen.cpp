// The main menu: title, coin balance, play, and the side entries around it.
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "kit/VehicleSelection.h"
#include "menu/MainMenuManager.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::content {

using namespace widgets;

namespace {

// A road across the bottom of the screen, with its dashed centre line.
void BuildRoad(Transform* parent) {
  Image* road = MakeImage(parent, "Road", kBottom, {0, 0}, {1280, 150}, Color::Rgb(38, 42, 50));
  road->raycastTarget = false;
  // With anchors on both bottom corners the width follows the parent, and sizeDelta.x is added to
  // it. Zero therefore means exactly the parent's width, while the 1280 given above would make the
  // road that much too wide.
  UiRect::Of(road->sceneObject())->SetAnchors({0, 0}, {1, 0});
  UiRect::Of(road->sceneObject())->sizeDelta = {0, 150};
  MakeImage(road->transform(), "Verge", kTop, {0, 0}, {1280, 8}, Color::Rgb(250, 200, 40))->raycastTarget = false;
  // Dashes are 90 wide every 150 units, which leaves gaps of 60. The last starts at 30 + 8 * 150 =
  // 1230 and ends at 1320, just past the 1280-unit reference width.
  for (int i = 0; i < 9; ++i)
    MakeImage(road->transform(), "Dash" + std::to_string(i), kLeft, {30.0f + i * 150.0f, -10}, {90, 12},
              Color::Rgb(236, 236, 236), 4)
        ->raycastTarget = false;
}

void BuildTitle(Transform* parent) {
  MakeText(parent, "Title", "FUELHAUL", kTop, {0, -36}, {900, 120}, {104, TextAnchor::MiddleCenter, palette::kCoin});
  // Both texts hang from the top edge: the title ends at 36 + 120 = 156, so the subtitle at 160
  // clears it by 4 units.
  MakeText(parent, "Subtitle", "TRUCK & TANKER", kTop, {0, -160}, {700, 50},
           {34, TextAnchor::MiddleCenter, palette::kSoftText});
}

void BuildEntries(Transform* group, MainMenuManager& m) {
  Button* play = MakeButton(group, "PlayBtn", "PLAY", kCentre, {0, -10}, {380, 128}, palette::kGo, 64);
  // Play gets two controller operations and the listener below; each binding adds to the button
  // and replaces nothing.
  OnClick(play, &m, MainMenuManager::kMainMenuPlayBtn);
  OnClick(play, &m, MainMenuManager::kPlayBtn);
  // The showroom comes on with the garage, and the menu camera goes off while it shows.
  const Ref<SceneObject> garage = m.GarageElements, camera = m.Maincamera;
  // The listener holds references copied at build time, so GarageElements and Maincamera must be
  // set before this screen is built. A later change to the controller's fields would not reach it.
  // Each reference is tested on the click, and an empty one is skipped.
  play->onClick.AddListener([garage, camera] {
    if (garage) garage->SetActive(true);
    if (camera) camera->SetActive(false);
  });

  // The stunt course: its showroom, in career mode.
  Button* stunt = MakeButton(group, "StuntCourseBtn", "STUNT COURSE", kCentre, {0, -128}, {320, 68}, palette::kBuy, 32);
  // This entry bypasses the controller. The mode is stored and saved before the scene change, so
  // it is already in place when the next scene starts.
  stunt->onClick.AddListener([] {
    Prefs::SetString(keys::mode, VehicleSelection::kCareerMode);
    Prefs::Save();
    SceneManager::LoadScene(VehicleSelection::kShowroomScene);
  });

  // The side columns mirror each other at x 40 and -40. Rows are centred at 60 and -50, 110 units
  // apart, so buttons 92 high leave a gap of 18.
  OnClick(MakeButton(group, "DailyRewardBtn", "DAILY REWARD", kLeft, {40, 60}, {280, 92}, palette::kBuy, 30), &m,
          MainMenuManager::kActiveReward);
  OnClick(MakeButton(group, "SpinAndWinBtn", "SPIN & WIN", kLeft, {40, -50}, {280, 92}, palette::kInfo, 30), &m,
          MainMenuManager::kSpinAndWinFnc);
  OnClick(MakeButton(group, "RateUsBtn", std::string("RATE US ") + kStarGlyph, kRight, {-40, 60}, {280, 92},
                     palette::kInfo, 30),
          &m, MainMenuManager::kRateUsBtn);
  OnClick(MakeButton(group, "MoreGamesBtn", "MORE GAMES", kRight, {-40, -50}, {280, 92}, palette::kInfo, 30), &m,
          MainMenuManager::kMoreGames);
  // The bottom pair stands on the road: 40 to 110 units up, inside its height of 150. Centres at
  // -150 and 150 with a width of 260 leave 40 units between them.
  OnClick(MakeButton(group, "CargoRushBtn", "CARGO RUSH", kBottom, {-150, 40}, {260, 70}, palette::kCardLight, 26), &m,
          MainMenuManager::kCplink);
  OnClick(MakeButton(group, "VeldryBtn", "VELDRY", kBottom, {150, 40}, {260, 70}, palette::kCardLight, 26), &m,
          MainMenuManager::kCplinkVeldry);
}

}  // namespace

void BuildMainMenuScreen(Transform* canvas, MainMenuManager& m) {
  // The panel starts hidden. Its children are added from back to front, so the background must
  // come first and the animated entries last.
  Canvas* panel = MakePanel(canvas, "MainMenu", false);
  Transform* p = panel->transform();
  AddImage(MakeFill(p, "Background"), Color::White(), 0, VerticalGradient(palette::kDusk, palette::kNight));
  BuildRoad(p);
  BuildTitle(p);
  m.MtotalCashEarnedText = MakeCoinPill(p, "Coins", kTopLeft, {24, -24});
  OnClick(MakeButton(p, "SettingsBtn", "SETTINGS", kTopRight, {-150, -24}, {200, 64}, palette::kCardLight, 26), &m,
          MainMenuManager::kSettingPanalShow);
  // The exit button reaches from 24 to 134 units off the right edge, and the settings button
  // begins at 150; widening one means moving the other.
  OnClick(MakeButton(p, "ExitBtn", "EXIT", kTopRight, {-24, -24}, {110, 64}, palette::kStop, 26), &m,
          MainMenuManager::kMainMenu_BackBtn);

  // The entries have their own group so that the pop-in scales them alone, while the background,
  // title and corner controls keep still.
  SceneObject* animated = MakeFill(p, "MainMenuAni");
  AddPopIn(animated, true);
  BuildEntries(animated->transform(), m);
  // Left inactive with its animator enabled, so activating the group plays the pop-in. The entries
  // become visible once both this group and the panel's canvas are on.
  animated->SetActive(false);

  m.mainMenuPanel = panel;
  m.mainMenuAni = animated;
}

}  // namespace fh::content
