#pragma once
// A burst of confetti over a panel: every time its object is made active, its child pictures
// fly out from its centre, tumble, fall and fade over `lifetime` seconds. Draws from its own
// seeded generator, so it never moves the game's random sequence.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Core.h"

namespace fh::Brightvane {

class WinBurst : public Component {
  FH_COMPONENT(WinBurst)

 public:
  float lifetime = 2.5f;    // seconds
  float speedMin = 300;     // canvas units per second
  float speedMax = 900;
  float gravity = 1100;     // canvas units per second squared, downwards
  float spinMax = 720;      // degrees per second

  void OnEnable() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

 private:
  struct Piece {
    glm::vec2 position{0.0f}, velocity{0.0f};
    float angle = 0, spin = 0;
  };
  float Next();  // 0..1
  std::vector<Piece> pieces_;
  float age_ = 0;
  uint32_t state_ = 0x9E3779B9u;
};

}  // namespace fh::Brightvane
