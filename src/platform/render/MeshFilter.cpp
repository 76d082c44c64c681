/*
 * Picks the mesh for a viewing distance and reports mesh details to the inspector.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Inspector.h"
#include "platform/render/QualitySettings.h"

namespace fh {

// Later entries override earlier ones, hence the increasing order. With bias 2, a level at 50 m
// starts at 100 m; a bias of 0 or less counts as 1.
Mesh* MeshFilter::MeshAt(float distance) const {
  Mesh* chosen = sharedMesh.get();
  const float bias = QualitySettings::lodBias > 0 ? QualitySettings::lodBias : 1.0f;
  for (const MeshLod& lod : lods)
    if (lod.mesh && distance >= lod.distance * bias) chosen = lod.mesh.get();
  return chosen;
}

void MeshFilter::Inspect(Inspector& in) {
  in.ReadOnly("mesh", sharedMesh ? sharedMesh->name : std::string());
  in.ReadOnly("vertexCount", sharedMesh ? sharedMesh->vertexCount() : 0);
  in.ReadOnly("lodCount", static_cast<int>(lods.size()));
}

}  // namespace fh
