#pragma once
// A graph of roads for path finding. Roads are added as centre-line polylines, sampled into
// nodes a few metres apart; nodes of different roads that lie close together are joined, so
// crossings and junctions connect. FindPath runs an A* search over the graph and returns the
// corners of the shortest route between two points near the roads.
//
// Units are metres; distances for snapping and joining are measured across the ground (x, z).
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

namespace fh {

class RoadGraph {
 public:
  // Adds one road. Consecutive points are joined; `closed` joins the last to the first. The
  // line is resampled so that nodes are at most `spacing` metres apart (spacing > 0).
  void AddRoad(const std::vector<glm::vec3>& points, bool closed, float spacing);
  // Joins every node to the nodes of other roads within `radius` metres (radius > 0).
  void JoinRoads(float radius);

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  int edgeCount() const;  // each undirected edge once
  const glm::vec3& node(int i) const { return nodes_[static_cast<size_t>(i)].position; }

  // The node nearest to p within `maxDistance` metres, or -1.
  int Nearest(const glm::vec3& p, float maxDistance) const;

  // The route from `from` to `to` along the roads: `from`, the nodes where the route turns,
  // then `to`. Empty when either point is more than `maxSnap` metres from every node, or when
  // no road joins them. Straight runs are merged: a node is kept only where the direction
  // changes by more than `cornerDegrees`.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to, float maxSnap,
                                  float cornerDegrees = 2.0f) const;

 private:
  struct Edge {
    int to;
    float length;
  };
  struct Node {
    glm::vec3 position;
    int road;
    std::vector<Edge> edges;
  };
  using CellKey = long long;

  int AddNode(const glm::vec3& p, int road);
  void Join(int a, int b);
  CellKey Cell(float x, float z) const;
  std::vector<int> Search(int start, int goal) const;
  std::vector<glm::vec3> Corners(const std::vector<int>& nodes, const glm::vec3& from, const glm::vec3& to,
                                 float cornerDegrees) const;

  static constexpr float kCellSize = 16.0f;  // metres per side of the nearest-node grid
  std::vector<Node> nodes_;
  std::unordered_map<CellKey, std::vector<int>> cells_;
  int roads_ = 0;
};

}  // namespace fh
