#pragma once
// Rendering fitted to the device when its object is created: quality level 0, and on devices of
// at most 2048 MB smaller textures, no per-pixel lamps and no shadows.
#include "platform/core/Core.h"

namespace fh {

class Device_Spec : public Component {
  FH_COMPONENT(Device_Spec)

 public:
  static constexpr int kSmallMemoryMb = 1200;    // below: textures at an eighth per side
  static constexpr int kMiddleMemoryMb = 2048;   // up to here (from above 1200): a quarter
  static constexpr int kMiddleTextureLimit = 2;
  static constexpr int kSmallTextureLimit = 3;

  void OnCreate() override;
  // The quality set-up for a device of `memoryMb`.
  static void Apply(int memoryMb);
};

}  // namespace fh
