#pragma once
// Low-poly geometry assembled in code: flat and smooth primitives with vertex colours, gathered
// into one mesh with a submesh per material slot, so a whole building or a whole chunk of
// forest is one renderer. Sizes are metres. Geometry is given in a local frame that
// SetTransform maps into the mesh's space; fronts face outwards (the renderer's winding rule is
// applied here, callers only say which way a face looks).
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace fh {
class Mesh;
struct TriangleMesh;
}  // namespace fh

namespace fh::content {

class MeshBuilder {
 public:
  explicit MeshBuilder(int slots = 1);

  // Geometry added from now on is mapped by m (normals by its rotation part).
  void SetTransform(const glm::mat4& m);
  const glm::mat4& transform() const { return transform_; }
  void SetColor(Color c) { color_ = c; }
  Color color() const { return color_; }
  // Material slot of the triangles added from now on (0 .. slots - 1).
  void SetSlot(int slot);
  int slot() const { return slot_; }
  // Texture coordinates per metre on box faces and cylinder sides (u along, v up).
  void SetUvScale(glm::vec2 perMetre) { uvScale_ = perMetre; }

  // Raw access: a vertex in local space (returns its index), and a triangle of earlier
  // vertices whose front faces `outward` (local direction).
  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) { Facing(a, b, c, MapNormal(outward)); }
  // A flat triangle whose front faces `outward` (local); uvs from the corners' xz unless given.
  void FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
  void FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec3 outward);
  // A flat planar quad a-b-c-d (in order round its edge) facing `outward`.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec2 ud,
            glm::vec3 outward);

  enum BoxFace : unsigned { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8, kBack = 16, kFront = 32, kAllFaces = 63 };
  // An axis-aligned box (in the local frame) around `center`; `faces` picks the sides built.
  void Box(glm::vec3 center, glm::vec3 size, unsigned faces = kAllFaces);
  // A box standing on y = base.y, its footprint centred on base.
  void BoxOn(glm::vec3 base, glm::vec3 size, unsigned faces = kAllFaces & ~kBottom) {
    Box(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, faces);
  }
  // A box whose top and bottom are tilted along z (ramps, windscreens): the top edge at the
  // back (-z) is `backTop` high, at the front (+z) `frontTop`, both above base.y.
  void Wedge(glm::vec3 base, glm::vec2 sizeXZ, float backTop, float frontTop);
  // A gable roof on a rectangle at height base.y, ridge along z, `rise` metres high.
  void GableRoof(glm::vec3 base, glm::vec2 sizeXZ, float rise, float overhang = 0.3f);

  // Round shapes stand along +Y from `base`. Smooth shapes share normals round their side.
  void Cylinder(glm::vec3 base, float radius, float height, int segments, bool caps = true, bool smooth = true);
  // A truncated cone; radiusTop 0 gives a cone.
  void Frustum(glm::vec3 base, float radiusBottom, float radiusTop, float height, int segments, bool caps = true,
               bool smooth = false);
  // A cylinder from a to b, any direction (pipes, poles, axles).
  void Pipe(glm::vec3 a, glm::vec3 b, float radius, int segments, bool caps = true);
  // A low-poly ball: an icosahedron subdivided `detail` times (0: 20 faces, 1: 80), flat,
  // each vertex pushed out by up to `jitter` of the radius (seeded), scaled by `scale`.
  void Blob(glm::vec3 center, glm::vec3 scale, int detail, float jitter, uint32_t seed);
  // A UV sphere, smooth.
  void Sphere(glm::vec3 center, float radius, int segments, int rings);
  // A solid wheel along the local X axis: tyre (smooth side), flat sidewalls.
  void Disc(glm::vec3 center, float radius, float width, int segments);

  bool empty() const { return vertices_.empty(); }
  int slotCount() const { return static_cast<int>(indices_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const;
  int triangleCount(int slot) const { return static_cast<int>(indices_[static_cast<size_t>(slot)].size() / 3); }

  // One submesh per slot, in slot order (empty slots stay as empty submeshes so material i
  // always meets slot i).
  // The geometry moves out: the builder is empty afterwards.
  std::shared_ptr<Mesh> TakeMesh(std::string name);
  // Copies everything from another builder through its own positions (no transform applied).
  void Append(const MeshBuilder& other);
  // Copies another builder's geometry mapped by m (then by this builder's transform), its
  // colours multiplied by tint; slots map to the same slots.
  void AppendTransformed(const MeshBuilder& other, const glm::mat4& m, Color tint);
  void Clear();

 private:
  uint32_t Push(glm::vec3 mapped, glm::vec3 mappedNormal, glm::vec2 uv);
  // A triangle of stored vertices, wound so its front faces `outward` (mesh space).
  void Facing(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  glm::vec3 Map(glm::vec3 p) const;
  glm::vec3 MapNormal(glm::vec3 n) const;
  void Ring(glm::vec3 base, float radius, float y, int segments, std::vector<glm::vec3>& out) const;

  struct V {
    glm::vec3 p;
    glm::vec3 n;
    glm::vec2 uv;
    Color color;
  };
  std::vector<V> vertices_;
  std::vector<std::vector<uint32_t>> indices_;  // per slot
  glm::mat4 transform_{1.0f};
  glm::mat3 normalMatrix_{1.0f};
  bool identity_ = true;
  Color color_ = Color::White();
  int slot_ = 0;
  glm::vec2 uvScale_{0.25f, 0.25f};
};

// The transform of a pose: position, then yaw about +Y in degrees (0 faces +Z).
glm::mat4 PoseMatrix(glm::vec3 position, float yawDegrees);

}  // namespace fh::content
