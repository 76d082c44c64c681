#pragma once
// The tanker pickup stop: the truck sets out without its trailer and fetches it. On the stop's
// first frame the truck's tanker and trailer are hidden; every frame while the level controller's
// `collision` is set a copy of AttachTanker starts. AttachTanker puts the screen to black,
// places the truck at the pickup (fixed spots on levels 15, 18 and 20), shows the trailer
// hitched and the guidance arrows, and hands the truck back.
//
// The copies started while `collision` stays set overlap. Only the copy that clears `collision`
// finishes the pickup; every other copy ends at its next step once the pickup is over, so none
// of them moves, locks or hides anything after the black screen has lifted. The pickup happens
// once per level: a later touch of the pickup zone starts nothing.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace fh {

class TruckTankerPickup : public Component {
  FH_COMPONENT(TruckTankerPickup)

 public:
  static constexpr float kLevel20TurnRadians = -1.6057029f;  // -92 degrees about the vertical
  static constexpr glm::vec3 kLevel15Spot{-4009.0f, -16.5f, 3217.0f};
  static constexpr glm::vec3 kLevel18Spot{-2484.854f, -17.14881f, 5934.367f};
  static constexpr glm::vec3 kLevel20Spot{-4001.17f, -3.48f, 13479.61f};

  Ref<SceneObject> levelArrows;  // guidance arrows shown once the trailer is picked up
  glm::quat rotation;            // the truck's rotation at the level-20 pickup

  TruckTankerPickup();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  Sequence AttachTanker();
  // A copy of AttachTanker has cleared `collision`: the trailer is in place.
  bool pickupOver() const { return pickupOver_; }

 private:
  // Marks the pickup as finished by the calling copy; false when another copy already had.
  bool Finish();
  bool pickupOver_ = false;
};

}  // namespace fh
