/*
 * Sets the global sky, fog and sun, first once for the level and later in timed steps when a rain
 * spell starts or ends. SetLevelLook picks a look by texture set, then by level, and a second rule
 * may replace its sky. StartRain and StopRain dim the current sky, swap the material and brighten
 * the new one, then flip the RandomRain flags on GameManager. EaseFog reads those flags and moves
 * the fog density a little on each call, so fog changes only while it keeps being called. LightOn
 * is set when StartRain clicks the dipper and is read by StopRain.
 */
#include "truck/TruckInteractionPoints.h"

// The truck's weather: the level look on its first frame (sun, sky, fog, snowfall or rain, by
// texture set and level), the fog easing of the rain flags, and the rain spells of the rain
// zones with their sky fades, fog colour and headlights.

#include <algorithm>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelNames.h"
#include "level/SceneLookup.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/VehicleController.h"
#include "props/lightChange.h"
#include "truck/DriveButtons.h"

namespace fh {

using level::SetActive;

namespace {

// Values of currentEnvTex; with any other value the look goes by level alone.
constexpr int kRainSet = 0;
constexpr int kSnowSet = 1;
constexpr int kGreySunLevel = 3;
constexpr int kSunnyMountainLevel = 4;
constexpr int kFirstSkyRuleLevel = 16;  // from here the sky and the rain light go by level
constexpr int kLastKeptLookLevel = 28;  // free driving and the races before the last keep their look

constexpr Color kSnowSun{0.22745098f, 0.22745098f, 0.22745098f, 1.0f};
constexpr Color kSnowFog{0.6117647f, 0.6117647f, 0.6117647f, 1.0f};
constexpr Color kRainSun{0.7529412f, 0.8745098f, 1.0f, 1.0f};
constexpr Color kRainFog{0.21960784f, 0.28627452f, 0.38431373f, 1.0f};
constexpr Color kGreySun{0.7254902f, 0.7254902f, 0.7254902f, 1.0f};
constexpr Color kSpellFog{0.14509805f, 0.27450982f, 0.3647059f, 1.0f};
// Black light adds nothing, so during a spell the sun is out whatever its intensity.
constexpr Color kSpellSun{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kSnowFogDensity = 0.01f;

void SetSun(Light* sun, Color color, float intensity) {
  if (!sun) return;
  sun->color = color;
  sun->intensity = intensity;
}

void SetRainLight(Light* sun, bool enabled) {
  lightChange* change = sun ? sun->sceneObject()->GetComponent<lightChange>() : nullptr;
  if (change) change->set_enabled(enabled);
}

// Levels 17 and 20 let the sun follow the rain; 25..28 keep the look; the rest get the clear sky.
enum class SkyRule { Keep, RainLight, ClearSky };
// For example, 15 keeps its look, 16 and 19 get the clear sky, 17 the rain light, 28 keeps its
// look and 29 gets the clear sky again.
SkyRule LaterLevelRule(int level) {
  if (level < kFirstSkyRuleLevel) return SkyRule::Keep;
  if (level == 17 || level == 20) return SkyRule::RainLight;
  if (level >= level::kFreeDrivingLevel && level <= kLastKeptLookLevel) return SkyRule::Keep;
  return SkyRule::ClearSky;
}

}  // namespace

void TruckInteractionPoints::SetLevelLook() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  Light* sun = gm->DirectionalLight.get();
  const int level = gm->currentLevel;
  // Fog stays on even in the dry looks, which set its density to 0 instead. EaseFog changes only
  // the density, so a later spell would show no fog if this were off.
  RenderSettings::fog = true;
  // The texture set is tested before the level, so snow or rain overrides the level's own sky and
  // sun.
  if (gm->currentEnvTex == kSnowSet) {
    SetSun(sun, kSnowSun, 0.0f);
    RenderSettings::skybox = SkyBoxSnow;
    RenderSettings::fogColor = kSnowFog;
    RenderSettings::fogDensity = kSnowFogDensity;
    SetActive(snowfall, true);
  } else if (gm->currentEnvTex == kRainSet) {
    SetSun(sun, kRainSun, 0.0f);
    RenderSettings::skybox = SkyBoxRain;
    RenderSettings::fogColor = kRainFog;
    RenderSettings::fogDensity = kRainFogDensity;
    SetActive(rain, true);
  } else if (level <= level::kLastMountainLevel && level != kSunnyMountainLevel) {
    SetSun(sun, level == kGreySunLevel ? kGreySun : Color::White(), 1.0f);
    RenderSettings::skybox = Default;
    RenderSettings::fogDensity = 0.0f;
  } else if (level <= level::kFreeDrivingLevel) {
    SetSun(sun, Color::White(), 1.0f);
    RenderSettings::skybox = gm->SunnyFor3;
    RenderSettings::fogDensity = 0.0f;
  } else {
    SetSun(sun, Color::White(), 0.0f);
    RenderSettings::skybox = RacingSkyBox;
    RenderSettings::fogDensity = 0.0f;
    RaceSetUp();
  }
  // Runs after the look is complete and touches only the sky and the lightChange component. Level
  // 18 with the snow set, for example, keeps its grey fog and snowfall but ends with the Default
  // sky.
  switch (LaterLevelRule(level)) {
    case SkyRule::Keep: break;
    case SkyRule::RainLight: SetRainLight(sun, true); break;
    case SkyRule::ClearSky:
      RenderSettings::skybox = Default;
      SetRainLight(sun, false);
      break;
  }
}

void TruckInteractionPoints::RaceSetUp() {
  Race_WrongCounter = 0;
  SetActive(RacingObj, true);
  // Without the drive panel's picture the rear view would draw over the whole screen.
  if (backCam && UIButtons && UIButtons->Img) {
    backCam->targetTexture = UIButtons->Img;
    backCam->sceneObject()->SetActive(true);
  } else if (backCam) {
    Log::Error("TruckInteractionPoints: the drive panel has no rear-view picture (Img); the race's rear view stays off");
  }
  // The count starts at 1, not 0, and UpdateLaps works out the laps left from it.
  Race_counter = 1;
}

void TruckInteractionPoints::EaseFog() {
  const GameManager* gm = GameManager::instance;
  // Each call covers a share of the remaining distance. With sp 0.5 and a 0.02 s frame the step is
  // 0.01, so density 0 rises to 0.00005 on the way to 0.005. The clamp keeps a very long frame
  // from overshooting the target.
  const float step = std::clamp(static_cast<float>(Time::frameTime) * sp, 0.0f, 1.0f);
  if (gm->RandomRainON) RenderSettings::fogDensity += (kRainFogDensity - RenderSettings::fogDensity) * step;
  if (gm->RandomRainOFF) RenderSettings::fogDensity += (0.0f - RenderSettings::fogDensity) * step;
}

// ---- rain spells --------------------------------------------------------------------------

void TruckInteractionPoints::FindMinimapCamera(float nearClip) {
  camera = SceneObject::Find(kMinimapCamera);
  Camera* eye = camera ? camera->GetComponent<Camera>() : nullptr;
  if (eye) eye->nearClipPlane = nearClip;
}

Sequence TruckInteractionPoints::FadeSkyOut() {
  float e = 1.0f;
  // Falling from 1 to 0.2 at 0.5 per second takes about 1.6 s. The value is written into the
  // material itself, so a sky that is swapped out stays dim until FadeSkyIn raises it again.
  while (e >= kSkyFadeLow) {
    e -= static_cast<float>(Time::frameTime) * kSkyFadeRate;
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, e);
    co_await NextFrame();
  }
}

Sequence TruckInteractionPoints::FadeSkyIn() {
  float e = kSkyFadeLow;
  while (e <= 1.0f) {
    e += static_cast<float>(Time::frameTime) * kSkyFadeRate;
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, e);
    co_await NextFrame();
  }
}

void TruckInteractionPoints::ClickDipper() {
  if (UIButtons && UIButtons->Dipper) UIButtons->Dipper->onClick.Fire();
}

bool TruckInteractionPoints::HeadlightsReportedOn() const {
  const auto* controller = sceneObject()->GetComponent<VehicleController>();
  // Without a controller the headlights count as off, so StartRain clicks the dipper.
  return controller && controller->headLightsOn;
}

Sequence TruckInteractionPoints::StartRain() {
  GameManager* gm = GameManager::instance;
  FindMinimapCamera(kRainMinimapNear);
  co_await FadeSkyOut();
  co_await Wait(1.0f);
  RenderSettings::skybox = SkyBoxRain;
  co_await FadeSkyIn();
  if (Light* sun = gm->DirectionalLight.get()) sun->color = kSpellSun;
  // Reached after about 4.2 s: 1.6 s of fade, 1 s of wait and 1.6 s of fade. The fog then thickens
  // for 3 s before its colour changes, and the rain itself appears last, at about 9.7 s.
  gm->RandomRainON = true;
  gm->RandomRainOFF = false;
  co_await Wait(3.0f);
  RenderSettings::fogColor = kSpellFog;
  co_await Wait(2.0f);
  if (!HeadlightsReportedOn()) {
    ClickDipper();
    LightOn = true;
  }
  co_await Wait(0.5f);
  SetActive(rain, true);
}

Sequence TruckInteractionPoints::StopRain() {
  GameManager* gm = GameManager::instance;
  FindMinimapCamera(kClearMinimapNear);
  SetActive(rain, false);
  co_await FadeSkyOut();
  co_await Wait(1.0f);
  RenderSettings::skybox = Default;
  co_await FadeSkyIn();
  co_await Wait(2.0f);
  // The rain stops at once, but the fog starts to thin only here, about 6.2 s later, when the
  // clear sky is back. One flag is cleared as the other is set, because with both on EaseFog would
  // pull both ways.
  gm->RandomRainON = false;
  gm->RandomRainOFF = true;
  co_await Wait(2.0f);
  if (LightOn) ClickDipper();
  if (Light* sun = gm->DirectionalLight.get()) sun->color = Color::White();
}

}  // namespace fh
