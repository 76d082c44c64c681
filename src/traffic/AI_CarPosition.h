#pragma once
// The standings entry of one racing truck, the player's included: it counts the numbered
// counting triggers the truck passes (each only in driving order, never the same one twice in a
// row) and re-sorts the board after each. A computer truck that crosses the finish line after
// its last lap loses the race for the player.
#include <string>

#include "platform/core/Core.h"

namespace fh {

class Collider;

class AI_CarPosition : public Component {
  FH_COMPONENT(AI_CarPosition)

 public:
  static constexpr const char* kFinishCheck = "FinishCheck";
  static constexpr float kFinishHoldSeconds = 15;  // a computer truck's next crossing counts after this

  std::string name;                 // shown on the board; the player's truck carries "You"
  int counter = 0;                  // counting triggers passed
  Ref<Collider> detectionCollider;  // the last counting trigger counted
  int Collider_Name = 0;            // the number of the last counting trigger entered
  int Race_counter = 0;             // finish-line crossings of a computer truck
  bool finishCheck = false;         // a finish-line crossing is being held off
  bool once = false;                // the player's truck has switched the board on

  AI_CarPosition();
  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;

  void FinishCheck();
  void counterManagement();

 private:
  bool IsPlayer() const;
  void FinishLine();
  void CountingTrigger(Collider& trigger);
};

}  // namespace fh
