/*
 * Moves menu buttons in two ways. The sweep is a loop: each tween's completion puts the shine back
 * at its start and calls the same operation again. The pulse splits its work between a repeating
 * timer, which only toggles a flag, and the frame handler, which eases the scale towards the goal
 * that flag selects.
 */
#include "menu/ButtonEffects.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/core/Inspector.h"
#include "platform/system/Device.h"

namespace fh {

btnshine::btnshine() { Bind(kAnimate, [this] { animate(); }); }

void btnshine::OnStart() {
  if (!shine) return;
  if (Device::MemoryMb() > kMinMemoryMb) {
    animate();
  } else {
    shine->sceneObject()->SetActive(false);
  }
}

// One sweep to +offset after a random pause, then back to -offset at once and the next sweep.
void btnshine::animate() {
  if (!shine) return;
  Tween::MoveLocalX(shine.get(), offset, speed)
      .setEase(Ease::Linear)
      .setDelay(Random::Range(minDelay, maxDelay))
      .setOnComplete([this] {
        // The shine may have gone while the tween ran, in which case the loop ends here.
        if (!shine) return;
        glm::vec3 p = shine->localPosition();
        p.x = -offset;
        shine->set_localPosition(p);
        animate();
      });
}

void btnshine::Inspect(Inspector& in) {
  in.Field("shine", shine);
  in.Field("offset", offset);
  in.Field("speed", speed);
  in.Field("minDelay", minDelay);
  in.Field("maxDelay", maxDelay);
}

animate_btn::animate_btn() { Bind(kFlip, [this] { isOut = !isOut; }); }

void animate_btn::OnStart() { CallRepeating(kFlip, kFirstFlip, kFlipEvery); }

void animate_btn::OnFrame() {
  // A 0.02 s frame closes 0.1 of the remaining distance; the clamp keeps frames over 0.2 s from
  // overshooting.
  const float t = std::clamp(Time::frameTime * kRate, 0.0f, 1.0f);
  const glm::vec3 goal = isOut ? kOutScale : glm::vec3(1.0f);
  const glm::vec3 s = transform()->localScale();
  transform()->set_localScale(s + (goal - s) * t);
}

void animate_btn::Inspect(Inspector& in) { in.Field("isOut", isOut); }

}  // namespace fh
