#pragma once
// A companion object: enabling this one makes `cube` active too.
#include "platform/core/Core.h"

namespace fh {

class cubeactive : public Component {
  FH_COMPONENT(cubeactive)

 public:
  Ref<SceneObject> cube;

  void OnEnable() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
