#pragma once
// A rock waiting above the road: once the player's vehicle comes within `Distance` metres it
// gets its gravity and collider and falls, with its rumble. While the vehicle stays near the
// rumble is kept on; it stops 5 s after the vehicle has moved away.
#include "platform/core/Core.h"

namespace fh {

class Rigidbody;
class Collider;
class AudioSource;

class RockFallingScript : public Component {
  FH_COMPONENT(RockFallingScript)

 public:
  static constexpr float kSoundSeconds = 5.0f;

  Ref<SceneObject> PlayerVehicle;  // found by its tag when the rock starts
  int Distance = 0;                // metres; 0 never falls

  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  bool falling() const { return falling_; }

 private:
  Sequence SoundFor5s();

  Ref<Rigidbody> body_;
  Ref<Collider> collider_;
  Ref<AudioSource> sound_;
  bool falling_ = false;
};

}  // namespace fh
