/*
 * Builds a level's world without letting it change the scene's global render settings. The
 * settings are copied before the world builder runs and written back afterwards, then the world's
 * own sun is switched off.
 */
#include "content/gameplay/WorldLook.h"

#include <memory>

#include "content/world/LevelWorld.h"
#include "platform/core/Core.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace fh::content {
namespace {

// What RenderSettings holds of the scene's look.
struct SceneLook {
  std::shared_ptr<Material> skybox;
  bool fog;
  Color fogColor;
  FogMode fogMode;
  float fogDensity;
  Color ambientLight, ambientGroundColor;
  float ambientIntensity;
  Ref<Light> sun;

  // The values fill the fields by position, so their order must match the declarations above;
  // swapping the two ambient colours would still compile. A setting added here also needs a line
  // in Restore.
  static SceneLook Save() {
    return {RenderSettings::skybox,       RenderSettings::fog,          RenderSettings::fogColor,
            RenderSettings::fogMode,      RenderSettings::fogDensity,   RenderSettings::ambientLight,
            RenderSettings::ambientGroundColor, RenderSettings::ambientIntensity, RenderSettings::sun};
  }
  void Restore() const {
    RenderSettings::skybox = skybox;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::sun = sun;
  }
};

}  // namespace

SceneObject* LevelWorldLook(const LevelData& level) {
  const SceneLook kept = SceneLook::Save();
  SceneObject* world = BuildLevelWorld(level);
  kept.Restore();
  // The sun is deactivated rather than removed, and a world without a "Sun" is returned as built.
  if (Transform* sun = world->transform()->Find("Sun")) sun->sceneObject()->SetActive(false);
  return world;
}

}  // namespace fh::content
