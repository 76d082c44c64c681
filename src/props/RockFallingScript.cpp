/*
 * Polls the distance to the player's vehicle each frame and, once it is inside the range, releases
 * the rock and restarts the timed rumble. The release is one-way: nothing here takes gravity or
 * the collider away again when the vehicle leaves.
 */
#include "props/RockFallingScript.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "props/PropTags.h"

namespace fh {

void RockFallingScript::OnStart() {
  PlayerVehicle = SceneObject::FindTagged(props::kPlayerTag);
  body_ = GetComponent<Rigidbody>();
  collider_ = GetComponent<Collider>();
  sound_ = GetComponent<AudioSource>();
  if (!body_ || !collider_ || !sound_) {
    Log::Error(sceneObject()->name + ": RockFallingScript needs a rigid body, a collider and an audio source; it stays put");
    set_enabled(false);
  }
}

void RockFallingScript::OnFrame() {
  if (!PlayerVehicle || !body_) return;
  const float d = glm::distance(transform()->position(), PlayerVehicle->transform()->position());
  // A distance is never negative, so a range of 0 always returns here.
  if (d >= static_cast<float>(Distance)) return;
  body_->useGravity = true;
  if (collider_) collider_->set_enabled(true);
  if (!falling_) Log::Info(sceneObject()->name + " falls");
  falling_ = true;
  // Each frame near the rock starts the 5 s over, so the rumble ends 5 s after the vehicle left.
  StopAllSequences();
  // The stopped sequence never reached its switch-off, so the source stays enabled across restarts
  // and only the last sequence silences it.
  StartSequence(SoundFor5s());
}

Sequence RockFallingScript::SoundFor5s() {
  if (sound_) sound_->set_enabled(true);
  co_await Wait(kSoundSeconds);
  if (sound_) sound_->set_enabled(false);
}

void RockFallingScript::Inspect(Inspector& in) {
  in.Field("PlayerVehicle", PlayerVehicle);
  in.Field("Distance", Distance);
  in.ReadOnly("falling", falling_);
}

}  // namespace fh
