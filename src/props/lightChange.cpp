/*
 * Eases the light's colour each frame towards a target chosen by the game manager's two rain
 * flags, and leaves it alone when neither is set.
 */
#include "props/lightChange.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/core/Inspector.h"

namespace fh {

void lightChange::OnCreate() { myLight = GetComponent<Light>(); }

void lightChange::OnFrame() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !myLight) return;
  if (gm->RandomRainON) StepTowards(EndColor);
  if (gm->RandomRainOFF) StepTowards(StartColor);
}

void lightChange::StepTowards(const Color& target) {
  t = static_cast<float>(Time::frameTime) * ColorSpeed;
  // At speed 0.5 a 0.02 s frame covers 0.01 of the remaining difference. The clamp stops a very
  // long frame from overshooting the target.
  const float k = std::clamp(t, 0.0f, 1.0f);
  Color& c = myLight->color;
  c = Color{c.r + (target.r - c.r) * k, c.g + (target.g - c.g) * k, c.b + (target.b - c.b) * k,
            c.a + (target.a - c.a) * k};
}

void lightChange::Inspect(Inspector& in) {
  in.Field("ColorSpeed", ColorSpeed);
  in.Field("StartColor", StartColor);
  in.Field("EndColor", EndColor);
  in.Field("t", t);
  in.Field("myLight", myLight);
}

}  // namespace fh
