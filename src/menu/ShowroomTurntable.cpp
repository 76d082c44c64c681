/*
 * Lists the turning speed in the inspector so it can be tuned.
 */
#include "menu/ShowroomTurntable.h"

#include "platform/core/Inspector.h"

namespace fh {

void ShowroomTurntable::Inspect(Inspector& in) { in.Field("degreesPerSecond", degreesPerSecond); }

}  // namespace fh
