/*
 * Builds the stop buildings, the crane and the race structures as scene objects from boxes,
 * cylinders and panes. BuildStopBuilding chooses a builder by model name; depot, gantry and
 * grandstand have entry points of their own. A builder fills a MeshBuilder, switching slot and
 * colour as it goes, adds box colliders as children with Solid, and hands the geometry to Finish,
 * which makes the mesh; sign texts are children too. Slot and colour stay set until changed, and
 * some helpers change them, so the order of calls matters. Positions are metres from the root.
 */
#include "content/world/StopBuildings.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <vector>

#include "content/world/ChunkedMeshes.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextMesh.h"

namespace fh::content {
namespace {

// Materials() returns its list in this order, so a new slot needs an entry at the same place
// there.
enum Slot { kPaint, kMetal, kGlass, kLamp, kChecker, kSlotCount };

const Color kConcrete = Color::Rgb(170, 168, 162);
const Color kAsphaltYard = Color::Rgb(96, 96, 98);
const Color kSteel = Color::Rgb(206, 210, 216);
const Color kDarkSteel = Color::Rgb(92, 96, 104);
const Color kWhiteWall = Color::Rgb(236, 234, 228);
const Color kRefineryRed = Color::Rgb(200, 44, 36);
const Color kStationGreen = Color::Rgb(30, 140, 70);
const Color kStationYellow = Color::Rgb(250, 200, 30);
const Color kOfficeBlue = Color::Rgb(36, 86, 170);
const Color kGarageOrange = Color::Rgb(232, 120, 30);

// For parts that stand on something, where the underside can't be seen.
constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

std::vector<std::shared_ptr<Material>> Materials() {
  return {PropMat(PropMaterial::Paint), PropMat(PropMaterial::Metal), PropMat(PropMaterial::Glass),
          PropMat(PropMaterial::Lamp), PropMat(PropMaterial::Checker)};
}

// position is relative to the parent, as it is written as a local position once the parent is set.
SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
  SceneObject* g = SceneObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->set_localPosition(position);
  return g;
}

// Moves the builder away, so b must not take more geometry afterwards. The stats that EmitMesh
// fills are dropped here.
void Finish(SceneObject* root, MeshBuilder& b, const std::string& name = "Mesh") {
  WorldStats stats;
  EmitMesh(root->transform(), name, std::move(b), Materials(), stats);
}

// Takes the middle of the box, while BoxOn takes the middle of its base: a wall 4.2 m high drawn
// from y = 0 needs its collider at 2.1.
void Solid(SceneObject* root, glm::vec3 center, glm::vec3 size) {
  SceneObject* c = Child(root, "Collider", center);
  c->AddComponent<BoxCollider>()->size = size;
}

// A sign's text facing +Z (towards the road).
void Label(SceneObject* root, const std::string& text, glm::vec3 position, float size, Color color) {
  SceneObject* g = Child(root, "Sign", position);
  g->transform()->set_localAngles({0.0f, 180.0f, 0.0f});
  auto* t = g->AddComponent<TextMesh>();
  t->text = text;
  t->characterSize = size;
  t->color = color;
  t->fontSize = 48;
}

// The slab runs from 0.2 m below center to 0.12 m above it, so small dips in the ground under it
// stay hidden.
void Slab(MeshBuilder& b, glm::vec3 center, glm::vec2 size, Color color) {
  b.SetSlot(kPaint);
  b.SetColor(color);
  b.BoxOn(center + glm::vec3(0, -0.2f, 0), {size.x, 0.32f, size.y});
}

// A storage tank: steel drum, a band of paint, a shallow roof and a ladder.
void Tank(MeshBuilder& b, glm::vec3 base, float radius, float height, Color band) {
  // The band covers 62% to 76% of the height, which is 5.89 to 7.22 m on a 9.5 m drum, and is 4 cm
  // larger in radius so that it shows. The roof adds a fifth of the radius on top of height.
  b.SetSlot(kMetal);
  b.SetColor(kSteel);
  b.Cylinder(base, radius, height, 18, false);
  b.Frustum(base + glm::vec3(0, height, 0), radius, radius * 0.15f, radius * 0.2f, 18, true);
  b.SetSlot(kPaint);
  b.SetColor(band);
  b.Cylinder(base + glm::vec3(0, height * 0.62f, 0), radius + 0.04f, height * 0.14f, 18, false);
  b.SetColor(kDarkSteel);
  b.Box(base + glm::vec3(0, height * 0.5f, radius + 0.08f), {0.6f, height, 0.12f}, kNoBottom);
}

void Windows(MeshBuilder& b, glm::vec3 center, glm::vec2 size, glm::vec3 facing) {
  b.SetSlot(kGlass);
  b.SetColor(Color::White());
  // The direction to the right for someone looking at the pane from the front: facing +Z gives +X,
  // and facing +X gives -Z. facing must be horizontal and of unit length, or the pane gets the
  // wrong width. Callers put center a centimetre or two in front of the wall, so that the two
  // don't share a plane.
  const glm::vec3 right = glm::vec3(facing.z, 0, -facing.x) * (size.x * 0.5f);
  const glm::vec3 up(0, size.y * 0.5f, 0);
  b.Quad(center - right - up, center + right - up, center + right + up, center - right + up, facing);
}

SceneObject* Refinery() {
  SceneObject* root = SceneObject::Create("refinery");
  MeshBuilder b(kSlotCount);
  Slab(b, {0, 0, -7}, {60, 44}, kConcrete);
  Tank(b, {-19, 0, -19}, 6.0f, 9.5f, kRefineryRed);
  Tank(b, {-3, 0, -21}, 6.5f, 10.5f, kRefineryRed);
  Tank(b, {12, 0, -19}, 5.0f, 8.0f, Color::Rgb(240, 240, 240));
  // Square boxes stand for the round drums, each as wide as the diameter. Their corners reach past
  // the steel: on the first tank 8.5 m from the axis, against a radius of 6.
  Solid(root, {-19, 5, -19}, {12, 10, 12});
  Solid(root, {-3, 5, -21}, {13, 11, 13});
  Solid(root, {12, 4, -19}, {10, 8, 10});
  // Distillation column with platforms.
  b.SetSlot(kMetal);
  b.SetColor(Color::Rgb(150, 154, 160));
  b.Cylinder({25, 0, -8}, 1.4f, 24.0f, 12, true);
  for (float y : {7.0f, 14.0f, 20.0f}) {
    b.SetColor(kDarkSteel);
    b.Cylinder({25, y, -8}, 2.3f, 0.18f, 12, true, false);
  }
  // Covers the column alone, 2.8 m across; the platforms, from 7 m up, stick out beyond it.
  Solid(root, {25, 12, -8}, {3, 24, 3});
  // Flare stack with its flame.
  b.SetColor(Color::Rgb(130, 134, 140));
  b.Cylinder({-27, 0, -27}, 0.45f, 19.0f, 8, true);
  b.SetSlot(kLamp);
  b.SetColor(Color::Rgb(255, 150, 40));
  b.Frustum({-27, 19.0f, -27}, 0.7f, 0.0f, 2.2f, 6, false);
  // Pipe rack from the tanks to the loading bay.
  b.SetSlot(kMetal);
  // Six posts, from -22 to 18; the next would stand at 26, past the end of the pipes at 24.
  for (float x = -22.0f; x <= 22.0f; x += 8.0f) {
    b.SetColor(kDarkSteel);
    b.Box({x, 2.4f, -8}, {0.4f, 4.8f, 0.4f}, kNoBottom);
  }
  const Color pipeColors[3] = {Color::Rgb(220, 190, 40), Color::Rgb(200, 60, 40), Color::Rgb(180, 184, 190)};
  for (int i = 0; i < 3; ++i) {
    b.SetColor(pipeColors[i]);
    // Each pipe lies 0.45 m higher and 0.3 m further towards +Z than the one before: y is 4.6,
    // 5.05 and 5.5.
    const float y = 4.6f + 0.45f * static_cast<float>(i), z = -8.3f + 0.3f * static_cast<float>(i);
    b.Pipe({-24, y, z}, {24, y, z}, 0.18f, 6, true);
  }
  b.SetColor(pipeColors[0]);
  // The feed to the loading arm is a chain of four straight pipes, two here and two after the
  // canopy, each starting where the last one ends. A joint that moves has to move in both pipes
  // that meet there.
  b.Pipe({0, 4.6f, -8}, {0, 4.6f, 11}, 0.22f, 6, false);
  b.Pipe({0, 4.6f, 11}, {0, 6.3f, 12.5f}, 0.22f, 6, false);
  // Loading bay at the road: columns, canopy and the loading arm over the lane.
  b.SetColor(kRefineryRed);
  for (float x : {-9.0f, 9.0f}) {
    b.Box({x, 3.2f, 10.5f}, {0.5f, 6.4f, 0.5f}, kNoBottom);
    Solid(root, {x, 3.2f, 10.5f}, {0.6f, 6.4f, 0.6f});
  }
  b.SetColor(kWhiteWall);
  b.Box({0, 6.7f, 12.0f}, {20.0f, 0.6f, 7.0f});
  b.SetColor(kRefineryRed);
  b.Box({0, 7.25f, 15.5f}, {20.2f, 0.5f, 0.1f}, MeshBuilder::kFront | MeshBuilder::kTop);
  b.SetColor(kDarkSteel);
  b.Pipe({0, 6.3f, 12.5f}, {0, 5.8f, 15.4f}, 0.2f, 6, false);
  b.Pipe({0, 5.8f, 15.4f}, {0, 4.9f, 16.6f}, 0.16f, 6, true);
  b.SetSlot(kLamp);
  b.SetColor(Color::White());
  // One centimetre below the canopy, whose underside is at 6.7 - 0.3 = 6.4.
  b.Quad({-6, 6.39f, 10}, {6, 6.39f, 10}, {6, 6.39f, 14}, {-6, 6.39f, 14}, {0, -1, 0});
  // Control room.
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  b.BoxOn({-22, 0, 5}, {10, 4.2f, 7});
  b.SetColor(Color::Rgb(120, 120, 124));
  b.BoxOn({-22, 4.2f, 5}, {10.6f, 0.3f, 7.6f});
  Windows(b, {-22, 2.4f, 8.52f}, {7.5f, 1.3f}, {0, 0, 1});
  Solid(root, {-22, 2.1f, 5}, {10, 4.2f, 7});
  // Sign board by the road.
  b.SetSlot(kPaint);
  b.SetColor(kDarkSteel);
  b.Box({19, 2.0f, 14}, {0.3f, 4.0f, 0.3f}, kNoBottom);
  b.SetColor(kRefineryRed);
  b.Box({19, 4.6f, 14}, {7.0f, 1.6f, 0.3f});
  Finish(root, b);
  // The text stands 5 cm in front of the board, whose face is at 14 + 0.15; behind that plane the
  // board would cover it. The other signs keep a similar gap.
  Label(root, "REFINERY", {19, 4.6f, 14.2f}, 1.0f, Color::White());
  return root;
}

// base is the point the pump stands on, the top of its island. The slot is kLamp on return, so a
// caller that goes on building must choose slot and colour again.
void Pump(MeshBuilder& b, glm::vec3 base) {
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  b.BoxOn(base, {0.8f, 1.7f, 0.5f});
  b.SetColor(kStationGreen);
  b.BoxOn(base + glm::vec3(0, 1.7f, 0), {0.84f, 0.35f, 0.54f});
  b.SetSlot(kLamp);
  b.SetColor(Color::Rgb(120, 230, 160));
  b.Quad(base + glm::vec3(-0.25f, 1.2f, 0.26f), base + glm::vec3(0.25f, 1.2f, 0.26f),
         base + glm::vec3(0.25f, 1.5f, 0.26f), base + glm::vec3(-0.25f, 1.5f, 0.26f), {0, 0, 1});
}

SceneObject* FuelStation() {
  SceneObject* root = SceneObject::Create("fuelStation");
  MeshBuilder b(kSlotCount);
  Slab(b, {0, 0, 1}, {42, 28}, Color::Rgb(190, 188, 182));
  // Canopy on four pillars.
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  for (float x : {-7.0f, 7.0f})
    for (float z : {6.0f, 11.5f}) {
      b.Box({x, 2.7f, z}, {0.5f, 5.4f, 0.5f}, kNoBottom);
      Solid(root, {x, 2.7f, z}, {0.6f, 5.4f, 0.6f});
    }
  b.SetColor(kWhiteWall);
  b.Box({0, 5.8f, 8.7f}, {19, 0.8f, 10.5f});
  b.SetColor(kStationGreen);
  // Only the four sides, 10 cm outside the white roof, so the green shows as a band around its
  // edge.
  b.Box({0, 5.8f, 8.7f}, {19.2f, 0.55f, 10.7f},
        MeshBuilder::kLeft | MeshBuilder::kRight | MeshBuilder::kFront | MeshBuilder::kBack);
  b.SetColor(kStationYellow);
  b.Box({0, 6.25f, 14.06f}, {19.2f, 0.2f, 0.02f}, MeshBuilder::kFront);
  b.SetSlot(kLamp);
  b.SetColor(Color::White());
  for (float x : {-4.5f, 0.0f, 4.5f})
    b.Quad({x - 1.2f, 5.39f, 6.5f}, {x + 1.2f, 5.39f, 6.5f}, {x + 1.2f, 5.39f, 11}, {x - 1.2f, 5.39f, 11}, {0, -1, 0});
  // Pump islands.
  for (float x : {-3.5f, 3.5f}) {
    // Set inside the loop, because Pump leaves kLamp behind and the second island would otherwise
    // be drawn in it.
    b.SetSlot(kPaint);
    b.SetColor(Color::Rgb(210, 210, 205));
    b.BoxOn({x, 0, 8.7f}, {1.4f, 0.22f, 6.0f});
    Pump(b, {x, 0.22f, 7.2f});
    Pump(b, {x, 0.22f, 10.2f});
    // One box for an island and both its pumps. The two boxes leave a lane of 5.6 m between them,
    // from x = -2.8 to 2.8.
    Solid(root, {x, 1.0f, 8.7f}, {1.4f, 2.0f, 6.0f});
  }
  // Shop with a glass front.
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  b.BoxOn({0, 0, -8}, {15, 4.2f, 8});
  b.SetColor(kStationGreen);
  b.BoxOn({0, 4.2f, -8}, {15.4f, 0.7f, 8.4f});
  Windows(b, {-1.5f, 1.6f, -3.98f}, {10.0f, 2.4f}, {0, 0, 1});
  b.SetSlot(kPaint);
  b.SetColor(Color::Rgb(60, 60, 64));
  // The door is a dark pane 3 cm in front of the wall, beside the window, which ends at x = 3.5.
  b.Quad({4.6f, 0.05f, -3.97f}, {6.2f, 0.05f, -3.97f}, {6.2f, 2.4f, -3.97f}, {4.6f, 2.4f, -3.97f}, {0, 0, 1});
  Solid(root, {0, 2.1f, -8}, {15, 4.2f, 8});
  // Price pylon.
  b.SetColor(kDarkSteel);
  b.Box({17.5f, 3.0f, 13}, {0.5f, 6.0f, 0.5f}, kNoBottom);
  b.SetColor(kStationGreen);
  b.Box({17.5f, 7.0f, 13}, {3.2f, 2.6f, 0.5f});
  b.SetSlot(kLamp);
  b.SetColor(kStationYellow);
  b.Quad({16.3f, 6.0f, 13.26f}, {18.7f, 6.0f, 13.26f}, {18.7f, 6.6f, 13.26f}, {16.3f, 6.6f, 13.26f}, {0, 0, 1});
  Finish(root, b);
  Label(root, "FUEL", {17.5f, 7.5f, 13.3f}, 1.0f, Color::White());
  Label(root, "FUEL STOP", {0, 4.55f, -3.75f}, 0.6f, kStationYellow);
  return root;
}

SceneObject* DocsOffice() {
  SceneObject* root = SceneObject::Create("docsOffice");
  MeshBuilder b(kSlotCount);
  Slab(b, {0, 0, 3}, {28, 20}, Color::Rgb(186, 184, 178));
  // The office booth, glazed all round.
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  b.BoxOn({-7, 0, 2}, {6.5f, 3.2f, 4.5f});
  b.SetColor(kOfficeBlue);
  b.BoxOn({-7, 3.2f, 2}, {7.5f, 0.4f, 5.5f});
  // Glass goes on the +Z and +X walls, each pane 2 cm clear of its wall.
  Windows(b, {-7, 1.9f, 4.27f}, {5.5f, 1.2f}, {0, 0, 1});
  Windows(b, {-3.73f, 1.9f, 2}, {3.5f, 1.2f}, {1, 0, 0});
  Solid(root, {-7, 1.6f, 2}, {6.5f, 3.2f, 4.5f});
  // One pump under a small canopy.
  b.SetSlot(kPaint);
  b.SetColor(kWhiteWall);
  for (float x : {2.0f, 8.0f}) {
    b.Box({x, 2.5f, 9}, {0.4f, 5.0f, 0.4f}, kNoBottom);
    Solid(root, {x, 2.5f, 9}, {0.5f, 5.0f, 0.5f});
  }
  b.SetColor(kOfficeBlue);
  b.Box({5, 5.3f, 9}, {9, 0.6f, 6});
  b.SetColor(Color::Rgb(210, 210, 205));
  b.BoxOn({5, 0, 9}, {1.3f, 0.22f, 3.2f});
  Pump(b, {5, 0.22f, 9});
  // Flag pole.
  b.SetSlot(kMetal);
  b.SetColor(kSteel);
  b.Cylinder({-12, 0, 8}, 0.08f, 8.0f, 6, true);
  b.SetSlot(kPaint);
  b.SetColor(kOfficeBlue);
  // The flag begins at the pole's axis: -11.1 - 0.9 = -12.
  b.Box({-11.1f, 7.3f, 8}, {1.8f, 1.1f, 0.04f});
  b.SetColor(kOfficeBlue);
  b.Box({-7, 4.6f, 4.0f}, {5.0f, 1.0f, 0.2f});
  Finish(root, b);
  Label(root, "CHECKPOINT", {-7, 4.6f, 4.15f}, 0.55f, Color::White());
  return root;
}

SceneObject* TankerGarage() {
  SceneObject* root = SceneObject::Create("tankerGarage");
  MeshBuilder b(kSlotCount);
  Slab(b, {0, 0, -4}, {44, 34}, kAsphaltYard);
  // Shed: side and back walls, open front with a header, gable roof across.
  b.SetSlot(kPaint);
  const Color wall = Color::Rgb(90, 120, 150);
  b.SetColor(wall);
  b.BoxOn({-15.5f, 0, -10}, {1.0f, 9.0f, 20});
  b.BoxOn({15.5f, 0, -10}, {1.0f, 9.0f, 20});
  b.BoxOn({0, 0, -19.5f}, {32, 9.0f, 1.0f});
  b.SetColor(kGarageOrange);
  // The header starts 7 m up and leaves an opening 30 m wide between the side walls. It has no
  // collider, and neither have the roof and the two parked tankers.
  b.BoxOn({0, 7.0f, -0.5f}, {32, 2.0f, 1.0f});
  b.SetColor(Color::Rgb(150, 154, 160));
  // The roof is made around its own origin and turned by 90 degrees, so that its 20 m lie along Z
  // and its 32 m along X, the footprint of the walls. The pose is cleared afterwards because the
  // tankers are given in the root's coordinates.
  b.SetTransform(PoseMatrix({0, 9.0f, -10}, 90.0f));
  b.GableRoof({0, 0, 0}, {20.0f, 32.0f}, 3.0f, 0.6f);
  b.SetTransform(glm::mat4(1.0f));
  Solid(root, {-15.5f, 4.5f, -10}, {1, 9, 20});
  Solid(root, {15.5f, 4.5f, -10}, {1, 9, 20});
  Solid(root, {0, 4.5f, -19.5f}, {32, 9, 1});
  // Two tankers waiting inside.
  for (float x : {-6.5f, 6.5f}) {
    b.SetSlot(kMetal);
    b.SetColor(x < 0 ? kSteel : kGarageOrange);
    b.Pipe({x, 2.5f, -17.0f}, {x, 2.5f, -5.0f}, 1.3f, 14, true);
    b.SetSlot(kPaint);
    b.SetColor(Color::Rgb(30, 30, 32));
    for (float z : {-15.5f, -14.2f})
      for (float side : {-1.0f, 1.0f}) b.Disc({x + side * 1.0f, 0.55f, z}, 0.55f, 0.4f, 10);
  }
  // Sign on the header.
  Finish(root, b);
  Label(root, "TANKER GARAGE", {0, 8.0f, 0.05f}, 0.9f, Color::White());
  return root;
}

// Returns an object without mesh or collider, so the caller still has something to place, and the
// log tells which name failed. An empty name becomes "building".
SceneObject* Unknown(const std::string& model) {
  Log::Error("stop building \"" + model + "\": unknown model; nothing built");
  return SceneObject::Create(model.empty() ? "building" : model);
}

}  // namespace

// Names must match exactly, capitals included. Depot, gantry and grandstand can't be had by name.
SceneObject* BuildStopBuilding(const std::string& model) {
  if (model == "refinery") return Refinery();
  if (model == "fuelStation") return FuelStation();
  if (model == "docsOffice") return DocsOffice();
  if (model == "tankerGarage") return TankerGarage();
  if (model == "crane") return BuildCrane();
  return Unknown(model);
}

// The moving parts are nested: Slewing sits at 30 m, Trolley hangs from Slewing at x = 16, and
// Hook from Trolley at y = -14. Turning Slewing therefore carries the other two along, and at rest
// the hook is at (16, 16, 0). Tower stays apart, so it stands still. Each part has a builder in a
// scope of its own, because Finish uses the builder up.
SceneObject* BuildCrane() {
  SceneObject* root = SceneObject::Create("crane");
  const Color yellow = Color::Rgb(246, 190, 20);
  {
    MeshBuilder b(kSlotCount);
    Slab(b, {0, 0, 0}, {12, 12}, kConcrete);
    b.SetSlot(kPaint);
    b.SetColor(yellow);
    // Lattice mast: four legs and cross braces.
    constexpr float kHeight = 30.0f, kHalf = 0.9f;
    for (float x : {-kHalf, kHalf})
      for (float z : {-kHalf, kHalf}) b.Box({x, kHeight * 0.5f, z}, {0.22f, kHeight, 0.22f}, kNoBottom);
    // Ten levels, from 1.5 to 28.5; each brace climbs 1.5 m, so the last ones end at the mast's
    // top of 30.
    for (float y = 1.5f; y < kHeight; y += 3.0f) {
      b.Pipe({-kHalf, y, -kHalf}, {kHalf, y + 1.5f, -kHalf}, 0.06f, 4, false);
      b.Pipe({-kHalf, y, kHalf}, {kHalf, y + 1.5f, kHalf}, 0.06f, 4, false);
      b.Pipe({-kHalf, y, -kHalf}, {-kHalf, y + 1.5f, kHalf}, 0.06f, 4, false);
      b.Pipe({kHalf, y, -kHalf}, {kHalf, y + 1.5f, kHalf}, 0.06f, 4, false);
    }
    b.SetColor(Color::Rgb(150, 150, 150));
    b.BoxOn({0, 0, 0}, {4.0f, 1.0f, 4.0f});
    SceneObject* tower = Child(root, "Tower");
    Finish(tower, b);
    Solid(root, {0, kHeight * 0.5f, 0}, {2.2f, kHeight, 2.2f});
  }
  // The 30 repeats kHeight, which ends with the block above; change both together.
  SceneObject* slewing = Child(root, "Slewing", {0, 30.0f, 0});
  {
    MeshBuilder b(kSlotCount);
    b.SetSlot(kPaint);
    b.SetColor(yellow);
    // The jib runs from x = -3 to 21 and the counter-jib from -9 to -1, so they overlap just
    // behind the mast. The trolley has to stay within the jib's reach.
    b.Box({9.0f, 0.6f, 0}, {24.0f, 1.2f, 1.2f});  // jib
    b.Box({-5.0f, 0.6f, 0}, {8.0f, 1.0f, 1.2f});  // counter-jib
    b.SetColor(Color::Rgb(120, 120, 124));
    b.BoxOn({-7.5f, -1.6f, 0}, {2.4f, 2.2f, 2.0f});  // counterweight
    b.SetColor(yellow);
    b.Frustum({0, 1.2f, 0}, 0.8f, 0.1f, 4.5f, 4, false);  // apex
    b.Pipe({0, 5.6f, 0}, {20.0f, 1.2f, 0}, 0.05f, 4, false);
    b.Pipe({0, 5.6f, 0}, {-8.5f, 1.0f, 0}, 0.05f, 4, false);
    b.SetColor(kWhiteWall);
    b.BoxOn({1.2f, -1.9f, 1.2f}, {1.6f, 1.8f, 1.6f});  // cab
    Windows(b, {1.2f, -0.9f, 2.01f}, {1.3f, 0.8f}, {0, 0, 1});
    Finish(slewing, b);
  }
  SceneObject* trolley = Child(slewing, "Trolley", {16.0f, 0, 0});
  {
    MeshBuilder b(kSlotCount);
    b.SetSlot(kPaint);
    b.SetColor(kDarkSteel);
    b.Box({0, -0.1f, 0}, {1.2f, 0.3f, 1.4f});
    b.SetSlot(kMetal);
    b.SetColor(kSteel);
    // The cable is a fixed pipe that ends where Hook hangs. Moving Hook alone doesn't stretch it,
    // so a new hook height needs a new length here.
    b.Pipe({0, -0.2f, 0}, {0, -14.0f, 0}, 0.03f, 4, false);
    Finish(trolley, b);
  }
  SceneObject* hook = Child(trolley, "Hook", {0, -14.0f, 0});
  {
    MeshBuilder b(kSlotCount);
    b.SetSlot(kPaint);
    b.SetColor(Color::Rgb(220, 60, 40));
    b.Box({0, -0.3f, 0}, {0.6f, 0.6f, 0.4f});
    b.SetColor(kDarkSteel);
    b.Box({0, -1.2f, 0}, {0.18f, 1.2f, 0.18f});
    Finish(hook, b);
  }
  // Road-works barriers and cones at the foot.
  MeshBuilder works(kSlotCount);
  works.SetSlot(kPaint);
  for (int i = 0; i < 4; ++i) {
    // Barriers at z = -6, -2, 2 and 6, each 3.6 m long, leave gaps of 0.4 m; a cone stands 2 m on
    // from each barrier's middle, level with the gaps.
    const float z = -6.0f + 4.0f * static_cast<float>(i);
    works.SetColor(i % 2 ? Color::Rgb(240, 240, 236) : Color::Rgb(230, 90, 20));
    works.BoxOn({-7.5f, 0, z}, {0.3f, 1.0f, 3.6f});
    works.SetColor(Color::Rgb(240, 110, 20));
    works.Frustum({-9.0f, 0, z + 2.0f}, 0.3f, 0.05f, 0.8f, 6, false);
  }
  Finish(root, works, "Works");
  return root;
}

SceneObject* BuildPickupDepot() {
  SceneObject* root = SceneObject::Create("pickupDepot");
  MeshBuilder b(kSlotCount);
  Slab(b, {0, 0, 0}, {24, 18}, kAsphaltYard);
  b.SetSlot(kPaint);
  b.SetColor(Color::Rgb(240, 240, 236));
  for (float x = -8.0f; x <= 8.0f; x += 4.0f) b.Box({x, 0.0f, 3.0f}, {0.15f, 0.02f, 8.0f}, MeshBuilder::kTop);
  b.SetColor(kWhiteWall);
  b.BoxOn({-9, 0, -6}, {5, 3.0f, 4});
  b.SetColor(kGarageOrange);
  b.BoxOn({-9, 3.0f, -6}, {5.6f, 0.3f, 4.6f});
  Windows(b, {-9, 1.8f, -3.98f}, {3.0f, 1.0f}, {0, 0, 1});
  Solid(root, {-9, 1.5f, -6}, {5, 3, 4});
  b.SetSlot(kMetal);
  b.SetColor(Color::Rgb(150, 154, 160));
  // Nine posts, 3 m apart, along the rear edge of the slab, joined by two rails. The fence has no
  // collider.
  for (float x = -12.0f; x <= 12.0f; x += 3.0f) b.Box({x, 0.7f, -9}, {0.08f, 1.4f, 0.08f}, kNoBottom);
  b.Box({0, 1.2f, -9}, {24, 0.08f, 0.05f});
  b.Box({0, 0.6f, -9}, {24, 0.08f, 0.05f});
  b.SetSlot(kPaint);
  b.SetColor(kGarageOrange);
  // The board's lower edge, 3.6 - 0.6 = 3.0, meets the top of its post.
  b.Box({9, 3.6f, 7}, {4.2f, 1.2f, 0.2f});
  b.SetColor(kDarkSteel);
  b.Box({9, 1.5f, 7}, {0.2f, 3.0f, 0.2f}, kNoBottom);
  Finish(root, b);
  Label(root, "TANKER PICKUP", {9, 3.6f, 7.15f}, 0.5f, Color::White());
  return root;
}

SceneObject* BuildFinishGantry(float roadWidth) {
  SceneObject* root = SceneObject::Create("finishGantry");
  MeshBuilder b(kSlotCount);
  // The middle of each pillar. A 10 m road gives 5 + 1.6 = 6.6, and as a pillar is 1 m wide, 1.1 m
  // stays free beside the road.
  const float half = roadWidth * 0.5f + 1.6f;
  b.SetSlot(kPaint);
  b.SetColor(Color::Rgb(40, 42, 48));
  for (float x : {-half, half}) {
    b.BoxOn({x, 0, 0}, {1.0f, 8.4f, 1.0f});
    Solid(root, {x, 4.2f, 0}, {1.0f, 8.4f, 1.0f});
  }
  b.BoxOn({0, 8.4f, 0}, {2 * half + 1.0f, 0.5f, 1.2f});
  b.SetSlot(kChecker);
  b.SetColor(Color::White());
  b.SetUvScale({0.25f, 0.25f});
  // Fills the space between the pillars' inner faces, 12.2 m for a 10 m road, from 6.4 m up to the
  // beam at 8.4. The start lights end just below it.
  b.Box({0, 7.4f, 0}, {2 * half - 1.0f, 2.0f, 0.4f}, MeshBuilder::kFront | MeshBuilder::kBack | MeshBuilder::kBottom);
  Finish(root, b);
  // Start lights under the beam, facing the grid behind the line.
  MeshBuilder lights(1);
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) lights.Box({x, 6.15f, -0.25f}, {0.45f, 0.45f, 0.1f}, MeshBuilder::kBack);
  WorldStats stats;
  SceneObject* lamps = Child(root, "StartLights");
  // Finish would pass Materials(), which has no RedLamp, so this mesh is emitted directly with one
  // slot and one material. As a child of its own it can be shown or hidden apart from the gantry.
  EmitMesh(lamps->transform(), "Mesh", std::move(lights), {PropMat(PropMaterial::RedLamp)}, stats);
  return root;
}

// The origin is at the front foot, halfway along length; seven steps go back from there to z =
// -9.1. length must be above zero, since the loop over the posts moves on by a quarter of it.
SceneObject* BuildGrandstand(float length) {
  SceneObject* root = SceneObject::Create("grandstand");
  MeshBuilder b(kSlotCount);
  b.SetSlot(kPaint);
  constexpr int kSteps = 7;
  constexpr float kRise = 0.7f, kTread = 1.3f;
  // Seats rise away from the track (-Z); blocks of spectators in many colours.
  const Color crowd[6] = {Color::Rgb(220, 50, 40),   Color::Rgb(40, 90, 200), Color::Rgb(240, 200, 40),
                          Color::Rgb(240, 240, 236), Color::Rgb(40, 150, 70), Color::Rgb(30, 30, 34)};
  for (int s = 0; s < kSteps; ++s) {
    // Each step is a solid block from the ground to its own seat level: the first is 0.7 m high
    // from z = 0 to -1.3, the last 4.9 m high from -7.8 to -9.1.
    const float y = kRise * static_cast<float>(s + 1), z = -kTread * static_cast<float>(s);
    b.SetColor(Color::Rgb(150, 150, 156));
    b.BoxOn({0, 0, z - kTread * 0.5f}, {length, y, kTread});
    for (float x = -length * 0.5f + 1.0f; x < length * 0.5f - 1.0f; x += 2.0f) {
      // The colour comes from place and step, with no random numbers, so a stand looks the same
      // each time. fabs keeps the index from going negative: x = -9 on step 1 gives |-63 + 13| =
      // 50, and 50 % 6 = 2.
      b.SetColor(crowd[static_cast<int>(std::fabs(x * 7.0f + static_cast<float>(s) * 13.0f)) % 6]);
      b.BoxOn({x + 0.5f, y, z - kTread * 0.45f}, {1.4f, 0.55f, 0.5f}, kNoBottom);
    }
  }
  const float back = -kTread * static_cast<float>(kSteps);
  b.SetColor(Color::Rgb(120, 124, 130));
  // A 40 m stand gets posts at -20, -10, 0, 10 and 20. The extra 0.1 keeps the last one when
  // rounding lands a little past the end.
  for (float x = -length * 0.5f; x <= length * 0.5f + 0.1f; x += length / 4.0f) {
    b.Box({x, 4.5f, back}, {0.3f, 9.0f, 0.3f}, kNoBottom);
    b.Box({x, 4.5f, 0.8f}, {0.3f, 9.0f, 0.3f}, kNoBottom);
  }
  b.SetColor(Color::Rgb(230, 230, 234));
  // Reaches from z = -9.9 to 1.6 and so covers both rows of posts, at -9.1 and 0.8.
  b.Box({0, 9.1f, back * 0.5f + 0.4f}, {length + 1.0f, 0.3f, -back + 2.4f});
  // One plain box 5 m high stands for all the steps; their slope is not in it.
  Solid(root, {0, 2.5f, back * 0.5f}, {length, 5.0f, -back});
  Finish(root, b);
  return root;
}

}  // namespace fh::content
