#pragma once
// The sky and light of the levels: the five sky materials the weather switches between (each
// a Skybox material with "_Exposure", 1 normal brightness), the sun, and the fog and ambient
// light that suit a level's mode and texture set.
#include <memory>

#include "content/levels/LevelData.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"

namespace fh {
class SceneObject;
class Light;
class Transform;
}  // namespace fh

namespace fh::content {

// The sky materials under the names the truck's weather fields and the level controller use.
// Registered with Resources as "Skybox/Default", "Skybox/SkyBoxRain", "Skybox/SkyBoxSnow",
// "Skybox/RacingSkyBox", "Skybox/SunnyFor3". Shared for the whole run.
struct SkyMaterials {
  std::shared_ptr<Material> Default;       // clear mountain sky
  std::shared_ptr<Material> SkyBoxRain;    // low grey rain clouds
  std::shared_ptr<Material> SkyBoxSnow;    // pale overcast
  std::shared_ptr<Material> RacingSkyBox;  // golden late afternoon
  std::shared_ptr<Material> SunnyFor3;     // bright summer sky of the city and free map
};
const SkyMaterials& WorldSkies();

// The sky a level opens with, for its mode and texture set (0 rain, 1 snow, other clear).
std::shared_ptr<Material> SkyForLevel(LevelMode mode, int textureSet);

struct FogLook {
  bool fog = false;
  Color color = Color::Rgb(190, 205, 220);
  float density = 0.0f;  // exponential squared, per metre
};
// Fog as the level look sets it: snow grey 0.01, rain blue-grey 0.005, clear none; the colour
// of clear levels is the haze the sky fades to should a rain spell thicken it.
FogLook FogForLevel(LevelMode mode, int textureSet);

// A sun (directional light) named "Sun" under parent: warm, from high in the south-west.
SceneObject* BuildSun(Transform* parent);

// Sky material, fog, ambient light and sun colour for a level, applied to RenderSettings (the
// weather of the truck later changes them again).
void ApplyLevelLook(LevelMode mode, int textureSet, Light* sun);

}  // namespace fh::content
