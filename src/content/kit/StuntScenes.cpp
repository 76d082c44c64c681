#include "content/kit/StuntScenes.h"

#include <cmath>
#include <string>

#include "content/gameplay/HudControls.h"
#include "content/kit/CourseMarkers.h"
#include "content/kit/ShowcaseScene.h"
#include "content/gameplay/TruckTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "content/world/TruckModels.h"
#include "kit/CanvasController.h"
#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/GameModeSelection.h"
#include "kit/KitNames.h"
#include "kit/RadialSlider.h"
#include "kit/WheelToArrows.h"
#include "platform/render/Texture2D.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "kit/ShowroomPieces.h"
#include "level/ResetPlayer.h"
#include <algorithm>
#include "kit/VehicleSelection.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Resources.h"
#include "platform/ui/UiBuild.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "props/CourseHazards.h"

namespace fh::content {

using namespace widgets;

namespace {

// ---- shared pieces ------------------------------------------------------------------------

SceneObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 position,
                   Transform* parent = nullptr) {
  SceneObject* go = SceneObject::Create(name);
  auto material = Material::Create();
  material->set_color(color);
  MeshRenderer::AddTo(go, std::move(mesh), material);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(position);
  return go;
}

void BuildSunAndSky(Color sky) {
  SceneObject* sun = SceneObject::Create("Directional Light");
  sun->transform()->set_angles({50, -30, 0});
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->intensity = 1.15f;
  RenderSettings::sun = light;
  RenderSettings::skybox = nullptr;
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.004f;
  RenderSettings::fogColor = sky;
  RenderSettings::ambientLight = Color::Rgb(150, 160, 180);
}

SceneObject* BuildCamera(glm::vec3 at, glm::vec3 lookAt) {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 60;
  view->farClipPlane = 1200;
  view->nearClipPlane = 0.3f;
  view->backgroundColor = Color::Rgb(150, 185, 225);
  camera->AddComponent<AudioListener>();
  camera->transform()->set_position(at);
  camera->transform()->LookAt(lookAt);
  return camera;
}

void RegisterRingMaterials() {
  auto add = [](const char* name, Color color) {
    if (Resources::Contains(name)) return;
    auto material = Material::Create();
    material->set_color(color);
    Resources::Register(name, material);
  };
  add(kit::kRingNormalMaterial, Color::Rgb(240, 240, 250));
  add(kit::kRingNextMaterial, Color::Rgb(255, 190, 20));
}

// ---- the course levels ---------------------------------------------------------------------

constexpr float kRingRadius = 4.5f;  // metres, wide and tall enough for every vehicle
constexpr float kRingSpacing = 34.0f;

// A ring to drive through: eight beams round a circle standing on the ground, with a trigger
// filling its opening.
SceneObject* BuildRing(Transform* parent, int serial, bool inverted, glm::vec3 at, float yaw) {
  SceneObject* ring = SceneObject::Create("Ring" + std::to_string(serial));
  ring->transform()->SetParent(parent, false);
  ring->transform()->set_localPosition(at + glm::vec3(0, kRingRadius + 0.5f, 0));
  ring->transform()->set_localAngles({0, yaw, 0});
  constexpr int kBeams = 12;
  const float beam = 2 * 3.14159f * kRingRadius / kBeams + 0.2f;
  for (int i = 0; i < kBeams; ++i) {
    const float a = 2 * 3.14159f * i / kBeams;
    SceneObject* piece = Solid("Beam" + std::to_string(i), ProceduralMesh::Box({beam, 0.45f, 0.45f}),
                               Color::White(), {kRingRadius * std::cos(a), kRingRadius * std::sin(a), 0},
                               ring->transform());
    piece->transform()->set_localAngles({0, 0, glm::degrees(a) + 90});
  }
  auto* trigger = ring->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  // The opening, down to the ground so a low chassis counts too.
  trigger->size = {kRingRadius * 1.5f, kRingRadius * 2.0f + 0.5f, 1.5f};
  trigger->center = {0, -0.25f, 0};
  auto* script = ring->AddComponent<RingScript>();
  script->SerialNumber = serial;
  script->IsInverted = inverted;
  return ring;
}

SceneObject* BuildHurdle(Transform* parent, const std::string& name, glm::vec3 at) {
  SceneObject* hurdle = Solid(name, ProceduralMesh::Box({1.2f, 1.0f, 1.2f}, 0.05f), Color::Rgb(230, 80, 30),
                              at + glm::vec3(0, 0.5f, 0), parent);
  hurdle->AddComponent<BoxCollider>()->size = {1.2f, 1.0f, 1.2f};
  hurdle->AddComponent<HurdlesCollisionScript>();
  return hurdle;
}

// The parking finish: a yellow bay with its sign, the finish zone and the bay's direction check.
SceneObject* BuildParking(Transform* parent, glm::vec3 at, float yaw) {
  SceneObject* bay = SceneObject::Create("Parking");
  bay->transform()->SetParent(parent, false);
  bay->transform()->set_localPosition(at);
  bay->transform()->set_localAngles({0, yaw, 0});
  Solid("BayFloor", ProceduralMesh::Box({6, 0.04f, 12}), Color::Rgb(250, 205, 30), {0, 0.02f, 0}, bay->transform());
  Solid("BayInner", ProceduralMesh::Box({5.2f, 0.05f, 11.2f}), Color::Rgb(60, 64, 70), {0, 0.03f, 0},
        bay->transform());
  SceneObject* sign = Solid("ParkingSign", ProceduralMesh::Box({2.4f, 2.4f, 0.2f}), Color::Rgb(30, 90, 220),
                            {0, 4.2f, 7}, bay->transform());
  sign->tag = kit::kParkingTag;
  AddCaption(sign, "PARKING");
  Solid("SignPost", ProceduralMesh::Box({0.2f, 3.0f, 0.2f}), Color::Rgb(180, 180, 180), {0, 1.5f, 7.15f},
        bay->transform());
  SceneObject* zone = SceneObject::Create("FinishZone");
  zone->transform()->SetParent(bay->transform(), false);
  zone->transform()->set_localPosition({0, 1.5f, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {5, 3, 9};
  zone->AddComponent<CompleteCollider>();
  SceneObject* check = SceneObject::Create("ReverseCheck");
  check->transform()->SetParent(bay->transform(), false);
  check->transform()->set_localPosition({0, 1.5f, 4});
  auto* front = check->AddComponent<BoxCollider>();
  front->isTrigger = true;
  front->size = {5, 3, 2};
  check->AddComponent<ReverseCheck>();
  return bay;
}

// Level n: a course of 4 + n rings weaving left and right (wider and faster with the level),
// every third ring numbered from the far end, hurdles between rings from level 2, a falling
// rock from level 4, checkpoints every fourth ring, and the parking bay after the last ring.
SceneObject* BuildCourseLevel(int level, SceneObject* canvas) {
  SceneObject* root = SceneObject::Create("Level" + std::to_string(level));
  const int rings = 4 + level;
  const float amplitude = level == 1 ? 0.0f : 4.0f + level * 1.5f;
  const float phase = 0.5f + 0.07f * level;
  auto pointAt = [&](float k) { return glm::vec3(amplitude * std::sin(k * phase), 0, 40 + k * kRingSpacing); };
  auto yawAt = [&](float k) {
    const glm::vec3 d = pointAt(k + 0.05f) - pointAt(k - 0.05f);
    return glm::degrees(std::atan2(d.x, d.z));
  };
  for (int k = 0; k < rings; ++k) {
    const int serial = k + 1;
    const bool inverted = level > 1 && serial % 3 == 0;
    // An inverted ring is authored with its number counted from the far end.
    BuildRing(root->transform(), inverted ? rings - serial + 1 : serial, inverted, pointAt(static_cast<float>(k)),
              yawAt(static_cast<float>(k)));
    if (level >= 2 && k + 1 < rings && k % 2 == 1) {
      const glm::vec3 mid = pointAt(k + 0.5f);
      BuildHurdle(root->transform(), "Hurdle" + std::to_string(k) + "L", mid + glm::vec3(-5.5f, 0, 0));
      BuildHurdle(root->transform(), "Hurdle" + std::to_string(k) + "R", mid + glm::vec3(5.5f, 0, 0));
    }
    if (k % 4 == 3) {
      SceneObject* point = SceneObject::Create("CheckPoint" + std::to_string(k));
      point->transform()->SetParent(root->transform(), false);
      point->transform()->set_localPosition(pointAt(static_cast<float>(k)) + glm::vec3(0, 1.5f, 0));
      point->transform()->set_localAngles({0, yawAt(static_cast<float>(k)), 0});
      auto* box = point->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = {8, 3, 2};
      auto* check = point->AddComponent<CheckPoint>();
      check->MainCanvas = canvas;
      SceneObject* look = SceneObject::Create("LookAt");
      look->transform()->SetParent(point->transform(), false);
      look->transform()->set_localPosition({0, 0, 20});
      check->LookAt1 = check->LookAt2 = look->transform();
    }
  }
  if (level >= 4) {
    // A rock held above the course beside the ring before last; it ends the run if it lands on
    // the vehicle's path while the vehicle is there.
    SceneObject* rock = Solid("RollingStone", ProceduralMesh::Sphere(1.6f), Color::Rgb(120, 110, 100),
                              pointAt(rings - 1.5f) + glm::vec3(amplitude + 14, 1.6f, 0), root->transform());
    auto* zone = rock->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {3.2f, 3.2f, 3.2f};
    rock->AddComponent<RollingSTone>()->MainCanvas = canvas ? canvas->GetComponent<CanvasController>() : nullptr;
  }
  BuildParking(root->transform(), pointAt(static_cast<float>(rings)) + glm::vec3(0, 0, 6), yawAt(static_cast<float>(rings)));
  root->SetActive(false);
  return root;
}

// ---- the course canvas ----------------------------------------------------------------------

// The steering wheel's picture: a dark rim with three spokes and a hub, transparent around it.
std::shared_ptr<Texture2D> WheelTexture() {
  constexpr int kSize = 256;
  auto texture = Texture2D::Create(kSize, kSize);
  std::vector<uint8_t>& px = texture->data();
  const float c = kSize / 2.0f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy) / c;
      const float a = std::atan2(dy, dx);
      bool spoke = false;
      for (float s : {-3.14159f / 2, 3.14159f / 6, 5 * 3.14159f / 6}) {
        const float d = std::abs(std::remainder(a - s, 2 * 3.14159f));
        spoke = spoke || (r < 0.85f && d * r * c < 12);
      }
      const bool rim = r > 0.78f && r < 0.98f;
      const bool hub = r < 0.24f;
      uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
      const uint8_t shade = rim ? 40 : hub ? 200 : 70;
      p[0] = shade;
      p[1] = shade;
      p[2] = static_cast<uint8_t>(shade + 10);
      p[3] = (rim || spoke || hub) ? 235 : 0;
    }
  }
  texture->Apply();
  return texture;
}

// A dialog the course canvas shows and hides by activating its object.
Canvas* DialogPanel(Transform* canvas, const std::string& name, const std::string& title, Color titleColor) {
  Canvas* panel = MakePanel(canvas, name, true);
  panel->sceneObject()->SetActive(false);
  AddImage(MakeFill(panel->transform(), "Dim"), palette::kDim);
  Image* card = MakeImage(panel->transform(), "Card", kCentre, {0, 0}, {620, 420}, palette::kCard, 24);
  MakeText(card->transform(), "Title", title, kTop, {0, -50}, {600, 80}, {52, TextAnchor::MiddleCenter, titleColor});
  return panel;
}

SceneObject* BuildCourseCanvas(GamePlayController& run, TimeCalculation& clock) {
  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas(kit::kCourseCanvasName, 10);
  Transform* c = canvasObject->transform();
  auto* canvas = canvasObject->AddComponent<CanvasController>();
  canvasObject->AddComponent<ResetPlayer>();
  run.MainCanvas = canvas;
  clock.MainCanvas = canvas;

  SceneObject* hud = MakeFill(c, "GamePlayGraphics");
  canvas->GamePlayGraphics = hud;
  Transform* h = hud->transform();
  MakeImage(h, "TimerBack", kTop, {0, -16}, {220, 64}, palette::kStrip, 16);
  clock.TimeText = MakeText(h, "Timer", "2:30", kTop, {0, -16}, {220, 64}, {40, TextAnchor::MiddleCenter, palette::kText});
  auto* hearts = hud->AddComponent<HealthbarScript>();
  for (int i = 0; i < GamePlayController::kStartChances; ++i)
    hearts->Hearts.push_back(
        MakeImage(h, "Heart" + std::to_string(i), kTopLeft, {24.0f + i * 44.0f, -24}, {34, 34}, palette::kStop, 17)
            ->sceneObject());
  MakeText(h, "FuelLabel", "FUEL", kTopLeft, {24, -76}, {80, 30}, {22, TextAnchor::MiddleLeft, palette::kSoftText});
  canvas->fuel = MakeBar(h, "Fuel", kTopLeft, {100, -80}, {200, 22}, palette::kCoin);
  auto* coins = FindFirst<GameModeSelection>(true);
  if (coins) {
    coins->CoinsLabel = MakeCoinPill(h, "Coins", kTopRight, {-150, -20});
    coins->LevelLabel = MakeText(h, "LevelLabel", "Level 1", kTop, {0, -86}, {300, 40},
                                 {30, TextAnchor::MiddleCenter, palette::kText});
  }

  // The pedals and arrows every course vehicle reads.
  auto hold = [h](const char* name, const char* label, glm::vec2 anchor, glm::vec2 at, PedalKind kind) {
    return MakeHoldButton(h, name, label, anchor, at, {130, 130}, kind)->GetComponent<OnScreenInput>();
  };
  OnScreenInput* gas = hold("GasBtn", "GAS", kBottomRight, {-30, 30}, PedalKind::Gas);
  OnScreenInput* brake = hold("BrakeBtn", "BRAKE", kBottomRight, {-180, 30}, PedalKind::Brake);
  OnScreenInput* left = hold("LeftBtn", "<", kBottomLeft, {30, 30}, PedalKind::SteerLeft);
  OnScreenInput* right = hold("RightBtn", ">", kBottomLeft, {180, 30}, PedalKind::SteerRight);
  if (Prefs::GetString(keys::SteerControl) == "Steering") {
    // The steering wheel, drawn by the immediate-mode GUI, in place of the arrows.
    auto* wheel = canvasObject->AddComponent<Steering>();
    wheel->wheelTexture = WheelTexture();
    auto* bridge = canvasObject->AddComponent<WheelToArrows>();
    bridge->left = left;
    bridge->right = right;
    left->sceneObject()->SetActive(false);
    right->sceneObject()->SetActive(false);
  }
  for (VehicleController* vc : FindAll<VehicleController>(true)) {
    vc->mobileController = true;
    vc->gasPedalUI = gas;
    vc->brakePedalUI = brake;
    vc->leftArrowUI = left;
    vc->rightArrowUI = right;
  }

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
  OnClick(go, &run, GamePlayController::kObjectiveDone);
  const Ref<SceneObject> objectivePanel = objective->sceneObject();
  go->onClick.AddListener([objectivePanel] {
    if (objectivePanel) objectivePanel->SetActive(false);
  });
  return canvasObject;
}

}  // namespace

// ---- the showroom -------------------------------------------------------------------------

void BuildShowroomScene() {
  BuildSunAndSky(Color::Rgb(40, 52, 80));
  SceneObject* camera = BuildCamera({0, 3.2f, -11}, {0, 1.4f, 0});
  camera->GetComponent<Camera>()->backgroundColor = Color::Rgb(30, 40, 64);
  Solid("Floor", ProceduralMesh::Plane({80, 80}), Color::Rgb(48, 56, 72), {0, 0, 0});
  SceneObject* table = Solid("Turntable", ProceduralMesh::Cylinder(5.5f, 0.3f, 48), Color::Rgb(90, 100, 120), {0, 0.15f, 0});
  table->AddComponent<SelectionRotateScript>();
  SceneObject* place = SceneObject::Create("Cposition");
  place->transform()->SetParent(table->transform(), false);
  place->transform()->set_localPosition({0, 0.15f, 0});

  SceneObject* holder = SceneObject::Create("VehicleSelection");
  auto* room = holder->AddComponent<VehicleSelection>();
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i)
    room->Vehicles.push_back({"ShowroomVehicle" + std::to_string(i), [i] { return BuildTruckModel(i); }});
  room->Cposition = place->transform();
  room->truckprfebs = place->transform();

  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("ShowroomCanvas", 5);
  Transform* c = canvasObject->transform();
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
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i) {
    Text* stats = MakeText(c, "Stats" + std::to_string(i), "VEHICLE " + std::to_string(i + 1), kBottomLeft, {40, 150},
                           {360, 60}, {36, TextAnchor::MiddleLeft, palette::kText});
    stats->sceneObject()->SetActive(i == 0);
    room->StatsImg.push_back(stats->sceneObject());
  }
  SceneObject* buy = MakeRect(c, "ShopFeatures", kBottom, {0, 150}, {420, 90});
  room->Price = MakeText(buy->transform(), "Price", "0", kLeft, {0, 0}, {180, 90}, {40, TextAnchor::MiddleCenter, palette::kCoin});
  OnClick(MakeButton(buy->transform(), "BuyBtn", "BUY", kRight, {0, 0}, {220, 90}, palette::kBuy, 40), room,
          VehicleSelection::kBuyThisItem);
  room->ShopFeatures = buy;
  Text* warning = MakeText(c, "CashWarning", "NOT ENOUGH COINS", kCentre, {0, 180}, {600, 60},
                           {40, TextAnchor::MiddleCenter, palette::kStop});
  room->cashwarning = warning;
  OnClick(MakeButton(c, "SelectBtn", "SELECT", kBottomRight, {-40, 40}, {260, 90}, palette::kGo, 40), room,
          VehicleSelection::kGoToNextScene);
  Button* drive = MakeButton(c, "TestDriveBtn", "TEST DRIVE", kBottomRight, {-40, 150}, {260, 64}, palette::kInfo, 28);
  drive->onClick.AddListener([] { SceneManager::LoadScene(kCarShowcaseSceneName); });
  Button* store = MakeButton(c, "StoreBtn", "STORE", kBottomLeft, {40, 40}, {220, 90}, palette::kInfo, 36);
  OnClick(store, room, VehicleSelection::kStore1);
  room->CarSelection = canvasObject;
}

// ---- the level list -------------------------------------------------------------------------

void BuildLevelSelectionScene() {
  BuildCamera({0, 2, -10}, {0, 2, 0})->GetComponent<Camera>()->backgroundColor = palette::kNight;
  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("LevelSelectionCanvas", 5);
  Transform* c = canvasObject->transform();
  AddImage(MakeFill(c, "Background"), palette::kNight);
  MakeText(c, "Title", "SELECT LEVEL", kTop, {0, -30}, {800, 90}, {60, TextAnchor::MiddleCenter, palette::kCoin});
  auto* list = canvasObject->AddComponent<CourseLevelSelection>();
  for (int i = 0; i < GameModeSelection::kLevelCount; ++i) {
    const glm::vec2 at{-440.0f + (i % 5) * 220.0f, i < 5 ? 90.0f : -110.0f};
    Button* button = MakeButton(c, "Level" + std::to_string(i + 1) + "Btn", std::to_string(i + 1), kCentre, at,
                                {180, 160}, palette::kGo, 64);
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
  RegisterRingMaterials();
  BuildSunAndSky(Color::Rgb(170, 195, 225));
  Solid("TestGround", ProceduralMesh::Plane({1400, 1400}, {1, 1}, {1, 1}), Color::Rgb(96, 140, 80), {0, 0, 300})
      ->AddComponent<BoxCollider>()
      ->size = {1400, 0.1f, 1400};
  // Lane marks every 20 m so speed reads on the flat ground.
  for (int i = 0; i < 30; ++i)
    Solid("Mark" + std::to_string(i), ProceduralMesh::Box({16, 0.02f, 0.4f}), Color::Rgb(200, 210, 190),
          {0, 0.01f, i * 20.0f});

  SceneObject* camera = BuildCamera({0, 8, -20}, {0, 0, 0});
  auto* follow = camera->AddComponent<CarCamera>();
  follow->distance = 14;
  follow->height = 6;
  follow->set_enabled(false);
  camera->AddComponent<CameraManager>()->set_enabled(false);

  SceneObject* parent = SceneObject::Create("Vehicles");
  parent->tag = kit::kParentTruckTag;
  for (int i = 0; i < VehicleSelection::kVehicleCount; ++i) {
    SceneObject* vehicle = BuildTruck(i);
    vehicle->transform()->SetParent(parent->transform(), false);
    vehicle->transform()->set_localPosition({0, 0.3f, 0});
    // The body's colliders are what the rings count; the root keeps the player's tag.
    for (Collider* collider : vehicle->GetComponentsInChildren<Collider>(true))
      if (collider->sceneObject() != vehicle && collider->sceneObject()->tag == kit::kPlayerTag)
        collider->sceneObject()->tag = kit::kPlayerColliderTag;
    vehicle->AddComponent<VehicleCollision>();
    AddParkingArrow(vehicle, 4.6f);
    vehicle->SetActive(false);
  }

  SceneObject* runObject = SceneObject::Create("GamePlayController");
  auto* run = runObject->AddComponent<GamePlayController>();
  run->set_enabled(false);
  auto* clock = runObject->AddComponent<TimeCalculation>();
  runObject->AddComponent<CollisionEnablingScript>();
  auto* mode = runObject->AddComponent<GameModeSelection>();
  mode->MainCamera = camera;

  SceneObject* canvas = BuildCourseCanvas(*run, *clock);
  for (int level = 1; level <= GameModeSelection::kLevelCount; ++level)
    mode->LevelObjects.push_back(BuildCourseLevel(level, canvas));
}

// ---- free driving ----------------------------------------------------------------------------

void BuildFreeModeScene() {
  BuildSunAndSky(Color::Rgb(170, 195, 225));
  Solid("TestGround", ProceduralMesh::Plane({1400, 1400}), Color::Rgb(96, 140, 80), {0, 0, 0})
      ->AddComponent<BoxCollider>()
      ->size = {1400, 0.1f, 1400};
  SceneObject* camera = BuildCamera({0, 8, -20}, {0, 0, 0});
  const int chosen = std::clamp(VehicleSelection::CurrentVehicle, 0, VehicleSelection::kVehicleCount - 1);
  SceneObject* vehicle = BuildTruck(chosen);
  vehicle->transform()->set_position({0, 0.3f, 0});
  AddFreeLookCamera(camera, vehicle);
  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("FreeModeCanvas", 5);
  Button* menu = MakeButton(canvasObject->transform(), "MenuBtn", "MENU", kTopRight, {-24, -24}, {160, 64}, palette::kStop, 28);
  menu->onClick.AddListener([] { SceneManager::LoadScene(CanvasController::kMenuScene); });
}

}  // namespace fh::content
