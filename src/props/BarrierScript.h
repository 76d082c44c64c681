#pragma once
// A boom barrier that lifts for the player: the first collider of the player's vehicle to enter
// the trigger opens it, the first to leave closes it (even while others are still inside).
// Its motor sounds half a second after each change.
#include "platform/core/Core.h"

namespace fh {

class Animator;
class AudioSource;

class BarrierScript : public Component {
  FH_COMPONENT(BarrierScript)

 public:
  static constexpr float kSoundDelay = 0.5f;

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Inspect(Inspector& in) override;

 private:
  static bool IsPlayer(const Collider& other);
  bool Open() const;
  void SetOpen(bool open);
  Sequence SoundAfterDelay();

  Ref<Animator> animator_;
  Ref<AudioSource> sound_;
};

}  // namespace fh
