#pragma once
// The minimap: its overhead camera rig and the truck's map icon ride under the truck, so the map
// follows it and turns with it; the parking arrow that points at the parking sign.
#include "platform/core/Core.h"

namespace fh {

// Drawn only by the minimap camera: the truck's icon and the next-stop marker.
inline constexpr int kMinimapLayer = 10;
inline constexpr const char* kMapIconTag = "mapicon";

class MiniMapCameraFollow : public Component {
  FH_COMPONENT(MiniMapCameraFollow)

 public:
  static inline MiniMapCameraFollow* instance = nullptr;

  Ref<SceneObject> MiniMapTransform;   // the rotation the rig keeps under the truck
  Ref<SceneObject> MiniMapPlayerIcon;  // the truck's map icon, found by its tag

  MiniMapCameraFollow();
  // The set-up: also run again by the trailer switch, through `instance`.
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
};

class MiniMapPlayer : public Component {
  FH_COMPONENT(MiniMapPlayer)

 public:
  static constexpr const char* kLaterStart = "LaterStart";
  static constexpr float kDelay = 2.0f;
  static constexpr glm::vec3 kUnderTruck{0, -10, 0};

  glm::quat rotation;  // a half turn about the vertical axis

  MiniMapPlayer();
  void OnStart() override;
  void LaterStart();
};

// The next stop on the map: hangs over the active stop, or on the map's rim towards it when the
// stop lies beyond the map.
class MiniMapStopMarker : public Component {
  FH_COMPONENT(MiniMapStopMarker)

 public:
  float rimRadius = 80;  // metres from the truck: where the map's round edge is
  float height = 40;     // metres above the stop: clear of the scenery, below the camera

  void OnLateFrame() override;
  void Inspect(Inspector& in) override;
};

class IndicatorArrow : public Component {
  FH_COMPONENT(IndicatorArrow)

 public:
  static constexpr const char* kParkingSign = "ParkingSign";

  Ref<SceneObject> Target;

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
