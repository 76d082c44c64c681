/*
 * Builds road vehicles out of boxes, wedges and panes, all sized from one row of numbers per
 * shape. A public builder picks a shape and a paint, and StyleFor's record then goes through Car,
 * which makes body, trim, wheels and lamps as separate children of one root. Body and Trim work
 * out the same heights from BodyBottom, so glass and bumpers follow the body when a size changes.
 * The police car starts as a finished car and has its livery and light bar hung on afterwards.
 */
#include "content/world/RoadVehicles.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/world/VehicleParts.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace fh::content {
namespace {

enum class Shape { Hatchback, Saloon, Suv, Pickup, Van, Lorry, Police, Bus };

// Metres, with z = 0 at the middle of the vehicle and +Z at its front. StyleFor fills the fields
// by position, so a new field or another order means changing each of its rows. bodyHeight counts
// from the underside of the body but roof from the ground, so BodyBottom is needed to compare
// them.
struct CarStyle {
  Shape shape;
  float length, width;
  float bodyHeight;             // top of the lower body above its bottom
  float cabinFront, cabinBack;  // z of the cabin's ends
  float roof;                   // height of the roof above the ground
  float wheelRadius;
};

CarStyle StyleFor(Shape shape) {
  switch (shape) {
    case Shape::Hatchback:
      return {shape, 3.9f, 1.75f, 0.72f, 0.7f, -1.85f, 1.5f, 0.32f};
    case Shape::Saloon:
      return {shape, 4.6f, 1.8f, 0.7f, 0.9f, -1.1f, 1.45f, 0.33f};
    case Shape::Suv:
      return {shape, 4.7f, 1.9f, 0.9f, 0.95f, -2.1f, 1.85f, 0.38f};
    case Shape::Pickup:
      return {shape, 5.3f, 1.9f, 0.85f, 1.0f, -0.4f, 1.85f, 0.4f};
    case Shape::Van:
      return {shape, 5.1f, 1.95f, 1.9f, 1.35f, -2.5f, 2.35f, 0.36f};
    case Shape::Lorry:
      return {shape, 6.8f, 2.3f, 0.9f, 3.4f, 1.6f, 2.6f, 0.45f};
    case Shape::Police:
      return {shape, 4.7f, 1.85f, 0.7f, 0.9f, -1.2f, 1.5f, 0.34f};
    case Shape::Bus:
      return {shape, 10.5f, 2.5f, 2.6f, 5.0f, -5.0f, 3.1f, 0.5f};
  }
  // Reached only with a value that is none of the enumerators; the nested call ends at once, as
  // Saloon has its own case.
  return StyleFor(Shape::Saloon);
}

const std::array<Color, 8> kPaints = {Color::Rgb(200, 40, 36),   Color::Rgb(40, 90, 200),  Color::Rgb(236, 236, 232),
                                      Color::Rgb(40, 40, 44),    Color::Rgb(230, 180, 30), Color::Rgb(60, 150, 80),
                                      Color::Rgb(150, 154, 162), Color::Rgb(130, 40, 120)};

// The underside hangs at 55% of the wheel radius: a saloon's 0.33 gives 0.18 m, so its lower body
// ends at 0.18 + 0.7 = 0.88 m and the cabin starts there.
float BodyBottom(const CarStyle& c) { return c.wheelRadius * 0.55f; }

void Body(MeshBuilder& b, const CarStyle& c) {
  const float y0 = BodyBottom(c), y1 = y0 + c.bodyHeight;
  // White, because the paint comes from the material Car gives this mesh.
  b.SetColor(Color::White());
  b.BoxOn({0, y0, 0}, {c.width, c.bodyHeight, c.length});
  switch (c.shape) {
    case Shape::Van:
    case Shape::Bus:
      break;  // the body is the whole van or bus
    case Shape::Lorry:
      // Cab at the front, a box body behind.
      b.BoxOn({0, y1, (c.length * 0.5f + c.cabinBack) * 0.5f}, {c.width, c.roof - y1, c.length * 0.5f - c.cabinBack});
      break;
    case Shape::Pickup:
      b.Wedge({0, y1, (c.cabinFront + c.cabinBack) * 0.5f}, {c.width - 0.1f, c.cabinFront - c.cabinBack}, c.roof - y1,
              c.roof - y1 - 0.25f);
      // The bed's sides run from the cab to the tailgate, flush with the body's flanks: a
      // cabinBack of -0.4 and a rear end of -2.65 give 2.15 m centred on -1.525.
      for (float x : {-1.0f, 1.0f})
        b.BoxOn({x * (c.width * 0.5f - 0.05f), y1, (c.cabinBack - c.length * 0.5f) * 0.5f},
                {0.1f, 0.45f, c.cabinBack + c.length * 0.5f - 0.1f});
      b.BoxOn({0, y1, -c.length * 0.5f + 0.05f}, {c.width, 0.45f, 0.1f});
      break;
    default:
      b.Wedge({0, y1, (c.cabinFront + c.cabinBack) * 0.5f}, {c.width - 0.14f, c.cabinFront - c.cabinBack},
              c.roof - y1 - (c.shape == Shape::Hatchback ? 0.0f : 0.1f), c.roof - y1 - 0.18f);
      break;
  }
}

void Trim(MeshBuilder& b, const CarStyle& c) {
  const float y0 = BodyBottom(c), y1 = y0 + c.bodyHeight;
  const float half = c.width * 0.5f;
  b.SetSlot(kVPaint);
  b.SetColor(Color::Rgb(34, 34, 38));
  b.Box({0, y0 + 0.15f, c.length * 0.5f + 0.04f}, {c.width + 0.04f, 0.25f, 0.12f});
  b.Box({0, y0 + 0.15f, -c.length * 0.5f - 0.04f}, {c.width + 0.04f, 0.25f, 0.12f});
  b.SetSlot(kVGlass);
  b.SetColor(Color::White());
  // These bounds suit shapes with a cabin on top of the body. Van and bus have none, so their
  // panes are measured within the body's own height; a van's would otherwise lie between 2.16 and
  // 2.21 m, above its body's top at 2.10 m.
  float gy0 = y1 + 0.06f, gy1 = c.roof - 0.14f;
  float front = c.cabinFront - 0.05f, back = c.cabinBack + 0.08f;
  if (c.shape == Shape::Bus) {  // a windscreen and windows along both sides
    gy0 = y0 + c.bodyHeight * 0.42f;
    gy1 = y0 + c.bodyHeight - 0.2f;
    front = c.length * 0.5f;
    back = -c.length * 0.5f + 0.5f;
  } else if (c.shape == Shape::Van) {
    gy0 = y0 + c.bodyHeight * 0.55f;
    gy1 = y0 + c.bodyHeight - 0.15f;
    front = c.length * 0.5f;
    back = c.length * 0.5f - 1.3f;
  } else if (c.shape == Shape::Lorry) {
    gy0 = y1 + 0.4f;
    gy1 = c.roof - 0.2f;
    front = c.length * 0.5f;
    back = c.cabinBack + 0.2f;
  }
  // On bus, van and lorry, front is the nose itself, so the 12 mm keep the glass out of the body's
  // plane, where the two would flicker.
  const float fz = front + 0.012f;
  b.Quad({-half + 0.15f, gy0, fz}, {half - 0.15f, gy0, fz}, {half - 0.2f, gy1, fz}, {-half + 0.2f, gy1, fz}, {0, 0, 1});
  for (float x : {-half - 0.012f, half + 0.012f})
    b.Quad({x, gy0, front - 0.2f}, {x, gy0, back + 0.1f}, {x, gy1, back + 0.15f}, {x, gy1, front - 0.3f}, {x, 0, 0});
  if (c.shape != Shape::Van && c.shape != Shape::Lorry && c.shape != Shape::Pickup && c.shape != Shape::Bus)
    b.Quad({-half + 0.2f, gy0, back - 0.012f}, {half - 0.2f, gy0, back - 0.012f}, {half - 0.25f, gy1, back - 0.012f},
           {-half + 0.25f, gy1, back - 0.012f}, {0, 0, -1});
  b.SetSlot(kVMetal);
  b.SetColor(Color::Rgb(180, 184, 190));
  b.Box({0, y0 + 0.45f, c.length * 0.5f + 0.01f}, {c.width * 0.45f, 0.18f, 0.02f}, MeshBuilder::kFront);
}

// The slot count of each MeshBuilder has to match the materials given to SetMesh: one for the
// body, which has a paint material of its own, and kVSlotCount for the trim.
SceneObject* Car(const std::string& name, const CarStyle& c, Color paint) {
  SceneObject* root = SceneObject::Create(name);
  Transform* t = root->transform();
  {
    SceneObject* body = Part(t, "Body");
    MeshBuilder b(1);
    Body(b, c);
    SetMesh(body, b, {PaintMaterial(name + " Paint", paint, 0.75f)});
  }
  {
    SceneObject* trim = Part(t, "Trim");
    MeshBuilder b(kVSlotCount);
    Trim(b, c);
    SetMesh(trim, b, VehicleMaterials());
  }
  SceneObject* wheels = Part(t, "Wheels");
  // An axle sits one wheel radius and 0.45 m in from the end of the body: 2.3 - 0.33 - 0.45 = 1.52
  // m from the middle on a saloon.
  const float axle = c.length * 0.5f - c.wheelRadius - 0.45f;
  const float track = c.width * 0.5f - 0.12f;
  const WheelAnchor anchors[4] = {{"WheelFL", {-track, c.wheelRadius, axle}, true, true},
                                  {"WheelFR", {track, c.wheelRadius, axle}, true, false},
                                  {"WheelRL", {-track, c.wheelRadius, -axle}, false, true},
                                  {"WheelRR", {track, c.wheelRadius, -axle}, false, false}};
  for (const WheelAnchor& w : anchors)
    AddWheel(wheels->transform(), w, c.wheelRadius, 0.24f, Color::Rgb(190, 194, 200),
             c.shape == Shape::Lorry && !w.steered);
  SceneObject* lamps = Part(t, "Lamps");
  const bool tall = c.shape == Shape::Van || c.shape == Shape::Bus;
  // Tall bodies carry their lamps low: at 0.7 of the body a van's would be at 1.53 m, in front of
  // the windscreen that starts at 1.24 m, while 0.2 puts them at 0.58 m.
  const float y = BodyBottom(c) + c.bodyHeight * (tall ? 0.2f : 0.7f);
  const float half = c.width * 0.5f - 0.3f;
  AddLamp(lamps->transform(), "HeadlightL", LampKind::Head, {-half, y, c.length * 0.5f + 0.01f}, {0.34f, 0.14f, 0.04f});
  AddLamp(lamps->transform(), "HeadlightR", LampKind::Head, {half, y, c.length * 0.5f + 0.01f}, {0.34f, 0.14f, 0.04f});
  AddLamp(lamps->transform(), "TailL", LampKind::Tail, {-half, y, -c.length * 0.5f - 0.01f}, {0.3f, 0.14f, 0.04f});
  AddLamp(lamps->transform(), "TailR", LampKind::Tail, {half, y, -c.length * 0.5f - 0.01f}, {0.3f, 0.14f, 0.04f});
  AddLamp(lamps->transform(), "IndicatorL", LampKind::Indicator, {-half - 0.2f, y, c.length * 0.5f},
          {0.1f, 0.1f, 0.04f});
  AddLamp(lamps->transform(), "IndicatorR", LampKind::Indicator, {half + 0.2f, y, c.length * 0.5f},
          {0.1f, 0.1f, 0.04f});
  return root;
}

}  // namespace

SceneObject* BuildPoliceCar() {
  const CarStyle c = StyleFor(Shape::Police);
  SceneObject* car = Car("PoliceCar", c, Color::Rgb(240, 240, 244));
  // Livery band along the sides and the light bar on the roof.
  MeshBuilder b(kVSlotCount);
  b.SetColor(Color::Rgb(30, 60, 160));
  const float y = BodyBottom(c) + c.bodyHeight * 0.45f;
  for (float x : {-1.0f, 1.0f})
    b.Box({x * (c.width * 0.5f + 0.01f), y, 0}, {0.02f, 0.22f, c.length - 0.4f},
          x < 0 ? MeshBuilder::kLeft : MeshBuilder::kRight);
  SceneObject* band = Part(car->transform(), "Livery");
  SetMesh(band, b, VehicleMaterials());
  SceneObject* bar = Part(car->transform(), "LightBar", {0, c.roof - 0.17f, (c.cabinFront + c.cabinBack) * 0.5f});
  // The red lamp has the same kind as the tail lamps, so code that picks lamps by kind gets it
  // along with them.
  AddLamp(bar->transform(), "LightRed", LampKind::Tail, {-0.35f, 0.06f, 0}, {0.6f, 0.12f, 0.22f});
  AddLamp(bar->transform(), "LightBlue", LampKind::Police, {0.35f, 0.06f, 0}, {0.6f, 0.12f, 0.22f});
  return car;
}

SceneObject* BuildTrafficVehicle(int variant) {
  // In C++ % keeps the sign, so the remainder is shifted up and taken again: -1 gives 5, the
  // lorry, and 6 gives 0, the hatchback.
  const int v = ((variant % kTrafficVariantCount) + kTrafficVariantCount) % kTrafficVariantCount;
  // Indexed by v, so this order is the numbering callers rely on. If the count grows without a new
  // entry here, the extra places become Hatchback, the enumerator with value 0.
  const Shape shapes[kTrafficVariantCount] = {Shape::Hatchback, Shape::Saloon, Shape::Suv,
                                              Shape::Pickup,    Shape::Van,    Shape::Lorry};
  const int n = static_cast<int>(kPaints.size());
  // Steps of 3 through 8 paints visit each one before repeating: variants 0, 1, 2 and 3 get paints
  // 1, 4, 7 and 2. Shape and paint together repeat after 24 variants.
  const Color paint = kPaints[static_cast<size_t>(((variant * 3 + 1) % n + n) % n)];
  return Car("TrafficVehicle" + std::to_string(variant), StyleFor(shapes[v]), paint);
}

SceneObject* BuildBus(int variant) {
  constexpr std::array<Color, 4> kBusPaints = {Color::Rgb(236, 190, 30), Color::Rgb(200, 40, 36), Color::Rgb(40, 110, 200),
                                               Color::Rgb(60, 150, 80)};
  const int n = static_cast<int>(kBusPaints.size());
  // Wraps like the traffic variants: 4 gives the first paint again and -1 the last. The object's
  // name keeps the number as passed.
  return Car("Bus" + std::to_string(variant), StyleFor(Shape::Bus), kBusPaints[static_cast<size_t>((variant % n + n) % n)]);
}

}  // namespace fh::content
