#pragma once
// The stunt course's pieces: rings to drive through in order, the parking finish, hurdles,
// traffic and fatal objects that cost lives, the 3 s of grace after a hit, the hearts,
// rotating platforms, checkpoints for the save-me reset, level endings and small displays.
#include <memory>
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Material;
class Text;
class CanvasController;

class RingScript : public Component {
  FH_COMPONENT(RingScript)

 public:
  static constexpr int kVisibleAhead = 8;  // rings drawn beyond the next one

  int SerialNumber = 1;
  bool IsInverted = false;
  bool isReached = false;
  std::shared_ptr<Material> NormalRing, CurrentRing;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;
  // Whether the ring shows now, and whether in the "next" material.
  bool Drawn() const;
  bool IsNext() const;
};

class CompleteCollider : public Component {
  FH_COMPONENT(CompleteCollider)

 public:
  static inline bool Complete = false;  // the finish zone was reached this frame
  bool reached = false;
  Ref<SceneObject> MainPlayer, parkingSign;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;
};

// Sets whether the vehicle stands in the parking bay backwards or nose first.
class ReverseCheck : public Component {
  FH_COMPONENT(ReverseCheck)

 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

class CollisionEnablingScript : public Component {
  FH_COMPONENT(CollisionEnablingScript)

 public:
  static constexpr float kGraceSeconds = 3.0f;
  static inline bool CollisionEnabled = true;  // hits cost a life
  float time = 0;

  void OnStart() override;
  void OnFrame() override;
};

// Takes one life (and vibrates) for a hit while hits count.
void LoseALife();

class HurdlesCollisionScript : public Component {
  FH_COMPONENT(HurdlesCollisionScript)

 public:
  void OnCollisionEnter(const Collision& collision) override;
};

class VehicleCollision : public Component {
  FH_COMPONENT(VehicleCollision)

 public:
  Ref<CanvasController> MainCanvas;
  bool IsGameOver = false;

  void OnStart() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
};

class over : public Component {
  FH_COMPONENT(over)

 public:
  void OnCollisionEnter(const Collision& collision) override;
};

class HealthbarScript : public Component {
  FH_COMPONENT(HealthbarScript)

 public:
  std::vector<Ref<SceneObject>> Hearts;
  void OnFrame() override;
};

class RotatingPlatform : public Component {
  FH_COMPONENT(RotatingPlatform)

 public:
  static constexpr float kLeaveDistance = 10.0f;  // metres: farther away, a new ride may start
  static constexpr float kBoardReach = 0.8f;      // metres in x and z from the platform's centre
  static constexpr float kSoundDelay = 0.5f;
  static inline bool IsRotatingPlatform = false;
  Ref<SceneObject> MainPlayer;
  Ref<Transform> PlayerParent;

  RotatingPlatform();
  void OnStart() override;
  void OnFrame() override;
  void PlayerMakeActive();

 private:
  Sequence SoundAfterDelay();
};

// Hands the save-me reset (on MainCanvas) this point and where to face after it.
class CheckPoint : public Component {
  FH_COMPONENT(CheckPoint)

 public:
  static constexpr int kLastLevelOfFirstLook = 3;  // above it the reset faces LookAt2
  Ref<SceneObject> MainCanvas;
  Ref<Transform> LookAt1, LookAt2;

  void OnTriggerEnter(Collider& other) override;
};

class Ending : public Component {
  FH_COMPONENT(Ending)

 public:
  Ref<SceneObject> Ending1, Ending2, Ending5, Ending6;
  void OnTriggerEnter(Collider& other) override;
};

class DisableRing : public Component {
  FH_COMPONENT(DisableRing)

 public:
  void OnTriggerEnter(Collider& other) override;
};

class StarsAndRewards : public Component {
  FH_COMPONENT(StarsAndRewards)

 public:
  Ref<Text> TotalCoins;
  void OnStart() override;
};

class GameAppearanceOveride : public Component {
  FH_COMPONENT(GameAppearanceOveride)

 public:
  static constexpr float kAmbient = 0.3f;
  void OnStart() override;
};

}  // namespace fh
