/*
 * Builds the whole driving canvas in code. One DriveButtons component on the canvas root receives
 * the clicks, and the builders store the widgets they make in its fields so that it can reach them
 * later. Children are found from outside by position, so the order in which BuildGameCanvas runs
 * the builders, and the order of the popups inside their layer, is part of the contract. Inside
 * the HUD, the steering-mode switch is tied to the handbrake only after both exist. Widgets that
 * wait for an event are built hidden, and the canvas itself is left inactive.
 */
#include "content/gameplay/GameCanvas.h"

// Sections: HUD (top bar, speed, controls) - the other canvas children - popups - the canvas.

#include <string>

#include "content/gameplay/HudControls.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuWidgets.h"
#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/ui/UiBuild.h"
#include "truck/CuriseOff.h"
#include "truck/DriveButtons.h"
#include "truck/DriveButtonsHold.h"
#include "truck/ChangeSteerType.h"
#include "truck/checkAnimation.h"
#include "level/Restart.h"
#include "platform/anim/Animator.h"

namespace fh::content {
namespace {

using namespace widgets;

// The fourth number is the alpha: at 200 of 255 the road still shows faintly through the HUD
// cards.
constexpr Color kPanelBack = Color::Rgb(10, 18, 34, 200);
constexpr Color kFuel = Color::Rgb(255, 170, 30);
constexpr Color kPopupCard = Color::Rgb(18, 32, 60, 240);
constexpr Color kOfferCard = Color::Rgb(18, 32, 60);  // opaque: covers the offers before it

// A rounded dark card holding a small caption above a big value.
Text* MakeReadout(Transform* parent, const std::string& name, const std::string& caption, const std::string& value,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // The caption takes the top 28 units (6 of margin and 22 of height) and the value gets the card
  // height less 30, which is 56 in the 86-high stops card. Only the value text is returned, since
  // the caption never changes after this.
  Image* card = MakeImage(parent, name, anchor, position, size, kPanelBack, 16);
  // Touches on the card pass through to whatever lies behind it.
  card->raycastTarget = false;
  MakeText(card->transform(), "Caption", caption, kTop, {0, -6}, {size.x, 22}, {18, TextAnchor::MiddleCenter, palette::kSoftText});
  return MakeText(card->transform(), "Value", value, kBottom, {0, 6}, {size.x, size.y - 30}, {40});
}

// ---- HUD ----------------------------------------------------------------------------------

void BuildTopBar(Transform* hud, DriveButtons& panel) {
  // Despite the field's name, levelNumber is the text of the stops counter.
  panel.levelNumber = MakeReadout(hud, "Stops", "STOPS", "0 / 0", kTopLeft, {24, -20}, {170, 86});
  Image* clock = MakeImage(hud, "Clock", kTop, {0, -16}, {300, 104}, kPanelBack, 18);
  clock->raycastTarget = false;
  panel.levelTimerText = MakeText(clock->transform(), "Time", "0:00", kTop, {0, -4}, {300, 56}, {46});
  MakeText(clock->transform(), "FuelLabel", "FUEL", kBottomLeft, {14, 10}, {70, 28}, {18, TextAnchor::MiddleLeft, kFuel});
  panel.fule = MakeBar(clock->transform(), "Fuel", kBottomLeft, {80, 14}, {200, 22}, kFuel);

  // The buttons of this row are 84 wide and step by 100 from the right edge (-24, -124, -224,
  // -324), which leaves gaps of 16. Another button would go at -424.
  Button* pause = MakeButton(hud, "PauseButton", "II", kTopRight, {-24, -20}, {84, 84}, palette::kStop, 38);
  OnClick(pause, &panel, DriveButtons::kPauseBtn);
  Button* camera = MakeButton(hud, "CameraButton", "CAM", kTopRight, {-124, -20}, {84, 84}, palette::kInfo, 24);
  OnClick(camera, &panel, DriveButtons::kChangeCamera);
  // CameraBtn keeps the scene object, while Dipper below keeps the Button component, so the two
  // fields are not handled alike.
  panel.CameraBtn = camera->sceneObject();
  Button* lights = MakeButton(hud, "Headlights", "LIGHT", kTopRight, {-224, -20}, {84, 84}, palette::kInfo, 20);
  OnClick(lights, &panel, DriveButtons::kHeadlights);
  panel.Dipper = lights;
  Button* music = MakeButton(hud, "MusicButton", "MUSIC", kTopRight, {-324, -20}, {84, 84}, palette::kInfo, 20);
  OnClick(music, &panel, DriveButtons::kChangeMusic);
}

// Places the dial at the bottom centre with the cruise button over it: the dial ends 138 above the
// edge (18 + 120) and the button starts at 150.
void BuildSpeedometer(Transform* hud, DriveButtons& panel) {
  Image* dial = MakeImage(hud, "Speedometer", kBottom, {0, 18}, {200, 120}, kPanelBack, 60);
  dial->raycastTarget = false;
  panel.KMH = MakeText(dial->transform(), "Speed", "0", kTop, {0, -10}, {200, 70}, {60});
  MakeText(dial->transform(), "Unit", "km/h", kBottom, {0, 10}, {200, 28}, {20, TextAnchor::MiddleCenter, palette::kSoftText});
  Button* cruise = MakeButton(hud, "Cruise", "CRUISE", kBottom, {0, 150}, {150, 54}, palette::kGo, 22);
  OnClick(cruise, &panel, DriveButtons::kCruiseButton);
  panel.CuriseBtn = cruise;
  panel.CuriseObject = cruise->sceneObject();
  // Cruise starts out of sight. CuriseObject is the handle for showing it, CuriseBtn the one for
  // the button itself.
  cruise->sceneObject()->SetActive(false);
}

// Puts two buttons on each side of the dial, centred 170 from the middle. The dial reaches 100 to
// each side and the 100-wide horn begins at 120, so they stay 20 apart; a wider dial would run
// into them.
void BuildSignals(Transform* hud, DriveButtons& panel) {
  Button* left = MakeButton(hud, "IndicatorLeft", kPreviousGlyph, kBottom, {-170, 120}, {70, 54}, Color::Rgb(40, 120, 60), 26);
  OnClick(left, &panel, DriveButtons::kIndicatorsLeft);
  panel.IndicatorBtnL = left->sceneObject();
  Button* right = MakeButton(hud, "IndicatorRight", kNextGlyph, kBottom, {170, 120}, {70, 54}, Color::Rgb(40, 120, 60), 26);
  OnClick(right, &panel, DriveButtons::kIndicatorsRight);
  panel.IndicatorBtnR = right->sceneObject();
  Button* horn = MakeButton(hud, "Horn", "HORN", kBottom, {-170, 40}, {100, 60}, palette::kBuy, 22);
  // A click would give one call, but the horn needs one on press and another on release, so it is
  // wired through the hold component with a pair of methods.
  auto* hornHold = horn->sceneObject()->AddComponent<DriveButtonsHold>();  // sounds while held
  hornHold->Wire(&panel, DriveButtons::kHorn, DriveButtons::kMuteHorn);
  Button* wiper = MakeButton(hud, "Wiper", "WIPER", kBottom, {170, 40}, {100, 60}, palette::kInfo, 20);
  OnClick(wiper, &panel, DriveButtons::kViperAnimation);
}

// Lays out the driving controls: steering at the bottom left, pedals, handbrake and gear lever at
// the bottom right. BuildHud later finds this container by the name "Controls", so the two strings
// must stay the same.
void BuildControls(Transform* hud, DriveButtons& panel) {
  SceneObject* controls = MakeFill(hud, "Controls");
  panel.leftButton = MakeHoldButton(controls->transform(), "LeftButton", kPreviousGlyph, kBottomLeft, {30, 30}, {150, 150},
                                    PedalKind::SteerLeft);
  panel.rightButton = MakeHoldButton(controls->transform(), "RightButton", kNextGlyph, kBottomLeft, {200, 30}, {150, 150},
                                     PedalKind::SteerRight);
  panel.steeringWheel = MakeSteeringWheel(controls->transform(), "SteeringWheel", kBottomLeft, {40, 30}, {260, 260});
  // The wheel spans 40 to 300 from the left and the arrows 30 to 350, so they share the same
  // corner and must not be shown together. The arrows are the ones visible at first.
  panel.steeringWheel->SetActive(false);
  panel.gasButton = MakeHoldButton(controls->transform(), "GasButton", "GAS", kBottomRight, {-30, 30}, {130, 210},
                                   PedalKind::Gas);
  panel.brakeButton = MakeHoldButton(controls->transform(), "BrakeButton", "BRAKE", kBottomRight, {-180, 30}, {130, 150},
                                     PedalKind::Brake);
  panel.brakeButton->AddComponent<CuriseOff>();  // braking lets go of cruise control
  // Sits above the brake, which ends at 180 (30 + 150), with a gap of 20. PlaceHandbrakeMarks
  // repeats this anchor and offset, so a move here has to be made there too.
  panel.handbrakeButton = MakeHoldButton(controls->transform(), "HandbrakeButton", "P", kBottomRight, {-180, 200},
                                         {90, 80}, PedalKind::Handbrake);
  // The hold button already feeds the vehicle input; this adds a call to the panel for the same
  // control.
  if (auto* handbrake = panel.handbrakeButton->GetComponent<Button>()) OnClick(handbrake, &panel, DriveButtons::kHandbreakBtnPressed);
  // The brake's left edge is 310 from the right side (180 + 130), so the lever at 330 clears it by
  // 20.
  GearLever lever = MakeGearLever(controls->transform(), "GearLever", kBottomRight, {-330, 30}, {90, 200});
  panel.control = lever.slider;
  panel.Drive = lever.drive;
  panel.reverse = lever.reverse;
  if (lever.button) OnClick(lever.button, &panel, DriveButtons::kDrivingUI);
}

// The respawn tip: shown when driving starts, closed by its OK button through the drive panel's
// closePopup (it shrinks away, then checkAnimation hides it and leaves a caption by RESET).
void BuildRespawnTip(Transform* recovery, DriveButtons& panel, SceneObject* caption) {
  Image* tip = MakeImage(recovery, "RespawnTip", kLeft, {28, -95}, {346, 130}, kPopupCard, 18);
  MakeText(tip->transform(), "Text", "Stuck or off the road? RESET puts you back at the last checkpoint.", kTop,
           {0, -8}, {326, 70}, {20});
  OnClick(MakeButton(tip->transform(), "OK", "OK", kBottom, {0, 10}, {110, 40}, palette::kGo, 22), &panel,
          DriveButtons::kClosePopup);
  auto shrink = std::make_shared<AnimationClip>();
  shrink->name = "Close";
  shrink->length = checkAnimation::kCloseSeconds;
  // The scale goes from full size to a twentieth in 0.4 seconds. That last key has to lie within
  // kCloseSeconds, or the clip would end before the card has shrunk.
  shrink->Track("").localScale = {{0.0f, glm::vec3(1.0f)}, {0.4f, glm::vec3(0.05f)}};
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Popup";
  controller->AddBool(checkAnimation::kPopupBool, false);
  // "Shown" holds an empty clip, so the tip keeps still until the bool is set. No transition leads
  // back from "Close", so setting the bool to false again does not reopen the tip by itself.
  controller->AddState("Shown", std::make_shared<AnimationClip>());
  controller->AddState("Close", shrink);
  controller->AddTransition("Shown", "Close").When(checkAnimation::kPopupBool, ConditionMode::If);
  auto* animator = tip->sceneObject()->AddComponent<Animator>();
  animator->set_controller(controller);
  // Two fields called popup mean different things here: the panel's is the animator of the tip,
  // while the one on checkAnimation is the caption that takes the tip's place.
  panel.popup = animator;
  tip->sceneObject()->AddComponent<checkAnimation>()->popup = caption;
}

// Under the minimap: the respawn button, the upright reset with its lock, and the steering-mode switch
// (the stored choice, which the drive panel then applies to the controls).
void BuildRecovery(Transform* hud, DriveButtons& panel) {
  // The three buttons are 110 wide and start at 28, 146 and 264, with gaps of 8. The row ends at
  // 374, which gives the width of 346 used for the caption and the tip, so resizing a button means
  // changing those as well.
  SceneObject* recovery = MakeFill(hud, "Recovery");
  Transform* r = recovery->transform();
  OnClick(MakeButton(r, "RespawnButton", "RESET", kTopLeft, {28, -335}, {110, 50}, palette::kMuted, 22), &panel,
          DriveButtons::kResetcar);
  Text* caption = MakeText(r, "RespawnCaption", "RESET: back to the last checkpoint", kTopLeft, {28, -390}, {346, 24},
                           {16, TextAnchor::MiddleCenter, palette::kSoftText});
  caption->sceneObject()->SetActive(false);
  Button* flip = MakeButton(r, "UprightButton", "FLIP", kTopLeft, {146, -335}, {110, 50}, palette::kMuted, 22);
  // Restart sits on the button it controls and needs the reference to it in Playbtn.
  flip->sceneObject()->AddComponent<Restart>()->Playbtn = flip;
  Button* steer = MakeButton(r, "SteerButton", "STEER", kTopLeft, {264, -335}, {110, 50}, palette::kInfo, 20);
  auto* switcher = steer->sceneObject()->AddComponent<ChangeSteerType>();
  switcher->modeLabel = steer->sceneObject()->GetComponentInChildren<Text>();
  OnClick(steer, switcher, ChangeSteerType::kChangeControls);
  // Added after the switch's own handler on purpose: applying works from the stored choice, so if
  // it ran first, the controls would lag one press behind the label.
  OnClick(steer, &panel, DriveButtons::kApplyControlType);
  // The caption is passed in because the tip's closing step has to show it, so it must be built
  // before the tip.
  BuildRespawnTip(r, panel, caption->sceneObject());
}

// The handbrake's two places for the steering-mode switch: beside the pedals, and in tilt mode
// (no arrows to steer with) down where the left arrow is.
void PlaceHandbrakeMarks(Transform* controls, DriveButtons& panel, ChangeSteerType& switcher) {
  // Both marks are fully transparent and ignore touches; only their places on the screen matter.
  // This one has the anchor and offset given to the handbrake button in BuildControls, so that
  // leaving tilt mode can put the button back where it began.
  Image* normal = MakeImage(controls, "HandbrakePlace", kBottomRight, {-180, 200}, {10, 10}, Color::Rgb(0, 0, 0, 0), 0);
  Image* tilt = MakeImage(controls, "HandbrakeTiltPlace", kBottomLeft, {60, 40}, {10, 10}, Color::Rgb(0, 0, 0, 0), 0);
  normal->raycastTarget = tilt->raycastTarget = false;
  // HandBrake is the button that moves. HandBrake1 is not a second handbrake but the mark for tilt
  // mode, held as a scene object, while handBrakePos holds the normal mark as a transform.
  switcher.HandBrake = panel.handbrakeButton;
  switcher.handBrakePos = normal->transform();
  switcher.HandBrake1 = tilt->sceneObject();
}

// Builds the HUD as the first child of the canvas. BuildControls creates the handbrake button and
// BuildRecovery the steering switch, so the marks that join them are placed only after both have
// run.
SceneObject* BuildHud(Transform* canvas, DriveButtons& panel) {
  SceneObject* hud = MakeFill(canvas, "HUD");
  BuildTopBar(hud->transform(), panel);
  BuildSpeedometer(hud->transform(), panel);
  BuildSignals(hud->transform(), panel);
  BuildControls(hud->transform(), panel);
  BuildRecovery(hud->transform(), panel);
  if (Transform* controls = hud->transform()->Find("Controls")) {
    // The search includes inactive objects, so it does not depend on what is visible at this
    // point. If the switch or the container is not found, the marks are skipped and the HUD is
    // still completed.
    if (auto* switcher = hud->GetComponentInChildren<ChangeSteerType>(true)) PlaceHandbrakeMarks(controls, panel, *switcher);
  }
  hud->SetActive(false);  // shown when the objective screen closes
  return hud;
}

// ---- the other canvas children --------------------------------------------------------------

SceneObject* MakeBanner(Transform* parent, const std::string& name, const std::string& text, Color color) {
  // All banners from this helper share one place below the clock, so two shown at once would
  // overlap.
  Image* banner = MakeImage(parent, name, kTop, {0, -150}, {560, 90}, color, 24);
  banner->raycastTarget = false;
  MakeText(banner->transform(), "Text", text, kCentre, {0, 0}, {560, 90}, {44});
  banner->sceneObject()->SetActive(false);
  return banner->sceneObject();
}

// Offer texts of the free-driving pop-up, used in turn by the offers a drive makes.
constexpr const char* kOfferTexts[] = {
    "A farm is out of diesel. Take the delivery?",
    "A station is running dry. Deliver the fuel?",
    "A customer waits for a full tanker. Go?",
    "An urgent fuel order nearby. Accept it?",
};
constexpr int kOfferMessages = 10;  // offers before a completed mission resets the count

// One offer: its text and the accept and decline buttons. Offers stay shown until a mission is
// completed, so each has the card's own background: the newest covers the ones before it.
SceneObject* MakeOfferMessage(Transform* card, DriveButtons& panel, int index) {
  // The offer is 174 high in a card of 250, leaving 76 at the top. The title and prompt end at 74
  // (46 + 28), so the opaque background covers older offers but not those lines.
  SceneObject* offer = MakeImage(card, "Offer" + std::to_string(index), kBottom, {0, 0}, {400, 174}, kOfferCard, 18)->sceneObject();
  // The index wraps round the list, whose length is worked out from the array: with four texts,
  // offer 6 takes text 2 (6 % 4). Adding a text needs no change here.
  const char* text = kOfferTexts[index % (sizeof kOfferTexts / sizeof kOfferTexts[0])];
  MakeText(offer->transform(), "Text", text, kCentre, {0, 22}, {360, 80}, {24});
  // Every offer is wired to the same pair of panel methods and no index is passed, so the panel
  // has to know for itself which mission is on offer.
  OnClick(MakeButton(offer->transform(), "Yes", "YES", kBottom, {-90, 16}, {150, 56}, palette::kGo, 26), &panel,
          DriveButtons::kStartMission);
  OnClick(MakeButton(offer->transform(), "No", "NO", kBottom, {90, 16}, {150, 56}, palette::kStop, 26), &panel,
          DriveButtons::kNOMission);
  offer->SetActive(false);
  return offer;
}

// The free-driving offer pop-up with its pending count, the banner after accepting and the
// stars of a completed mission; hidden outside free driving.
void BuildMissionMessages(Transform* messages, DriveButtons& panel) {
  Image* card = MakeImage(messages, "MessagePopup", kRight, {-24, 60}, {400, 250}, kPopupCard, 18);
  Transform* c = card->transform();
  MakeText(c, "Title", "NEW DELIVERY", kTop, {0, -10}, {380, 40}, {28, TextAnchor::MiddleCenter, palette::kCoin});
  // The corner radius of 22 is half the side of 44, which makes the badge a circle.
  Image* badge = MakeImage(c, "Count", kTopRight, {-10, -10}, {44, 44}, palette::kStop, 22);
  badge->raycastTarget = false;
  panel.messageNum = MakeText(badge->transform(), "Text", "0", kCentre, {0, 0}, {44, 44}, {24});
  Text* prompt = MakeText(c, "MissionBtn", "Tap YES to take the job", kTop, {0, -46}, {380, 28}, {18, TextAnchor::MiddleCenter, palette::kSoftText});
  // MissionBtn is a line of text here and has no click handler; the job is taken with an offer's
  // own YES button.
  panel.MissionBtn = prompt->sceneObject();
  // The position in messages is the offer's number. Siblings draw in child order, so offer 3 lies
  // over offers 0 to 2; adding them in another order would put older offers on top.
  for (int i = 0; i < kOfferMessages; ++i) panel.messages.emplace_back(MakeOfferMessage(c, panel, i));
  card->sceneObject()->SetActive(false);
  panel.message_Pop = card->sceneObject();

  panel.MissionMessage = MakeText(messages, "MissionMessage", "Follow the arrows to the orange mast", kTop, {0, -150},
                                  {1000, 70}, {36, TextAnchor::MiddleCenter, palette::kCoin});
  panel.MissionMessage->sceneObject()->SetActive(false);
  std::string stars;
  // The space goes before each glyph except the first, giving three stars with two spaces and none
  // at the ends, so the centred text is not shifted.
  for (int i = 0; i < 3; ++i) stars += std::string(i ? " " : "") + kStarGlyph;
  Text* starText = MakeText(messages, "MissionCompleteStars", stars, kCentre, {0, 120}, {500, 130},
                            {110, TextAnchor::MiddleCenter, palette::kCoin});
  panel.MissionCompleteStars = starText->sceneObject();
  panel.MissionCompleteStars->SetActive(false);
}

// Adds four full-size layers after the HUD: Messages, WrongWay, Laps and Respawn become children 1
// to 4, which is what puts the popups at 5. Adding or removing a layer here would shift them.
void BuildMessageLayers(Transform* canvas, DriveButtons& panel) {
  SceneObject* messages = MakeFill(canvas, "Messages");
  BuildMissionMessages(messages->transform(), panel);
  SceneObject* wrongWay = MakeFill(canvas, "WrongWay");
  panel.WrongWayMessage = MakeText(wrongWay->transform(), "WrongWayMessage", "WRONG WAY!", kTop, {0, -150}, {760, 110},
                                   {80, TextAnchor::MiddleCenter, palette::kStop});
  panel.WrongWayMessage->sceneObject()->SetActive(false);
  SceneObject* laps = MakeFill(canvas, "Laps");
  panel.LapsComplete = MakeBanner(laps->transform(), "LapsComplete", "LAP COMPLETE", palette::kGo);
  panel.FinalLap = MakeBanner(laps->transform(), "FinalLap", "FINAL LAP", palette::kBuy);
  MakeFill(canvas, "Respawn");  // kept for the canvas's child order; its buttons live in the HUD
}

// ---- popups -------------------------------------------------------------------------------

// The popup is its own card, so that its title is child 0 (the level outcome writes the race
// titles there) and still draws over the card.
SceneObject* MakePopup(Transform* popups, const std::string& name, const std::string& title, const std::string& body) {
  Image* card = MakeImage(popups, name, kCentre, {0, 120}, {620, 170}, kPopupCard, 24);
  card->raycastTarget = false;
  SceneObject* popup = card->sceneObject();
  MakeText(popup->transform(), "Title", title, kTop, {0, -10}, {600, 60}, {40});
  // Without a body the popup has the title as its only child, so code must not count on a child 1
  // in every popup.
  if (!body.empty()) MakeText(popup->transform(), "Text", body, kBottom, {0, 20}, {580, 70}, {28, TextAnchor::MiddleCenter, palette::kSoftText});
  popup->SetActive(false);
  return popup;
}

// A card with one text, "Text": the level controller writes its messages there.
SceneObject* MakeMessagePopup(Transform* popups, const std::string& name, const std::string& text) {
  // Unlike MakePopup, the root here is a plain full-size holder and the text sits one level
  // deeper, under "Card". A lookup among the root's direct children will not find it.
  SceneObject* popup = MakeFill(popups, name);
  Image* card = MakeImage(popup->transform(), "Card", kCentre, {0, 130}, {640, 120}, kPopupCard, 24);
  card->raycastTarget = false;
  MakeText(card->transform(), "Text", text, kCentre, {0, 0}, {600, 100}, {34});
  popup->SetActive(false);
  return popup;
}

// The title is made before the card and the bar before the percentage because the level controller
// reaches them by child index; swapping any two of these calls would send its values to the wrong
// widget.
SceneObject* MakeFuelPopup(Transform* popups) {
  SceneObject* popup = MakeFill(popups, "DeliveringFuel");
  MakeText(popup->transform(), "Title", "DELIVERING FUEL", kCentre, {0, 170}, {600, 60}, {40});
  Image* card = MakeImage(popup->transform(), "FuelBar", kCentre, {0, 100}, {620, 100}, kPopupCard, 24);
  card->raycastTarget = false;
  Slider* bar = MakeBar(card->transform(), "Bar", kLeft, {24, 0}, {450, 34}, kFuel);
  // The range of 0 to 100 matches the percentage text, so the same number can serve for both.
  bar->set_maxValue(100);
  bar->set_value(0);
  MakeText(card->transform(), "Percent", "0", kRight, {-24, 0}, {110, 60}, {40, TextAnchor::MiddleRight});
  popup->SetActive(false);
  return popup;
}

// Covers the HUD and the message layers, which are earlier siblings. The popups made after it and
// the skip button still draw over the black.
SceneObject* MakeBlackScreen(Transform* popups) {
  SceneObject* black = MakeFill(popups, "BlackScreen");
  AddImage(black, Color::Black());
  black->SetActive(false);
  return black;
}

// Each call's place in this list is the popup's index. A card inserted before the black screen
// would move "Failed" from 3 to 4 and every later one with it, so new popups belong at the end.
void BuildPopups(Transform* canvas) {
  SceneObject* popups = MakeFill(canvas, "Popups");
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

// ---- skip button --------------------------------------------------------------------------

// Last child, drawn over the popups; the level controller shows it while a cut-scene or the
// refinery worker's scene can be cut short; a click reaches its SkipFastForword through the
// drive panel's skipBtn.
void BuildSkipButton(Transform* canvas, DriveButtons& panel) {
  // The name comes from the constant in GameManager, so builder and controller cannot drift apart.
  // The button spans 30 to 250 from the right edge, so while shown it lies over the gas pedal and
  // part of the brake.
  Button* skip = MakeButton(canvas, GameManager::kSkipButton, std::string("SKIP ") + kNextGlyph + kNextGlyph,
                            kBottomRight, {-30, 30}, {220, 84}, palette::kInfo, 30);
  OnClick(skip, &panel, DriveButtons::kSkipBtn);
  skip->sceneObject()->SetActive(false);
}

}  // namespace

// ---- the canvas ---------------------------------------------------------------------------

SceneObject* BuildGameCanvas(Transform* environment) {
  SceneObject* canvas = ui::CreateCanvas("GameCanvas", 5);
  canvas->transform()->SetParent(environment, false);
  // The panel has to exist before the builders run, because they connect clicks to its address and
  // fill its fields. It lives on the canvas root, above the buttons that call it.
  auto* panel = canvas->AddComponent<DriveButtons>();
  // These four calls fix the child order: HUD 0, message layers 1 to 4, popups 5, skip button
  // last.
  BuildHud(canvas->transform(), *panel);
  BuildMessageLayers(canvas->transform(), *panel);
  BuildPopups(canvas->transform());
  BuildSkipButton(canvas->transform(), *panel);
  canvas->SetActive(false);
  return canvas;
}

}  // namespace fh::content
