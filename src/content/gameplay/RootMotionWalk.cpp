/*
 * Moves the object along its own forward axis by speed times frame time, but only while an active
 * Animator on it is in the walk state.
 */
#include "content/gameplay/RootMotionWalk.h"

#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"

namespace fh::content {

void RootMotionWalk::OnFrame() {
  const Animator* animator = GetComponent<Animator>();
  if (!animator || !animator->isActiveAndEnabled() || !animator->IsInState(kWalkState)) return;
  transform()->Translate(transform()->forward() * speed * Time::frameTime, Space::World);
}

void RootMotionWalk::Inspect(Inspector& in) { in.Field("speed", speed); }

}  // namespace fh::content
