#pragma once
// Marks a level object that holds a scripted cut-scene under its child "CutScene"; the level
// start then finds the cut-scene's parts by name.
#include "platform/core/Core.h"

namespace fh {

class Cut : public Component {
  FH_COMPONENT(Cut)

 public:
  // Names of the cut-scene's parts, children of "CutScene" (some only on some levels).
  static constexpr const char* kCutScene = "CutScene";
  static constexpr const char* kCollider = "Collider";
  static constexpr const char* kMovingObj = "MovingObj";
  static constexpr const char* kMoveTowords = "MoveTowords";
  static constexpr const char* kCamPos = "CamPos";
  static constexpr const char* kStones = "Stones";
  static constexpr const char* kStonesOnRoad = "Stones onroad";
  static constexpr const char* kTree = "tree";
  static constexpr const char* kStorm = "Storm";
  static constexpr const char* kArrows = "Arrows";
  static constexpr const char* kCamNewPos = "CamNewPos";
  static constexpr const char* kSmoke = "Smoke";
  static constexpr const char* kAfter = "After";

  float Move_speed = 0;  // metres per second of the scene's moving object; copied to the level controller

  void Inspect(Inspector& in) override;
};

}  // namespace fh
