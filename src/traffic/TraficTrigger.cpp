/*
 * Toggles one vehicle and its path by the truck's distance, tested each physics step, with both
 * hidden at the start and the vehicle's own active flag serving as the state.
 */
#include "traffic/TraficTrigger.h"

#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "traffic/TrafficNames.h"

namespace fh {
namespace {

void Show(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void TraficTrigger::OnStart() {
  PlayerBus = SceneObject::FindTagged(traffic::kPlayerTag);
  Show(TriggerVehicle, false);
  Show(PathOfVehicle, false);
}

void TraficTrigger::OnPhysicsStep() {
  if (!PlayerBus) PlayerBus = SceneObject::FindTagged(traffic::kPlayerTag);  // the truck arrives after the level
  if (!PlayerBus || !TriggerVehicle) return;
  const float d = glm::distance(PlayerBus->transform()->position(), transform()->position());
  const bool shown = TriggerVehicle->activeSelf();
  // With TriggerDistance 100 the pair appears at 100 m or nearer and goes only beyond 120 m; at
  // 110 m neither branch runs and it stays as it is.
  if (d <= static_cast<float>(TriggerDistance) && !shown) {
    Show(PathOfVehicle, true);
    Show(TriggerVehicle, true);
  } else if (d > static_cast<float>(TriggerDistance + kHideMargin) && shown) {
    Show(PathOfVehicle, false);
    Show(TriggerVehicle, false);
  }
}

void TraficTrigger::Inspect(Inspector& in) {
  in.Field("TriggerDistance", TriggerDistance);
  in.Field("TriggerVehicle", TriggerVehicle);
  in.Field("PathOfVehicle", PathOfVehicle);
  in.Field("PlayerBus", PlayerBus);
}

}  // namespace fh
