#pragma once
// Holds the mesh that the MeshRenderer on the same object draws, and optional simpler meshes
// used from a distance on (levels of detail; the software rasteriser pays per triangle).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace fh {

// A simpler mesh used from `distance` metres on (times QualitySettings::lodBias). The distance
// is for the mesh at its own size: an object scaled up k times switches k times farther away.
struct MeshLod {
  float distance = 0;
  std::shared_ptr<Mesh> mesh;
};

class MeshFilter final : public Component {
  FH_COMPONENT(MeshFilter)

 public:
  MeshFilter() : Component(DataOnly{}) {}
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<MeshLod> lods;  // in increasing distance

  // The mesh to draw at a distance: the last level whose distance is reached, else sharedMesh.
  Mesh* MeshAt(float distance) const;

  void Inspect(Inspector& in) override;
};

}  // namespace fh
