#pragma once
// The showroom's hangar: four aircraft on the turntable with their selector, and the aircraft
// shop that sells them for the items collected on the course.
#include "platform/core/Core.h"

namespace fh::content {

// The HANGAR entry's panels under the showroom canvas `canvas`; the aircraft stand on
// `turntable`. `vehiclePanel` (the showroom's own controls) and `vehicleSpot` (the vehicle on
// show) make way while the hangar is open. Returns the button that opens the hangar.
SceneObject* BuildHangar(Transform* canvas, Transform* turntable, SceneObject* vehiclePanel, SceneObject* vehicleSpot,
                         Transform* openerParent);

}  // namespace fh::content
