#pragma once
#include "platform/physics/Collider.h"

namespace fh {

class CapsuleCollider final : public Collider {
  FH_COMPONENT(CapsuleCollider)

 public:
  float radius = 0.5f;  // m
  float height = 2.0f;  // m, end to end including both caps
  int direction = 1;    // axis: 0 X, 1 Y, 2 Z

  ShapeDesc DescribeShape() const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
