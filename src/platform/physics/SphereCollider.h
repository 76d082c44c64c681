#pragma once
#include "platform/physics/Collider.h"

namespace fh {

class SphereCollider final : public Collider {
  FH_COMPONENT(SphereCollider)

 public:
  float radius = 0.5f;  // m, scaled by the largest axis scale

  ShapeDesc DescribeShape() const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
