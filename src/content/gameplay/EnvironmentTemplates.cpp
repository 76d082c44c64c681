/*
 * Builds the root object of a level's environment, with its fixed set of children, and offers one
 * template per environment kind. BuildEnvironment creates the children in an order other code can
 * index, and both the start lights and the minimap take their place from the level start that
 * PeekLevelStart returns. Race environments also get a light tower and the race field. The tower's
 * animator and the minimap are built switched off, so they do nothing until something turns them
 * on. The level index comes from the store when a template is instantiated.
 */
#include "content/gameplay/EnvironmentTemplates.h"

// Sections: race start - minimap - the environment.

#include <string>

#include "content/gameplay/GameCanvas.h"
#include "content/gameplay/LevelDataCache.h"
#include "content/gameplay/MinimapRig.h"
#include "content/gameplay/RaceContent.h"
#include "content/gameplay/WeatherEffects.h"
#include "content/menu/MenuWidgets.h"
#include "content/world/WorldMaterials.h"
#include "level/LevelCatalogue.h"
#include "level/LevelNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuild.h"
#include "progress/Keys.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::content {
namespace {

// Indexed by environment number, so the order must match the level constants such as
// level::kRaceEnv, and there must be a name for every number below level::kEnvironmentCount.
constexpr const char* kEnvironmentNames[] = {"FreeDrivingEnvironment", "CityEnvironment", "MountainEnvironment",
                                             "RaceEnvironment"};
constexpr float kLightStepSeconds = 1.0f;  // the start lights go red one by one, then green
constexpr int kMinimapPixels = 256;
// From 160 m up at 0.7 m a pixel, plants and roadside show in their far shapes.
constexpr float kMinimapLodScale = 4.0f;
constexpr int kMinimapDrawInterval = 3;  // frames: the map moves slowly, a third of the draws is plenty
constexpr float kMinimapHeight = 160;      // metres above the truck
constexpr float kMinimapHalfSize = 90;     // metres of ground from the centre to the edge

// An index outside the catalogue, or a level whose start can't be read, gives a default Pose, so
// callers need no check of their own.
Pose StartOf(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= kLevelCount) return {};
  const std::optional<LevelStartPeek> peek = PeekLevelStart(levelIndex);
  return peek ? peek->start : Pose{};
}

// The position is in the parent's space.
SceneObject* Child(SceneObject* parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
  SceneObject* go = SceneObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(position);
  return go;
}

SceneObject* Shape(SceneObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, PropMaterial material,
                  glm::vec3 position) {
  SceneObject* go = Child(parent, name, position);
  MeshRenderer::AddTo(go, std::move(mesh), PropMat(material));
  return go;
}

// ---- race start -----------------------------------------------------------------------------

std::shared_ptr<AnimationClip> StartLightsClip() {
  // Lamp i lights at i seconds and stays lit, so the reds come on at 0, 1 and 2 s. At 3 s all
  // three go out as the green bar lights, which leaves it one second until the clip ends at 4 s.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "StartLights";
  clip->length = kLightStepSeconds * 4;
  for (int i = 0; i < 3; ++i) {
    // Track paths start at the object holding the animator, so they must match the names
    // BuildRaceStart gives the tower, the lamps and their "On" children.
    clip->Track("Gantry/Lamp" + std::to_string(i) + "/On").active = {{0.0f, false}, {kLightStepSeconds * i, true},
                                                             {kLightStepSeconds * 3, false}};
  }
  clip->Track("Gantry/Go").active = {{0.0f, false}, {kLightStepSeconds * 3, true}};
  return clip;
}

// A start-light tower beside the grid: three red lamps and a green bar, run by its animator.
SceneObject* BuildRaceStart(SceneObject* environment, int levelIndex, bool race) {
  SceneObject* start = Child(environment, "RaceStart");
  // Outside races the empty object still takes its place, which keeps the later children at their
  // indices.
  if (!race) return start;
  const std::optional<LevelStartPeek> peek =
      levelIndex >= 0 && levelIndex < kLevelCount ? PeekLevelStart(levelIndex) : std::nullopt;
  const Pose pose = peek ? peek->start : Pose{};
  // Half the road plus 2.5 m of clearance: with no level data the width counts as 10 m, which puts
  // the tower 7.5 m from the centre line.
  const float roadside = (peek ? peek->route.width : 10.0f) * 0.5f + 2.5f;
  start->transform()->SetPositionAndRotation(pose.pos, EulerToQuat({0, pose.yaw, 0}));
  SceneObject* tower = Child(start, "Gantry", {roadside, 0, 9});  // its lamps (-z) face the grid
  Shape(tower, "Post", ProceduralMesh::Box({0.35f, 6.5f, 0.35f}), PropMaterial::Metal, {0, 3.25f, 0.3f});
  Shape(tower, "Board", ProceduralMesh::Box({1.2f, 4.2f, 0.3f}, 0.08f), PropMaterial::Paint, {0, 5.6f, 0});
  for (int i = 0; i < 3; ++i) {
    // Lamp 0 is the topmost, at 7.1 m, with the others at 6.25 and 5.4 m, so the reds light
    // downwards towards the green bar at 4 m.
    SceneObject* lamp = Shape(tower, "Lamp" + std::to_string(i), ProceduralMesh::Sphere(0.32f), PropMaterial::Rubber,
                             {0, 7.1f - 0.85f * i, -0.2f});
    // Slightly larger than the dark lamp and sharing its centre, so the lit sphere covers it when
    // shown.
    Shape(lamp, "On", ProceduralMesh::Sphere(0.36f), PropMaterial::RedLamp, glm::vec3(0.0f))->SetActive(false);
  }
  Shape(tower, "Go", ProceduralMesh::Box({0.9f, 0.5f, 0.2f}), PropMaterial::Lamp, {0, 4.0f, -0.2f})->SetActive(false);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Countdown", StartLightsClip());
  auto* animator = start->AddComponent<Animator>();
  animator->set_controller(controller);
  // Left enabled, the countdown could run as soon as the environment appears; whoever starts the
  // race enables the animator.
  animator->set_enabled(false);
  return start;
}

// ---- minimap ------------------------------------------------------------------------------

// An overhead camera drawing into the map picture in the corner of the screen.
SceneObject* BuildMinimap(SceneObject* environment, int levelIndex) {
  SceneObject* minimap = Child(environment, levelparts::kMinimap);
  const Pose start = StartOf(levelIndex);
  Camera* camera = BuildMinimapRig(minimap, start, kMinimapHeight, kMinimapHalfSize);
  SceneObject* eye = camera->sceneObject();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Rgb(40, 60, 40);
  // The camera draws into this texture and the RawImage below shows the same one, so the two must
  // stay paired.
  camera->targetTexture = RenderTexture::Create(kMinimapPixels, kMinimapPixels);
  SetUpMinimapWeather(*eye);
  camera->drawInterval = kMinimapDrawInterval;
  camera->lodDistanceScale = kMinimapLodScale;

  SceneObject* view = ui::CreateCanvas("MinimapView", 4);
  view->transform()->SetParent(minimap->transform(), false);
  using namespace widgets;
  Image* frame = MakeImage(view->transform(), "Frame", kTopLeft, {20, -120}, {212, 212}, palette::kStrip, 106);
  // Neither the frame nor the picture takes touches, so they don't block input to controls beneath
  // them.
  frame->raycastTarget = false;
  SceneObject* map = MakeRect(frame->transform(), "Map", kCentre, {0, 0}, {196, 196});
  auto* picture = map->AddComponent<RawImage>();
  picture->renderTexture = camera->targetTexture;
  // Half of the 196-unit side, which turns the square into a circle; change it together with the
  // map's size.
  picture->cornerRadius = 98;  // cut to the round frame
  picture->raycastTarget = false;
  // Hides the camera and the map picture together, since the canvas is also parented here.
  minimap->SetActive(false);
  return minimap;
}

}  // namespace

// ---- the environment ----------------------------------------------------------------------

SceneObject* BuildEnvironment(int environment, int levelIndex) {
  // The number isn't checked here, so it must be a valid index into kEnvironmentNames.
  SceneObject* root = SceneObject::Create(kEnvironmentNames[environment]);
  BuildGameCanvas(root->transform());                                   // 0
  BuildRaceStart(root, levelIndex, environment == level::kRaceEnv);     // 1
  BuildMinimap(root, levelIndex);                                       // 2
  Child(root, "Weather");                                               // 3: the level's weather effects
  Child(root, "Props");                                                 // 4: the environment's own props
  // Comes after the fixed children so that the race field can't shift their indices.
  if (environment == level::kRaceEnv) BuildRaceField(root, levelIndex);  // computer trucks, standings
  return root;
}

std::vector<Template> EnvironmentTemplates() {
  std::vector<Template> templates;
  for (int env = 0; env < level::kEnvironmentCount; ++env) {
    // The environment number is captured by value, while the level is read inside the lambda, so
    // one list of templates serves whichever level is chosen later.
    templates.push_back({kEnvironmentNames[env], [env] {
                           return BuildEnvironment(env, Prefs::GetInt(keys::LeveltoLoad));
                         }});
  }
  return templates;
}

}  // namespace fh::content
