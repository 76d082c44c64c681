/*
 * Lists the moving object's speed for the inspector, under its field name.
 */
#include "level/Cut.h"

#include "platform/core/Inspector.h"

namespace fh {

void Cut::Inspect(Inspector& in) { in.Field("Move_speed", Move_speed); }

}  // namespace fh
