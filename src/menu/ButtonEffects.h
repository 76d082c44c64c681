#pragma once
// The buttons' movement: a light sweep across a button (`btnshine`, only on devices with more
// than 2048 MB, where it is cheap enough) and a slow pulse (`animate_btn`).
#include "platform/core/Core.h"

namespace fh {

class btnshine : public Component {
  FH_COMPONENT(btnshine)

 public:
  static constexpr const char* kAnimate = "animate";  // named operation: one sweep
  static constexpr int kMinMemoryMb = 2048;  // at or below: the shine is hidden

  Ref<Transform> shine;  // the shine picture over the button
  float offset = 160;    // local x of the sweep's end; it starts at -offset
  float speed = 0.6f;    // seconds per sweep
  float minDelay = 1.5f, maxDelay = 3.5f;

  btnshine();
  void OnStart() override;
  void Inspect(Inspector& in) override;
  void animate();
};

class animate_btn : public Component {
  FH_COMPONENT(animate_btn)

 public:
  static constexpr const char* kFlip = "Flip";
  static constexpr float kFirstFlip = 1.0f, kFlipEvery = 0.5f, kRate = 5.0f;
  static constexpr glm::vec3 kOutScale{1.1f, 1.1f, 1.0f};

  bool isOut = false;  // in the enlarged phase

  animate_btn();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
