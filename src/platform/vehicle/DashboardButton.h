#pragma once
// A dashboard button of the vehicle package: starts or stops the engine, switches the
// headlights or changes the camera when clicked ("OnClicked", bound to its UI button), and
// shows its state through `isOn`, which Check() refreshes from the vehicle.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace fh {

class VehicleController;

class DashboardButton : public Component {
  FH_COMPONENT(DashboardButton)

 public:
  enum class ButtonType { StartEngine, Headlights, ChangeCamera };
  static constexpr const char* kOnClicked = "OnClicked";
  static constexpr const char* kCheck = "Check";

  ButtonType buttonType = ButtonType::StartEngine;
  Ref<VehicleController> vehicle;  // when null: the first controllable vehicle in the scene
  bool isOn = false;

  void OnCreate() override;
  void OnEnable() override;
  void Inspect(Inspector& in) override;

  void OnClicked();
  void Check();

 private:
  VehicleController* Vehicle();
};

}  // namespace fh
