#include "content/gameplay/GameCanvas.h"

// Sections: HUD (top bar, speed, controls) - the other canvas children - popups - the canvas.

#include <string>

#include "content/gameplay/HudControls.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuWidgets.h"
#include "platform/core/Core.h"
#include "platform/ui/UiBuild.h"
#include "truck/DriveButtons.h"
#include "truck/DriveButtonsHold.h"

namespace fh::content {
namespace {

using namespace widgets;

constexpr Color kPanelBack = Color::Rgb(10, 18, 34, 200);
constexpr Color kFuel = Color::Rgb(255, 170, 30);
constexpr Color kPopupCard = Color::Rgb(18, 32, 60, 240);

// A rounded dark card holding a small caption above a big value.
Text* MakeReadout(Transform* parent, const std::string& name, const std::string& caption, const std::string& value,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Image* card = MakeImage(parent, name, anchor, position, size, kPanelBack, 16);
  card->raycastTarget = false;
  MakeText(card->transform(), "Caption", caption, kTop, {0, -6}, {size.x, 22}, {18, TextAnchor::MiddleCenter, palette::kSoftText});
  return MakeText(card->transform(), "Value", value, kBottom, {0, 6}, {size.x, size.y - 30}, {40});
}

// ---- HUD ----------------------------------------------------------------------------------

void BuildTopBar(Transform* hud, DriveButtons& panel) {
  panel.levelNumber = MakeReadout(hud, "Stops", "STOPS", "0 / 0", kTopLeft, {24, -20}, {170, 86});
  Image* clock = MakeImage(hud, "Clock", kTop, {0, -16}, {300, 104}, kPanelBack, 18);
  clock->raycastTarget = false;
  panel.levelTimerText = MakeText(clock->transform(), "Time", "0:00", kTop, {0, -4}, {300, 56}, {46});
  MakeText(clock->transform(), "FuelLabel", "FUEL", kBottomLeft, {14, 10}, {70, 28}, {18, TextAnchor::MiddleLeft, kFuel});
  panel.fule = MakeBar(clock->transform(), "Fuel", kBottomLeft, {80, 14}, {200, 22}, kFuel);

  Button* pause = MakeButton(hud, "PauseButton", "II", kTopRight, {-24, -20}, {84, 84}, palette::kStop, 38);
  OnClick(pause, &panel, "PauseBtn");
  Button* camera = MakeButton(hud, "CameraButton", "CAM", kTopRight, {-124, -20}, {84, 84}, palette::kInfo, 24);
  OnClick(camera, &panel, "ChangeCamera");
  panel.CameraBtn = camera->gameObject();
  Button* lights = MakeButton(hud, "Headlights", "LIGHT", kTopRight, {-224, -20}, {84, 84}, palette::kInfo, 20);
  OnClick(lights, &panel, "headlights");
  panel.Dipper = lights;
  Button* music = MakeButton(hud, "MusicButton", "MUSIC", kTopRight, {-324, -20}, {84, 84}, palette::kInfo, 20);
  OnClick(music, &panel, "ChangeMusic");
}

void BuildSpeedometer(Transform* hud, DriveButtons& panel) {
  Image* dial = MakeImage(hud, "Speedometer", kBottom, {0, 18}, {200, 120}, kPanelBack, 60);
  dial->raycastTarget = false;
  panel.KMH = MakeText(dial->transform(), "Speed", "0", kTop, {0, -10}, {200, 70}, {60});
  MakeText(dial->transform(), "Unit", "km/h", kBottom, {0, 10}, {200, 28}, {20, TextAnchor::MiddleCenter, palette::kSoftText});
  Button* cruise = MakeButton(hud, "Cruise", "CRUISE", kBottom, {0, 150}, {150, 54}, palette::kGo, 22);
  OnClick(cruise, &panel, DriveButtons::kCruiseButton);
  panel.CuriseBtn = cruise;
  panel.CuriseObject = cruise->gameObject();
  cruise->gameObject()->SetActive(false);
}

void BuildSignals(Transform* hud, DriveButtons& panel) {
  Button* left = MakeButton(hud, "IndicatorLeft", kPreviousGlyph, kBottom, {-170, 120}, {70, 54}, Color::Rgb(40, 120, 60), 26);
  OnClick(left, &panel, "IndicatorsLeft");
  panel.IndicatorBtnL = left->gameObject();
  Button* right = MakeButton(hud, "IndicatorRight", kNextGlyph, kBottom, {170, 120}, {70, 54}, Color::Rgb(40, 120, 60), 26);
  OnClick(right, &panel, "IndicatorsRight");
  panel.IndicatorBtnR = right->gameObject();
  Button* horn = MakeButton(hud, "Horn", "HORN", kBottom, {-170, 40}, {100, 60}, palette::kBuy, 22);
  auto* hornHold = horn->gameObject()->AddComponent<DriveButtonsHold>();  // sounds while held
  hornHold->panel = &panel;
  hornHold->pressOperation = DriveButtons::kHorn;
  hornHold->releaseOperation = DriveButtons::kMuteHorn;
  Button* wiper = MakeButton(hud, "Wiper", "WIPER", kBottom, {170, 40}, {100, 60}, palette::kInfo, 20);
  OnClick(wiper, &panel, "ViperAnimation");
}

void BuildControls(Transform* hud, DriveButtons& panel) {
  GameObject* controls = MakeFill(hud, "Controls");
  panel.leftButton = MakeHoldButton(controls->transform(), "LeftButton", kPreviousGlyph, kBottomLeft, {30, 30}, {150, 150},
                                    PedalKind::SteerLeft);
  panel.rightButton = MakeHoldButton(controls->transform(), "RightButton", kNextGlyph, kBottomLeft, {200, 30}, {150, 150},
                                     PedalKind::SteerRight);
  panel.steeringWheel = MakeSteeringWheel(controls->transform(), "SteeringWheel", kBottomLeft, {40, 30}, {260, 260});
  panel.steeringWheel->SetActive(false);
  panel.gasButton = MakeHoldButton(controls->transform(), "GasButton", "GAS", kBottomRight, {-30, 30}, {130, 210},
                                   PedalKind::Gas);
  panel.brakeButton = MakeHoldButton(controls->transform(), "BrakeButton", "BRAKE", kBottomRight, {-180, 30}, {130, 150},
                                     PedalKind::Brake);
  panel.handbrakeButton = MakeHoldButton(controls->transform(), "HandbrakeButton", "P", kBottomRight, {-180, 200},
                                         {90, 80}, PedalKind::Handbrake);
  if (auto* handbrake = panel.handbrakeButton->GetComponent<Button>()) OnClick(handbrake, &panel, "HandbreakBtnPressed");
  GearLever lever = MakeGearLever(controls->transform(), "GearLever", kBottomRight, {-330, 30}, {90, 200});
  panel.control = lever.slider;
  panel.Drive = lever.drive;
  panel.reverse = lever.reverse;
  if (lever.button) OnClick(lever.button, &panel, "DrivingUI");
}

GameObject* BuildHud(Transform* canvas, DriveButtons& panel) {
  GameObject* hud = MakeFill(canvas, "HUD");
  BuildTopBar(hud->transform(), panel);
  BuildSpeedometer(hud->transform(), panel);
  BuildSignals(hud->transform(), panel);
  BuildControls(hud->transform(), panel);
  hud->SetActive(false);  // shown when the objective screen closes
  return hud;
}

// ---- the other canvas children --------------------------------------------------------------

GameObject* MakeBanner(Transform* parent, const std::string& name, const std::string& text, Color color) {
  Image* banner = MakeImage(parent, name, kTop, {0, -150}, {560, 90}, color, 24);
  banner->raycastTarget = false;
  MakeText(banner->transform(), "Text", text, kCentre, {0, 0}, {560, 90}, {44});
  banner->gameObject()->SetActive(false);
  return banner->gameObject();
}

void BuildMessageLayers(Transform* canvas) {
  GameObject* messages = MakeFill(canvas, "Messages");
  Image* offer = MakeImage(messages->transform(), "MessagePopup", kRight, {-24, 80}, {360, 150}, kPopupCard, 18);
  MakeText(offer->transform(), "Text", "A new delivery is waiting", kTop, {0, -14}, {340, 80}, {26});
  offer->gameObject()->SetActive(false);
  GameObject* wrongWay = MakeFill(canvas, "WrongWay");
  MakeBanner(wrongWay->transform(), "WrongWayBanner", "WRONG WAY!", palette::kStop);
  GameObject* laps = MakeFill(canvas, "Laps");
  MakeBanner(laps->transform(), "LapsComplete", "LAP COMPLETE", palette::kGo);
  MakeBanner(laps->transform(), "FinalLap", "FINAL LAP", palette::kBuy);
  GameObject* respawn = MakeFill(canvas, "Respawn");
  Button* button = MakeButton(respawn->transform(), "RespawnButton", "RESET", kLeft, {24, 60}, {110, 60}, palette::kMuted, 22);
  button->gameObject()->SetActive(false);
}

// ---- popups -------------------------------------------------------------------------------

GameObject* MakePopup(Transform* popups, const std::string& name, const std::string& title, const std::string& body) {
  GameObject* popup = MakeFill(popups, name);
  Image* card = MakeImage(popup->transform(), "Card", kCentre, {0, 120}, {620, 170}, kPopupCard, 24);
  card->raycastTarget = false;
  Text* heading = MakeText(popup->transform(), "Title", title, kCentre, {0, 165}, {600, 60}, {40});
  if (!body.empty()) MakeText(card->transform(), "Text", body, kBottom, {0, 20}, {580, 70}, {28, TextAnchor::MiddleCenter, palette::kSoftText});
  popup->SetActive(false);
  return popup;
}

// A card with one text, "Text": the level controller writes its messages there.
GameObject* MakeMessagePopup(Transform* popups, const std::string& name, const std::string& text) {
  GameObject* popup = MakeFill(popups, name);
  Image* card = MakeImage(popup->transform(), "Card", kCentre, {0, 130}, {640, 120}, kPopupCard, 24);
  card->raycastTarget = false;
  MakeText(card->transform(), "Text", text, kCentre, {0, 0}, {600, 100}, {34});
  popup->SetActive(false);
  return popup;
}

GameObject* MakeFuelPopup(Transform* popups) {
  GameObject* popup = MakeFill(popups, "DeliveringFuel");
  MakeText(popup->transform(), "Title", "DELIVERING FUEL", kCentre, {0, 170}, {600, 60}, {40});
  Image* card = MakeImage(popup->transform(), "FuelBar", kCentre, {0, 100}, {620, 100}, kPopupCard, 24);
  card->raycastTarget = false;
  Slider* bar = MakeBar(card->transform(), "Bar", kLeft, {24, 0}, {450, 34}, kFuel);
  bar->set_maxValue(100);
  bar->set_value(0);
  MakeText(card->transform(), "Percent", "0", kRight, {-24, 0}, {110, 60}, {40, TextAnchor::MiddleRight});
  popup->SetActive(false);
  return popup;
}

GameObject* MakeBlackScreen(Transform* popups) {
  GameObject* black = MakeFill(popups, "BlackScreen");
  AddImage(black, Color::Black());
  black->SetActive(false);
  return black;
}

void BuildPopups(Transform* canvas) {
  GameObject* popups = MakeFill(canvas, "Popups");
  Transform* p = popups->transform();
  MakePopup(p, "Congratulations", "CONGRATULATIONS!", "Delivery complete");
  MakePopup(p, "FirstCompletion", "ALL CITY LEVELS DONE!", "You have finished every city delivery");
  MakeBlackScreen(p);
  MakePopup(p, "Failed", "LEVEL FAILED", "");
  MakePopup(p, "AddingFuel", "FILLING THE TANKER", "The refinery is loading your tanker");
  MakeFuelPopup(p);
  MakeMessagePopup(p, "OpeningGate", "Opening the gate, please wait");
  MakePopup(p, "CheckDocs", "DOCUMENTS CHECK", "The officer is checking your papers");
}

}  // namespace

// ---- the canvas ---------------------------------------------------------------------------

GameObject* BuildGameCanvas(Transform* environment) {
  GameObject* canvas = ui::CreateCanvas("GameCanvas", 5);
  canvas->transform()->SetParent(environment, false);
  auto* panel = canvas->AddComponent<DriveButtons>();
  BuildHud(canvas->transform(), *panel);
  BuildMessageLayers(canvas->transform());
  BuildPopups(canvas->transform());
  canvas->SetActive(false);
  return canvas;
}

}  // namespace fh::content
