#pragma once
// Small showroom pieces: the turntable under the vehicle on show and the vehicle's body paint.
#include <string>

#include "platform/core/Core.h"

namespace fh {

// Turns its object by one degree about the vertical axis every frame.
class SelectionRotateScript : public Component {
  FH_COMPONENT(SelectionRotateScript)

 public:
  static constexpr float kDegreesPerFrame = 1.0f;
  void OnFrame() override;
};

// Gives the renderer on its object the packaged body material of the stored "CarDesign"
// (designs 2..8; anything else wears design 1), at start and, in the first scene of the build
// list, every frame.
class ChangeVehicleMaterial : public Component {
  FH_COMPONENT(ChangeVehicleMaterial)

 public:
  static constexpr int kDesigns = 8;
  static constexpr int kRefreshScene = 0;
  // The packaged material of a design: "CarMaterials/car_body 1" ... "CarMaterials/car_body 8".
  static std::string MaterialName(int design);
  // The design the stored value selects.
  static int Design(int stored);

  void OnStart() override;
  void OnFrame() override;

 private:
  void Apply();
};

}  // namespace fh
