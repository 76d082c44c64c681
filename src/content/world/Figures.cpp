/*
 * Builds the people, animals and props of the scripted moments out of coloured boxes, pipes and
 * frusta. The builders create a root and, except for the one-piece arrow sign, hang named parts
 * from it, so that code elsewhere can find a part by name and turn it about its own origin. A
 * part's mesh is therefore modelled around its pivot, not its middle: limbs run down from y = 0
 * and the gate's boom runs out from x = 0. Part names and pivots belong together, and moving a
 * pivot means shifting the mesh the other way. The gate is the one prop here that gets colliders.
 */
#include "content/world/Figures.h"

#include <array>
#include <string>
#include <tuple>

#include "content/world/WorldMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace fh::content {
namespace {

const Color kSkin = Color::Rgb(214, 170, 136);
// For boxes standing on the ground, whose underside is not seen.
constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

// Filled by position in the two builders below, so the order of the fields matters: a swapped pair
// of colours would still compile.
struct Outfit {
  const char* name;
  Color shirt, trousers, vest, hat;
  bool hardHat;
};

void Limb(SceneObject* root, const char* name, glm::vec3 pivot, glm::vec3 size, Color cloth, Color end,
          float endLength) {
  SceneObject* g = Part(root->transform(), name, pivot);
  MeshBuilder b(kVSlotCount);
  b.SetColor(cloth);
  b.Box({0, -(size.y - endLength) * 0.5f, 0}, {size.x, size.y - endLength, size.z});
  b.SetColor(end);
  b.Box({0, -size.y + endLength * 0.5f, endLength * 0.2f}, {size.x * 0.95f, endLength, size.z * 1.25f});
  SetMesh(g, b, VehicleMaterials());
}

// Stacks the parts so that their pivots meet: the legs are 0.92 long and hang from 0.92, which
// puts the soles at y = 0. The torso starts at the same height and is 0.62 tall, which gives the
// head's pivot at 1.54. Changing one of these lengths means changing the others.
SceneObject* Person(const Outfit& o) {
  SceneObject* root = SceneObject::Create(o.name);
  {
    SceneObject* body = Part(root->transform(), "Body", {0, 0.92f, 0});
    MeshBuilder b(kVSlotCount);
    b.SetColor(o.shirt);
    b.BoxOn({0, 0.0f, 0}, {0.46f, 0.62f, 0.26f});
    b.SetColor(o.vest);
    // The vest is 2 cm wider and deeper than the shirt, so its faces lie outside the shirt's and
    // do not flicker against them.
    b.BoxOn({0, 0.14f, 0}, {0.48f, 0.42f, 0.28f});
    b.SetColor(Color::Rgb(30, 30, 32));
    b.BoxOn({0, 0.0f, 0}, {0.48f, 0.08f, 0.28f});  // belt
    SetMesh(body, b, VehicleMaterials());
  }
  {
    SceneObject* head = Part(root->transform(), "Head", {0, 1.54f, 0});
    MeshBuilder b(kVSlotCount);
    b.SetColor(kSkin);
    b.Box({0, 0.05f, 0}, {0.1f, 0.1f, 0.1f});
    b.BoxOn({0, 0.08f, 0}, {0.22f, 0.25f, 0.24f});
    b.SetColor(o.hat);
    if (o.hardHat) {
      b.Frustum({0, 0.3f, 0}, 0.16f, 0.12f, 0.12f, 8, true);
      b.Box({0, 0.3f, 0.02f}, {0.3f, 0.02f, 0.34f});
    } else {
      b.BoxOn({0, 0.3f, 0}, {0.25f, 0.1f, 0.27f});
      b.SetColor(Color::Rgb(20, 20, 24));
      b.Box({0, 0.31f, 0.17f}, {0.24f, 0.02f, 0.1f});  // visor
    }
    SetMesh(head, b, VehicleMaterials());
  }
  for (float side : {-1.0f, 1.0f}) {
    Limb(root, side < 0 ? "ArmL" : "ArmR", {side * 0.3f, 1.48f, 0}, {0.13f, 0.62f, 0.14f}, o.shirt, kSkin, 0.1f);
    Limb(root, side < 0 ? "LegL" : "LegR", {side * 0.11f, 0.92f, 0}, {0.18f, 0.92f, 0.2f}, o.trousers,
         Color::Rgb(26, 24, 22), 0.1f);
  }
  // No collider: the guard and the worker walk round the held truck while it is kinematic, and
  // a static box left in its path would pin the truck once it is released.
  return root;
}

}  // namespace

SceneObject* BuildPoliceGuard() {
  return Person({"PoliceGuard", Color::Rgb(40, 60, 110), Color::Rgb(26, 34, 60), Color::Rgb(200, 240, 40),
                 Color::Rgb(26, 34, 60), false});
}

SceneObject* BuildWorker() {
  return Person({"Worker", Color::Rgb(240, 110, 20), Color::Rgb(240, 110, 20), Color::Rgb(250, 220, 60),
                 Color::Rgb(250, 250, 246), true});
}

// Both species share one construction and differ in their measures and colours. Parts are placed
// from legLength, bodyHeight and bodyLength, so a new size carries through to the pivots of neck,
// tail and legs. The head's details, in contrast, are fixed offsets from headAt and have to be
// adjusted by hand when the head box changes.
SceneObject* BuildAnimal(bool cattle) {
  SceneObject* root = SceneObject::Create(cattle ? "Cow" : "Deer");
  const Color coat = cattle ? Color::Rgb(120, 78, 50) : Color::Rgb(150, 100, 60);
  const Color belly = cattle ? Color::Rgb(236, 230, 220) : Color::Rgb(222, 196, 160);
  const Color hoof = Color::Rgb(34, 28, 24);
  const float legLength = cattle ? 0.75f : 0.85f;
  const float bodyLength = cattle ? 1.9f : 1.3f, bodyHeight = cattle ? 0.75f : 0.5f, bodyWidth = cattle ? 0.7f : 0.42f;
  {
    SceneObject* body = Part(root->transform(), "Body", {0, legLength, 0});
    MeshBuilder b(kVSlotCount);
    b.SetColor(coat);
    b.Box({0, bodyHeight * 0.5f, 0}, {bodyWidth, bodyHeight, bodyLength});
    b.SetColor(belly);
    b.Box({0, 0.06f, 0}, {bodyWidth * 0.9f, 0.12f, bodyLength * 0.8f});
    SetMesh(body, b, VehicleMaterials());
  }
  {
    // The neck leans forward and up from the shoulders; the head sits on its end.
    const float neckZ = bodyLength * 0.5f - 0.1f;
    SceneObject* neck = Part(root->transform(), "Neck", {0, legLength + bodyHeight * 0.8f, neckZ});
    MeshBuilder b(kVSlotCount);
    b.SetColor(coat);
    // The end of the neck relative to the shoulders: almost level for cattle, steeply raised for
    // deer. Everything on the head is measured from here.
    const glm::vec3 headAt = cattle ? glm::vec3(0, 0.1f, 0.45f) : glm::vec3(0, 0.55f, 0.3f);
    b.Pipe({0, 0, 0}, headAt, cattle ? 0.2f : 0.11f, 6, true);
    b.Box(headAt + glm::vec3(0, 0, 0.15f), cattle ? glm::vec3(0.36f, 0.36f, 0.5f) : glm::vec3(0.2f, 0.22f, 0.38f));
    b.SetColor(hoof);
    // Sits on the front of the head box and sinks 1 cm into it. For cattle the head ends 0.15 +
    // 0.25 = 0.40 ahead of headAt, and the muzzle spans 0.39 to 0.45.
    b.Box(headAt + glm::vec3(0, -0.04f, cattle ? 0.42f : 0.36f), {cattle ? 0.3f : 0.14f, 0.14f, 0.06f});  // muzzle
    b.SetColor(cattle ? Color::Rgb(230, 224, 200) : Color::Rgb(110, 80, 50));
    for (float side : {-1.0f, 1.0f}) {
      if (cattle) {
        b.Pipe(headAt + glm::vec3(side * 0.15f, 0.18f, 0.05f), headAt + glm::vec3(side * 0.35f, 0.3f, 0.05f), 0.04f, 4);
      } else {
        // Antlers: a beam with one tine.
        const glm::vec3 base = headAt + glm::vec3(side * 0.06f, 0.1f, 0.05f);
        const glm::vec3 tip = base + glm::vec3(side * 0.22f, 0.4f, -0.1f);
        b.Pipe(base, tip, 0.025f, 4);
        // The tine starts halfway along the beam, so it stays attached if the tip is moved.
        b.Pipe(base + (tip - base) * 0.5f, base + (tip - base) * 0.5f + glm::vec3(0, 0.18f, 0.12f), 0.02f, 4);
      }
    }
    b.SetColor(coat);
    // Ears, set far enough out to show beside the head: they reach 0.23 from the middle, against a
    // half width of 0.18 for cattle and 0.1 for deer.
    for (float side : {-1.0f, 1.0f}) b.Box(headAt + glm::vec3(side * 0.16f, 0.12f, -0.02f), {0.14f, 0.06f, 0.05f});
    SetMesh(neck, b, VehicleMaterials());
  }
  {
    SceneObject* tail = Part(root->transform(), "Tail", {0, legLength + bodyHeight * 0.85f, -bodyLength * 0.5f});
    MeshBuilder b(kVSlotCount);
    b.SetColor(cattle ? coat : Color::Rgb(236, 230, 220));
    b.Pipe({0, 0, 0}, {0, cattle ? -0.6f : -0.15f, -0.08f}, cattle ? 0.04f : 0.06f, 4);
    SetMesh(tail, b, VehicleMaterials());
  }
  // Insets the legs from the flanks and the ends of the body. For cattle legX is 0.35 - 0.08 =
  // 0.27, so a leg 0.16 wide ends level with the flank.
  const float legX = bodyWidth * 0.5f - 0.08f, legZ = bodyLength * 0.5f - 0.14f;
  // The first entry spells out std::tuple because the element type is deduced from it; the braced
  // entries after it convert to that type.
  for (const auto& [name, x, z] : {std::tuple{"LegFL", -legX, legZ}, {"LegFR", legX, legZ}, {"LegBL", -legX, -legZ},
                                   {"LegBR", legX, -legZ}}) {
    // The pivot lies 5 cm above the body's underside, which keeps the top of the leg hidden inside
    // the body as it swings.
    SceneObject* leg = Part(root->transform(), name, {x, legLength + 0.05f, z});
    MeshBuilder b(kVSlotCount);
    b.SetColor(coat);
    b.Box({0, -legLength * 0.45f, 0}, {cattle ? 0.16f : 0.09f, legLength * 0.9f, cattle ? 0.16f : 0.1f});
    b.SetColor(hoof);
    // The hoof is 0.1 tall and centred legLength below the pivot, so its lower half makes up for
    // the pivot's extra 5 cm and the sole rests at y = 0.
    b.Box({0, -legLength - 0.0f, 0.01f}, {cattle ? 0.17f : 0.1f, 0.1f, cattle ? 0.19f : 0.12f});
    SetMesh(leg, b, VehicleMaterials());
  }
  return root;
}

// The root is at the foot of the trunk, so turning the root tips the whole tree over about its
// base.
SceneObject* BuildFallingTree() {
  SceneObject* root = SceneObject::Create("Pine");
  {
    SceneObject* trunk = Part(root->transform(), "Trunk");
    MeshBuilder b(kVSlotCount);
    b.SetColor(Color::Rgb(96, 66, 44));
    b.Frustum({0, 0, 0}, 0.45f, 0.2f, 11.0f, 8, true);
    SetMesh(trunk, b, VehicleMaterials());
  }
  {
    SceneObject* crown = Part(root->transform(), "Crown");
    MeshBuilder b(kVSlotCount);
    b.SetColor(Color::Rgb(34, 84, 44));
    for (int i = 0; i < 4; ++i) {
      // Four tiers start at 3.5, 5.4, 7.3 and 9.2 m. Each is 3 m tall, so neighbours overlap by
      // 1.1 m and the top one ends at 12.2 m, hiding the end of the 11 m trunk.
      const float y = 3.5f + 1.9f * static_cast<float>(i);
      b.Frustum({0, y, 0}, 1.9f - 0.35f * static_cast<float>(i), 0.25f, 3.0f, 10, true);
    }
    SetMesh(crown, b, VehicleMaterials());
  }
  return root;
}

// Measures follow from roadWidth: with 14 m the posts stand at 7.8 m either side of the centre
// line and the boom is 16 m long, ending 0.4 m beyond the far post's centre.
SceneObject* BuildGate(float roadWidth) {
  SceneObject* root = SceneObject::Create("Gate");
  const float half = roadWidth * 0.5f + 0.8f;
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* post = Part(root->transform(), side < 0 ? "PostL" : "PostR", {side * half, 0, 0});
    MeshBuilder b(kVSlotCount);
    b.SetColor(Color::Rgb(220, 220, 214));
    // The far post is lower because the boom rests on it: 0.9 plus the 0.12 cap is 1.02, exactly
    // the underside of a boom 0.16 thick hinged at 1.1.
    b.BoxOn({0, 0, 0}, {0.5f, side < 0 ? 1.3f : 0.9f, 0.5f});
    b.SetColor(Color::Rgb(210, 30, 30));
    b.BoxOn({0, side < 0 ? 1.3f : 0.9f, 0}, {0.52f, 0.12f, 0.52f});
    SetMesh(post, b, VehicleMaterials());
    post->AddComponent<BoxCollider>()->center = {0, 0.6f, 0};
    post->GetComponent<BoxCollider>()->size = {0.5f, 1.2f, 0.5f};
  }
  SceneObject* boom = Part(root->transform(), "Boom", {-half, 1.1f, 0});
  {
    MeshBuilder b(kVSlotCount);
    const float length = 2.0f * half + 0.4f;
    const int stripes = 9;
    // An odd number of stripes makes both ends of the boom red.
    for (int i = 0; i < stripes; ++i) {
      b.SetColor(i % 2 ? Color::Rgb(240, 240, 236) : Color::Rgb(210, 30, 30));
      const float x0 = length * static_cast<float>(i) / stripes, x1 = length * static_cast<float>(i + 1) / stripes;
      b.Box({(x0 + x1) * 0.5f, 0, 0}, {x1 - x0, 0.16f, 0.12f});
    }
    b.SetColor(Color::Rgb(60, 60, 64));
    b.Box({-0.5f, 0, 0}, {0.9f, 0.3f, 0.25f});  // counterweight behind the hinge
    SetMesh(boom, b, VehicleMaterials());
    // The collider belongs to the boom's own object and so swings up with it. It covers the
    // striped arm but not the counterweight.
    auto* c = boom->AddComponent<BoxCollider>();
    c->center = {length * 0.5f, 0, 0};
    c->size = {length, 0.2f, 0.2f};
  }
  SceneObject* booth = Part(root->transform(), "Booth", {-half - 2.6f, 0, -1.0f});
  {
    MeshBuilder b(kVSlotCount);
    b.SetColor(Color::Rgb(236, 236, 230));
    b.BoxOn({0, 0, 0}, {2.0f, 2.5f, 2.0f});
    b.SetColor(Color::Rgb(30, 60, 140));
    b.BoxOn({0, 2.5f, 0}, {2.4f, 0.25f, 2.4f});
    b.SetSlot(kVGlass);
    // The builder keeps its last colour, so without this the panes would take on the roof's blue.
    // They stand 1 cm in front of the walls that face +Z and the road.
    b.SetColor(Color::White());
    b.Quad({-0.8f, 1.1f, 1.01f}, {0.8f, 1.1f, 1.01f}, {0.8f, 2.1f, 1.01f}, {-0.8f, 2.1f, 1.01f}, {0, 0, 1});
    b.Quad({1.01f, 1.1f, 0.8f}, {1.01f, 1.1f, -0.8f}, {1.01f, 2.1f, -0.8f}, {1.01f, 2.1f, 0.8f}, {1, 0, 0});
    SetMesh(booth, b, VehicleMaterials());
    auto* c = booth->AddComponent<BoxCollider>();
    c->center = {0, 1.25f, 0};
    c->size = {2.0f, 2.5f, 2.0f};
  }
  return root;
}

// Everything goes into one mesh on the root, since nothing on the sign moves.
SceneObject* BuildArrowSign() {
  SceneObject* root = SceneObject::Create("ArrowSign");
  MeshBuilder b(kVSlotCount);
  b.SetColor(Color::Rgb(110, 110, 116));
  b.Box({0, 0.6f, 0}, {0.1f, 1.2f, 0.1f}, kNoBottom);
  b.SetColor(Color::Rgb(250, 220, 30));
  // The front face of the board is at z = 0.045; the chevron lies at 0.05, just clear of it.
  b.Box({0, 1.55f, 0.02f}, {1.2f, 0.8f, 0.05f});
  b.SetColor(Color::Rgb(20, 20, 22));
  // A chevron pointing along +X: two slanted bars meeting at the tip.
  b.Quad({-0.3f, 1.85f, 0.05f}, {-0.12f, 1.85f, 0.05f}, {0.32f, 1.55f, 0.05f}, {0.14f, 1.55f, 0.05f}, {0, 0, 1});
  // The lower bar mirrors the upper one about y = 1.55, where both share the edge from x = 0.14 to
  // 0.32.
  b.Quad({-0.3f, 1.25f, 0.05f}, {0.14f, 1.55f, 0.05f}, {0.32f, 1.55f, 0.05f}, {-0.12f, 1.25f, 0.05f}, {0, 0, 1});
  SetMesh(root, b, VehicleMaterials());
  return root;
}

}  // namespace fh::content
