/*
 * Creates the few objects that exist from the start of gameplay (sun, vehicle sound holder, level
 * controller) and hands the controller named build functions for the rest. Those functions run
 * when a template is instantiated, so start poses, waypoints and the panels canvas are worked out
 * then and not during scene setup. Sky materials and render settings are shared global state, so
 * they are set first. The sun and the sound holder are made before the controller because its
 * fields, and one of its preloaders, refer to them.
 */
#include "content/gameplay/GameplayScene.h"

#include "level/LevelNames.h"
#include "truck/MinimapCameras.h"
#include "content/AdCovers.h"

#include "content/sound/SoundManagerContent.h"
#include "truck/SoundManager.h"

// Sections: sky and sun - small templates - the scene.

#include <string>

#include "content/gameplay/CityBlocks.h"
#include "content/gameplay/EnvironmentTemplates.h"
#include "content/gameplay/LevelDataCache.h"
#include "content/gameplay/LevelTemplates.h"
#include "content/gameplay/PanelsCanvas.h"
#include "content/gameplay/Skies.h"
#include "content/gameplay/TruckTemplates.h"
#include "content/gameplay/WeatherEffects.h"
#include "content/levels/RoutePath.h"
#include "content/world/WorldMaterials.h"
#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiBuild.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "truck/DriveCameraFov.h"
#include "progress/Keys.h"

namespace fh::content {
namespace {

constexpr float kStartLift = 0.2f;  // metres: the truck is set down just above the road
// Metres from the hitch back to the trailer's rear wheels and a margin: a start this close to
// the beginning of an open route moves forward so the whole rig stands on the road.
constexpr float kRigLength = 20.0f;

// ---- sky and sun --------------------------------------------------------------------------

void SetUpSky() {
  // The skies are shared for the run; a level start dims the first and rain spells fade the others.
  for (SkyKind kind : {SkyKind::Start, SkyKind::Sunny, SkyKind::Rain, SkyKind::Snow, SkyKind::Clear, SkyKind::Race})
    SkyMaterial(kind)->SetFloat(levelparts::kSkyExposure, 1.0f);
  // Render settings are global and outlast a level, so the starting look is written out in full
  // here instead of relying on what the last level left.
  RenderSettings::skybox = SkyMaterial(SkyKind::Start);
  RenderSettings::fogColor = Color::Rgb(178, 196, 210);
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::ambientLight = Color::Rgb(150, 160, 180);
  RenderSettings::ambientGroundColor = Color::Rgb(90, 84, 74);
}

// Besides creating the light, this registers it as the global sun, replacing any earlier one.
Light* BuildSun() {
  SceneObject* sun = SceneObject::Create("Directional Light");
  sun->transform()->set_angles({48, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Color::Rgb(255, 244, 226);
  light->intensity = 1.15f;
  RenderSettings::sun = light;
  return light;
}

// ---- small templates ----------------------------------------------------------------------

Pose StartFor(int levelIndex) {
  // Reads only the first 40 metres of the route: enough to tell whether the road is long enough
  // and to find the point 20 metres along it. If the level cannot be read, the default pose is
  // returned.
  const std::optional<LevelStartPeek> peek = PeekLevelStart(levelIndex, kRigLength * 2);
  if (!peek) return {};
  const RoutePath route(peek->route.points, false);  // only its beginning was read
  // A closed route has road behind its start, and an open one under 40 metres is too short to move
  // along, so in both cases the stored start is kept.
  if (peek->route.closed || route.Length() < kRigLength * 2) return peek->start;
  const RouteHit at = route.Nearest(peek->start.pos);
  // The start moves only if it lies on the route (within 1 metre) and less than 20 metres from its
  // beginning. A start 5 metres in is moved to 20 metres and takes the road's heading there; one
  // at 25 metres, or 3 metres to the side, stays as stored.
  if (at.distance > 1.0f || at.s >= kRigLength) return peek->start;
  return {route.PointAt(kRigLength), route.YawAt(kRigLength)};
}

// Adds a child for every level, even one whose data could not be read, because the child's index
// is the level's index and a skipped entry would shift all later starts.
SceneObject* BuildStartPoints() {
  SceneObject* root = SceneObject::Create("PlayerPositions");
  for (int i = 0; i < level::kLevelCount; ++i) {
    const Pose start = StartFor(i);
    SceneObject* point = SceneObject::Create("Start" + std::to_string(i));
    point->transform()->SetParent(root->transform(), false);
    point->transform()->SetPositionAndRotation(start.pos + glm::vec3(0, kStartLift, 0), EulerToQuat({0, start.yaw, 0}));
  }
  return root;
}

SceneObject* BuildChaseCamera() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = Camera::kMainCameraTag;
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 60;
  // Clears the single bit of the minimap layer and leaves the other layers visible.
  view->cullingMask &= ~(1 << kMinimapLayer);  // the map's icons are the map's alone
  view->farClipPlane = 1500;
  view->nearClipPlane = 0.5f;
  camera->AddComponent<DriveCameraFov>();
  camera->AddComponent<CarCamera>();
  camera->AddComponent<CameraManager>();
  // The listener rides on the camera, so sounds are heard from the viewer's place and not from the
  // truck's.
  camera->AddComponent<AudioListener>();
  return camera;
}

// Level 25's waypoint root: one child per point of the level's own traffic chain, named by number.
SceneObject* BuildFreeModeWayPoints() {
  SceneObject* root = SceneObject::Create("FreeModeWayPoint");
  const LevelLoad& load = CachedLevel(level::kFreeDrivingLevel);
  // A failed load still gives a root, only without children, so callers get an object either way.
  if (!load) return root;
  for (const TrafficChain& chain : load.level->traffic) {
    // Chains with a stop of 0 or more belong to a stop and are passed over. The first one with a
    // negative stop is used and the loop ends: with stops 2, -1, -1 the second chain supplies the
    // points.
    if (chain.stop >= 0) continue;
    for (size_t i = 0; i < chain.points.size(); ++i) {
      SceneObject* point = SceneObject::Create(std::to_string(i));
      point->transform()->SetParent(root->transform(), false);
      point->transform()->set_position(chain.points[i]);
    }
    break;
  }
  return root;
}

// Particles start from a flat 4 by 4 area, shoot upwards and are pulled back by reduced gravity.
// The object is inactive, so the effect waits until it is switched on.
SceneObject* BuildLevelCompleteStars() {
  SceneObject* stars = SceneObject::Create("LevelCompleteStars");
  auto* burst = stars->AddComponent<ParticleSystem>();
  burst->startColor = Color::Rgb(255, 210, 60);
  burst->direction = {0, 1, 0};
  burst->startSpeed = 8;
  burst->gravityModifier = 0.6f;
  burst->startSize = 0.35f;
  burst->emissionRate = 60;
  burst->shapeBox = {4, 0, 4};
  auto sparkle = Material::Create(ShaderKind::Additive, "Stars");
  sparkle->set_mainTexture(ProceduralTexture::SoftDot());
  burst->set_sharedMaterial(sparkle);
  stars->SetActive(false);
  return stars;
}

// Copies the shared pointers into a vector, so the textures themselves are shared and not
// duplicated.
std::vector<std::shared_ptr<Texture>> AsTextures(const TextureSet& set) { return {set.begin(), set.end()}; }

// Materials are appended while the texture lists are assigned, so this expects a fresh controller:
// a second call would list each material twice.
void ShareWorldMaterials(GameManager& gm) {
  for (const auto& m : EnvMats()) gm.envMat.push_back(m);
  for (const auto& m : TreeMats()) gm.treeMat.push_back(m);
  const WorldTextureLists& lists = WorldTextures();
  gm.Clif_texture = AsTextures(lists.Clif_texture);
  gm.Ground_texture = AsTextures(lists.Ground_texture);
  gm.Road_texture = AsTextures(lists.Road_texture);
  gm.Block_texture = AsTextures(lists.Block_texture);
  gm.bigBush = AsTextures(lists.bigBush);
  gm.pineTree = AsTextures(lists.pineTree);
  gm.oakTree = AsTextures(lists.oakTree);
  gm.smallBush = AsTextures(lists.smallBush);
}

}  // namespace

Template StartPointsTemplate() { return {"PlayerPositions", BuildStartPoints}; }

Template ChaseCameraTemplate() { return {"Main Camera", BuildChaseCamera}; }

// ---- the scene ----------------------------------------------------------------------------

void BuildGameplayScene() {
  SetUpSky();
  BuildDeviceSpec();
  Light* sun = BuildSun();
  AddRainLight(*sun);
  // Created ahead of the controller because both the sound preloader below and the vehicleSounds
  // field need it.
  SceneObject* vehicleSounds = SceneObject::Create("VehicleSounds");

  auto* gm = SceneObject::Create("GameManager")->AddComponent<GameManager>();
  gm->PreLoaders = {{"EventSystem", [] { return ui::CreateEventSystem(); }},
                    {"SoundManager", [truckSounds = Ref<SceneObject>(vehicleSounds)] {
                       // The preloader runs later than this function, so it holds a Ref and checks
                       // it: if the holder is gone by then, a null parent is passed on.
                       SoundManager* sounds = AddSoundManager(nullptr, truckSounds ? truckSounds->transform() : nullptr);
                       return sounds ? sounds->sceneObject() : nullptr;
                     }}};
  gm->EnvAddress = EnvironmentTemplates();
  gm->LevelAddress = LevelTemplates();
  // The chosen level is read from the preferences when the template is built, so the panels follow
  // the choice in force at that moment.
  gm->UIAddress = {{"UI_Panels", [] { return BuildPanelsCanvas(Prefs::GetInt(keys::LeveltoLoad)); }}};
  gm->PlayerPosAddress = {StartPointsTemplate()};
  gm->Levels = CityBlockTemplates();
  gm->ChaseCameraTemplate = ChaseCameraTemplate();
  gm->playerSettings.objectToSelect = TruckTemplates();
  gm->freeModeWayPointTemplate = {"FreeModeWayPoint", BuildFreeModeWayPoints};
  gm->levelsParentTemplate = {"LevelsParent", [] { return SceneObject::Create("LevelsParent"); }};
  gm->levelCmpltStarsTemplate = {"LevelCompleteStars", BuildLevelCompleteStars};
  gm->DirectionalLight = sun;
  gm->vehicleSounds = vehicleSounds;
  gm->SunnyFor3 = SkyMaterial(SkyKind::Sunny);
  ShareWorldMaterials(*gm);
  BuildGameplayAdCovers(gm->sceneObject());
}

}  // namespace fh::content
