#include "level/CameraShake.h"

#include <nlohmann/json.hpp>

namespace fh {

CameraShake::CameraShake() {
  Bind(kShake, Operation([this](const OperationArgs& args) {
         if (args.is_array() && args.size() >= 2 && args[0].is_number() && args[1].is_number()) {
           StartSequence(Shake(args[0].get<float>(), args[1].get<float>()));
         } else {
           Log::Error(sceneObject()->name + ": CameraShake.Shake needs a duration and a magnitude");
         }
       }));
}

Sequence CameraShake::Shake(float duration, float magnitude) {
  // The camera may go before the sequence that runs its shake does.
  const Ref<SceneObject> camera = sceneObject();
  const glm::vec3 rest = camera->transform()->localPosition();
  float elapsed = 0;
  while (elapsed < duration) {
    if (!camera) co_return;
    // Whole numbers -1 or 0: the camera only ever moves left and down of its rest pose.
    const float a = static_cast<float>(Random::Range(-1, 1));
    const float b = static_cast<float>(Random::Range(-1, 1));
    camera->transform()->set_localPosition({rest.x + magnitude * a, rest.y + magnitude * b, rest.z});
    elapsed += Time::frameTime;
    co_await NextFrame();
  }
  if (camera) camera->transform()->set_localPosition(rest);
}

}  // namespace fh
