/*
 * Gathers world geometry by ground square and turns each square into one scene object. Callers
 * fetch the builder for a position and add triangles to it; full and simpler versions lie in two
 * maps under the same key, which is how Emit pairs them. Emit clears both maps, so builder
 * references fetched earlier must not be used after it.
 */
#include "content/world/ChunkedMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace fh::content {
namespace {

// x fills the upper 32 bits, z the lower. The unsigned cast stops a negative z from spreading its
// sign into x: (1, -1) gives 0x00000001FFFFFFFF, which Emit splits back into 1 and -1.
int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

}  // namespace

MeshBuilder& ChunkedMeshes::Find(std::unordered_map<int64_t, MeshBuilder>& chunks, const glm::vec3& p) {
  // floor, not a plain cast, keeps squares equal across zero: with 500 m chunks, x = -20 belongs
  // to chunk -1, while truncation would put it in 0.
  const int x = static_cast<int>(std::floor(p.x / size_)), z = static_cast<int>(std::floor(p.z / size_));
  auto it = chunks.find(Key(x, z));
  if (it == chunks.end()) it = chunks.emplace(Key(x, z), MeshBuilder(slots_)).first;
  return it->second;
}

MeshBuilder& ChunkedMeshes::At(const glm::vec3& p) { return Find(chunks_, p); }

MeshBuilder& ChunkedMeshes::FarAt(const glm::vec3& p) { return Find(far_, p); }

int ChunkedMeshes::triangleCount() const {
  int n = 0;
  for (const auto& [key, b] : chunks_) n += b.triangleCount();
  return n;
}

void ChunkedMeshes::Emit(Transform* parent, const std::string& prefix,
                         const std::vector<std::shared_ptr<Material>>& materials, WorldStats& stats, bool castShadows) {
  // In key order, so object order (and names) do not depend on hashing.
  std::vector<int64_t> keys;
  keys.reserve(chunks_.size());
  for (const auto& [key, b] : chunks_)
    if (b.triangleCount() > 0) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (int64_t key : keys) {
    const int x = static_cast<int>(key >> 32), z = static_cast<int>(static_cast<int32_t>(key & 0xffffffff));
    const std::string name = prefix + " " + std::to_string(x) + "_" + std::to_string(z);
    // The builder is moved out, which is fine because the map is cleared below. A far version
    // whose full chunk is empty is dropped, and far triangles are not added to stats.
    SceneObject* object = EmitMesh(parent, name, std::move(chunks_.at(key)), materials, stats, castShadows);
    const auto far = far_.find(key);
    // An empty simpler version is kept: from far off the chunk shows nothing.
    if (object && far != far_.end())
      object->GetComponent<MeshFilter>()->lods.push_back({farDistance_, far->second.TakeMesh(name + " far")});
  }
  chunks_.clear();
  far_.clear();
}

SceneObject* EmitMesh(Transform* parent, const std::string& name, MeshBuilder&& builder,
                      const std::vector<std::shared_ptr<Material>>& materials, WorldStats& stats, bool castShadows) {
  if (builder.triangleCount() == 0) return nullptr;
  stats.triangles += builder.triangleCount();
  ++stats.renderers;
  // Slots with 120, 0 and 30 triangles add two draws.
  for (int s = 0; s < builder.slotCount(); ++s) stats.drawCalls += builder.triangleCount(s) > 0 ? 1 : 0;
  SceneObject* object = SceneObject::Create(name);
  object->transform()->SetParent(parent, false);
  auto* renderer = MeshRenderer::AddTo(object, builder.TakeMesh(name), materials.empty() ? nullptr : materials[0]);
  renderer->set_sharedMaterials(materials);
  renderer->castShadows = castShadows;
  return object;
}

SceneObject* EmitMesh(Transform* parent, const std::string& name, const MeshBuilder& builder,
                      const std::vector<std::shared_ptr<Material>>& materials, WorldStats& stats, bool castShadows) {
  // Works on a copy, so the caller can emit the same prop again.
  return EmitMesh(parent, name, MeshBuilder(builder), materials, stats, castShadows);
}

}  // namespace fh::content
