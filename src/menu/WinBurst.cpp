/*
 * Simulates the child objects as simple projectiles: enabling gives each child a random direction,
 * speed and spin, and frames integrate the motion and write it to the child transforms. Piece i
 * belongs to child i, so reordering the children during a burst swaps their paths.
 */
#include "menu/WinBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"
#include "platform/ui/Image.h"

namespace fh::Brightvane {

float WinBurst::Next() {
  // The unsigned product wraps at 32 bits by design. The upper 24 bits fit a float exactly, so the
  // result stays below 1. The state carries on from burst to burst, so they differ.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void WinBurst::OnEnable() {
  age_ = 0;
  const int n = transform()->childCount();
  pieces_.assign(n, {});
  for (Piece& p : pieces_) {
    const float direction = glm::radians(20.0f + 140.0f * Next());  // mostly upwards, fanned out
    const float speed = speedMin + (speedMax - speedMin) * Next();
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.angle = 360.0f * Next();
    p.spin = (2 * Next() - 1) * spinMax;
  }
  // Places the pieces at once, so they do not show for a frame where the last burst left them.
  OnFrame();
}

void WinBurst::OnFrame() {
  const float dt = Time::frameTime;
  age_ += dt;
  // At a lifetime of 2.5 the pictures stay opaque until 1.5 seconds, are at half alpha at 2.0 and
  // gone at 2.5.
  const float fade = std::clamp(1.0f - (age_ - 0.6f * lifetime) / (0.4f * lifetime), 0.0f, 1.0f);
  // The children may have changed since the burst began; extra ones on either side are left out.
  const int n = std::min(transform()->childCount(), static_cast<int>(pieces_.size()));
  for (int i = 0; i < n; ++i) {
    Piece& p = pieces_[i];
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    Transform* t = transform()->GetChild(i);
    t->set_localPosition({p.position.x, p.position.y, 0});
    t->set_localAngles({0, 0, p.angle});
    if (Image* image = t->sceneObject()->GetComponent<Image>()) image->color.a = fade;
  }
}

void WinBurst::Inspect(Inspector& in) {
  in.Field("lifetime", lifetime);
  in.Field("speedMin", speedMin);
  in.Field("speedMax", speedMax);
  in.Field("gravity", gravity);
  in.Field("spinMax", spinMax);
  in.ReadOnly("age", age_);
}

}  // namespace fh::Brightvane
