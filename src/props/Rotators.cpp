/*
 * Turns transforms by a small angle per frame or per physics step. Where the angle is scaled by
 * elapsed time the speed holds at any frame rate.
 */
#include "props/Rotators.h"

#include "platform/core/Inspector.h"

namespace fh {

namespace {
float FrameTime() { return static_cast<float>(Time::frameTime); }
}  // namespace

void SkyRotate::OnFrame() { transform()->Rotate(glm::vec3(0, 0, 1), speed * FrameTime(), Space::Self); }

void SkyRotate::Inspect(Inspector& in) { in.Field("speed", speed); }

void WindRotate::OnFrame() { transform()->Rotate(glm::vec3(1, 0, 0), speed * FrameTime(), Space::Self); }

void WindRotate::Inspect(Inspector& in) { in.Field("speed", speed); }

// Not scaled by time: an angle of 1 gives 60 degrees per second at 60 frames per second, but 30 at
// 30.
void Rotate::OnFrame() { transform()->Rotate(glm::vec3(xAngle, yAngle, zAngle), Space::World); }

void Rotate::Inspect(Inspector& in) {
  in.Field("xAngle", xAngle);
  in.Field("yAngle", yAngle);
  in.Field("zAngle", zAngle);
}

void SimpleRotator::OnEnable() { transform()->set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

// With rotationSpeed 10 and direction (0, 1, 0) this is 10 degrees per second about the local y
// axis.
void SimpleRotator::OnPhysicsStep() {
  transform()->Rotate(direction * static_cast<float>(Time::physicsStep) * rotationSpeed, Space::Self);
}

void SimpleRotator::Inspect(Inspector& in) {
  in.Field("rotationSpeed", rotationSpeed);
  in.Field("direction", direction);
}

void RotorsRotate::OnFrame() {
  // Orbits the world origin, so the position moves too; a full circle takes 18 s.
  if (centerpoint) centerpoint->RotateAround(glm::vec3(0.0f), glm::vec3(0, 1, 0), kDegreesPerSecond * FrameTime());
}

void RotorsRotate::Inspect(Inspector& in) { in.Field("centerpoint", centerpoint); }

}  // namespace fh
