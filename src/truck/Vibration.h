#pragma once
// Shakes its object's local pose in a decaying sine: camera shake. Each full swing of the sine
// multiplies the amplitudes by the decrease multiplier; after the last swing the rest pose is
// put back. While active it shows an on-screen "shake" button that starts a shake.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {

class Vibration : public Component {
  FH_COMPONENT(Vibration)

 public:
  static constexpr const char* kStartShaking = "StartShaking";  // named operations
  static constexpr const char* kStopShaking = "StopShaking";

  // ---- the starting values ----
  bool vibrateOnAwake = true;
  glm::vec3 startingShakeDistance{0};  // peak offset of the local position
  // Peak added to the local rotation's x, y, z components (raw quaternion parts, not angles).
  glm::quat startingRotationAmount{0, 0, 0, 0};
  float shakeSpeed = 60;            // radians per second of the sine
  float decreaseMultiplier = 0.5f;  // applied to the amplitudes after each full swing
  int numberOfShakes = 8;           // full swings
  bool shakeContinuous = false;     // keep shaking without counting down

  // ---- the shake in progress ----
  glm::vec3 actualStartingShakeDistance{0};
  glm::quat actualStartingRotationAmount{0, 0, 0, 0};
  float actualShakeSpeed = 0;
  float actualDecreaseMultiplier = 0;
  int actualNumberOfShakes = 0;

  // The rest pose, recorded when a shake starts; all zeros before the first one.
  glm::vec3 originalPosition{0};
  glm::quat originalRotation{0, 0, 0, 0};

  Vibration();
  void OnCreate() override;
  void OnDrawGui() override;
  void Inspect(Inspector& in) override;

  void StartShaking();
  void StartShaking(glm::vec3 shakeDistance, glm::quat rotationAmount, float speed, float diminish, int numOfShakes);
  void StartShakingRandom(float minDistance, float maxDistance, float minRotationAmount, float maxRotationAmount);
  void StopShaking();

 private:
  Sequence Shake();
  void RestorePose();
};

}  // namespace fh
