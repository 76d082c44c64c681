/*
 * Turns trigger events into an animator flag and plays the motor sound after a delay. That flag is
 * the sole record of open or closed, so a second enter while open starts no new sound. Without an
 * animator the barrier counts as closed.
 */
#include "props/BarrierScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "props/PropTags.h"

namespace fh {

void BarrierScript::OnStart() {
  animator_ = GetComponent<Animator>();
  sound_ = GetComponent<AudioSource>();
  if (!animator_) Log::Error(sceneObject()->name + ": BarrierScript has no animator; the barrier never lifts");
}

bool BarrierScript::IsPlayer(const Collider& other) {
  // A substring match: a longer tag that contains kPlayerTag counts as well.
  return other.sceneObject()->tag.find(props::kPlayerTag) != std::string::npos;
}

bool BarrierScript::Open() const { return animator_ && animator_->GetBool(props::kOpenGate); }

void BarrierScript::SetOpen(bool open) {
  if (!animator_) return;
  animator_->SetBool(props::kOpenGate, open);
  StartSequence(SoundAfterDelay());
}

Sequence BarrierScript::SoundAfterDelay() {
  co_await Wait(kSoundDelay);
  // Tested after the wait, since the source may have been switched off meanwhile.
  if (sound_ && sound_->isActiveAndEnabled()) sound_->Play();
}

void BarrierScript::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other) && !Open()) SetOpen(true);
}

void BarrierScript::OnTriggerExit(Collider& other) {
  if (IsPlayer(other) && Open()) SetOpen(false);
}

void BarrierScript::Inspect(Inspector& in) { in.ReadOnly("open", Open()); }

}  // namespace fh
