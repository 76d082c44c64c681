/*
 * Turns a shake request into one running sequence that moves the object's local pose frame by
 * frame. Each start path ends in the five-argument StartShaking, which copies the values into the
 * `actual...` fields, stops what is running and starts Shake. Shake records the pose it finds as
 * the rest pose and offsets from it, so the earlier shake has to be undone before a new one
 * begins. Stopping and running out both end in RestorePose.
 */
#include "truck/Vibration.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"

namespace fh {
namespace {

// At the default speed of 60 radians per second a swing lasts about 0.105 s, rounded up to whole
// frames.
constexpr float kFullSwing = glm::two_pi<float>();  // radians of the sine per swing
constexpr float kRandomScaleMin = 0.8f;             // spread of the random speed and multiplier
constexpr float kRandomScaleMax = 1.2f;
// Gives -2, -1, 0 or 1, so the default 8 swings become 6 to 9.
constexpr int kRandomShakesMin = -2;  // added to the count; top excluded
constexpr int kRandomShakesMax = 2;

// Quaternions are inspected as raw parts (x, y, z, w): the amounts are not rotations.
glm::vec4 Parts(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The glm::quat constructor takes w first, while the vector holds it last.
glm::quat FromParts(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

Vibration::Vibration() {
  // The overload without arguments, so a shake started by name uses the starting values.
  Bind(kStartShaking, [this] { StartShaking(); });
  Bind(kStopShaking, [this] { StopShaking(); });
}

void Vibration::OnCreate() {
  if (vibrateOnAwake) StartShaking();
}

void Vibration::OnDrawGui() {
  const glm::vec2 screen(Camera::screenSize());
  // Placed in fractions of the screen: at 1280 by 720 the button is 192 by 108 pixels at (128,
  // 576).
  if (GUI::Button(Rect(screen.x * 0.1f, screen.y * 0.8f, screen.x * 0.15f, screen.y * 0.15f), "shake")) StartShaking();
}

void Vibration::StartShaking() {
  StartShaking(startingShakeDistance, startingRotationAmount, shakeSpeed, decreaseMultiplier, numberOfShakes);
}

void Vibration::StartShaking(glm::vec3 shakeDistance, glm::quat rotationAmount, float speed, float diminish,
                             int numOfShakes) {
  actualStartingShakeDistance = shakeDistance;
  actualStartingRotationAmount = rotationAmount;
  actualShakeSpeed = speed;
  actualDecreaseMultiplier = diminish;
  actualNumberOfShakes = numOfShakes;
  // Must come before Shake starts: during a running shake the object is displaced, and Shake would
  // record that displaced pose as the rest pose. It also keeps two shakes from writing the same
  // transform.
  StopShaking();
  StartSequence(Shake());
}

void Vibration::StartShakingRandom(float minDistance, float maxDistance, float minRotationAmount,
                                   float maxRotationAmount) {
  const glm::vec3 distance(Random::Range(minDistance, maxDistance), Random::Range(minDistance, maxDistance),
                           Random::Range(minDistance, maxDistance));
  const float rx = Random::Range(minRotationAmount, maxRotationAmount);
  const float ry = Random::Range(minRotationAmount, maxRotationAmount);
  const float rz = Random::Range(minRotationAmount, maxRotationAmount);
  // Scaled from the starting values, not from the last shake's, so repeated random shakes do not
  // drift: 60 gives 48 to 72, and a multiplier of 0.5 gives 0.4 to 0.6.
  const float speed = shakeSpeed * Random::Range(kRandomScaleMin, kRandomScaleMax);
  const float diminish = decreaseMultiplier * Random::Range(kRandomScaleMin, kRandomScaleMax);
  const int shakes = numberOfShakes + Random::Range(kRandomShakesMin, kRandomShakesMax);
  // The 1 is only a filler for w; Shake reads just x, y and z.
  StartShaking(distance, glm::quat(1, rx, ry, rz), speed, diminish, shakes);
}

void Vibration::StopShaking() {
  StopAllSequences();
  RestorePose();
}

Sequence Vibration::Shake() {
  Transform* t = transform();
  originalPosition = t->localPosition();
  originalRotation = t->localRotation();
  double t0 = Time::time;
  float shakesLeft = static_cast<float>(actualNumberOfShakes);
  // Local copies shrink with each swing, leaving the `actual...` amplitudes as they were given.
  // Speed and multiplier are read from their fields as the shake runs, so a change there takes
  // effect at once.
  glm::vec3 distance = actualStartingShakeDistance;
  glm::vec3 rotation(actualStartingRotationAmount.x, actualStartingRotationAmount.y, actualStartingRotationAmount.z);
  // A count of zero or less skips the loop unless `shakeContinuous` is set. The flag is read every
  // frame, so clearing it ends the shake once the count has run out.
  while (shakesLeft > 0 || shakeContinuous) {
    const float angle = static_cast<float>(Time::time - t0) * actualShakeSpeed;
    const float s = std::sin(angle);
    t->set_localPosition(originalPosition + s * distance);
    const glm::quat current = t->localRotation();
    // x, y and z are offset from the rest rotation; w is taken from the transform as it stands.
    t->set_localRotation(glm::quat(current.w, originalRotation.x + s * rotation.x, originalRotation.y + s * rotation.y,
                                   originalRotation.z + s * rotation.z));
    // Tested after the pose is written, so the frame that passes the full swing still uses the old
    // amplitude. At 30 frames per second and speed 60 the angle runs 0, 2, 4, 6, 8, and 8 is the
    // first above 6.28.
    if (angle > kFullSwing) {
      t0 = Time::time;
      distance *= actualDecreaseMultiplier;
      rotation *= actualDecreaseMultiplier;
      shakesLeft -= 1;
    }
    co_await NextFrame();
  }
  // The last pose written lies past the full swing, where the sine is rarely zero, so the object
  // would otherwise stay displaced.
  RestorePose();
}

// Before the first shake the rest pose is all zeros: the object goes to its parent's origin, and
// the zero quaternion is normalised by the transform into no rotation.
void Vibration::RestorePose() {
  transform()->set_localPosition(originalPosition);
  transform()->set_localRotation(originalRotation);
}

void Vibration::Inspect(Inspector& in) {
  in.Field("vibrateOnAwake", vibrateOnAwake);
  in.Field("startingShakeDistance", startingShakeDistance);
  in.Property(
      "startingRotationAmount", [this] { return Parts(startingRotationAmount); },
      [this](glm::vec4 v) { startingRotationAmount = FromParts(v); });
  in.Field("shakeSpeed", shakeSpeed);
  in.Field("decreaseMultiplier", decreaseMultiplier);
  in.Field("numberOfShakes", numberOfShakes);
  in.Field("shakeContinuous", shakeContinuous);
  in.Field("actualStartingShakeDistance", actualStartingShakeDistance);
  in.Property(
      "actualStartingRotationAmount", [this] { return Parts(actualStartingRotationAmount); },
      [this](glm::vec4 v) { actualStartingRotationAmount = FromParts(v); });
  in.Field("actualShakeSpeed", actualShakeSpeed);
  in.Field("actualDecreaseMultiplier", actualDecreaseMultiplier);
  in.Field("actualNumberOfShakes", actualNumberOfShakes);
  in.Field("originalPosition", originalPosition);
  in.Property(
      "originalRotation", [this] { return Parts(originalRotation); },
      [this](glm::vec4 v) { originalRotation = FromParts(v); });
}

}  // namespace fh
