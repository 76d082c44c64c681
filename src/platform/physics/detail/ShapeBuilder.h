#pragma once
// Makes the Bullet shape for one collider from its description and world scale.
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/physics/detail/Records.h"

namespace fh::detail {

// Fills c.shape (and c.meshInterface, c.volume). False, with one log line naming the object,
// when the description cannot become a shape; c.shape is then empty.
bool BuildShape(ColliderRec& c, const ShapeDesc& desc, glm::vec3 scale, const TriangleMeshPtr& mesh, bool onBody,
                std::string_view objectName);

}  // namespace fh::detail
