#pragma once
#include "platform/physics/Collider.h"

namespace fh {

class BoxCollider final : public Collider {
  FH_COMPONENT(BoxCollider)

 public:
  glm::vec3 size{1.0f};  // m, full edge lengths in local space

  ShapeDesc DescribeShape() const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
