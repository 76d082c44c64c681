/*
 * Checks that the indices form whole triangles and stay within the vertices.
 */
#include "platform/physics/TriangleMesh.h"

namespace fh {

bool TriangleMesh::IsValid() const {
  if (indices.size() < 3 || indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return false;
  return true;
}

}  // namespace fh
