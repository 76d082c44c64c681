#pragma once
// Static geometry sorted into square chunks of the ground, one builder per chunk, so the
// renderer can leave out what the camera does not see while a chunk is still one draw per
// material. Geometry is in world space; the emitted objects sit at the origin.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/world/MeshBuilder.h"
#include "platform/render/Material.h"

namespace fh {
class SceneObject;
class Transform;
}

namespace fh::content {

// Triangles and renderers a build produced, for the budgets.
struct WorldStats {
  int triangles = 0;
  int renderers = 0;
  int drawCalls = 0;  // non-empty submeshes, i.e. draws when everything is in view
  int colliderTriangles = 0;
  void Add(const WorldStats& o) {
    triangles += o.triangles;
    renderers += o.renderers;
    drawCalls += o.drawCalls;
    colliderTriangles += o.colliderTriangles;
  }
};

class ChunkedMeshes {
 public:
  ChunkedMeshes(float chunkSize, int slots) : size_(chunkSize), slots_(slots) {}

  // The builder of the chunk holding a world position.
  MeshBuilder& At(const glm::vec3& position);
  // The builder of the simpler version of that chunk, drawn instead of it from `farDistance`
  // metres (camera to the chunk's centre) on; one left empty hides the chunk from there on.
  // Chunks without one are always drawn whole.
  MeshBuilder& FarAt(const glm::vec3& position);
  void SetFarDistance(float metres) { farDistance_ = metres; }
  bool empty() const { return chunks_.empty(); }
  int triangleCount() const;

  // One object per non-empty chunk under `parent`, named "<prefix> <x>_<z>", with submesh i
  // drawn by materials[i] (and its simpler version, if any, as the mesh's far level).
  void Emit(Transform* parent, const std::string& prefix, const std::vector<std::shared_ptr<Material>>& materials,
            WorldStats& stats, bool castShadows = true);

 private:
  MeshBuilder& Find(std::unordered_map<int64_t, MeshBuilder>& chunks, const glm::vec3& position);

  float size_;
  int slots_;
  float farDistance_ = 0;
  std::unordered_map<int64_t, MeshBuilder> chunks_;
  std::unordered_map<int64_t, MeshBuilder> far_;
};

// One object holding one mesh (for single props), under parent; adds its counts to stats.
// Returns the object, or null when the builder holds nothing.
SceneObject* EmitMesh(Transform* parent, const std::string& name, const MeshBuilder& builder,
                      const std::vector<std::shared_ptr<Material>>& materials, WorldStats& stats,
                      bool castShadows = true);
SceneObject* EmitMesh(Transform* parent, const std::string& name, MeshBuilder&& builder,
                      const std::vector<std::shared_ptr<Material>>& materials, WorldStats& stats,
                      bool castShadows = true);

}  // namespace fh::content
