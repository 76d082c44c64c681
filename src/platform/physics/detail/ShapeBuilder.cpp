/*
 * Turns a collider's description and scale into a Bullet shape, with a volume for the mass
 * computation. BuildShape clears the record's old shape data, then picks a maker by kind. Boxes,
 * spheres, capsules and hulls stand on their own once made, while a triangle mesh shape keeps
 * pointing into the mesh, the mesh interface and the grid, so the record has to hold all of them
 * as long as the shape lives.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "platform/core/Log.h"

namespace fh::detail {
namespace {

constexpr float kMinExtent = 0.005f;  // m: thinner boxes become this thin
constexpr float kDefaultMargin = 0.04f;
constexpr float kPi = 3.14159265f;

std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 size, glm::vec3 scale, float& volume) {
  // The minimum applies to half extents: a box of zero height gets half 0.005, so it is 0.01 m
  // thick. abs lets mirrored scales through.
  const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinExtent));
  volume = 8.0f * half.x * half.y * half.z;
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // The margin lies inside the given size, so it must stay below the smallest half extent; a half
  // of 0.005 gets a margin of 0.0025, not 0.04.
  box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(float radius, glm::vec3 scale, float& volume) {
  const glm::vec3 s = glm::abs(scale);
  // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
  // becomes 1.5.
  const float r = std::max(kMinExtent, std::abs(radius) * std::max({s.x, s.y, s.z}));
  volume = 4.0f / 3.0f * kPi * r * r * r;
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDesc& d, glm::vec3 scale, float& volume) {
  const int axis = std::clamp(d.direction, 0, 2);
  const glm::vec3 s = glm::abs(scale);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(kMinExtent, std::abs(d.radius) * across);
  // The description's height includes both caps, but Bullet wants the straight part alone: height
  // 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
  const float cylinder = std::max(0.0f, std::abs(d.height) * s[axis] - 2.0f * r);
  volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> MakeHull(const TriangleMesh& mesh, glm::vec3 scale, float& volume) {
  auto hull = std::make_unique<btConvexHullShape>();
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& v : mesh.vertices) {
    const glm::vec3 p = v * scale;
    // Passing false puts off the bounds update, which would otherwise run for every point;
    // recalcLocalAabb below does it once and must not be dropped.
    hull->addPoint(btVector3(p.x, p.y, p.z), false);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  hull->recalcLocalAabb();
  const glm::vec3 e = glm::max(hi - lo, glm::vec3(0.0f));
  // The volume is that of the bounding box, an upper bound for the hull; a flat mesh gives 0.
  volume = e.x * e.y * e.z;
  return hull;
}

// Wraps the mesh's buffers without copying them, so the vertices and indices must neither move nor
// be freed while the shape exists. c.rayGrid may come back null, and rays then use Bullet's tree.
void MakeTriangleMesh(ColliderRec& c, const TriangleMesh& mesh, glm::vec3 scale) {
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh.triangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto array = std::make_unique<btTriangleIndexVertexArray>();
  array->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<GridMeshShape>(array.get());
  const glm::vec3 s = glm::abs(scale);
  if (s != glm::vec3(1.0f)) shape->setLocalScaling(btVector3(s.x, s.y, s.z));
  c.rayGrid = MeshRayGrid::Build(*shape);  // after the scaling, which builds the tree again
  shape->grid = c.rayGrid.get();
  // Moving the unique_ptr leaves the array at the same address, so the pointer the shape took from
  // it stays good.
  c.meshInterface = std::move(array);
  c.shape = std::move(shape);
  c.volume = 0;
}

}  // namespace

bool BuildShape(ColliderRec& c, const ShapeDesc& d, glm::vec3 scale, const TriangleMeshPtr& mesh, bool onBody,
                std::string_view objectName) {
  // The shape goes first because it points into what is released after it. The mesh argument must
  // not be a reference to c.mesh, which is emptied here before mesh is read.
  c.shape.reset();
  c.rayGrid.reset();
  c.meshInterface.reset();
  c.mesh.reset();
  c.volume = 0;
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      c.shape = MakeBox(d.size, scale, c.volume);
      return true;
    case ShapeDesc::Kind::Sphere:
      c.shape = MakeSphere(d.radius, scale, c.volume);
      return true;
    case ShapeDesc::Kind::Capsule:
      c.shape = MakeCapsule(d, scale, c.volume);
      return true;
    case ShapeDesc::Kind::Mesh:
      break;
  }
  if (!mesh || !mesh->IsValid()) {
    Log::Error("MeshCollider on '" + std::string(objectName) + "' has no valid triangle mesh; skipped");
    return false;
  }
  // A convex mesh works for static and moving colliders alike; the exact triangle mesh is built
  // for static ones alone.
  if (d.convex) {
    c.shape = MakeHull(*mesh, scale, c.volume);
  } else if (onBody) {
    Log::Error("MeshCollider on '" + std::string(objectName) +
                    "' moves with a Rigidbody but is not convex; skipped");
    return false;
  } else {
    MakeTriangleMesh(c, *mesh, scale);
  }
  // Reached only on success, so a refused mesh is not kept alive by the record.
  c.mesh = mesh;
  return true;
}

}  // namespace fh::detail
