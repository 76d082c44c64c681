/*
 * Fills the HUD figure's label from the drive panel at start if none is set, then clamps and
 * rewrites the number each frame, so 0 shows as 1.
 */
#include "traffic/CarPosition.h"

#include <algorithm>
#include <string>

#include "platform/core/Inspector.h"
#include "truck/DriveButtons.h"

namespace fh {

void CarPosition::OnStart() {
  if (!PosTxt && DriveButtons::instance) PosTxt = DriveButtons::instance->PosTxt;
}

void CarPosition::OnFrame() {
  MyNum = std::clamp(MyNum, kFirst, kLast);
  if (PosTxt) PosTxt->text = std::to_string(MyNum);
}

void CarPosition::Inspect(Inspector& in) {
  in.Field("MyNum", MyNum);
  in.Field("PosTxt", PosTxt);
}

}  // namespace fh
