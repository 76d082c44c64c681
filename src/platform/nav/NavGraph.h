#pragma once
// The road graph of a scene, on the object that carries it (a level's world). Agents plan on
// the first one found in the scene unless given one.
#include <memory>

#include "platform/core/Component.h"
#include "platform/nav/RoadGraph.h"

namespace fh {

class NavGraph final : public Component {
  FH_COMPONENT(NavGraph)

 public:
  std::shared_ptr<const RoadGraph> graph;  // may be null: nothing is reachable

  void Inspect(Inspector& in) override;
};

}  // namespace fh
