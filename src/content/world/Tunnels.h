#pragma once
// Road tunnels through the mountain between each pair of tunnel zones ("TunnalS" then
// "TunnalE" along the route): a lit concrete tube over the road, a rock portal at each end
// and a rock shell over the tube that closes the gap between the hillsides. The tube walls
// collide.
#include <vector>

#include "content/world/ChunkedMeshes.h"

namespace fh {
class Transform;
}

namespace fh::content {

class TerrainProfile;
struct RoadRowSet;

// One object "Tunnel <i>" per tunnel under parent.
void BuildTunnels(const TerrainProfile& profile, const RoadRowSet& route, Transform* parent, WorldStats& stats);

}  // namespace fh::content
