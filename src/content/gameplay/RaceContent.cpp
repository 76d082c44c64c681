/*
 * Adds what a race level needs to an already built environment: an intro camera, a waypoint chain
 * with computer trucks on their grid slots, standings boards, and a drive panel reworked for
 * racing. BuildRaceField is the entry point; it reads the cached level data and leaves the
 * environment alone when the level is no race or has no race data. The trucks are built held and
 * inactive, and RacingLavel receives references to them. The environment's children 0 and 1 are
 * the drive panel canvas and the race start, so new objects are appended after them.
 */
#include "content/gameplay/RaceContent.h"

// Sections: computer trucks - boards - drive panel - the field.

#include "truck/MinimapCameras.h"
#include "truck/CameraBehaviours.h"
#include <algorithm>
#include <array>
#include <string>

#include "content/gameplay/LevelDataCache.h"
#include "content/gameplay/TrafficContent.h"
#include "content/menu/MenuWidgets.h"
#include "content/world/TruckModels.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuild.h"
#include "platform/vehicle/VehicleRig.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/AiPositionCounter.h"
#include "traffic/CarPosition.h"
#include "traffic/RacingLavel.h"
#include "traffic/TrafficNames.h"
#include "traffic/WayPointFollower.h"
#include "truck/DriveButtons.h"

namespace fh::content {
namespace {

using namespace widgets;

// One name and one model per truck slot, both picked by slot number, so slot 0 is Max in model 3.
constexpr std::array<const char*, 4> kDriverNames = {"Max", "Lena", "Ivan", "Rosa"};
constexpr std::array<int, 4> kTruckModels = {3, 5, 1, 6};  // garage models the computer drives
constexpr float kTruckMass = 4000;                         // kg
constexpr float kTruckGrip = 2.5f;                         // tyre friction: enough to hold the pace through the bends
constexpr float kTruckAccuracy = 4.5f;                     // metres: the arrival radius at the pace
constexpr float kTruckTurnRate = 4.0f;
constexpr float kSetDown = 0.3f;  // metres above the grid slot
constexpr float kRowHeight = 40;  // board pixels per racer
constexpr int kRearViewWidth = 320, kRearViewHeight = 120;

constexpr Color kBoardBack = Color::Rgb(10, 18, 34, 210);

SceneObject* Group(SceneObject* parent, const std::string& name) {
  SceneObject* group = SceneObject::Create(name);
  group->transform()->SetParent(parent->transform(), false);
  return group;
}

// Gives null when nothing has that name, which callers use to treat a HUD piece as optional.
SceneObject* Part(SceneObject* root, const char* path) {
  Transform* t = root->transform()->FindDescendant(path);
  return t ? t->sceneObject() : nullptr;
}

// ---- computer trucks ----------------------------------------------------------------------

// Motor torque per unit of throttle that cruises at `pace`: with drag 1 the body settles where
// the wheels' push per kilogram equals its speed.
float TorqueFor(float pace, float wheelRadius) { return pace * kTruckMass * wheelRadius / 2.0f / 100.0f; }

// The model comes first, then the physics rig sized from its anchors, then the follower that ties
// both to the waypoint chain. The truck is put on its slot last.
SceneObject* BuildComputerTruck(SceneObject* parent, int slot, const Pose& grid, SceneObject* chain, float pace) {
  const int model = kTruckModels[static_cast<size_t>(slot) % kTruckModels.size()];
  const TruckAnchors& a = TruckModelAnchors(model);
  SceneObject* truck = BuildTruckModel(model);
  truck->name = "Car" + std::to_string(slot + 1);
  truck->tag = traffic::kComputerTruckTag;
  truck->transform()->SetParent(parent->transform(), false);

  const glm::vec3 front = a.wheels.empty() ? glm::vec3(-1.0f, a.wheelRadius, 2.0f) : a.wheels.front().position;
  TrafficCarRigSpec spec;
  spec.mass = kTruckMass;
  spec.wheelRadius = a.wheelRadius;
  // The first anchor is taken as a left wheel with negative x, so x = -1 gives a track of 2.
  spec.track = -2.0f * front.x;
  // The height leaves out the part below the axle, and the length is the distance between the
  // front and rear ends.
  spec.size = {a.width, a.cabHeight - a.wheelRadius, a.frontZ - a.rearZ};
  spec.spring = 160000;
  spec.damper = 14000;
  Rigidbody* body = AddTrafficCarRig(truck, spec);
  body->isKinematic = true;  // held on the grid until the intro ends

  auto* follower = truck->AddComponent<WayPointFollower>();
  follower->rb = body;
  // The rig's two driving wheels are moved to the model's front axle and given the racing grip.
  // Their x and y stay as the rig set them.
  for (const char* name : {"WCL", "WCR"}) {
    SceneObject* wheel = Part(truck, name);
    if (!wheel) continue;
    glm::vec3 at = wheel->transform()->localPosition();
    at.z = front.z;
    wheel->transform()->set_localPosition(at);
    wheel->GetComponent<WheelCollider>()->friction = kTruckGrip;
  }
  follower->WCL = Part(truck, "WCL")->GetComponent<WheelCollider>();
  follower->WCR = Part(truck, "WCR")->GetComponent<WheelCollider>();
  follower->FWTL = Part(truck, "WheelFL");
  follower->FWTR = Part(truck, "WheelFR");
  follower->BWTL = Part(truck, "WheelRL");
  follower->BWTR = Part(truck, "WheelRR");
  // The trucks share one chain, so editing a waypoint alters the line for the whole field.
  follower->waypointRoot = chain;
  follower->accuracy = kTruckAccuracy;
  follower->speed = kTruckTurnRate;
  // A pace of 20 on wheels of radius 0.5 gives 20 * 4000 * 0.5 / 2 / 100 = 200. The halving is
  // there because two wheels share the push.
  follower->torque = TorqueFor(pace, a.wheelRadius);

  // This is the driver's name kept by the component. The object itself stays "Car1", "Car2" and so
  // on.
  truck->AddComponent<AI_CarPosition>()->name = kDriverNames[static_cast<size_t>(slot) % kDriverNames.size()];
  // Set in world space after parenting, so the grid pose holds whatever the parent's own. The
  // small lift keeps the wheels from starting inside the road.
  truck->transform()->SetPositionAndRotation(grid.pos + glm::vec3(0, kSetDown, 0), EulerToQuat({0, grid.yaw, 0}));
  truck->SetActive(false);  // RacingLavel puts the level's trucks on the grid
  return truck;
}

// ---- boards -------------------------------------------------------------------------------

// Board k (level 26 + k) holds one row per racer, the leader's first; hidden until the player's
// truck counts its first trigger.
SceneObject* BuildBoard(Transform* canvas, int k) {
  // Board 0 has two rows and is 2 * 40 + 16 = 96 high, and each later board has one more. The 16
  // is a margin of 8 above the first row and 8 below the last.
  const int rows = k + 2;
  Image* board = MakeImage(canvas, "Board" + std::to_string(k), kTopRight, {-24, -124},
                           {240, kRowHeight * static_cast<float>(rows) + 16}, kBoardBack, 14);
  board->raycastTarget = false;
  for (int r = 0; r < rows; ++r) {
    // Rows are named by their number, 0 being the leader's, and stay blank until the standings are
    // written.
    MakeText(board->transform(), std::to_string(r), "", kTop, {0, -8 - kRowHeight * static_cast<float>(r)},
             {210, kRowHeight}, {28, TextAnchor::MiddleLeft});
  }
  board->sceneObject()->SetActive(false);
  return board->sceneObject();
}

// ---- drive panel --------------------------------------------------------------------------

Text* BuildPositionReadout(Transform* hud) {
  Image* card = MakeImage(hud, "Position", kTopLeft, {204, -20}, {170, 86}, kBoardBack, 16);
  card->raycastTarget = false;
  MakeText(card->transform(), "Caption", "POSITION", kTop, {0, -6}, {170, 22},
           {18, TextAnchor::MiddleCenter, palette::kSoftText});
  // The value label is returned because the drive panel and the position counter both keep a
  // reference to it.
  return MakeText(card->transform(), "Value", "1", kBottom, {0, 6}, {170, 56}, {40});
}

void BuildRearView(Transform* hud, DriveButtons& panel) {
  Image* frame =
      MakeImage(hud, "RearView", kTop, {0, -16}, {kRearViewWidth + 8.0f, kRearViewHeight + 8.0f}, kBoardBack, 8);
  frame->raycastTarget = false;
  SceneObject* view = MakeRect(frame->transform(), "Picture", kCentre, {0, 0}, {kRearViewWidth, kRearViewHeight});
  // The panel and the picture hold the same texture, so whatever is rendered into panel.Img
  // appears in the mirror.
  panel.Img = RenderTexture::Create(kRearViewWidth, kRearViewHeight);
  auto* picture = view->AddComponent<RawImage>();
  picture->renderTexture = panel.Img;
  picture->raycastTarget = false;
}

void DressDrivePanel(SceneObject* canvas, CarPosition& figure) {
  // Needs DriveButtons on the canvas and the HUD as its first child. Without either it logs an
  // error and changes nothing, and the race is left without a position figure or mirror.
  DriveButtons* panel = canvas ? canvas->GetComponent<DriveButtons>() : nullptr;
  SceneObject* hud =
      canvas && canvas->transform()->childCount() > 0 ? canvas->transform()->GetChild(0)->sceneObject() : nullptr;
  if (!panel || !hud) {
    Log::Error("BuildRaceField: the environment has no drive panel with a HUD");
    return;
  }
  // The stop counter is reused for laps, so its caption alone changes. A HUD without it is
  // accepted.
  if (SceneObject* stops = Part(hud, "Stops")) {
    if (SceneObject* caption = Part(stops, "Caption")) caption->GetComponent<Text>()->text = "LAP";
  }
  panel->PosTxt = BuildPositionReadout(hud->transform());
  figure.PosTxt = panel->PosTxt;
  if (SceneObject* clock = Part(hud, "Clock")) clock->SetActive(false);  // races run no clock; the mirror takes its place
  BuildRearView(hud->transform(), *panel);
}

// The intro looks back at the grid from ahead of the player's truck.
void BuildIntroCamera(SceneObject* raceStart) {
  // Both points are local to the race start: the eye is 24 ahead and 4.5 up, the target 10 behind
  // and 1.5 up. They must be placed before LookAt, which works on world positions.
  SceneObject* eye = Group(raceStart, "IntroCamera");
  eye->transform()->set_localPosition({-7.0f, 4.5f, 24.0f});
  SceneObject* grid = Group(raceStart, "GridCentre");
  grid->transform()->set_localPosition({0.0f, 1.5f, -10.0f});
  eye->transform()->LookAt(grid->transform()->position());
  eye->AddComponent<camerarotation>()->target = grid;  // circles the grid through the countdown
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 1500;
  // Clears the minimap bit so that the map's arrow and markers do not show up in the intro.
  camera->cullingMask &= ~(1 << kMinimapLayer);
}

}  // namespace

// ---- the field ----------------------------------------------------------------------------

void BuildRaceField(SceneObject* environment, int levelIndex) {
  if (!level::IsRace(levelIndex)) return;
  const LevelLoad& load = CachedLevel(levelIndex);
  if (!load || !load.level->race) return;  // the loader has said why
  const RaceData& race = *load.level->race;

  // An environment with no second child gets no intro camera, and the rest of the field is still
  // built.
  if (environment->transform()->childCount() > 1)
    BuildIntroCamera(environment->transform()->GetChild(1)->sceneObject());
  SceneObject* chain = BuildWaypointRoot(environment, "RaceChain", race.chain);
  auto* racing = environment->AddComponent<RacingLavel>();
  // The smallest of the three wins: four trucks asked for with two grid slots gives two. This
  // keeps the loop inside both the grid and the four car fields.
  const int trucks = std::min({race.computerTrucks, static_cast<int>(race.grid.size()), RacingLavel::kMaxTrucks});
  // Points at the fields themselves, so the loop can fill them by number. Slots past the truck
  // count stay unset.
  Ref<SceneObject>* cars[] = {&racing->Car1, &racing->Car2, &racing->Car3, &racing->Car4};
  for (int i = 0; i < trucks; ++i) {
    *cars[i] =
        BuildComputerTruck(environment, i, race.grid[static_cast<size_t>(i)], chain, race.pace);
  }

  auto* standings = environment->AddComponent<AiPositionCounter>();
  // Sorting order 4 keeps the boards below the panels canvas, which uses 20.
  SceneObject* boards = ui::CreateCanvas("Standings", 4);
  boards->transform()->SetParent(environment->transform(), false);
  for (int k = 0; k < AiPositionCounter::kBoards; ++k)
    standings->PosParent[static_cast<size_t>(k)] = BuildBoard(boards->transform(), k);
  auto* figure = environment->AddComponent<CarPosition>();
  // Child 0 is still the drive panel canvas here because the chain, trucks and boards were added
  // after it. The environment must have been built with that canvas first.
  DressDrivePanel(environment->transform()->GetChild(0)->sceneObject(), *figure);
}

}  // namespace fh::content
