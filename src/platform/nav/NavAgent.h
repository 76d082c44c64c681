#pragma once
// An agent that finds its way along the scene's roads (NavGraph). Setting a destination plans
// a path from the agent's position at once; its corners run from there to the destination and
// are empty when either end is off the roads or no road joins them. Unless stopped, the agent
// then moves its object along the path at `speed`.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/nav/NavGraph.h"

namespace fh {

class NavAgent final : public Component {
  FH_COMPONENT(NavAgent)

 public:
  Ref<NavGraph> graph;       // null: the first NavGraph of the scene, looked up when planning
  float speed = 3.5f;        // m/s along the path
  float maxSnap = 20.0f;     // metres an end may lie from the roads
  bool isStopped = false;    // a stopped agent keeps its path but does not move

  void SetDestination(const glm::vec3& destination);
  const glm::vec3& destination() const { return destination_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  bool hasPath() const { return !corners_.empty(); }
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }

  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  glm::vec3 destination_{0.0f};
  std::vector<glm::vec3> corners_;
  size_t nextCorner_ = 0;
};

}  // namespace fh
