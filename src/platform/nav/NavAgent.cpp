/*
 * Plans a route once per destination and then walks it a little each frame. SetDestination stores
 * the corners and OnFrame moves the object along them. They share nextCorner_: 0 means no path,
 * and the corner count means arrived.
 */
#include "platform/nav/NavAgent.h"

#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace fh {

void NavAgent::SetDestination(const glm::vec3& destination) {
  destination_ = destination;
  if (!graph) graph = FindFirst<NavGraph>();
  const RoadGraph* roads = graph ? graph->graph.get() : nullptr;
  corners_ = roads ? roads->FindPath(transform()->position(), destination, maxSnap) : std::vector<glm::vec3>{};
  // Corner 0 is where the agent stood when planning, so walking starts towards corner 1.
  nextCorner_ = corners_.empty() ? 0 : 1;
}

void NavAgent::OnFrame() {
  if (isStopped || nextCorner_ == 0 || nextCorner_ >= corners_.size()) return;
  float step = speed * Time::frameTime;
  glm::vec3 at = transform()->position();
  while (step > 0 && nextCorner_ < corners_.size()) {
    const glm::vec3 to = corners_[nextCorner_];
    const float gap = glm::distance(at, to);
    if (gap > step) {
      at += (to - at) * (step / gap);
      break;
    }
    at = to;
    // What is left of the step carries on past the corner: with step 1.0 and gap 0.4, 0.6 goes to
    // the next leg.
    step -= gap;
    ++nextCorner_;
  }
  transform()->set_position(at);
}

void NavAgent::Inspect(Inspector& in) {
  in.Field("speed", speed);
  in.Field("maxSnap", maxSnap);
  in.Field("isStopped", isStopped);
  in.ReadOnly("destination", destination_);
  in.ReadOnly("corners", corners_);
}

}  // namespace fh
