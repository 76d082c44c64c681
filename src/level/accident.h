#pragma once
// The level-16 crash, on the car of the cut-scene: when the car reaches the object tagged
// "TruckAccident" the tree falls on it, the car drops, the message pops up, and the truck is
// given back with the wreck left beside the road.
#include "platform/core/Core.h"

namespace fh {

class DriveButtons;

class accident : public Component {
  FH_COMPONENT(accident)

 public:
  static constexpr const char* kTruckAccidentTag = "TruckAccident";

  Ref<DriveButtons> UIButtons;  // DriveButtons::instance when unset
  Ref<SceneObject> tree;        // the tree that falls on the car, hidden afterwards

  void Inspect(Inspector& in) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence Crash();
  DriveButtons* Buttons() const;
};

}  // namespace fh
