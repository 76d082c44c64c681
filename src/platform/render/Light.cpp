/*
 * Tracks enabled lights in a shared list and picks the main one from it. Enabling appends a light;
 * disabling or destroying it removes it, so the list holds no dead pointers. A light enabled again
 * goes to the end, which can change the light main falls back to.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/render/RenderSettings.h"

namespace fh {
namespace {

std::vector<Light*>& Registry() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

Light* Light::main() {
  if (Light* sun = RenderSettings::sun.get(); sun && sun->registered_) return sun;
  for (Light* l : Registry())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

// This is the live list, so don't enable or disable lights while looping over it.
const std::vector<Light*>& Light::allLights() { return Registry(); }

void Light::OnEnable() {
  if (registered_) return;
  Registry().push_back(this);
  registered_ = true;
}
void Light::OnDisable() { Unregister(); }
Light::~Light() { Unregister(); }

void Light::Unregister() {
  if (!registered_) return;
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  registered_ = false;
}

void Light::Inspect(Inspector& in) {
  in.Property(
      "enabled", [this] { return enabled(); }, [this](bool v) { set_enabled(v); });
  in.Field("type", type);
  in.Field("color", color);
  in.Field("intensity", intensity);
  in.Field("range", range);
  in.Field("spotAngle", spotAngle);
  in.Field("shadows", shadows);
  in.Field("shadowStrength", shadowStrength);
  in.Field("beam", beam);
}

}  // namespace fh
