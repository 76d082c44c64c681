/*
 * Activates `cube` whenever this object is enabled; nothing here deactivates it again.
 */
#include "props/cubeactive.h"

#include "platform/core/Inspector.h"

namespace fh {

void cubeactive::OnEnable() {
  if (cube) cube->SetActive(true);
}

void cubeactive::Inspect(Inspector& in) { in.Field("cube", cube); }

}  // namespace fh
