/*
 * Chooses and applies a level's sky, fog, ambient light and sun from its mode and texture set. The
 * five sky materials are made once and shared; ApplyLevelLook picks one through SkyForLevel, takes
 * the fog from FogForLevel and writes both to the global RenderSettings. Sets 0 (rain) and 1
 * (snow) take priority over the mode throughout. The sun light is created separately by BuildSun
 * and passed in, so its starting values are replaced when the look is applied.
 */
#include "content/world/WorldSky.h"

#include "level/LevelNames.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Resources.h"
#include "platform/render/Texture2D.h"

namespace fh::content {
namespace {

// The colours go in twice: as material properties and painted into the panorama that becomes the
// main texture.
std::shared_ptr<Material> Sky(const char* name, Color zenith, Color horizon, Color ground, float clouds,
                              uint32_t seed) {
  auto m = Material::Create(ShaderKind::Skybox, name);
  m->SetColor("_SkyTint", zenith);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_GroundColor", ground);
  m->SetFloat(levelparts::kSkyExposure, 1.0f);
  m->SetFloat("_SunSize", 0.05f);
  // Without mipmaps: the panorama's u jumps from 1 to 0 behind the viewer, and a mip chain
  // would sample its smallest level along that seam, drawing a line up the sky.
  const auto painted = ProceduralTexture::SkyGradient(zenith, horizon, ground, clouds, 128, 64, seed);
  // The final false turns mipmaps off. Size, name and pixels are copied from the painted texture,
  // and Apply comes after the pixels are in place.
  auto panorama = Texture2D::Create(painted->width(), painted->height(), TextureFormat::RGBA32, false);
  panorama->name = painted->name;
  panorama->filterMode = FilterMode::Bilinear;
  panorama->data() = painted->data();
  panorama->Apply();
  m->set_mainTexture(panorama);
  return m;
}

SkyMaterials Make() {
  SkyMaterials s;
  s.Default = Sky("Default", Color::Rgb(64, 124, 206), Color::Rgb(196, 218, 236), Color::Rgb(112, 118, 106), 0.55f, 7);
  s.SkyBoxRain = Sky("SkyBoxRain", Color::Rgb(66, 76, 90), Color::Rgb(118, 128, 140), Color::Rgb(70, 74, 78), 0.95f, 8);
  s.SkyBoxSnow =
      Sky("SkyBoxSnow", Color::Rgb(150, 160, 176), Color::Rgb(214, 218, 226), Color::Rgb(170, 172, 176), 0.85f, 9);
  s.RacingSkyBox =
      Sky("RacingSkyBox", Color::Rgb(44, 84, 160), Color::Rgb(240, 184, 124), Color::Rgb(120, 100, 80), 0.45f, 10);
  s.SunnyFor3 =
      Sky("SunnyFor3", Color::Rgb(50, 130, 230), Color::Rgb(206, 226, 244), Color::Rgb(120, 124, 110), 0.3f, 11);
  return s;
}

// The table holds pointers to the shared pointers, so building it copies no references. Names
// already registered are skipped.
void Register(const SkyMaterials& s) {
  const std::pair<const char*, const std::shared_ptr<Material>*> all[] = {{"Skybox/Default", &s.Default},
                                                                          {"Skybox/SkyBoxRain", &s.SkyBoxRain},
                                                                          {"Skybox/SkyBoxSnow", &s.SkyBoxSnow},
                                                                          {"Skybox/RacingSkyBox", &s.RacingSkyBox},
                                                                          {"Skybox/SunnyFor3", &s.SunnyFor3}};
  for (const auto& [name, material] : all)
    if (!Resources::Contains(name)) Resources::Register(name, *material);
}

}  // namespace

// The materials are built on the first call only, but registration runs on each one, which brings
// the names back after Resources has been cleared.
const SkyMaterials& WorldSkies() {
  static const SkyMaterials* skies = new SkyMaterials(Make());
  Register(*skies);
  return *skies;
}

// Weather is tested before the mode, so a race on set 1 gets the snow sky rather than
// RacingSkyBox.
std::shared_ptr<Material> SkyForLevel(LevelMode mode, int textureSet) {
  const SkyMaterials& s = WorldSkies();
  if (textureSet == 1) return s.SkyBoxSnow;
  if (textureSet == 0) return s.SkyBoxRain;
  switch (mode) {
    case LevelMode::Race:
      return s.RacingSkyBox;
    case LevelMode::Mountain:
      return s.Default;
    default:
      return s.SunnyFor3;
  }
}

// The densities feed the squared exponential mode set in ApplyLevelLook: at 100 m, 0.01 leaves
// exp(-1), about 37%, of the scene colour, and 0.005 about 78%.
FogLook FogForLevel(LevelMode mode, int textureSet) {
  FogLook f;
  f.fog = true;
  if (textureSet == 1) {
    f.color = Color::Rgb(156, 156, 156);
    f.density = 0.01f;
  } else if (textureSet == 0) {
    f.color = Color::Rgb(56, 73, 98);
    f.density = 0.005f;
  } else {
    f.color = mode == LevelMode::Race ? Color::Rgb(226, 196, 160) : Color::Rgb(190, 208, 226);
    // With zero density the fog factor stays at 1 at every distance, so nothing is hidden although
    // fog is switched on.
    f.density = 0.0f;
  }
  return f;
}

SceneObject* BuildSun(Transform* parent) {
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform()->SetParent(parent, false);
  sun->transform()->set_localAngles({48.0f, -38.0f, 0.0f});
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Color::Rgb(255, 244, 226);
  light->intensity = 1.0f;
  light->shadows = LightShadows::Soft;
  return sun;
}

// Overwrites global render state, so the latest call decides the look. A null sun is allowed: sky,
// fog and ambient are still applied, and the previous RenderSettings::sun stays.
void ApplyLevelLook(LevelMode mode, int textureSet, Light* sun) {
  RenderSettings::skybox = SkyForLevel(mode, textureSet);
  const FogLook fog = FogForLevel(mode, textureSet);
  RenderSettings::fog = fog.fog;
  RenderSettings::fogColor = fog.color;
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::fogDensity = fog.density;
  // With the sun off (rain, snow, races) the sky light has to carry the scene.
  const bool overcast = textureSet == 0 || textureSet == 1;
  // Races count as sun-off even in dry sets, matching the zero intensity given to the light below.
  const bool sunOff = overcast || mode == LevelMode::Race;
  RenderSettings::ambientLight = sunOff ? Color::Rgb(196, 202, 212) : Color::Rgb(150, 160, 178);
  RenderSettings::ambientGroundColor = sunOff ? Color::Rgb(128, 124, 118) : Color::Rgb(112, 104, 92);
  RenderSettings::ambientIntensity = 1.0f;
  if (!sun) return;
  RenderSettings::sun = sun;
  if (overcast) {
    sun->color = textureSet == 1 ? Color::Rgb(58, 58, 58) : Color::Rgb(192, 223, 255);
    // The sun is dimmed to zero rather than removed, so the same light can be turned up again by a
    // later call for a sunny level.
    sun->intensity = 0.0f;
  } else {
    sun->color = Color::White();
    sun->intensity = mode == LevelMode::Race ? 0.0f : 1.0f;
  }
}

}  // namespace fh::content
