#pragma once
// Who may touch whom in the broadphase: static pairs never, kinematic bodies only dynamic
// bodies and triggers, nothing with its own body, and the layer collision matrix.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "platform/physics/detail/Records.h"

namespace fh::detail {

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, 32>& layerMatrix) : layers_(layerMatrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const std::array<uint32_t, 32>& layers_;  // bit j of entry i: layers i and j collide
};

}  // namespace fh::detail
