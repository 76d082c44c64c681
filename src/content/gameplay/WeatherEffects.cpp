#include "content/gameplay/WeatherEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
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

// Above and ahead of the truck, so the chase camera 18 m behind looks through the falling layer.
constexpr glm::vec3 kWeatherOffset{0, 12, 2};
constexpr Color kRainLightEnd = Color::Rgb(70, 78, 96);

SceneObject* WeatherObject(SceneObject* truck, const char* name) {
  SceneObject* weather = SceneObject::Create(name);
  weather->transform()->SetParent(truck->transform(), false);
  weather->transform()->set_localPosition(kWeatherOffset);
  return weather;
}

void AddLoop(SceneObject* object, const char* clip, float volume) {
  auto* source = object->AddComponent<AudioSource>();
  source->set_clip(ClipLibrary::Get(clip));
  source->set_loop(true);
  source->set_volume(volume);
  source->playOnAwake = true;  // sounds whenever the rain is shown
}

void AddLightning(SceneObject* rain) {
  SceneObject* object = SceneObject::Create("Lightning");
  object->transform()->SetParent(rain->transform(), false);
  auto* thunder = object->AddComponent<AudioSource>();
  thunder->playOnAwake = false;
  thunder->set_volume(1.0f);
  auto* lightning = object->AddComponent<Lightning>();
  lightning->Thunder = {ClipLibrary::Get(ClipLibrary::kThunder1), ClipLibrary::Get(ClipLibrary::kThunder2)};
}

}  // namespace

SceneObject* BuildRain(SceneObject* truck) {
  SceneObject* rain = WeatherObject(truck, "Rain");
  auto* particles = rain->AddComponent<ParticleSystem>();
  particles->ApplyRainPreset();
  auto material = Material::Create(ShaderKind::Additive, "Rain");
  material->set_mainTexture(ProceduralTexture::RainStreak());
  particles->set_sharedMaterial(material);
  AddLoop(rain, ClipLibrary::kRainLoop, 0.6f);
  AddLightning(rain);
  rain->SetActive(false);
  return rain;
}

SceneObject* BuildSnowfall(SceneObject* truck) {
  SceneObject* snow = WeatherObject(truck, "Snowfall");
  auto* particles = snow->AddComponent<ParticleSystem>();
  particles->ApplySnowPreset();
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

void AddMinimapFog(SceneObject& minimapCamera) { minimapCamera.AddComponent<Fog>(); }

SceneObject* BuildDeviceSpec() {
  SceneObject* spec = SceneObject::Create("DeviceSpec");
  spec->AddComponent<Device_Spec>();
  return spec;
}

}  // namespace fh::content
