/*
 * Builds a road graph in two stages and answers path queries on it. AddRoad samples each polyline
 * into nodes and chains them; JoinRoads then links nodes of different roads, so it has to run
 * after the roads it should connect. Every node is also filed in a hash grid of square cells,
 * which both JoinRoads and Nearest scan instead of the whole node list. FindPath snaps both ends
 * to nodes, searches between them and reduces the node route to its corners.
 */
#include "platform/nav/RoadGraph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace fh {
namespace {

// Height is left out, so points that differ only in y are 0 apart. Edge lengths and search costs
// use the full 3D distance instead.
float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Gives a zero vector for points closer than 0.1 mm, which avoids dividing by zero; Corners tests
// for that value.
glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  return length > 1e-4f ? d / length : glm::vec3(0.0f);
}

}  // namespace

// ---- building -----------------------------------------------------------------------------

RoadGraph::CellKey RoadGraph::Cell(float x, float z) const {
  // floor, unlike a plain cast, keeps cells the same size across zero: x = -1 falls in cell -1,
  // not in 0 together with x = 1.
  const auto cx = static_cast<long long>(std::floor(x / kCellSize));
  const auto cz = static_cast<long long>(std::floor(z / kCellSize));
  // The x cell takes the upper 32 bits and the z cell the lower; the mask stops a negative z
  // cell's sign bits from spilling into the x half.
  return (cx << 32) ^ (cz & 0xffffffffLL);
}

int RoadGraph::AddNode(const glm::vec3& p, int road) {
  const int id = static_cast<int>(nodes_.size());
  nodes_.push_back({p, road, {}});
  cells_[Cell(p.x, p.z)].push_back(id);
  return id;
}

// Stores the edge at both ends, so searches can run either way. Joining a node to itself or
// repeating a join changes nothing.
void RoadGraph::Join(int a, int b) {
  if (a == b) return;
  auto& edges = nodes_[static_cast<size_t>(a)].edges;
  if (std::any_of(edges.begin(), edges.end(), [b](const Edge& e) { return e.to == b; })) return;
  const float length = glm::distance(node(a), node(b));
  edges.push_back({b, length});
  nodes_[static_cast<size_t>(b)].edges.push_back({a, length});
}

void RoadGraph::AddRoad(const std::vector<glm::vec3>& points, bool closed, float spacing) {
  assert(spacing > 0 && "RoadGraph::AddRoad: spacing must be positive");
  if (points.empty()) return;
  const int road = roads_++;
  const int first = AddNode(points.front(), road);
  int previous = first;
  // An open line has one segment fewer than points, so a single point becomes a lone node. A
  // closed line has an extra segment from the last point back to the first.
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const glm::vec3& a = points[i];
    const glm::vec3& b = points[(i + 1) % points.size()];
    // Rounding up keeps the gaps within the spacing: 10 m at spacing 4 gives 3 steps of 3.33 m.
    // The minimum of 1 covers repeated points, whose distance is 0.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / spacing)));
    for (int k = 1; k <= steps; ++k) {
      // The last step of a closed road returns to its first node instead of adding a second node
      // at the same place, which would leave the loop open.
      const bool closing = closed && i + 1 == segments && k == steps;
      const int next = closing ? first : AddNode(a + (b - a) * (static_cast<float>(k) / steps), road);
      Join(previous, next);
      previous = next;
    }
  }
}

void RoadGraph::JoinRoads(float radius) {
  assert(radius > 0 && "RoadGraph::JoinRoads: radius must be positive");
  // Enough cells each way to cover the radius from anywhere in the centre cell: radius 20 with 16
  // m cells gives 2, so a 5 by 5 block is scanned.
  const int reach = static_cast<int>(std::ceil(radius / kCellSize));
  for (int a = 0; a < nodeCount(); ++a) {
    const glm::vec3 p = node(a);
    for (int dx = -reach; dx <= reach; ++dx)
      for (int dz = -reach; dz <= reach; ++dz) {
        const auto found = cells_.find(Cell(p.x + dx * kCellSize, p.z + dz * kCellSize));
        if (found == cells_.end()) continue;
        // Requiring b > a handles each pair once, as Join already links both directions.
        for (int b : found->second)
          if (b > a && nodes_[static_cast<size_t>(b)].road != nodes_[static_cast<size_t>(a)].road &&
              Flat(p, node(b)) <= radius)
            Join(a, b);
      }
  }
}

int RoadGraph::edgeCount() const {
  size_t ends = 0;
  for (const Node& n : nodes_) ends += n.edges.size();
  return static_cast<int>(ends / 2);
}

// ---- queries ------------------------------------------------------------------------------

int RoadGraph::Nearest(const glm::vec3& p, float maxDistance) const {
  const int reach = static_cast<int>(std::ceil(maxDistance / kCellSize));
  int best = -1;
  // Starting at the limit makes it inclusive and leaves -1 when no node qualifies. On a tie the
  // node visited later wins.
  float bestDistance = maxDistance;
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dz = -reach; dz <= reach; ++dz) {
      const auto found = cells_.find(Cell(p.x + dx * kCellSize, p.z + dz * kCellSize));
      if (found == cells_.end()) continue;
      for (int i : found->second) {
        const float d = Flat(p, node(i));
        if (d <= bestDistance) {
          bestDistance = d;
          best = i;
        }
      }
    }
  return best;
}

// A* with the straight-line distance to the goal, which never overestimates a road route.
std::vector<int> RoadGraph::Search(int start, int goal) const {
  const size_t n = nodes_.size();
  const glm::vec3 target = node(goal);
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> parent(n, -1);
  std::vector<char> done(n, 0);
  using Item = std::pair<float, int>;  // estimated total, node
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[static_cast<size_t>(start)] = 0;
  open.push({glm::distance(node(start), target), start});
  while (!open.empty()) {
    const int u = open.top().second;
    open.pop();
    // A node is pushed again whenever a cheaper way to it turns up. The cheapest entry comes out
    // first, so later ones for the same node are stale and skipped.
    if (done[static_cast<size_t>(u)]) continue;
    done[static_cast<size_t>(u)] = 1;
    if (u == goal) break;
    for (const Edge& e : nodes_[static_cast<size_t>(u)].edges) {
      const float through = cost[static_cast<size_t>(u)] + e.length;
      if (through >= cost[static_cast<size_t>(e.to)]) continue;
      cost[static_cast<size_t>(e.to)] = through;
      parent[static_cast<size_t>(e.to)] = u;
      open.push({through + glm::distance(node(e.to), target), e.to});
    }
  }
  // The queue ran dry without reaching the goal, so no road joins the two. When start and goal are
  // the same node the route holds that one node and is not empty.
  if (!done[static_cast<size_t>(goal)]) return {};
  std::vector<int> route;
  // Only the start keeps parent -1, which ends the walk back from the goal.
  for (int at = goal; at >= 0; at = parent[static_cast<size_t>(at)]) route.push_back(at);
  std::reverse(route.begin(), route.end());
  return route;
}

// A node stays a corner where the road's direction, measured from the last corner kept, turns
// by more than `cornerDegrees` (sideways or over a crest); so long bends and hills keep enough
// corners for a line through them to follow the road.
std::vector<glm::vec3> RoadGraph::Corners(const std::vector<int>& route, const glm::vec3& from, const glm::vec3& to,
                                          float cornerDegrees) const {
  const float minCos = std::cos(glm::radians(cornerDegrees));
  std::vector<glm::vec3> points;
  points.reserve(route.size() + 2);
  points.push_back(from);
  for (int id : route) points.push_back(node(id));
  points.push_back(to);
  std::vector<glm::vec3> corners{from};
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const glm::vec3 in = Direction(corners.back(), points[i]);
    const glm::vec3 out = Direction(points[i], points[i + 1]);
    // A zero direction would give a dot product of 0, which would wrongly count as a sharp turn.
    if (in == glm::vec3(0.0f) || out == glm::vec3(0.0f)) continue;  // a repeated point
    // A smaller cosine means a larger angle: at 2 degrees the threshold is about 0.9994, so a 3
    // degree turn (0.9986) is kept and a 1 degree turn (0.9998) is merged.
    if (glm::dot(in, out) < minCos) corners.push_back(points[i]);
  }
  corners.push_back(to);
  return corners;
}

// The ends themselves are not moved onto the road: the path begins and ends with straight legs
// between them and the route.
std::vector<glm::vec3> RoadGraph::FindPath(const glm::vec3& from, const glm::vec3& to, float maxSnap,
                                           float cornerDegrees) const {
  const int start = Nearest(from, maxSnap);
  const int goal = Nearest(to, maxSnap);
  if (start < 0 || goal < 0) return {};
  const std::vector<int> route = Search(start, goal);
  if (route.empty()) return {};
  return Corners(route, from, to, cornerDegrees);
}

}  // namespace fh
