#pragma once
// The route line: from its object (on the current stop) along the roads to the truck. 1.5 s
// after its first frame it takes the truck as its target; then five times a second its agent
// plans the road route to the truck and the line renderer draws the route's corners. When no
// route is found the line keeps its last corners; only point 0 follows the object.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {

class LineRenderer;
class NavAgent;

class LineDraw : public Component {
  FH_COMPONENT(LineDraw)

 public:
  static constexpr const char* kDelayedCall = "DelayedCall";
  static constexpr float kStartDelay = 1.5f;     // s after the first frame
  static constexpr float kRefreshSeconds = 0.2f;  // between path cycles

  static inline LineDraw* instance = nullptr;  // the route line started last

  Ref<LineRenderer> line;
  Ref<NavAgent> agent;
  Ref<Transform> target;  // the truck
  float lineWidth = 2;    // metres
  glm::vec3 initRotation{0.0f};  // the object's rotation angles at creation

  LineDraw();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  void DelayedCall();
  Sequence PathCycle();
};

}  // namespace fh
