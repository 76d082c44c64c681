#pragma once
// The race standings on the race environment: the racers sorted by the counting triggers they
// have passed (fewest first, so the leader is last) and the standings board, whose top row is
// the leader's. The player's row is green, the others red. After each sort the player's place
// (1 = leading) goes to the HUD's position figure.
#include <array>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace fh {

class AI_CarPosition;

class AiPositionCounter : public Component {
  FH_COMPONENT(AiPositionCounter)

 public:
  static constexpr int kBoards = 4;  // one per racing level, 26..29

  std::vector<Ref<AI_CarPosition>> positionCounters;  // the racers, in standings order after a sort
  std::vector<int> nums;                              // their counts, sorted with them
  std::vector<Ref<Text>> positions;                   // board rows: slot i shows racer i
  std::array<Ref<SceneObject>, kBoards> PosParent;    // the boards of levels 26..29
  int level = 0;                                      // racers in this race; 0 outside races

  void OnStart() override;
  void Inspect(Inspector& in) override;

  // Re-sorts the racers and redraws the board.
  void SelectionSort();
  // Shows the board of racing level `levelIndex`.
  void ShowBoard(int levelIndex);
  // The player's place, 1 for the leader; 0 when the player is not among the racers.
  int PlayerPlace() const;
};

}  // namespace fh
