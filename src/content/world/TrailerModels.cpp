/*
 * Builds tanker trailers from a table of styles, as a body, a frame, wheels and lamps under one
 * root object. Measure derives the anchors from a style once, and the mesh code reads the same
 * style and anchors, so wheels, bumper and lamps follow a change of length, radius or axle count.
 * Coordinates have the kingpin's axis at x = 0 and z = 0, the ground at y = 0 and the front
 * towards +z, which makes nearly everything behind the kingpin negative in z. Transform, colour
 * and slot are state of the MeshBuilder that stays until set again, so the order of calls within
 * the build functions matters.
 */
#include "content/world/TrailerModels.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "content/world/WorldMaterials.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh::content {
namespace {

constexpr float kKingpinHeight = 1.25f;  // meets every truck's fifth wheel
constexpr float kFrontZ = 0.9f;          // the tank's cylinder starts this far ahead of the kingpin
constexpr float kDome = 0.32f;           // depth of the dished ends over the radius
constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

// One row sets both the measurements and the shape. The radius is half the height of the section,
// and radius times oval is half its width: 1.15 with oval 1.25 gives a tank 2.3 m high and 2.875 m
// wide.
struct TankerStyle {
  const char* name;
  Color paint;       // the tank
  float gloss;       // polished steel near 1
  Color band, ends;  // rings and end caps (ends black 0: same as the tank)
  float radius;      // metres
  float oval;        // width over height of the section
  float length;      // of the tank
  int axles;         // 2 or 3
  int compartments;  // 1, 2 or 3 (rings between them)
  bool twin;         // two separate tanks on one chassis
  Color stripe;      // livery stripe along the sides
};

// The position in this table is the trailer index that the anchors and the model share, so
// reordering rows changes which trailer an index means.
const std::array<TankerStyle, kTrailerModelCount> kStyles{{
    {"Tanker 20K", Color::Rgb(206, 210, 216), 0.9f, Color::Rgb(200, 36, 32), Color(0, 0, 0, 0), 1.15f, 1.0f, 10.5f, 2,
     3, false, Color::Rgb(200, 36, 32)},
    {"Chrome Line", Color::Rgb(228, 232, 238), 0.95f, Color::Rgb(30, 90, 200), Color::Rgb(180, 186, 196), 1.2f, 1.0f,
     11.0f, 2, 3, false, Color::Rgb(30, 90, 200)},
    {"Fuel Master", Color::Rgb(240, 140, 20), 0.6f, Color::Rgb(40, 40, 44), Color(0, 0, 0, 0), 1.15f, 1.25f, 10.5f, 2,
     2, false, Color::Rgb(250, 250, 246)},
    {"Long Hauler", Color::Rgb(236, 238, 240), 0.6f, Color::Rgb(40, 110, 200), Color::Rgb(40, 110, 200), 1.2f, 1.1f,
     12.0f, 3, 3, false, Color::Rgb(40, 110, 200)},
    {"Twin Tank", Color::Rgb(200, 36, 40), 0.65f, Color::Rgb(240, 240, 236), Color::Rgb(60, 60, 64), 1.1f, 1.0f, 11.0f,
     2, 1, true, Color::Rgb(240, 240, 236)},
    {"Gold Liner", Color::Rgb(214, 172, 60), 0.8f, Color::Rgb(30, 30, 32), Color::Rgb(30, 30, 32), 1.18f, 1.15f, 11.0f,
     2, 2, false, Color::Rgb(30, 30, 32)},
    {"Green Line", Color::Rgb(40, 150, 80), 0.55f, Color::Rgb(250, 210, 40), Color::Rgb(220, 224, 228), 1.1f, 1.35f,
     10.5f, 2, 3, false, Color::Rgb(250, 210, 40)},
    {"Black Pearl", Color::Rgb(30, 32, 36), 0.85f, Color::Rgb(210, 214, 220), Color::Rgb(210, 214, 220), 1.2f, 1.05f,
     11.5f, 3, 3, false, Color::Rgb(210, 40, 40)},
}};

// Leaves 0.25 m between the kingpin height and the underside of the tank. A radius of 1.15 puts
// the axis at 2.65 and the top at 3.8.
float CenterY(const TankerStyle& s) { return kKingpinHeight + 0.25f + s.radius; }
// Lies 0.1 m behind the tip of the rear dish. The first style gives 0.9 - 10.5 - 0.368 - 0.1 =
// -10.068.
float RearZ(const TankerStyle& s) { return kFrontZ - s.length - kDome * s.radius - 0.1f; }

TrailerAnchors Measure(const TankerStyle& s) {
  TrailerAnchors a;
  a.name = s.name;
  a.frontZ = kFrontZ + kDome * s.radius;
  a.rearZ = RearZ(s);
  a.length = a.frontZ - a.rearZ;
  a.width = 2.5f;
  a.height = CenterY(s) + s.radius;
  a.kingpin = {0.0f, kKingpinHeight, 0.0f};
  // The body box spans from the kingpin height up to the top of the tank, leaving out the chassis
  // and wheels below.
  a.bodyCenter = {0.0f, (kKingpinHeight + a.height) * 0.5f, (a.frontZ + a.rearZ) * 0.5f};
  a.bodySize = {2.0f * s.radius * s.oval, a.height - kKingpinHeight, a.length};
  a.wheelRadius = 0.5f;
  a.wheelWidth = 0.32f;
  for (int i = 0; i < s.axles; ++i) {
    // Axles are numbered from the front, and the last one always sits 1.4 m ahead of the rear.
    // With two axles the first is 2.7 m ahead of it. BuildFrame relies on this order to find the
    // rearmost wheels.
    const float z = a.rearZ + 1.4f + 1.3f * static_cast<float>(s.axles - 1 - i);
    const std::string n = std::to_string(i + 1);
    a.wheels.push_back({"WheelL" + n, {-1.0f, a.wheelRadius, z}, false, true});
    a.wheels.push_back({"WheelR" + n, {1.0f, a.wheelRadius, z}, false, false});
  }
  a.tailL = {-1.0f, 0.85f, a.rearZ - 0.05f};
  a.tailR = {1.0f, 0.85f, a.rearZ - 0.05f};
  a.legs = {0.0f, 0.0f, -2.3f};
  return a;
}

const std::array<TrailerAnchors, kTrailerModelCount>& AllAnchors() {
  // Measured on the first call and kept for the rest of the program, so references handed out by
  // TrailerModelAnchors stay valid.
  static const std::array<TrailerAnchors, kTrailerModelCount> all = [] {
    std::array<TrailerAnchors, kTrailerModelCount> out;
    for (int i = 0; i < kTrailerModelCount; ++i) out[static_cast<size_t>(i)] = Measure(kStyles[static_cast<size_t>(i)]);
    return out;
  }();
  return all;
}

// A tank section along -Z from z0 to z1 with dished ends.
void Tank(MeshBuilder& b, const TankerStyle& s, float z0, float z1, float radius) {
  const float y = CenterY(s);
  // Widens the section about the tank's own axis and then lifts it, so the shapes below can be
  // drawn as round ones around the origin.
  const glm::mat4 oval = glm::scale(glm::translate(glm::mat4(1.0f), {0, y, 0}), {s.oval, 1.0f, 1.0f});
  b.SetTransform(oval);
  b.Pipe({0, 0, z0}, {0, 0, z1}, radius, 20, false);
  for (float z : {z0, z1}) {
    // Read from the right: the sphere is flattened along z, moved to the end of the cylinder, then
    // widened with the tank. Its inner half is hidden in the cylinder and the outer half forms the
    // dish, 0.32 of the radius deep.
    b.SetTransform(oval * glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, z}), {1.0f, 1.0f, kDome}));
    b.Sphere({0, 0, 0}, radius, 20, 8);
  }
  // Without this reset the next shapes added to the builder would be lifted and stretched too.
  b.SetTransform(glm::mat4(1.0f));
}

void Ring(MeshBuilder& b, const TankerStyle& s, float z, float width, float radius) {
  const glm::mat4 oval = glm::scale(glm::translate(glm::mat4(1.0f), {0, CenterY(s), 0}), {s.oval, 1.0f, 1.0f});
  b.SetTransform(oval);
  b.Pipe({0, 0, z + width * 0.5f}, {0, 0, z - width * 0.5f}, radius, 20, false);
  b.SetTransform(glm::mat4(1.0f));
}

void BuildBody(MeshBuilder& b, const TankerStyle& s) {
  // White leaves the colour to the paint material that BuildTrailerModel gives this mesh.
  b.SetColor(Color::White());
  const float z0 = kFrontZ, z1 = kFrontZ - s.length;
  if (s.twin) {
    const float mid = (z0 + z1) * 0.5f;
    // The cylinders stop 0.7 m apart to make room for the two dishes between them. At a radius of
    // 1.1 each dish is 0.352 m deep, so they just touch in the middle.
    Tank(b, s, z0, mid + 0.35f, s.radius);
    Tank(b, s, mid - 0.35f, z1, s.radius);
  } else {
    Tank(b, s, z0, z1, s.radius);
  }
}

void BuildFrame(MeshBuilder& b, const TankerStyle& s, const TrailerAnchors& a) {
  const float cy = CenterY(s), top = cy + s.radius;
  const float half = s.radius * s.oval;
  const float z0 = kFrontZ, z1 = kFrontZ - s.length;
  // Rings between compartments, stripe along the sides, coloured end caps.
  b.SetSlot(kVPaint);
  b.SetColor(s.band);
  // Draws one ring fewer than there are compartments. Three in a 10.5 m tank give rings at z =
  // -2.6 and -6.1; a single compartment gives none.
  for (int i = 1; i < s.compartments; ++i)
    Ring(b, s, z0 - s.length * static_cast<float>(i) / static_cast<float>(s.compartments), 0.25f, s.radius + 0.02f);
  Ring(b, s, z0 - 0.15f, 0.22f, s.radius + 0.02f);
  Ring(b, s, z1 + 0.15f, 0.22f, s.radius + 0.02f);
  b.SetColor(s.stripe);
  for (float x : {-1.0f, 1.0f})
    b.Box({x * (half + 0.005f), cy - 0.1f, (z0 + z1) * 0.5f}, {0.03f, 0.3f, s.length - 1.2f},
          x < 0 ? MeshBuilder::kLeft : MeshBuilder::kRight);
  // Zero alpha marks a style without its own end colour.
  if (s.ends.a > 0.0f) {
    b.SetColor(s.ends);
    // Overlaps the band at the rear end, so it is 5 mm larger in radius to stay visible over it.
    Ring(b, s, z1 + 0.05f, 0.1f, s.radius + 0.025f);
  }
  // Chassis: gooseneck plate over the kingpin, rails, bumper, mud flaps.
  b.SetColor(Color::Rgb(44, 44, 48));
  b.BoxOn({0, kKingpinHeight, 0.0f}, {1.3f, 0.22f, 2.4f});
  b.Cylinder({0, kKingpinHeight - 0.12f, 0}, 0.08f, 0.12f, 6);
  // The rear z is negative, so its negation is the rail length, and half of it is the centre of a
  // rail that runs from the kingpin back to the rear.
  for (float x : {-0.5f, 0.5f}) b.Box({x, kKingpinHeight + 0.05f, (0.0f + a.rearZ) * 0.5f}, {0.2f, 0.3f, -a.rearZ});
  b.Box({0, 1.15f, a.wheels.back().position.z}, {2.2f, 0.2f, 0.4f});
  b.SetColor(Color::Rgb(30, 30, 32));
  // The last character of a wheel's name is its axle number, so only the rearmost pair gets mud
  // flaps. This holds for single-digit axle numbers.
  for (const WheelAnchor& w : a.wheels)
    if (w.name.back() == static_cast<char>('0' + s.axles))
      b.Box({w.position.x * 1.0f, 0.55f, w.position.z - 0.75f}, {0.55f, 0.7f, 0.03f});
  // Rear bumper with hazard stripes, number plate, placard.
  b.SetColor(Color::Rgb(40, 40, 44));
  b.Box({0, 0.85f, a.rearZ + 0.12f}, {2.45f, 0.3f, 0.22f});
  // Eight plates at a pitch of 0.3 m run from x = -1.05 to 1.05, red first. They stand 2 cm behind
  // the bumper's rear face, so the two surfaces don't coincide.
  for (int i = 0; i < 8; ++i) {
    b.SetColor(i % 2 ? Color::Rgb(240, 240, 236) : Color::Rgb(210, 30, 30));
    b.Box({-1.05f + 0.3f * static_cast<float>(i), 0.85f, a.rearZ}, {0.28f, 0.26f, 0.02f}, MeshBuilder::kBack);
  }
  b.SetColor(Color::Rgb(250, 250, 240));
  b.Box({0, 1.2f, a.rearZ + 0.2f}, {0.6f, 0.16f, 0.02f}, MeshBuilder::kBack);
  b.SetColor(Color::Rgb(250, 140, 20));
  b.Box({0.7f, cy - 0.2f, z1 - s.radius * 0.3f - 0.02f}, {0.42f, 0.32f, 0.03f}, MeshBuilder::kBack);
  for (float x : {-1.0f, 1.0f})
    b.Box({x * (half + 0.02f), cy + 0.25f, z1 + 1.0f}, {0.03f, 0.35f, 0.5f},
          x < 0 ? MeshBuilder::kLeft : MeshBuilder::kRight);
  // Landing legs.
  b.SetColor(Color::Rgb(70, 72, 78));
  for (float x : {-0.8f, 0.8f}) {
    b.BoxOn({x, 0.0f, a.legs.z}, {0.16f, kKingpinHeight, 0.16f});
    b.BoxOn({x, 0.0f, a.legs.z}, {0.35f, 0.06f, 0.35f});
  }
  // Side cabinets and hose tubes.
  b.SetColor(Color::Rgb(180, 184, 190));
  for (float x : {-1.0f, 1.0f}) {
    b.Box({x * 1.0f, 1.2f, -4.2f}, {0.45f, 0.55f, 2.2f});
    b.SetSlot(kVMetal);
    // The rear end stops 1.2 m ahead of the front axle's centre, which keeps the tube clear of the
    // 0.5 m wheels for any number of axles.
    b.Pipe({x * 1.05f, 1.45f, -5.5f}, {x * 1.05f, 1.45f, a.rearZ + 2.6f + 1.3f * static_cast<float>(s.axles - 1)},
           0.09f, 6, true);
    // Returns to paint for the cabinet on the other side, which the next pass draws.
    b.SetSlot(kVPaint);
  }
  // Walkway with handrails and hatches on top.
  b.SetSlot(kVMetal);
  b.SetColor(Color::Rgb(150, 154, 160));
  const float walkFront = z0 - 1.0f, walkBack = z1 + 1.0f;
  b.Box({0, top + 0.05f, (walkFront + walkBack) * 0.5f}, {0.6f, 0.05f, walkFront - walkBack});
  for (float x : {-0.35f, 0.35f}) b.Pipe({x, top + 0.75f, walkFront}, {x, top + 0.75f, walkBack}, 0.03f, 4, true);
  // Six rows of posts divide the walkway into five equal parts. The 0.01 of slack keeps the last
  // row from being lost to rounding as z is stepped down.
  for (float z = walkFront; z >= walkBack - 0.01f; z -= (walkFront - walkBack) / 5.0f)
    for (float x : {-0.35f, 0.35f}) b.Pipe({x, top, z}, {x, top + 0.75f, z}, 0.025f, 4, false);
  b.SetColor(Color::Rgb(110, 114, 120));
  // One hatch more than there are compartments, spread from 1.3 m behind the front end to 1.3 m
  // ahead of the rear one. The max keeps the divisor above 0.
  for (int i = 0; i < s.compartments + 1; ++i) {
    const float z =
        z0 - 1.3f - (s.length - 2.6f) * static_cast<float>(i) / static_cast<float>(std::max(1, s.compartments));
    b.Cylinder({0, top - 0.05f, z}, 0.3f, 0.2f, 10, true, false);
  }
  // Ladder on the rear end.
  b.SetColor(Color::Rgb(190, 194, 200));
  const float lz = z1 - s.radius * 0.32f - 0.05f;
  for (float x : {-0.25f, 0.25f}) b.Pipe({x, 1.3f, lz}, {x, top + 0.1f, lz + 0.35f}, 0.03f, 4, true);
  for (float y = 1.5f; y < top; y += 0.4f) {
    // The rails lean forward by 0.35 m over their height, and t is the fraction climbed, so each
    // rung lies on them. With the top at 3.8, the rung at 1.5 has t = 0.077 and shifts about 0.027
    // m.
    const float t = (y - 1.3f) / (top + 0.1f - 1.3f);
    b.Pipe({-0.25f, y, lz + 0.35f * t}, {0.25f, y, lz + 0.35f * t}, 0.025f, 4, false);
  }
}

void BuildLamps(SceneObject* root, const TankerStyle& s, const TrailerAnchors& a) {
  SceneObject* lamps = Part(root->transform(), "Lamps");
  Transform* t = lamps->transform();
  AddLamp(t, "TailL", LampKind::Tail, a.tailL, {0.32f, 0.2f, 0.06f});
  AddLamp(t, "TailR", LampKind::Tail, a.tailR, {0.32f, 0.2f, 0.06f});
  SceneObject* markers = Part(t, "MarkerLamps");
  MeshBuilder b(1);
  b.SetColor(Color::White());
  const float half = s.radius * s.oval;
  for (int i = 0; i < 4; ++i) {
    // Spaces four lamps a side evenly, from 1 m behind the front end to 1 m ahead of the rear:
    // -0.1 to -8.6 for a 10.5 m tank. All eight go into one mesh.
    const float z = kFrontZ - 1.0f - (s.length - 2.0f) * static_cast<float>(i) / 3.0f;
    for (float x : {-1.0f, 1.0f}) b.Box({x * (half + 0.03f), CenterY(s) - s.radius * 0.55f, z}, {0.04f, 0.1f, 0.16f});
  }
  SetMesh(markers, b, {PropMat(PropMaterial::Amber)});
}

}  // namespace

const TrailerAnchors& TrailerModelAnchors(int index) {
  // Clamps instead of failing, so -1 gives the first trailer's anchors and a number too high gives
  // the last one's.
  return AllAnchors()[static_cast<size_t>(std::clamp(index, 0, kTrailerModelCount - 1))];
}

SceneObject* BuildTrailerModel(int index) {
  if (index < 0 || index >= kTrailerModelCount) {
    Log::Error("BuildTrailerModel: trailer " + std::to_string(index) + " does not exist; trailer 0 built instead");
    // Replaced before both lookups below, so the style and the anchors belong to the same trailer.
    index = 0;
  }
  const TankerStyle& s = kStyles[static_cast<size_t>(index)];
  const TrailerAnchors& a = TrailerModelAnchors(index);
  SceneObject* root = SceneObject::Create("Trailer" + std::to_string(index));
  Transform* t = root->transform();
  {
    SceneObject* body = Part(t, "Body");
    // The body is a mesh of its own with a single slot because its paint and gloss differ by
    // style, while the frame uses the shared vehicle materials.
    MeshBuilder b(1);
    BuildBody(b, s);
    SetMesh(body, b, {PaintMaterial(std::string("TankerPaint ") + s.name, s.paint, s.gloss)});
  }
  {
    SceneObject* frame = Part(t, "Frame");
    // Needs the full set of slots, since BuildFrame switches between paint and metal and
    // VehicleMaterials supplies the materials for them.
    MeshBuilder b(kVSlotCount);
    BuildFrame(b, s, a);
    SetMesh(frame, b, VehicleMaterials());
  }
  SceneObject* wheels = Part(t, "Wheels");
  for (const WheelAnchor& w : a.wheels)
    AddWheel(wheels->transform(), w, a.wheelRadius, a.wheelWidth, Color::Rgb(190, 194, 200), true);
  BuildLamps(root, s, a);
  return root;
}

}  // namespace fh::content
