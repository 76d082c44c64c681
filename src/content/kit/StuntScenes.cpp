/*
 * Builds the showroom, the level list, the course and free driving, each as one function that
 * fills an empty scene. Controllers are created first, then widgets, whose clicks are bound to
 * controller operations by name and whose objects are stored in controller fields. Creation order
 * matters where a step searches the scene: the pedals look for vehicle controllers, and the course
 * canvas looks for the mode selection. Moving between scenes goes through these controllers or
 * through small click handlers that load a scene by name.
 */
#include "content/kit/StuntScenes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/kit/CourseLevels.h"
#include "content/kit/CourseMarkers.h"
#include "content/kit/Hangar.h"
#include "content/kit/KitParts.h"
#include "content/kit/ShowcaseScene.h"
#include "content/menu/MenuWidgets.h"
#include "content/gameplay/TruckTemplates.h"
#include "content/world/TruckModels.h"
#include "kit/CanvasController.h"
#include "kit/CourseDriving.h"
#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/GameModeSelection.h"
#include "kit/KitNames.h"
#include "kit/ModeChoice.h"
#include "kit/RadialSlider.h"
#include "kit/ShowroomPieces.h"
#include "kit/VehicleSelection.h"
#include "level/ResetPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/ui/UiBuild.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "props/PropTags.h"

namespace fh::content {

using namespace widgets;
using namespace kitparts;

namespace {

// ---- the course canvas ----------------------------------------------------------------------

// A dialog the course canvas shows and hides by activating its object.
Canvas* DialogPanel(Transform* canvas, const std::string& name, const std::string& title, Color titleColor) {
  Canvas* panel = MakePanel(canvas, name, true);
  // Starts hidden; the caller stores the panel's object in the canvas controller. Callers also
  // look up the child named "Card" to place their buttons, so that name has to stay in step with
  // them.
  panel->sceneObject()->SetActive(false);
  AddImage(MakeFill(panel->transform(), "Dim"), palette::kDim);
  Image* card = MakeImage(panel->transform(), "Card", kCentre, {0, 0}, {620, 420}, palette::kCard, 24);
  MakeText(card->transform(), "Title", title, kTop, {0, -50}, {600, 80}, {52, TextAnchor::MiddleCenter, titleColor});
  return panel;
}

// Builds the HUD and the dialogs, and links them both ways: the run and the clock receive the
// canvas controller, and the controller receives the objects it shows and hides. The vehicles and
// the mode selection must already exist, because this function searches for them. Both arguments
// are kept as click targets or given fields, so they must outlive the canvas.
SceneObject* BuildCourseCanvas(GamePlayController& run, TimeCalculation& clock) {
  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas(kit::kCourseCanvasName, 10);
  Transform* c = canvasObject->transform();
  auto* canvas = canvasObject->AddComponent<CanvasController>();
  auto* reset = canvasObject->AddComponent<ResetPlayer>();
  run.MainCanvas = canvas;
  clock.MainCanvas = canvas;

  // The driving HUD sits under one object, so that the controller can hide it in one step.
  SceneObject* hud = MakeFill(c, "GamePlayGraphics");
  canvas->GamePlayGraphics = hud;
  Transform* h = hud->transform();
  MakeImage(h, "TimerBack", kTop, {0, -16}, {220, 64}, palette::kStrip, 16);
  clock.TimeText = MakeText(h, "Timer", "2:30", kTop, {0, -16}, {220, 64}, {40, TextAnchor::MiddleCenter, palette::kText});
  // Lives and fuel on a strip of their own, readable over the sky.
  MakeImage(h, "LivesBack", kTopLeft, {10, -10}, {300, 104}, palette::kStrip, 16);
  auto* hearts = hud->AddComponent<HealthbarScript>();
  // One heart for each starting chance, added from left to right, so the list index equals the
  // place in the row. With a 44 step they start at 24, 68, 112 and so on, leaving 10 between
  // hearts 34 wide. The corner radius of 17 is half the width, which makes them round.
  for (int i = 0; i < GamePlayController::kStartChances; ++i)
    hearts->Hearts.push_back(
        MakeImage(h, "Heart" + std::to_string(i), kTopLeft, {24.0f + i * 44.0f, -24}, {34, 34}, palette::kStop, 17)
            ->sceneObject());
  MakeText(h, "FuelLabel", "FUEL", kTopLeft, {24, -76}, {80, 30}, {22, TextAnchor::MiddleLeft, palette::kText});
  canvas->fuel = MakeBar(h, "Fuel", kTopLeft, {96, -80}, {196, 22}, palette::kCoin);
  // Without a mode selection in the scene, the coin and level labels are left out and the rest of
  // the canvas still works.
  auto* coins = FindFirst<GameModeSelection>(true);
  if (coins) {
    // The offset of 150 clears the pause button, which sits 20 from the same edge and is 90 wide.
    coins->CoinsLabel = MakeCoinPill(h, "Coins", kTopRight, {-150, -20});
    MakeImage(h, "LevelBack", kTop, {0, -86}, {180, 40}, palette::kStrip, 12);
    coins->LevelLabel = MakeText(h, "LevelLabel", "Level 1", kTop, {0, -86}, {300, 40},
                                 {30, TextAnchor::MiddleCenter, palette::kText});
  }

  // Needs the vehicles in the scene already; a controller created after this would have no pedals.
  // Here the player's stored steering choice is honoured.
  BuildDrivePedals(h, canvasObject, true);

  // The charge dial: the run keeps it hidden; it fills whenever it is shown.
  Image* dial = MakeImage(h, "RedialImage", kRight, {-40, 80}, {120, 120}, palette::kCoin, 60);
  auto* charge = dial->sceneObject()->AddComponent<RadialSlider>();
  charge->image = dial;
  charge->label = MakeText(dial->transform(), "Percent", "0%", kCentre, {0, 0}, {110, 50},
                           {30, TextAnchor::MiddleCenter, palette::kText});
  // The controller and the run both refer to this one object, so either can show or hide the dial.
  canvas->RedialImage = dial->sceneObject();
  run.RedialImage = dial->sceneObject();

  // Back to the last checkpoint passed, shown once there is one.
  Button* saveMe = MakeButton(h, "SaveMeBtn", "SAVE ME", kTopLeft, {10, -126}, {200, 60}, palette::kBuy, 28);
  OnClick(saveMe, reset, ResetPlayer::kResetPlayerNow);
  reset->SaveMeBtn = saveMe->sceneObject();

  // Parented to the canvas and not to the HUD, so hiding the HUD leaves it alone; the controller
  // gets its own reference to it.
  Button* pause = MakeButton(c, "PauseBtn", "II", kTopRight, {-20, -20}, {90, 70}, palette::kCardLight, 36);
  OnClick(pause, canvas, CanvasController::kOnPause);
  canvas->pause_btn = pause->sceneObject();

  Canvas* paused = DialogPanel(c, "PauseMenu", "PAUSED", palette::kText);
  Transform* pc = paused->transform()->Find("Card");
  OnClick(MakeButton(pc, "ResumeBtn", "RESUME", kCentre, {0, 40}, {300, 80}, palette::kGo), canvas, CanvasController::kOnResume);
  OnClick(MakeButton(pc, "RetryBtn", "RETRY", kCentre, {-160, -80}, {280, 80}, palette::kInfo), canvas, CanvasController::kOnRetry);
  OnClick(MakeButton(pc, "MenuBtn", "MENU", kCentre, {160, -80}, {280, 80}, palette::kStop), canvas, CanvasController::kOnMainMenu);
  canvas->pauseMenu = paused->sceneObject();

  Canvas* respawn = DialogPanel(c, "RespawnDialogue", "CRASHED!", palette::kBuy);
  Transform* rc = respawn->transform()->Find("Card");
  // RESPAWN and WATCH VIDEO are alternatives sharing the middle of the card. RESPAWN covers
  // heights from -10 to 70 and WATCH VIDEO from -50 to 30, so they overlap by 40. Their objects
  // and the explaining text are handed over separately, which lets the controller switch between
  // them.
  Button* free = MakeButton(rc, "RespawnBtn", "RESPAWN", kCentre, {0, 30}, {340, 80}, palette::kGo);
  OnClick(free, canvas, CanvasController::kRespawnButtonfun);
  canvas->RespawnButton = free->sceneObject();
  canvas->respantext = MakeText(rc, "RespawnText", "Watch a video to respawn", kCentre, {0, 70}, {560, 50},
                                {30, TextAnchor::MiddleCenter, palette::kSoftText})
                           ->sceneObject();
  Button* video = MakeButton(rc, "WatchVideoBtn", "WATCH VIDEO", kCentre, {0, -10}, {340, 80}, palette::kBuy);
  OnClick(video, canvas, CanvasController::kWatchVideoButtonfun);
  canvas->watchvideobutton = video->sceneObject();
  canvas->loading_text = MakeText(rc, "LoadingText", "", kCentre, {0, -80}, {560, 44}, {28, TextAnchor::MiddleCenter, palette::kSoftText});
  // Declining leads on to the game over dialog, not straight out of the scene.
  OnClick(MakeButton(rc, "NoThanksBtn", "NO THANKS", kBottom, {0, 40}, {260, 64}, palette::kStop, 28), canvas,
          CanvasController::kOnGameOverDailog);
  AddRespawnRing(rc, canvas);
  canvas->RespawnDialogue = respawn->sceneObject();

  Canvas* over = DialogPanel(c, "GameOverDialogue", "GAME OVER", palette::kStop);
  Transform* oc = over->transform()->Find("Card");
  OnClick(MakeButton(oc, "RetryBtn", "RETRY", kCentre, {-160, -40}, {280, 80}, palette::kGo), canvas, CanvasController::kOnRetry);
  OnClick(MakeButton(oc, "MenuBtn", "MENU", kCentre, {160, -40}, {280, 80}, palette::kStop), canvas, CanvasController::kOnMainMenu);
  canvas->GameOverDialogue = over->sceneObject();

  Canvas* done = DialogPanel(c, "LevelCompleteDialogue", "LEVEL COMPLETE", palette::kGo);
  Transform* dc = done->transform()->Find("Card");
  // The amount comes from the controller's own constant, so the text follows if that constant is
  // changed.
  MakeText(dc, "Reward", "+" + std::to_string(CanvasController::kLevelCompleteCoins) + " COINS", kCentre, {0, 50},
           {500, 60}, {40, TextAnchor::MiddleCenter, palette::kCoin});
  OnClick(MakeButton(dc, "NextBtn", "NEXT LEVEL", kCentre, {0, -50}, {340, 80}, palette::kGo), canvas,
          CanvasController::kOnLevelChange);
  OnClick(MakeButton(dc, "RetryBtn", "RETRY", kBottom, {-150, 40}, {260, 64}, palette::kInfo, 28), canvas, CanvasController::kOnRetry);
  OnClick(MakeButton(dc, "MenuBtn", "MENU", kBottom, {150, 40}, {260, 64}, palette::kStop, 28), canvas, CanvasController::kOnMainMenu);
  canvas->LevelCompleteDialogue = done->sceneObject();

  // The objective card: the course waits nearly frozen until it is closed.
  Canvas* objective = MakePanel(c, "Objective", true);
  AddImage(MakeFill(objective->transform(), "Dim"), palette::kDim);
  Image* card = MakeImage(objective->transform(), "Card", kCentre, {0, 0}, {700, 360}, palette::kCard, 24);
  MakeText(card->transform(), "Title", "OBJECTIVE", kTop, {0, -46}, {600, 70}, {48, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(card->transform(), "Body", "Drive through the rings in order,\nthen park in the yellow box.", kCentre,
           {0, 20}, {640, 110}, {30, TextAnchor::MiddleCenter, palette::kText});
  Button* go = MakeButton(card->transform(), "ObjectiveOkBtn", "GO!", kBottom, {0, 50}, {260, 80}, palette::kGo);
  // GO! carries two listeners: this one tells the run that the objective was read, and the one
  // below closes the card. Dropping either would leave the other half undone.
  OnClick(go, &run, GamePlayController::kObjectiveDone);
  // The handler holds a Ref and tests it before use, so a click does nothing if the panel is gone.
  const Ref<SceneObject> objectivePanel = objective->sceneObject();
  go->onClick.AddListener([objectivePanel] {
    if (objectivePanel) objectivePanel->SetActive(false);
  });
  return canvasObject;
}

}  // namespace

// ---- the showroom -------------------------------------------------------------------------

namespace {

// A choice button with the frame that marks it chosen (inactive until chosen).
SceneObject* ChoiceButton(Transform* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                          glm::vec2 at, glm::vec2 size, Component* target, const char* operation) {
  // The frame is 12 larger than the button both ways and shifted by 6, to show as an even border.
  // For COURSE, anchored bottom right at (-40, 224) and sized 260 by 64, the frame sits at (-34,
  // 218) and measures 272 by 76, which leaves 6 on every side. It is made before the button so
  // that the button lies on top.
  SceneObject* mark = MakeImage(parent, name + "On", anchor, at + glm::vec2(anchor.x > 0.5f ? 6 : -6, -6),
                                size + glm::vec2(12, 12), palette::kCoin, 22)->sceneObject();
  OnClick(MakeButton(parent, name, label, anchor, at, size, palette::kCardLight, 28), target, operation);
  return mark;
}

// Where the showroom's SELECT leads: the course's level list or free driving.
void BuildModeChoice(Transform* panel) {
  auto* choice = panel->sceneObject()->AddComponent<ModeChoice>();
  // The two choices stack above SELECT, which ends at 130: FREE DRIVE runs from 148 to 212 and
  // COURSE from 224 to 288.
  choice->CareerOn = ChoiceButton(panel, "CourseModeBtn", "COURSE", kBottomRight, {-40, 224}, {260, 64}, choice,
                                  ModeChoice::kSelectCareer);
  choice->FreeOn = ChoiceButton(panel, "FreeModeBtn", "FREE DRIVE", kBottomRight, {-40, 148}, {260, 64}, choice,
                                ModeChoice::kSelectFreeMode);
}

// The steering control the course uses: buttons, the on-screen wheel or tilt.
void BuildControlsPanel(Transform* canvas, Transform* opener) {
  // The panel goes on the canvas while its opening button goes on the opener, so hiding the
  // opener's page does not take the panel with it.
  Canvas* panel = MakePanel(canvas, "SettingsPanel", true);
  panel->sceneObject()->SetActive(false);
  AddImage(MakeFill(panel->transform(), "Dim"), palette::kDim);
  Image* card = MakeImage(panel->transform(), "Card", kCentre, {0, 0}, {760, 420}, palette::kCard, 24);
  Transform* t = card->transform();
  MakeText(t, "Title", "STEERING", kTop, {0, -46}, {600, 70}, {48, TextAnchor::MiddleCenter, palette::kCoin});
  // On an object of its own that is active from the start: entering the scene resets the choice.
  auto* controls = SceneObject::Create("SteeringControlSelection")->AddComponent<SteeringControlSelection>();
  controls->ButtonOn = ChoiceButton(t, "ButtonsBtn", "BUTTONS", kCentre, {-240, 10}, {210, 90}, controls,
                                    SteeringControlSelection::kSelectButton);
  controls->SteerOn = ChoiceButton(t, "SteeringBtn", "WHEEL", kCentre, {0, 10}, {210, 90}, controls,
                                   SteeringControlSelection::kSelectSteering);
  controls->TiltOn = ChoiceButton(t, "TiltBtn", "TILT", kCentre, {240, 10}, {210, 90}, controls,
                                  SteeringControlSelection::kSelectTilt);
  OnClick(MakeButton(t, "OkBtn", "OK", kBottom, {0, 40}, {220, 72}, palette::kGo, 32), controls,
          SteeringControlSelection::kBack);
  // The selection receives the panel because OK is bound to its back operation; opening is done by
  // the handler below.
  controls->SettingsPanel = panel->sceneObject();
  const Ref<SceneObject> panelRef = panel->sceneObject();
  Button* open = MakeButton(opener, "ControlsBtn", "CONTROLS", kTopLeft, {24, -184}, {220, 64}, palette::kInfo, 28);
  open->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(true);
  });
}

}  // namespace

// Sets up the turntable first, then the selection component, then the widgets bound to it. The
// hangar and the steering panel come last because they are passed the panel, the turntable and the
// vehicle's place made earlier. The materials are registered at the top, before any model can ask
// for its paint.
void BuildShowroomScene() {
  RegisterKitMaterials();
  BuildSunAndSky(Color::Rgb(40, 52, 80));
  SceneObject* camera = BuildCamera({0, 3.2f, -11}, {0, 1.4f, 0});
  // Replaces the light blue that BuildCamera sets with a dark colour suited to the room.
  camera->GetComponent<Camera>()->backgroundColor = Color::Rgb(30, 40, 64);
  Solid("Floor", ProceduralMesh::Plane({80, 80}), Color::Rgb(48, 56, 72), {0, 0, 0});
  // The disc is 0.3 high and centred at 0.15, so it rests on the floor with its top at 0.3. The
  // vehicle's place is 0.15 above the disc's centre, exactly on that top, and as a child it turns
  // with the disc.
  SceneObject* table = Solid("Turntable", ProceduralMesh::Cylinder(5.5f, 0.3f, 48), Color::Rgb(90, 100, 120), {0, 0.15f, 0});
  table->AddComponent<SelectionRotateScript>();
  SceneObject* place = SceneObject::Create("Cposition");
  place->transform()->SetParent(table->transform(), false);
  place->transform()->set_localPosition({0, 0.15f, 0});

  SceneObject* holder = SceneObject::Create("VehicleSelection");
  auto* room = holder->AddComponent<VehicleSelection>();
  // Each entry pairs a name with a function that builds the model when called, so no model is made
  // in this loop. The index is captured by value, which keeps it valid after the loop has ended. A
  // model without a body is returned unpainted.
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i)
    room->Vehicles.push_back({"ShowroomVehicle" + std::to_string(i), [i] {
                                SceneObject* model = BuildTruckModel(i);
                                if (Transform* body = model->transform()->FindDescendant("Body"))
                                  body->sceneObject()->AddComponent<ChangeVehicleMaterial>();
                                return model;
                              }});
  room->Cposition = place->transform();
  room->truckprfebs = place->transform();

  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("ShowroomCanvas", 5);
  // Everything on the selection page hangs under this panel, which is later stored as
  // CarSelection, so the page can be switched as a whole.
  SceneObject* panel = MakeFill(canvasObject->transform(), "VehiclePanel");
  Transform* c = panel->transform();
  MakeText(c, "Title", "CHOOSE YOUR VEHICLE", kTop, {0, -24}, {900, 80}, {54, TextAnchor::MiddleCenter, palette::kCoin});
  room->Coins = MakeCoinPill(c, "Coins", kTopLeft, {24, -24});
  OnClick(MakeButton(c, "BackBtn", "BACK", kTopRight, {-24, -24}, {150, 64}, palette::kStop, 28), room,
          VehicleSelection::kGoToPrevScene);
  Button* left = MakeButton(c, "LeftBtn", "<", kLeft, {40, 0}, {110, 140}, palette::kInfo, 72);
  OnClick(left, room, VehicleSelection::kPrevVehicle);
  Button* right = MakeButton(c, "RightBtn", ">", kRight, {-40, 0}, {110, 140}, palette::kInfo, 72);
  OnClick(right, room, VehicleSelection::kNextVehicle);
  room->Left = left->sceneObject();
  room->Right = right->sceneObject();
  // One caption per vehicle, in the same order as the vehicle list, so one index serves both. The
  // first is visible at the start and the others are hidden.
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i) {
    Text* stats = MakeText(c, "Stats" + std::to_string(i), "VEHICLE " + std::to_string(i + 1), kBottomLeft, {40, 150},
                           {360, 60}, {36, TextAnchor::MiddleLeft, palette::kText});
    stats->sceneObject()->SetActive(i == 0);
    room->StatsImg.push_back(stats->sceneObject());
  }
  // The price and BUY share a parent so that they appear and disappear together; 180 and 220 wide,
  // they leave 20 of the 420 between them.
  SceneObject* buy = MakeRect(c, "ShopFeatures", kBottom, {0, 150}, {420, 90});
  room->Price = MakeText(buy->transform(), "Price", "0", kLeft, {0, 0}, {180, 90}, {40, TextAnchor::MiddleCenter, palette::kCoin});
  OnClick(MakeButton(buy->transform(), "BuyBtn", "BUY", kRight, {0, 0}, {220, 90}, palette::kBuy, 40), room,
          VehicleSelection::kBuyThisItem);
  room->ShopFeatures = buy;
  Text* warning = MakeText(c, "CashWarning", "NOT ENOUGH COINS", kCentre, {0, 180}, {600, 60},
                           {40, TextAnchor::MiddleCenter, palette::kStop});
  room->cashwarning = warning;
  BuildModeChoice(c);
  OnClick(MakeButton(c, "SelectBtn", "SELECT", kBottomRight, {-40, 40}, {260, 90}, palette::kGo, 40), room,
          VehicleSelection::kGoToNextScene);
  Button* drive = MakeButton(c, "TestDriveBtn", "TEST DRIVE", kTopRight, {-24, -110}, {220, 64}, palette::kInfo, 28);
  drive->onClick.AddListener([] { SceneManager::LoadScene(kCarShowcaseSceneName); });
  Button* store = MakeButton(c, "StoreBtn", "STORE", kBottomLeft, {40, 40}, {220, 90}, palette::kInfo, 36);
  OnClick(store, room, VehicleSelection::kStore1);
  room->CarSelection = panel;
  BuildHangar(canvasObject->transform(), table->transform(), panel, place, c);
  BuildControlsPanel(canvasObject->transform(), c);
}

// ---- the level list -------------------------------------------------------------------------

void BuildLevelSelectionScene() {
  BuildCamera({0, 2, -10}, {0, 2, 0})->GetComponent<Camera>()->backgroundColor = palette::kNight;
  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("LevelSelectionCanvas", 5);
  Transform* c = canvasObject->transform();
  AddImage(MakeFill(c, "Background"), palette::kNight);
  MakeText(c, "Title", "SELECT LEVEL", kTop, {0, -30}, {800, 90}, {60, TextAnchor::MiddleCenter, palette::kCoin});
  // The component is created before the loop because every level button is bound to it and stored
  // in it.
  auto* list = canvasObject->AddComponent<CourseLevelSelection>();
  canvasObject->AddComponent<StarsAndRewards>()->TotalCoins = MakeCoinPill(c, "Coins", kTopLeft, {24, -24});
  for (int i = 0; i < GameModeSelection::kLevelCount; ++i) {
    // Five columns centred on the screen, 220 apart from -440 to 440, in two rows. For i = 7 the
    // column is 2, so x is 0 and y is -110, which is the button for level 8. Past ten levels the
    // buttons would land on top of the second row.
    const glm::vec2 at{-440.0f + (i % 5) * 220.0f, i < 5 ? 90.0f : -110.0f};
    Button* button = MakeButton(c, "Level" + std::to_string(i + 1) + "Btn", std::to_string(i + 1), kCentre, at,
                                {180, 160}, palette::kGo, 64);
    // Passes the level number, which counts from 1, while both lists count from 0: level 8's
    // button and lock are at index 7.
    OnClick(button, list, CourseLevelSelection::kChooseLevel, i + 1);
    list->LevelButtons.push_back(button);
    Text* lock = MakeText(button->transform(), "Lock", "LOCKED", kBottom, {0, 10}, {170, 36},
                          {24, TextAnchor::MiddleCenter, palette::kSoftText});
    list->Locks.push_back(lock->sceneObject());
  }
  OnClick(MakeButton(c, "BackBtn", "BACK", kBottomLeft, {40, 40}, {200, 80}, palette::kStop, 32), list,
          CourseLevelSelection::kBack);
}

// ---- the course ------------------------------------------------------------------------------

void BuildCourseScene() {
  // The order below is load-bearing. Vehicles come before the canvas, whose pedals search for
  // their controllers; the mode selection also comes before the canvas, which looks it up for its
  // labels; and the canvas comes before the levels, which are passed it.
  RegisterKitMaterials();
  BuildSunAndSky(Color::Rgb(170, 195, 225));
  // Moved 300 forward, so the 1400 long ground reaches from z = -400 to z = 1000, with more room
  // ahead of the start than behind it.
  SceneObject* ground = Solid("TestGround", ProceduralMesh::Plane({1400, 1400}, {1, 1}, {1, 1}), Color::Rgb(96, 140, 80),
                              {0, 0, 300});
  // A vehicle whose body touches it has rolled over: the fall check ends the run.
  ground->tag = props::kGroundTag;
  // Solid adds just a visible mesh; without this box the vehicles would have nothing to stand on.
  ground->AddComponent<BoxCollider>()->size = {1400, 0.1f, 1400};
  // Lane marks every 20 m so speed reads on the flat ground.
  for (int i = 0; i < 30; ++i)
    Solid("Mark" + std::to_string(i), ProceduralMesh::Box({16, 0.02f, 0.4f}), Color::Rgb(200, 210, 190),
          {0, 0.01f, i * 20.0f});

  SceneObject* camera = BuildCamera({0, 8, -20}, {0, 0, 0});
  auto* follow = camera->AddComponent<CarCamera>();
  follow->distance = 14;
  follow->height = 6;
  // The follow camera and the manager both start disabled, so the view stays where it was placed
  // until something enables them.
  follow->set_enabled(false);
  camera->AddComponent<CameraManager>()->set_enabled(false);

  SceneObject* parent = SceneObject::Create("Vehicles");
  parent->tag = kit::kParentTruckTag;
  // The vehicles are all built up front and inactive, under one tagged parent, in index order.
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i) AddParkingArrow(BuildKitVehicle(i, parent->transform()), 4.6f);

  SceneObject* runObject = SceneObject::Create("GamePlayController");
  auto* run = runObject->AddComponent<GamePlayController>();
  // Disabled before the canvas is built, though its fields and click bindings can still be filled
  // in that state.
  run->set_enabled(false);
  auto* clock = runObject->AddComponent<TimeCalculation>();
  runObject->AddComponent<CollisionEnablingScript>();
  runObject->AddComponent<CourseDriveSettings>();
  auto* mode = runObject->AddComponent<GameModeSelection>();
  mode->MainCamera = camera;

  SceneObject* canvas = BuildCourseCanvas(*run, *clock);
  std::vector<CourseLevel> levels;
  // Levels are numbered from 1, but their roots go into the list from 0, so level 1 is at index 0.
  for (int level = 1; level <= GameModeSelection::kLevelCount; ++level) {
    levels.push_back(BuildCourseLevel(level, canvas));
    mode->LevelObjects.push_back(levels.back().root);
  }
  // Runs after the loop because it takes the complete list of levels.
  WireLevelTriggers(levels);
  BuildTrafficCrossing();
}

// ---- free driving ----------------------------------------------------------------------------

void BuildFreeModeScene() {
  RegisterKitMaterials();
  BuildSunAndSky(Color::Rgb(170, 195, 225));
  Solid("TestGround", ProceduralMesh::Plane({1400, 1400}), Color::Rgb(96, 140, 80), {0, 0, 0})
      ->AddComponent<BoxCollider>()
      ->size = {1400, 0.1f, 1400};
  // A ring road round the start with traffic sent out along it.
  constexpr int kRoadPoints = 36;
  // The circle is centred at z = 40, so it spans z from -30 to 110 and the start at the origin
  // lies inside it. The 36 points are 10 degrees apart, about 12 units from one to the next; i = 9
  // gives (0, 0, 110). The last point is at 350 degrees, so the first is not repeated.
  constexpr float kRoadRadius = 70;
  std::vector<glm::vec3> road;
  for (int i = 0; i < kRoadPoints; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kRoadPoints;
    road.push_back({kRoadRadius * std::cos(a), 0, 40 + kRoadRadius * std::sin(a)});
  }
  BuildRoadLoop("RingRoad", road, 3);

  SceneObject* camera = BuildCamera({0, 8, -20}, {0, 0, 0});
  // The selection is held in a static value, so it is forced into the valid range before it picks
  // a truck: -1 would give 0.
  const int chosen = std::clamp(VehicleSelection::CurrentVehicle, 0, VehicleSelection::kVehicleCount - 1);
  // A plain truck and not a kit vehicle: it gets no collision or fall component here, and it is
  // not switched off, so it can be driven at once.
  SceneObject* vehicle = BuildTruck(chosen);
  vehicle->transform()->set_position({0, 0.3f, 0});
  if (Transform* body = vehicle->transform()->Find(kModelBody)) body->sceneObject()->AddComponent<ChangeVehicleMaterial>();
  AddFreeLookCamera(camera, vehicle);

  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("FreeModeCanvas", 5);
  Transform* c = canvasObject->transform();
  auto* back = canvasObject->AddComponent<FreeModeBack>();
  // Matches the false passed to the pedals below: free driving keeps the arrow buttons whatever
  // steering was chosen for the course.
  canvasObject->AddComponent<CourseDriveSettings>()->followChoice = false;
  MakeImage(c, "TitleBack", kTop, {0, -20}, {360, 64}, palette::kStrip, 16);
  MakeText(c, "Title", "FREE DRIVE", kTop, {0, -20}, {360, 64}, {40, TextAnchor::MiddleCenter, palette::kCoin});
  SceneObject* hud = MakeFill(c, "Controls");
  // Comes after the truck, because the pedals are given to the controllers found in the scene at
  // this point.
  BuildDrivePedals(hud->transform(), canvasObject, false);
  OnClick(MakeButton(c, "BackBtn", "BACK", kTopLeft, {24, -24}, {160, 64}, palette::kInfo, 28), back, FreeModeBack::kBack);
  Button* menu = MakeButton(c, "MenuBtn", "MENU", kTopRight, {-24, -24}, {160, 64}, palette::kStop, 28);
  menu->onClick.AddListener([] { SceneManager::LoadScene(CanvasController::kMenuScene); });
}

}  // namespace fh::content
