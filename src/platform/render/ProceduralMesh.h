#pragma once
// Low-poly geometry for the game's world, made in code: boxes (optionally with rounded edges),
// cylinders, cones, spheres, planes, heightfield terrain and road ribbons along a polyline.
// Every mesh has unit normals, uvs and indices in range; sizes are metres. Shapes are centred
// on the origin unless said otherwise; cylinders and cones stand along +Y.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace fh {

class ProceduralMesh {
 public:
  // A box of `size`; bevel > 0 rounds the edges with that radius (clamped to half the
  // smallest side). Uvs span 0..1 on each face.
  static std::shared_ptr<Mesh> Box(glm::vec3 size, float bevel = 0.0f);
  // From y = -height/2 to +height/2; caps flat-shaded, side smooth; u around, v up.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16, bool caps = true);
  // Base at y = 0, apex at y = height.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16, bool cap = true);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10);
  // In the XZ plane facing +Y; uvs 0..uvRepeat across.
  static std::shared_ptr<Mesh> Plane(glm::vec2 size, glm::ivec2 cells = {1, 1}, glm::vec2 uvRepeat = {1, 1});
  // Terrain over [origin.x, origin.x + size.x] x [origin.y, origin.y + size.y] (world X and Z),
  // with `cells` quads per side and y = height(x, z). Uvs repeat once per `uvTile` metres.
  // `skirt` > 0 hangs a strip that many metres down from the edges, so that tiles meshed at
  // different detail show no gaps where they meet.
  static std::shared_ptr<Mesh> Heightfield(glm::vec2 origin, glm::vec2 size, glm::ivec2 cells,
                                           const std::function<float(float x, float z)>& height, float uvTile = 10.0f,
                                           float skirt = 0.0f);

  struct RoadOptions {
    float width = 8.0f;         // metres, edge to edge
    float uvLength = 16.0f;     // metres of road per repeat of the texture along v
    float lift = 0.03f;         // metres above the polyline (keeps the road above terrain)
    float shoulder = 0.0f;      // metres of sloped verge on each side, 0 for none
    float shoulderDrop = 0.4f;  // metres the verge falls towards its outer edge
    bool closed = false;        // joins the last point to the first (race loops)
  };
  // A flat ribbon along the polyline, u 0..1 across (0 on the left) and v along the length.
  // Corners are mitred so the width stays `width` measured square to the road.
  static std::shared_ptr<Mesh> RoadRibbon(const std::vector<glm::vec3>& polyline, const RoadOptions& options);
  static std::shared_ptr<Mesh> RoadRibbon(const std::vector<glm::vec3>& polyline) {
    return RoadRibbon(polyline, RoadOptions{});
  }
};

}  // namespace fh
