/*
 * Builds the weather objects that ride with the truck and prepares the sun and the minimap camera
 * for them. Rain and snowfall share one placement helper, which also puts them on the layer that
 * the minimap camera's mask drops. Both come back inactive and the rain light starts disabled, so
 * other code decides when they show. The rain's sound and lightning hang on the rain object, so
 * activating it governs them together.
 */
#include "content/gameplay/WeatherEffects.h"

#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTexture.h"
#include "props/Device_Spec.h"
#include "props/Fog.h"
#include "props/Lightning.h"
#include "props/lightChange.h"

namespace fh::content {
namespace {

// Above the truck and a little behind it, so the chase camera 18 m back looks through the
// falling layer rather than at its edge.
constexpr glm::vec3 kWeatherOffset{0, 12, -4};
// Wide and flat. As full sizes centred on the offset, z runs from -22 to 14, which still covers a
// camera 18 m back.
constexpr glm::vec3 kWeatherBox{36, 2, 36};
constexpr Color kRainLightEnd = Color::Rgb(70, 78, 96);

SceneObject* WeatherObject(SceneObject* truck, const char* name) {
  SceneObject* weather = SceneObject::Create(name);
  // Parented without keeping the world pose, so the offset below is measured in the truck's own
  // space and follows its turns.
  weather->transform()->SetParent(truck->transform(), false);
  weather->transform()->set_localPosition(kWeatherOffset);
  weather->layer = kWeatherLayer;
  return weather;
}

void AddLoop(SceneObject* object, const char* clip, float volume) {
  auto* source = object->AddComponent<AudioSource>();
  source->set_clip(GameSounds::Get(clip));
  source->set_loop(true);
  source->set_volume(volume);
  source->playOnAwake = true;  // sounds whenever the rain is shown
}

// The thunder has its own source on a child, so it can sound over the rain loop without replacing
// that clip.
void AddLightning(SceneObject* rain) {
  SceneObject* object = SceneObject::Create("Lightning");
  object->transform()->SetParent(rain->transform(), false);
  auto* thunder = object->AddComponent<AudioSource>();
  thunder->playOnAwake = false;
  thunder->set_volume(1.0f);
  auto* lightning = object->AddComponent<Lightning>();
  lightning->Thunder = {GameSounds::Get(GameSounds::kThunder1), GameSounds::Get(GameSounds::kThunder2)};
}

}  // namespace

SceneObject* BuildRain(SceneObject* truck) {
  SceneObject* rain = WeatherObject(truck, "Rain");
  auto* particles = rain->AddComponent<ParticleSystem>();
  // The preset goes first, because the values below override parts of it.
  particles->ApplyRainPreset();
  // Denser and a little thicker than the preset, so the streaks read at 720 lines.
  particles->emissionRate = 2400;
  particles->startLifetime = 0.8f;
  // About 2400 x 0.8 = 1920 streaks live at once, so this cap leaves headroom.
  particles->maxParticles = 2400;
  particles->startSize = 0.03f;
  particles->startColor = Color(0.78f, 0.84f, 0.95f, 0.6f);
  particles->shapeBox = kWeatherBox;
  auto material = Material::Create(ShaderKind::Additive, "Rain");
  material->set_mainTexture(ProceduralTexture::RainStreak());
  particles->set_sharedMaterial(material);
  AddLoop(rain, GameSounds::kRainLoop, 0.6f);
  AddLightning(rain);
  rain->SetActive(false);
  return rain;
}

SceneObject* BuildSnowfall(SceneObject* truck) {
  SceneObject* snow = WeatherObject(truck, "Snowfall");
  auto* particles = snow->AddComponent<ParticleSystem>();
  particles->ApplySnowPreset();
  // Flakes live long enough to reach the road 12 m below.
  particles->emissionRate = 560;
  particles->startLifetime = 7.5f;
  // Exactly 560 x 7.5 = 4200 flakes, so a higher rate or lifetime needs a higher cap too.
  particles->maxParticles = 4200;
  particles->startSize = 0.11f;
  particles->shapeBox = kWeatherBox;
  auto material = Material::Create(ShaderKind::Additive, "Snowfall");
  material->set_mainTexture(ProceduralTexture::SoftDot());
  particles->set_sharedMaterial(material);
  snow->SetActive(false);
  return snow;
}

void AddRainLight(Light& sun) {
  auto* change = sun.sceneObject()->AddComponent<lightChange>();
  change->StartColor = Color::White();
  change->EndColor = kRainLightEnd;
  change->ColorSpeed = 0.5f;
  change->set_enabled(false);
}

void SetUpMinimapWeather(SceneObject& minimapCamera) {
  minimapCamera.AddComponent<Fog>();
  // Clears only bit 8 of the mask, so the other layers keep their setting; without a Camera only
  // the fog switch is added.
  if (Camera* camera = minimapCamera.GetComponent<Camera>()) camera->cullingMask &= ~(1 << kWeatherLayer);
}

SceneObject* BuildDeviceSpec() {
  SceneObject* spec = SceneObject::Create("DeviceSpec");
  spec->AddComponent<Device_Spec>();
  return spec;
}

}  // namespace fh::content
