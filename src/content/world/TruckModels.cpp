/*
 * Builds the garage's trucks from a table of styles, so trucks differ by their row in kStyles and
 * share the building code. Measure turns each row into anchor positions, AllAnchors keeps them,
 * and the Build functions place their shapes from the row and its anchors together.
 * BuildTruckModel makes the root object and hangs the meshes, wheels, lamps and exhaust point
 * under it. Measure, BuildBody, Windows, BuildChassis and BuildLamps each work out cabFront with
 * an equivalent formula, so a change has to reach all five or the glass, lamps and stripes part
 * from the cab.
 */
#include "content/world/TruckModels.h"

#include <algorithm>
#include <array>

#include "content/world/WorldMaterials.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh::content {
namespace {

constexpr float kHitchHeight = 1.25f;  // every truck's fifth wheel, so every tanker fits
constexpr float kCabWidth = 2.5f;
constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

// One row of the garage table. kStyles fills the fields by position, so a field added or moved
// here shifts the meaning of the values in each row there.
struct TruckStyle {
  const char* name;
  bool longNose;  // a bonnet in front of the cab, else a flat-fronted cab-over
  Color paint, accent, frame;
  float cabHeight;  // roof of the cab
  float sleeper;    // metres of sleeper behind the cab, 0 for a day cab
  bool tandem;      // two rear axles
  int stacks;       // 0, 1 or 2 chrome exhaust stacks
  bool deflector, roofLamps, bullBar, beacon, visor, skirts;
};

// The position in this table is the truck's index. A missing row would still compile, as
// std::array fills the rest with zeros, but its null name would then reach the std::string in
// Measure.
const std::array<TruckStyle, kTruckModelCount> kStyles{{
    {"Hauler", false, Color::Rgb(200, 36, 32), Color::Rgb(240, 240, 236), Color::Rgb(40, 40, 44), 3.3f, 0.0f, true, 1,
     false, false, false, false, true, false},
    {"Ridge King", true, Color::Rgb(30, 90, 200), Color::Rgb(230, 230, 236), Color::Rgb(36, 36, 40), 3.2f, 1.4f, true,
     2, false, true, false, false, true, false},
    {"Iron Bull", false, Color::Rgb(246, 186, 20), Color::Rgb(30, 30, 34), Color::Rgb(44, 44, 48), 3.4f, 0.9f, true, 1,
     true, false, true, true, false, false},
    {"Night Runner", true, Color::Rgb(28, 28, 32), Color::Rgb(200, 30, 30), Color::Rgb(24, 24, 26), 3.3f, 1.6f, true, 2,
     false, true, false, false, true, false},
    {"Titan XL", false, Color::Rgb(236, 236, 240), Color::Rgb(30, 150, 80), Color::Rgb(50, 50, 54), 3.6f, 1.0f, true, 0,
     true, true, false, false, false, true},
    {"Storm Chaser", true, Color::Rgb(30, 140, 76), Color::Rgb(250, 200, 40), Color::Rgb(34, 34, 38), 3.1f, 0.0f, false,
     1, false, false, true, false, false, false},
    {"Heavy Duke", true, Color::Rgb(236, 112, 24), Color::Rgb(40, 40, 44), Color::Rgb(30, 30, 34), 3.7f, 1.5f, true, 2,
     true, true, true, true, true, false},
    {"Silver Arrow", false, Color::Rgb(176, 182, 192), Color::Rgb(20, 100, 200), Color::Rgb(40, 42, 46), 3.5f, 1.2f,
     true, 2, true, true, false, false, true, true},
}};

// Where things go, from the style.
TruckAnchors Measure(const TruckStyle& s) {
  TruckAnchors a;
  a.name = s.name;
  // Half the wheelbase on each side puts the origin midway between the front axle and the first
  // rear axle. Hauler, a tandem cab-over, gets these axles at z 2.2 and -2.2, frontZ 3.25, rearZ
  // -3.75 and so a length of 7.0.
  const float wheelbase = s.longNose ? 5.4f : 4.4f;
  const float frontAxle = wheelbase * 0.5f, rearAxle = -wheelbase * 0.5f;
  a.wheelRadius = 0.52f;
  a.wheelWidth = 0.34f;
  a.frontZ = frontAxle + (s.longNose ? 1.35f : 1.05f);
  a.rearZ = rearAxle - (s.tandem ? 1.55f : 1.0f);
  a.length = a.frontZ - a.rearZ;
  a.width = kCabWidth;
  a.cabHeight = s.cabHeight;
  const float track = 1.02f;
  // The order matters: the builders below read wheels[0] as the front axle and wheels[2] as the
  // first rear axle, and the mudguard loop counts on left and right standing in pairs.
  a.wheels.push_back({"WheelFL", {-track, a.wheelRadius, frontAxle}, true, true});
  a.wheels.push_back({"WheelFR", {track, a.wheelRadius, frontAxle}, true, false});
  a.wheels.push_back({"WheelRL", {-track, a.wheelRadius, rearAxle}, false, true});
  a.wheels.push_back({"WheelRR", {track, a.wheelRadius, rearAxle}, false, false});
  if (s.tandem) {
    a.wheels.push_back({"WheelRL2", {-track, a.wheelRadius, rearAxle - 1.3f}, false, true});
    a.wheels.push_back({"WheelRR2", {track, a.wheelRadius, rearAxle - 1.3f}, false, false});
  }
  // The fifth wheel sits a little ahead of the rear axle group's middle.
  a.hitch = {0.0f, 0.0f, s.tandem ? rearAxle - 0.55f : rearAxle + 0.25f};
  // The hitch point stays on the ground, so its height is kept apart from it. On a tandem the
  // middle of the rear axles is 0.65 m behind the first one, so the 0.55 m above puts the hitch
  // 0.1 m ahead of that middle.
  a.hitchHeight = kHitchHeight;
  const float lampY = s.longNose ? 1.45f : 1.0f;
  const float lampZ = a.frontZ - (s.longNose ? 0.45f : 0.05f);
  a.headlightL = {-0.85f, lampY, lampZ};
  a.headlightR = {0.85f, lampY, lampZ};
  a.indicatorL = {-1.15f, lampY, lampZ - 0.02f};
  a.indicatorR = {1.15f, lampY, lampZ - 0.02f};
  a.tailL = {-1.0f, 0.95f, a.rearZ};
  a.tailR = {1.0f, 0.95f, a.rearZ};
  // On a long nose the cab starts 0.35 m behind the front axle, leaving room for the bonnet, while
  // a cab-over's reaches to 0.1 m from the front.
  const float cabFront = s.longNose ? frontAxle - 0.35f : a.frontZ - 0.1f;
  // The 2.1 or 2.2 m has to match cabDepth in BuildBody. Ridge King has cabFront 2.35 and a 1.4 m
  // sleeper, so its back is at 2.35 - 2.1 - 1.4 = -1.15.
  a.cabBackZ = cabFront - (s.longNose ? 2.1f : 2.2f) - s.sleeper;
  a.driverEye = {-0.55f, s.longNose ? 2.55f : 2.7f, cabFront - 0.9f};
  a.exhaust = {1.15f, s.cabHeight + 0.9f, cabFront - 2.4f - s.sleeper};
  return a;
}

// Measures the trucks on the first call and keeps the results until the program ends, so the
// references handed out by TruckModelAnchors stay valid.
const std::array<TruckAnchors, kTruckModelCount>& AllAnchors() {
  static const std::array<TruckAnchors, kTruckModelCount> all = [] {
    std::array<TruckAnchors, kTruckModelCount> out;
    for (int i = 0; i < kTruckModelCount; ++i) out[static_cast<size_t>(i)] = Measure(kStyles[static_cast<size_t>(i)]);
    return out;
  }();
  return all;
}

// The painted cab: cab box, roof, sleeper, bonnet and wings, deflector.
void BuildBody(MeshBuilder& b, const TruckStyle& s, const TruckAnchors& a) {
  // White vertices leave the colour to the paint material that BuildTruckModel puts on this mesh.
  b.SetColor(Color::White());
  const float half = kCabWidth * 0.5f;
  const float cabFront = s.longNose ? a.wheels[0].position.z - 0.35f : a.frontZ - 0.1f;
  const float cabDepth = s.longNose ? 2.1f : 2.2f;
  // This is the back of the cab without the sleeper, unlike cabBack in BuildChassis, which has the
  // sleeper taken off too.
  const float cabBack = cabFront - cabDepth;
  const float floorY = s.longNose ? 1.25f : 1.15f;
  // Cab: lower box and a slightly narrower roof cap for a rounded look.
  b.BoxOn({0, floorY, cabFront - cabDepth * 0.5f}, {kCabWidth, s.cabHeight - floorY - 0.18f, cabDepth});
  b.BoxOn({0, s.cabHeight - 0.18f, cabFront - cabDepth * 0.5f - 0.05f}, {kCabWidth - 0.16f, 0.18f, cabDepth - 0.16f});
  if (s.sleeper > 0.0f)
    b.BoxOn({0, floorY + 0.1f, cabBack - s.sleeper * 0.5f},
            {kCabWidth - 0.04f, s.cabHeight - floorY - 0.1f, s.sleeper});
  if (s.longNose) {
    // Bonnet sloping down to the grille, with wings over the front wheels.
    b.Wedge({0, 1.0f, (cabFront + a.frontZ - 0.2f) * 0.5f}, {1.9f, cabFront - a.frontZ + 0.2f}, 1.25f, 1.0f);
    for (float x : {-1.0f, 1.0f})
      b.Wedge({x * (half - 0.2f), 0.95f, a.wheels[0].position.z}, {0.42f, 1.6f}, 0.55f, 0.35f);
  }
  if (s.deflector) {
    // BuildLamps repeats this 0.85 m to stand the beacon on top of the deflector, so the two have
    // to change together.
    const float top = s.cabHeight + 0.85f;
    b.Wedge({0, s.cabHeight, cabFront - cabDepth * 0.6f}, {kCabWidth - 0.2f, cabDepth * 0.8f}, top - s.cabHeight, 0.1f);
  }
  // The skirts fill the gap between the cab and the rear wheels. On Titan XL cabBack is 0.95 and
  // the rear axle -2.2, which gives a length of 1.95 centred at -0.325, ending at -1.3, ahead of
  // the tyre's front edge at -1.68. The 0.4 m minimum keeps the size positive on a short gap.
  if (s.skirts)
    for (float x : {-1.0f, 1.0f})
      b.BoxOn({x * (half - 0.05f), 0.45f, (cabBack + a.wheels[2].position.z + 0.6f) * 0.5f},
              {0.08f, 0.7f, std::max(0.4f, cabBack - a.wheels[2].position.z - 1.2f)});
}

// Adds the windscreen and two side panes. They go into the chassis mesh because its builder has
// the glass slot, while the body's builder has a single slot.
void Windows(MeshBuilder& b, const TruckStyle& s, const TruckAnchors& a) {
  b.SetSlot(kVGlass);
  b.SetColor(Color::White());
  // Each pane stands 12 mm outside the cab wall, as two surfaces in one plane would flicker.
  const float half = kCabWidth * 0.5f + 0.012f;
  const float cabFront = s.longNose ? a.wheels[0].position.z - 0.35f : a.frontZ - 0.1f;
  const float z = cabFront + 0.012f;
  const float y0 = s.cabHeight - 1.3f, y1 = s.cabHeight - 0.35f;
  b.Quad({-half + 0.12f, y0, z}, {half - 0.12f, y0, z}, {half - 0.12f, y1, z}, {-half + 0.12f, y1, z}, {0, 0, 1});
  for (float x : {-half, half})
    b.Quad({x, y0 + 0.05f, cabFront - 0.15f}, {x, y0 + 0.05f, cabFront - 1.2f}, {x, y1, cabFront - 1.2f},
           {x, y1, cabFront - 0.15f}, {x, 0, 0});
}

void BuildChassis(MeshBuilder& b, const TruckStyle& s, const TruckAnchors& a) {
  const float half = kCabWidth * 0.5f;
  const float cabFront = s.longNose ? a.wheels[0].position.z - 0.35f : a.frontZ - 0.1f;
  const float cabBack = cabFront - (s.longNose ? 2.1f : 2.2f) - s.sleeper;
  b.SetSlot(kVPaint);
  b.SetColor(s.frame);
  for (float x : {-0.48f, 0.48f}) b.Box({x, 0.92f, (a.frontZ + a.rearZ) * 0.5f}, {0.22f, 0.3f, a.length - 0.3f});
  // Fifth wheel.
  b.SetColor(Color::Rgb(60, 62, 66));
  b.Cylinder({a.hitch.x, kHitchHeight - 0.2f, a.hitch.z}, 0.72f, 0.2f, 14, true, false);
  // Bumper, grille, steps and mudguards.
  b.SetSlot(kVMetal);
  b.SetColor(s.longNose ? Color::Rgb(220, 224, 230) : Color::Rgb(70, 72, 78));
  b.Box({0, 0.72f, a.frontZ - 0.18f}, {kCabWidth + 0.05f, 0.42f, 0.36f});
  b.SetColor(Color::Rgb(214, 218, 226));
  if (s.longNose) {
    b.Box({0, 1.55f, a.frontZ - 0.22f}, {1.3f, 0.95f, 0.1f}, MeshBuilder::kFront | MeshBuilder::kTop);
  } else {
    b.Box({0, 1.65f, a.frontZ - 0.08f}, {1.5f, 0.75f, 0.06f}, MeshBuilder::kFront);
  }
  b.SetSlot(kVPaint);
  b.SetColor(Color::Rgb(40, 40, 44));
  // Visits the rear axles by their left wheel: i is 2, and then 4 on a tandem. The inner loop
  // covers both sides.
  for (size_t i = 2; i < a.wheels.size(); i += 2) {
    const float z = a.wheels[i].position.z;
    for (float x : {-1.0f, 1.0f}) b.Box({x * 1.02f, 1.15f, z}, {0.46f, 0.06f, 1.15f});
  }
  for (float x : {-1.0f, 1.0f}) b.BoxOn({x * (half - 0.15f), 0.35f, cabFront - 0.8f}, {0.4f, 0.1f, 0.7f});
  // Fuel tanks behind the cab.
  b.SetSlot(kVMetal);
  b.SetColor(Color::Rgb(210, 214, 222));
  for (float x : {-1.0f, 1.0f}) b.Pipe({x * 1.0f, 0.85f, cabBack + 0.1f}, {x * 1.0f, 0.85f, cabBack - 1.3f}, 0.34f, 12);
  // Accent stripe along the cab sides.
  b.SetSlot(kVPaint);
  b.SetColor(s.accent);
  for (float x : {-1.0f, 1.0f})
    b.Box({x * (half + 0.01f), s.longNose ? 1.6f : 1.55f, cabFront - 1.1f - s.sleeper * 0.5f},
          {0.02f, 0.22f, 2.0f + s.sleeper - 0.2f}, x < 0 ? MeshBuilder::kLeft : MeshBuilder::kRight);
  // Mirrors on arms.
  b.SetColor(Color::Rgb(30, 30, 34));
  for (float x : {-1.0f, 1.0f}) {
    b.Box({x * (half + 0.25f), s.cabHeight - 1.0f, cabFront - 0.2f}, {0.5f, 0.05f, 0.05f});
    b.Box({x * (half + 0.48f), s.cabHeight - 1.2f, cabFront - 0.2f}, {0.1f, 0.55f, 0.22f});
  }
  if (s.visor) {
    b.SetColor(s.longNose ? Color::Rgb(30, 30, 34) : s.accent);
    b.Box({0, s.cabHeight - 0.22f, cabFront + 0.2f}, {kCabWidth - 0.1f, 0.08f, 0.45f});
  }
  // Exhaust stacks.
  b.SetSlot(kVMetal);
  b.SetColor(Color::Rgb(226, 230, 236));
  if (s.stacks >= 1) b.Pipe({1.18f, 1.1f, cabBack - 0.15f}, {1.18f, s.cabHeight + 0.9f, cabBack - 0.15f}, 0.1f, 8);
  if (s.stacks >= 2) b.Pipe({-1.18f, 1.1f, cabBack - 0.15f}, {-1.18f, s.cabHeight + 0.9f, cabBack - 0.15f}, 0.1f, 8);
  if (s.bullBar) {
    b.Pipe({-1.15f, 0.7f, a.frontZ + 0.25f}, {1.15f, 0.7f, a.frontZ + 0.25f}, 0.06f, 6);
    b.Pipe({-1.15f, 1.35f, a.frontZ + 0.25f}, {1.15f, 1.35f, a.frontZ + 0.25f}, 0.06f, 6);
    for (float x : {-1.15f, -0.4f, 0.4f, 1.15f})
      b.Pipe({x, 0.55f, a.frontZ + 0.25f}, {x, 1.4f, a.frontZ + 0.25f}, 0.05f, 6);
  }
  // The sleeper's back wall and the cab's back, dark.
  b.SetSlot(kVPaint);
  b.SetColor(Color::Rgb(56, 58, 62));
  b.Box({0, 1.45f, a.rearZ + 0.12f}, {2.2f, 0.22f, 0.12f});
  // Windows leaves the glass slot selected, so shapes added after this call would need a SetSlot
  // of their own.
  Windows(b, s, a);
}

void BuildLamps(SceneObject* root, const TruckStyle& s, const TruckAnchors& a) {
  SceneObject* lamps = Part(root->transform(), "Lamps");
  Transform* t = lamps->transform();
  const glm::vec3 head{0.42f, 0.22f, 0.06f}, small{0.2f, 0.14f, 0.06f};
  AddLamp(t, "HeadlightL", LampKind::Head, a.headlightL, head);
  AddLamp(t, "HeadlightR", LampKind::Head, a.headlightR, head);
  AddLamp(t, "IndicatorL", LampKind::Indicator, a.indicatorL, small);
  AddLamp(t, "IndicatorR", LampKind::Indicator, a.indicatorR, small);
  AddLamp(t, "TailL", LampKind::Tail, a.tailL, {0.3f, 0.16f, 0.06f});
  AddLamp(t, "TailR", LampKind::Tail, a.tailR, {0.3f, 0.16f, 0.06f});
  const float cabFront = s.longNose ? a.wheels[0].position.z - 0.35f : a.frontZ - 0.1f;
  // The child is made only when it has something to show: Hauler and Storm Chaser get no
  // "MarkerLamps", so code that looks it up by name has to allow for that.
  if (s.roofLamps || s.beacon) {
    SceneObject* markers = Part(t, "MarkerLamps");
    MeshBuilder b(1);
    b.SetColor(Color::White());
    if (s.roofLamps)
      for (int i = -2; i <= 2; ++i)
        b.Box({static_cast<float>(i) * 0.34f, s.cabHeight + 0.06f, cabFront - 0.1f}, {0.16f, 0.1f, 0.12f});
    if (s.beacon) b.Cylinder({0, s.cabHeight + (s.deflector ? 0.85f : 0.0f), cabFront - 1.5f}, 0.14f, 0.22f, 8);
    SetMesh(markers, b, {PropMat(PropMaterial::Amber)});
  }
  AddBeam(t, "Light_LT", a.headlightL + glm::vec3(0, 0, 0.1f));
  AddBeam(t, "Light_RT", a.headlightR + glm::vec3(0, 0, 0.1f));
}

}  // namespace

// Clamping picks the nearest truck, so index 9 gives the anchors of truck 7, while
// BuildTruckModel(9) builds truck 0. A caller that combines the two has to pass a valid index.
const TruckAnchors& TruckModelAnchors(int index) {
  return AllAnchors()[static_cast<size_t>(std::clamp(index, 0, kTruckModelCount - 1))];
}

SceneObject* BuildTruckModel(int index) {
  if (index < 0 || index >= kTruckModelCount) {
    Log::Error("BuildTruckModel: truck " + std::to_string(index) + " does not exist; truck 0 built instead");
    index = 0;
  }
  const TruckStyle& s = kStyles[static_cast<size_t>(index)];
  const TruckAnchors& a = TruckModelAnchors(index);
  SceneObject* root = SceneObject::Create("Truck" + std::to_string(index));
  Transform* t = root->transform();
  {
    SceneObject* body = Part(t, "Body");
    MeshBuilder b(1);
    BuildBody(b, s, a);
    // The paint sits in a material named after the truck, whereas the chassis takes its colours
    // from its vertices and uses the common vehicle materials.
    SetMesh(body, b, {PaintMaterial(std::string("TruckPaint ") + s.name, s.paint)});
  }
  {
    SceneObject* chassis = Part(t, "Chassis");
    MeshBuilder b(kVSlotCount);
    BuildChassis(b, s, a);
    SetMesh(chassis, b, VehicleMaterials());
  }
  SceneObject* wheels = Part(t, "Wheels");
  for (const WheelAnchor& w : a.wheels)
    AddWheel(wheels->transform(), w, a.wheelRadius, a.wheelWidth, Color::Rgb(200, 204, 212), !w.steered);
  BuildLamps(root, s, a);
  Part(t, "Exhaust", a.exhaust);
  return root;
}

}  // namespace fh::content
