#pragma once
// Cars, vans and buses of the road: the police car at the checkpoints and the traffic vehicles.
// Origin on the ground at the middle, facing +Z. Children: "Body" (paint in "_MainTex"),
// "Trim" (glass, bumpers, grille), "Wheels" with "WheelFL", "WheelFR", "WheelRL", "WheelRR"
// (axle along X), "Lamps" with "HeadlightL", "HeadlightR", "TailL", "TailR", "IndicatorL",
// "IndicatorR"; the police car also has "Livery" and "LightBar" with "LightRed" and
// "LightBlue".
namespace fh {
class SceneObject;
}

namespace fh::content {

inline constexpr int kTrafficVariantCount = 6;

SceneObject* BuildPoliceCar();
// 0 hatchback, 1 saloon, 2 estate SUV, 3 pickup, 4 van, 5 box lorry; others wrap round,
// colours vary with the variant number.
SceneObject* BuildTrafficVehicle(int variant);
// A city bus, 10.5 m long, with the same children; its colour varies with the variant number.
SceneObject* BuildBus(int variant);

}  // namespace fh::content
