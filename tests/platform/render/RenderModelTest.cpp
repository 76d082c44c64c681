/*
 * Tests the render model without a GPU: render and quality settings, cameras, culling, materials
 * and resources. Camera tests mostly plug a RecordingBackend into the RenderSystem, build a small
 * scene with MakeCamera and MakeBox, run whole frames and then read what the backend was asked to
 * draw. Settings, callbacks and resources are static and shared, so each test counts on RenderTest
 * to reset them. Inspection tests reach the same values by class and field name and check that
 * both ways agree.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"

namespace fh::test {
namespace {

Camera* MakeCamera(const std::string& name, float depth, glm::vec3 position = {0, 0, 0}) {
  auto* go = SceneObject::Create(name);
  go->transform()->set_position(position);
  auto* cam = go->AddComponent<Camera>();
  cam->depth = depth;
  return cam;
}

// Without a material each box gets a new one of its own, so changing one box cannot recolour
// another.
MeshRenderer* MakeBox(const std::string& name, glm::vec3 position, std::shared_ptr<Material> m = nullptr) {
  auto* go = SceneObject::Create(name);
  go->transform()->set_position(position);
  return MeshRenderer::AddTo(go, ProceduralMesh::Box({1, 1, 1}), m ? m : Material::Create());
}

// Remembers, per camera drawn, its name and the fog switch at that moment.
class RecordingBackend : public RenderBackend {
 public:
  // The three lists grow together, one entry per camera drawn, so the same index in each describes
  // the same draw. They keep growing over frames until a test clears them.
  std::vector<std::string> cameras;
  std::vector<bool> fog;
  std::vector<size_t> visibleCounts;
  void DrawCamera(const CameraView& view, const std::vector<Renderer*>& visible) override {
    cameras.push_back(view.camera->sceneObject()->name);
    // Fog has to be read here and not after the frame, since a callback may switch it again for
    // the next camera.
    fog.push_back(RenderSettings::fog);
    visibleCounts.push_back(visible.size());
  }
};

using RenderSettingsTest = RenderTest;

TEST_F(RenderSettingsTest, FogAndSkyAreReachableByInspection) {
  // The dotted path "skybox._Exposure" below leads through this material to its property, so a sky
  // has to be in place first.
  RenderSettings::skybox = Material::Create(ShaderKind::Skybox, "Sky");
  EXPECT_TRUE(SetStaticField("RenderSettings", "fog", true).ok);
  EXPECT_TRUE(SetStaticField("RenderSettings", "fogDensity", 0.005).ok);
  // Three numbers are enough for a colour; alpha is then filled in as 1, as the comparison below
  // expects.
  EXPECT_TRUE(SetStaticField("RenderSettings", "fogColor", Json::array({0.2, 0.3, 0.4})).ok);
  EXPECT_TRUE(SetStaticField("RenderSettings", "skybox._Exposure", 0.25).ok);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.005f);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), 0.25f);
  EXPECT_NEAR(GetStaticField("RenderSettings", "skybox._Exposure").value.get<double>(), 0.25, 1e-6);

  // The sky can be swapped by resource name; an unknown name leaves it.
  Resources::Register("Skies/Rain", Material::Create(ShaderKind::Skybox, "Rain"));
  EXPECT_TRUE(SetStaticField("RenderSettings", "skyboxName", "Skies/Rain").ok);
  EXPECT_EQ(RenderSettings::skybox->name, "Rain");
  // The result of this call is left unchecked; what counts is that the sky in use survives.
  SetStaticField("RenderSettings", "skyboxName", "Skies/None");
  EXPECT_EQ(RenderSettings::skybox->name, "Rain");
}

TEST_F(RenderSettingsTest, Exp2FogFactorFollowsDensity) {
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.01f;
  // The factor is exp(-(density * distance)²). 0.01 * 100 is 1, giving about 0.37; half the
  // density gives 0.5² = 0.25 and about 0.78, so halving the density quarters the exponent.
  EXPECT_NEAR(RenderSettings::FogFactor(100), std::exp(-1.0f), 1e-5);
  RenderSettings::fogDensity = 0.005f;
  EXPECT_NEAR(RenderSettings::FogFactor(100), std::exp(-0.25f), 1e-5);
  RenderSettings::fog = false;
  // 1 means the colour is left untouched by fog, whatever density is still set.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(100), 1.0f);
}

TEST_F(RenderSettingsTest, QualityLevelsApplyPresetsAndFieldsStayWritable) {
  // Writing the level by name has to apply the whole preset, not just store the number, hence the
  // checks on shadows and lights.
  ASSERT_TRUE(SetStaticField("QualitySettings", "level", 2).ok);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::shadows, ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::pixelLightCount, 0);

  // What the game does on a small device: level 0, then lower single fields.
  QualitySettings::SetQualityLevel(0);
  // Single fields are changed after the preset because choosing a level writes over them. The
  // level still reads 0 afterwards, so it names the last preset chosen and does not promise that
  // its values are unchanged.
  EXPECT_TRUE(SetStaticField("QualitySettings", "masterTextureLimit", 3).ok);
  EXPECT_TRUE(SetStaticField("QualitySettings", "pixelLightCount", 0).ok);
  EXPECT_TRUE(SetStaticField("QualitySettings", "shadows", 0).ok);
  EXPECT_EQ(QualitySettings::masterTextureLimit, 3);
  EXPECT_FALSE(QualitySettings::ShadowsEnabled());
  EXPECT_EQ(GetStaticField("QualitySettings", "level").value, 0);

  // A level out of range is refused and logged, not clamped: the level stays at 0 and does not
  // move to the highest one.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(LogContains("no quality level 7"));
}

TEST_F(RenderSettingsTest, EngineResetRestoresDefaults) {
  RenderSettings::fog = true;
  QualitySettings::SetQualityLevel(2);
  // Handlers must go with a reset as well. Other tests register lambdas that refer to their local
  // variables, and these would be called after those variables are gone.
  Camera::onPreRender.Add([](Camera&) {});
  Engine::Get().Reset();
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Camera::onPreRender.count(), 0);
}

using CameraTest = RenderTest;

TEST_F(CameraTest, CamerasDrawTargetsFirstThenByDepthWithCallbacksBeforeEach) {
  RecordingBackend backend;
  RenderSystem::Get().SetBackend(&backend);
  // The cameras are made out of depth order, so drawing them in order of creation would fail the
  // test.
  MakeCamera("Late", 5);
  MakeCamera("Early", -1);
  MakeCamera("Middle", 2);
  // Depth 10 would put this camera last on the screen, but one that draws into a texture goes
  // first, so that the screen's cameras can show this frame's picture.
  MakeCamera("Mirror", 10)->targetTexture = RenderTexture::Create(64, 64);
  MakeCamera("Off", 0)->set_enabled(false);
  auto* inactive = MakeCamera("Hidden", 0);
  inactive->sceneObject()->SetActive(false);

  std::vector<std::string> seen;
  Camera::onPreRender.Add([&](Camera& c) { seen.push_back(c.sceneObject()->name); });
  Frames(1);
  const std::vector<std::string> order{"Mirror", "Early", "Middle", "Late"};
  // Callbacks and draws must agree on the order, and neither list may hold the disabled camera or
  // the one on an inactive object.
  EXPECT_EQ(seen, order);
  EXPECT_EQ(backend.cameras, order);

  // A target camera with a draw interval of 3 draws on one frame in three; the screen's
  // cameras draw on all of them.
  Camera::allCameras()[0]->drawInterval = 3;
  // The list of cameras is in drawing order, so its first entry is Mirror although it was made
  // fourth. Clearing drops the draws of the frame above from the counts.
  backend.cameras.clear();
  Frames(6);
  // Six frames are two whole intervals of 3, so the count is 2 wherever in the interval the run
  // begins.
  EXPECT_EQ(std::count(backend.cameras.begin(), backend.cameras.end(), "Mirror"), 2);
  EXPECT_EQ(std::count(backend.cameras.begin(), backend.cameras.end(), "Late"), 6);
}

TEST_F(CameraTest, CallbackSwitchesFogPerCameraAndCanBeRegisteredTwice) {
  RecordingBackend backend;
  RenderSystem::Get().SetBackend(&backend);
  Camera* map = MakeCamera("MapCamera", 1);
  MakeCamera("Main", 0);
  int calls = 0;
  auto fogSwitch = [&](Camera& c) {
    ++calls;
    // Compares addresses, so fog goes off for the map camera alone and on again for the next one.
    RenderSettings::fog = &c != map;
  };
  // Adding returns a handle for this one registration. The same function is added twice, so the
  // function itself could not tell which entry to remove.
  const auto first = Camera::onPreRender.Add(fogSwitch);
  Camera::onPreRender.Add(fogSwitch);
  Frames(1);
  EXPECT_EQ(calls, 4);  // twice per camera
  // Main has depth 0 and draws first, with fog; the map follows without it. If the callbacks all
  // ran before the first draw, both entries would be equal.
  EXPECT_EQ(backend.fog, (std::vector<bool>{true, false}));

  EXPECT_TRUE(Camera::onPreRender.Remove(first));
  // A used handle finds nothing and leaves the second registration alone, so the next frame makes
  // one call per camera, 2 in all.
  EXPECT_FALSE(Camera::onPreRender.Remove(first));
  calls = 0;
  Frames(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(CameraTest, NullBackendStillRunsCallbacksEveryFrame) {
  MakeCamera("Main", 0);
  int calls = 0;
  Camera::onPreRender.Add([&](Camera&) { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 3);
  // This counts the cameras of the last frame, so it is 1 after three frames, not 3.
  EXPECT_EQ(RenderSystem::Get().nullBackend().lastFrameCameras, 1);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is made first and has the same depth but no tag, so it would win if the lookup
  // ignored tags.
  Camera* other = MakeCamera("Other", 0);
  Camera* first = MakeCamera("First", 0);
  Camera* second = MakeCamera("Second", 0);
  first->sceneObject()->tag = "MainCamera";
  second->sceneObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  // The answer has to follow the switch at once, with no frame run in between.
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_NE(Camera::main(), other);
}

TEST_F(CameraTest, ProjectionMapsPointsToScreenAndBack) {
  Camera::SetScreenSize(1280, 720);
  Camera* cam = MakeCamera("Main", 0, {0, 2, -10});
  // The camera stands at z = -10 and looks along +Z, so the point lies straight ahead, at half of
  // 1280 by 720. The z of the result is the distance along the view, 10 - (-10) = 20, not a depth
  // between 0 and 1.
  const glm::vec3 centre = cam->WorldToScreenPoint({0, 2, 10});
  EXPECT_NEAR(centre.x, 640, 0.5);
  EXPECT_NEAR(centre.y, 360, 0.5);
  EXPECT_NEAR(centre.z, 20, 1e-3);
  // +X is to the right of a camera looking along +Z.
  EXPECT_GT(cam->WorldToScreenPoint({3, 2, 10}).x, 640);
  EXPECT_GT(cam->WorldToScreenPoint({0, 5, 10}).y, 360);
  // Viewport positions run from 0 to 1 whatever the resolution, while z stays a distance in world
  // units, so all three values must come back from the round trip.
  const glm::vec3 back = cam->ViewportToWorldPoint({0.75f, 0.25f, 15});
  const glm::vec3 vp = cam->WorldToViewportPoint(back);
  EXPECT_NEAR(vp.x, 0.75, 1e-3);
  EXPECT_NEAR(vp.y, 0.25, 1e-3);
  EXPECT_NEAR(vp.z, 15, 1e-3);
  cam->targetTexture = RenderTexture::Create(256, 128);
  // With a target texture the size comes from the texture and no longer from the screen: 256 / 128
  // gives the aspect of 2.
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, OrthographicMapCameraSeesBehindItsOriginWithANegativeNearPlane) {
  RecordingBackend backend;
  RenderSystem::Get().SetBackend(&backend);
  Camera* map = MakeCamera("MinimapCamera", 0, {0, 10, 0});
  map->transform()->set_angles({90, 0, 0});  // looking down
  map->orthographic = true;
  map->orthographicSize = 20;
  map->farClipPlane = 100;
  MeshRenderer* roof = MakeBox("Roof", {0, 15, 0});  // 5 m above the camera
  map->nearClipPlane = 0;
  Frames(1);
  // The box spans heights 14.5 to 15.5, which is 4.5 to 5.5 units behind a camera at 10 looking
  // down, so a near plane at 0 cuts it off entirely.
  EXPECT_FALSE(roof->isVisible());
  map->nearClipPlane = -16;
  Frames(1);
  EXPECT_TRUE(roof->isVisible());
  // The centre has a view depth of -5. Between -16 and 100 that is 11 of 116 units past the near
  // plane, about -0.81 on a scale from -1 to 1, so the projection must accept a negative near
  // plane as the culling does.
  const glm::vec4 clip = map->projectionMatrix() * map->worldToCameraMatrix() * glm::vec4(0, 15, 0, 1);
  EXPECT_GT(clip.z / clip.w, -1.0f);
}

TEST_F(CameraTest, CullingMarksVisibleRenderersOnly) {
  RecordingBackend backend;
  RenderSystem::Get().SetBackend(&backend);
  MakeCamera("Main", 0, {0, 0, -10});
  MeshRenderer* ahead = MakeBox("Ahead", {0, 0, 5});
  MeshRenderer* behind = MakeBox("Behind", {0, 0, -20});
  // Masked and Off stand one unit to either side of Ahead, well within view, so their mask and
  // switch alone can explain why they are not drawn.
  MeshRenderer* masked = MakeBox("Masked", {1, 0, 5});
  masked->sceneObject()->layer = 5;
  // Inverting the single bit leaves each layer visible except number 5.
  Camera::allCameras()[0]->cullingMask = ~(1 << 5);
  MeshRenderer* off = MakeBox("Off", {-1, 0, 5});
  off->set_enabled(false);
  Frames(1);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(masked->isVisible());
  EXPECT_FALSE(off->isVisible());
  // The list handed to the backend has to agree with the flags: one box visible, one in the list.
  EXPECT_EQ(backend.visibleCounts, std::vector<size_t>{1});
}

using MaterialTest = RenderTest;

TEST_F(MaterialTest, RendererCopyLeavesTheSharedMaterialAlone) {
  auto shared = Material::Create(ShaderKind::Standard, "Body");
  MeshRenderer* a = MakeBox("A", {0, 0, 0}, shared);
  MeshRenderer* b = MakeBox("B", {2, 0, 0}, shared);
  // The first call to material() gives this renderer its own copy, and the colour goes into that
  // copy.
  a->material()->set_color(Color::Red());
  EXPECT_EQ(a->material(), a->material());  // one copy, made once
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(a->material()->name, "Body (Instance)");
  // Written after the copy was made, so B, which still uses the shared material, sees the new
  // offset and A does not.
  shared->set_mainTextureOffset({0.5f, 0.25f});
  EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(a->material()->mainTextureOffset(), glm::vec2(0.0f));
}

TEST_F(MaterialTest, PropertiesByNameWithTexturesThroughResources) {
  auto m = Material::Create(ShaderKind::Standard, "Car");
  auto tex = Texture2D::Create(4, 4);
  tex->name = "paint";
  Resources::Register("Textures/paint", tex);
  m->SetTexture("_MainTex", tex);
  m->SetTexture("_EmissionMap", tex);
  m->SetTextureOffset("_MainTex", {0, -3});
  EXPECT_EQ(m->GetTexture("_EmissionMap"), tex);
  EXPECT_EQ(m->GetTextureScale("_MainTex"), glm::vec2(1.0f));
  // An unknown name reads as 0 or black and does not fail, so a misspelt property goes unnoticed
  // by its reader.
  EXPECT_EQ(m->GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m->GetColor("_Missing"), Color::Black());

  auto* go = SceneObject::Create("Car");
  auto* r = MeshRenderer::AddTo(go, ProceduralMesh::Box({1, 1, 1}), m);
  // Inspection shows a texture by its own name, "paint", not by the path it was registered under.
  EXPECT_EQ(GetField(*r, "sharedMaterial._MainTex").value, "paint");
  EXPECT_EQ(GetField(*r, "sharedMaterial.mainTextureOffset").value, Json::array({0.0, -3.0}));
  // Writing through sharedMaterial changes m itself and makes no copy, so each user of the
  // material would see the new colour.
  EXPECT_TRUE(SetField(*r, "sharedMaterial._Color", Json::array({0, 0, 1, 1})).ok);
  EXPECT_EQ(m->color(), Color(0, 0, 1, 1));
  EXPECT_TRUE(SetField(*r, "sharedMaterial._EmissionMap", "").ok);
  EXPECT_EQ(m->GetTexture("_EmissionMap"), nullptr);
}

using ResourcesTest = RenderTest;

TEST_F(ResourcesTest, LoadsByNameAndTypeAndLogsWhatIsMissing) {
  auto ring = Material::Create(ShaderKind::Unlit, "RingNormal");
  Resources::Register("Materials/RingNormal", ring);
  EXPECT_EQ(Resources::Load<Material>("Materials/RingNormal"), ring);
  // A wrong type gives null and its own message, which tells a mix-up of types from a name that is
  // missing.
  EXPECT_EQ(Resources::Load<Texture2D>("Materials/RingNormal"), nullptr);
  EXPECT_TRUE(LogContains("'Materials/RingNormal' is of another type"));
  EXPECT_EQ(Resources::Load<Material>("Materials/NextRing"), nullptr);
  EXPECT_TRUE(LogContains("no resource named 'Materials/NextRing'"));
  // Find is the quiet form of Load. The check after it works because the LogContains before it has
  // already taken the line that Load wrote for the same name.
  EXPECT_EQ(Resources::Find<Material>("Materials/NextRing"), nullptr);
  EXPECT_FALSE(LogContains("NextRing"));
}

}  // namespace
}  // namespace fh::test
