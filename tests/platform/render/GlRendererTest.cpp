#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScaledScene.h"
#include "platform/render/gl/GlSurface.h"

namespace fh::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
  int DistanceTo(Color c) const {
    return std::abs(r - static_cast<int>(c.r * 255)) + std::abs(g - static_cast<int>(c.g * 255)) +
           std::abs(b - static_cast<int>(c.b * 255));
  }
};

// A frame read back from the screen, top row first.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Mean colour of a square around a point given in screen coordinates (y from the bottom).
  Rgb Around(glm::vec3 screen, int radius = 3) const {
    const int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
    Rgb sum;
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const Rgb p = At(x, y);
        sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
      }
    if (n) sum.r /= n, sum.g /= n, sum.b /= n;
    return sum;
  }
  template <class Pred>
  int Count(Pred pred) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
};

class GlRendererTest : public RenderTest {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    surface_ = gl::GlSurface::Create({kWidth, kHeight, false, false, "render test"}, &error);
    if (surface_) renderer_ = gl::GlRenderer::Create(&error);
    if (!renderer_) skipReason_ = error;
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    surface_.reset();
  }
  void SetUp() override {
    RenderTest::SetUp();
    if (!renderer_) GTEST_SKIP() << "no GL context: " << skipReason_;
    renderer_->SetScreenSize(kWidth, kHeight);
    renderer_->Install();
    BuildScene();
  }

  Picture Draw() {
    Frames(1);
    Picture p;
    EXPECT_TRUE(renderer_->ReadPixels(p.rgba, &p.width, &p.height));
    return p;
  }

  // Ground, a red box lit from the left, a grey wall far away for the fog, a label, a
  // road and a sky.
  void BuildScene() {
    auto* camGo = SceneObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->set_position({0, 3, -12});
    camGo->transform()->LookAt({0, 1.5f, 0});
    camera = camGo->AddComponent<Camera>();
    camera->farClipPlane = 600;

    auto* sunGo = SceneObject::Create("Sun");
    sunGo->transform()->set_angles({50, 60, 0});
    sun = sunGo->AddComponent<Light>();
    RenderSettings::ambientLight = Color::Rgb(90, 96, 110);
    RenderSettings::ambientGroundColor = Color::Rgb(60, 56, 50);

    sky = Material::Create(ShaderKind::Skybox, "Sky");
    RenderSettings::skybox = sky;
    RenderSettings::fogColor = Color::Rgb(150, 160, 175);

    auto groundMat = Material::Create(ShaderKind::Standard, "Ground");
    groundMat->set_mainTexture(ProceduralTexture::Grass(2, 128));
    groundMat->set_mainTextureScale({200, 200});
    MeshRenderer::AddTo(SceneObject::Create("Ground"), ProceduralMesh::Plane({800, 800}), groundMat)->castShadows =
        false;

    auto roadMat = Material::Create(ShaderKind::Standard, "Road");
    roadMat->set_mainTexture(ProceduralTexture::Road(2, 128));
    MeshRenderer::AddTo(SceneObject::Create("Road"),
                        ProceduralMesh::RoadRibbon({{-6, 0, -20}, {-6, 0, 60}, {20, 0, 140}}), roadMat);

    auto red = Material::Create(ShaderKind::Standard, "Red");
    red->set_color(Color::Rgb(200, 30, 25));
    box = SceneObject::Create("Box");
    box->transform()->set_position({0, 1, 0});
    MeshRenderer::AddTo(box, ProceduralMesh::Box({2, 2, 2}, 0.1f), red);

    auto white = Material::Create(ShaderKind::Unlit, "Wall");
    white->set_color(Color(0.8f, 0.8f, 0.8f));
    wall = SceneObject::Create("Wall");
    wall->transform()->set_position({0, 3, 150});
    MeshRenderer::AddTo(wall, ProceduralMesh::Box({100, 6, 2}), white);

    auto* labelGo = SceneObject::Create("Label");
    labelGo->transform()->set_position({0, 3.6f, 0});
    label = labelGo->AddComponent<TextMesh>();
    label->text = "FUELHAUL";
    label->characterSize = 1.2f;
    label->color = Color::White();
  }

  glm::vec3 Screen(glm::vec3 world) const { return camera->WorldToScreenPoint(world); }

  static inline std::unique_ptr<gl::GlSurface> surface_;
  static inline std::unique_ptr<gl::GlRenderer> renderer_;
  static inline std::string skipReason_;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  SceneObject* box = nullptr;
  SceneObject* wall = nullptr;
  TextMesh* label = nullptr;
  std::shared_ptr<Material> sky;
};

auto IsRed = [](const Rgb& p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; };

TEST_F(GlRendererTest, LitObjectIsDrawnAndFollowsTheSun) {
  const Picture lit = Draw();
  const int redPixels = lit.Count(IsRed);
  EXPECT_GT(redPixels, 1500);
  const Rgb front = lit.Around(Screen({0, 0.8f, -1}));
  EXPECT_TRUE(IsRed(front));
  EXPECT_GT(renderer_->stats().drawCalls, 3);
  EXPECT_EQ(renderer_->stats().cameras, 1);

  sun->intensity = 0;
  const Picture dark = Draw();
  EXPECT_LT(dark.Around(Screen({0, 0.8f, -1})).r, front.r - 40);
  sun->set_enabled(false);
  box->SetActive(false);
  EXPECT_EQ(Draw().Count(IsRed), 0);
}

TEST_F(GlRendererTest, GlossySurfacesShowTheSunsHighlightSmallOrLarge) {
  // The sun low ahead, where its mirror image in the ground meets the eye at `spot`: a small
  // glossy square works its highlight out per pixel, a large ground per vertex; each is
  // brighter there than the same surface without a highlight.
  RenderSettings::fog = false;
  SceneObject::Find("Ground")->SetActive(false);
  SceneObject::Find("Road")->SetActive(false);
  box->SetActive(false);
  const glm::vec3 spot{0, 0, -4};
  const glm::vec3 toEye = glm::normalize(camera->transform()->position() - spot);
  const glm::vec3 toSun = glm::vec3(-toEye.x, toEye.y, -toEye.z);
  sun->transform()->LookAt(sun->transform()->position() - toSun);
  struct Case {
    const char* name;
    glm::vec2 size;
    glm::ivec2 cells;
  };
  for (const Case& c : {Case{"small", {8, 8}, {1, 1}}, Case{"large", {400, 400}, {100, 100}}}) {
    SCOPED_TRACE(c.name);
    auto glossy = Material::Create(ShaderKind::Standard, c.name);
    glossy->set_color(Color::Rgb(60, 70, 60));
    glossy->SetFloat("_Glossiness", 0.2f);
    auto* plane = SceneObject::Create(c.name);
    plane->transform()->set_position(spot);
    MeshRenderer::AddTo(plane, ProceduralMesh::Plane(c.size, c.cells), glossy);
    glossy->SetFloat("_Specular", 1.0f);
    const int shiny = Draw().Around(Screen(spot)).Luma();
    glossy->SetFloat("_Specular", 0.0f);
    EXPECT_GT(shiny, Draw().Around(Screen(spot)).Luma() + 25);
    plane->SetActive(false);
  }
}

TEST_F(GlRendererTest, Exp2FogDensitiesLookDifferent) {
  const glm::vec3 farWall = Screen({30, 3, 149});
  const glm::vec3 nearGround = Screen({3, 0, -5});  // 8 m from the camera, on a 800 m ground quad
  RenderSettings::fog = true;
  std::vector<int> distance;
  std::vector<Rgb> near;
  for (float density : {0.0f, 0.005f, 0.01f}) {
    RenderSettings::fogDensity = density;
    const Picture p = Draw();
    distance.push_back(p.Around(farWall).DistanceTo(RenderSettings::fogColor));
    near.push_back(p.Around(nearGround));
  }
  // Fog follows the distance of each pixel, not of the triangle's corners.
  EXPECT_LT(std::abs(near[2].Luma() - near[0].Luma()), 10);
  // The grey wall at 150 m fades towards the fog colour as the density rises.
  EXPECT_GT(distance[0], distance[1] + 40);
  EXPECT_GT(distance[1], distance[2] + 40);
  EXPECT_LT(distance[2], 40);
  RenderSettings::fog = false;
  EXPECT_EQ(Draw().Around(farWall).DistanceTo(RenderSettings::fogColor), distance[0]);
}

TEST_F(GlRendererTest, LabelTextIsDrawn) {
  // White pixels inside the label's box on screen.
  const Bounds b = label->bounds();
  const glm::vec3 lo = Screen(b.min()), hi = Screen(b.max());
  auto whiteInLabel = [&](const Picture& p) {
    int n = 0;
    for (int y = p.height - static_cast<int>(hi.y); y < p.height - static_cast<int>(lo.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        const Rgb q = p.At(x, y);
        n += q.r > 235 && q.g > 235 && q.b > 235 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(hi.x - lo.x, 100);  // about 8 m of text seen from 12 m
  const int withText = whiteInLabel(Draw());
  label->text.clear();
  const int without = whiteInLabel(Draw());
  EXPECT_GT(withText, 300);
  EXPECT_LT(without, withText / 10);
}

TEST_F(GlRendererTest, SkyBrightnessFollowsExposure) {
  const glm::vec3 high{kWidth * 0.5f, kHeight - 4.0f, 0};
  const int bright = Draw().Around(high).Luma();
  sky->SetFloat("_Exposure", 0.5f);
  const int dim = Draw().Around(high).Luma();
  EXPECT_GT(bright, 100);
  // Brightness follows exposure on a gentle curve (exposure ^ 0.45), so half the exposure is
  // clearly dimmer but not black.
  EXPECT_NEAR(dim, bright * std::pow(0.5, 0.45), 8);
  EXPECT_LT(dim, bright - 20);

  // A painted panorama replaces the gradient.
  sky->set_mainTexture(
      ProceduralTexture::SkyGradient(Color::Rgb(200, 40, 40), Color::Rgb(220, 200, 200), Color::Rgb(60, 60, 60), 0.0f));
  sky->SetFloat("_Exposure", 1.0f);
  const Rgb top = Draw().Around(high);
  EXPECT_GT(top.r, top.b + 60);
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundOnlyWhenQualityAllows) {
  // The sun shines from the left, so the shadow falls to the right of the box.
  const glm::vec3 behind = Screen({1.5f, 0, 0});
  const glm::vec3 open = Screen({-6.5f, 0, -3});
  const Picture shadowed = Draw();
  QualitySettings::shadows = ShadowQuality::Disable;
  const Picture plain = Draw();
  EXPECT_LT(shadowed.Around(behind, 2).Luma(), plain.Around(behind, 2).Luma() - 15);
  EXPECT_NEAR(shadowed.Around(open).Luma(), plain.Around(open).Luma(), 2);
}

TEST_F(GlRendererTest, QualitySettingsChangeWhatIsDrawn) {
  // A fine checker close up: full size shows black and white cells, a texture limit of 3 samples
  // a mip level where the cells have blurred into grey.
  auto checker = Material::Create(ShaderKind::Unlit, "Checker");
  checker->set_mainTexture(ProceduralTexture::Checker(256, 64, Color::Black(), Color::White()));
  auto* board = SceneObject::Create("Board");
  board->transform()->set_position({0, 1.5f, -9});
  MeshRenderer::AddTo(board, ProceduralMesh::Box({1.2f, 1.2f, 0.01f}), checker);
  auto contrast = [&](const Picture& p) {
    const glm::vec3 c = Screen({0, 1.5f, -9.01f});
    int lo = 255, hi = 0;
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -20; dx <= 20; ++dx) {
        const int l = p.At(static_cast<int>(c.x) + dx, p.height - 1 - static_cast<int>(c.y) + dy).Luma();
        lo = std::min(lo, l), hi = std::max(hi, l);
      }
    return hi - lo;
  };
  EXPECT_GT(contrast(Draw()), 150);
  QualitySettings::masterTextureLimit = 3;
  EXPECT_LT(contrast(Draw()), 60);

  // A lamp lights the ground per pixel only while pixel lights are allowed.
  auto* lampGo = SceneObject::Create("Lamp");
  lampGo->transform()->set_position({-5, 2, -4});
  lampGo->transform()->set_angles({90, 0, 0});
  auto* lamp = lampGo->AddComponent<Light>();
  lamp->type = LightType::Spot;
  lamp->beam = false;
  lamp->range = 6;
  lamp->spotAngle = 60;
  lamp->intensity = 3;
  const glm::vec3 pool = Screen({-5, 0, -4});
  const int lit = Draw().Around(pool).Luma();
  QualitySettings::pixelLightCount = 0;
  EXPECT_GT(lit, Draw().Around(pool).Luma() + 30);
}

TEST_F(GlRendererTest, LinesAndSpritesAreDrawn) {
  auto* routeGo = SceneObject::Create("Route");
  auto* route = routeGo->AddComponent<LineRenderer>();
  route->SetPositions({{-8, 0.2f, -4}, {-2, 0.2f, -2}, {4, 0.2f, -4}});
  route->startWidth = route->endWidth = 0.6f;
  route->startColor = route->endColor = Color(0, 1, 0, 1);
  auto unlit = Material::Create(ShaderKind::Unlit, "Line");
  route->set_sharedMaterial(unlit);
  auto* iconGo = SceneObject::Create("Icon");
  iconGo->transform()->set_position({5, 2.5f, -2});
  auto* icon = iconGo->AddComponent<SpriteRenderer>();
  icon->sprite = Sprite::Create(Texture2D::Solid(Color(0.1f, 0.2f, 1.0f)), 1.0f);  // 1 px per metre: a 1 m square
  auto green = [](const Rgb& p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  auto blue = [](const Rgb& p) { return p.b > 200 && p.r < 60 && p.g < 90; };
  const Picture p = Draw();
  EXPECT_GT(p.Count(green), 800);
  EXPECT_GT(p.Count(blue), 400);
  EXPECT_TRUE(green(p.Around(Screen({-2, 0.2f, -2}), 1)));
  route->set_enabled(false);
  icon->flipX = true;  // still drawn: flipping turns the quad's texture, not the quad
  const Picture q = Draw();
  EXPECT_EQ(q.Count(green), 0);
  EXPECT_GT(q.Count(blue), 400);
}

TEST_F(GlRendererTest, RenderTargetCameraFeedsAMaterial) {
  auto target = RenderTexture::Create(64, 64);
  auto* mapGo = SceneObject::Create("MapCamera");
  auto* map = mapGo->AddComponent<Camera>();
  map->targetTexture = target;
  map->clearFlags = CameraClearFlags::SolidColor;
  map->backgroundColor = Color(0, 1, 0, 1);
  map->cullingMask = 0;
  auto screenMat = Material::Create(ShaderKind::Unlit, "Monitor");
  screenMat->set_mainTexture(target);
  auto* monitor = SceneObject::Create("Monitor");
  monitor->transform()->set_position({-4, 2, 0});
  monitor->transform()->set_angles({0, 0, 0});
  MeshRenderer::AddTo(monitor, ProceduralMesh::Box({2, 2, 0.1f}), screenMat);
  const Picture p = Draw();
  EXPECT_EQ(renderer_->stats().cameras, 2);
  const Rgb c = p.Around(Screen({-4, 2, -0.06f}));
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.r + c.b, 40);

  // Once drawn, the target is read as the frame before left it: a new colour shows a frame late.
  map->backgroundColor = Color(1, 0, 0, 1);
  EXPECT_GT(Draw().Around(Screen({-4, 2, -0.06f})).g, 200);
  const Rgb red = Draw().Around(Screen({-4, 2, -0.06f}));
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 40);
}

TEST_F(GlRendererTest, WeatherAndBeamsDrawAndTheShotIsSaved) {
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.005f;
  auto* rainGo = SceneObject::Create("Rain");
  rainGo->transform()->set_position({0, 12, 0});
  auto* rain = rainGo->AddComponent<ParticleSystem>();
  rain->ApplyRainPreset();
  rain->shapeBox = {30, 2, 30};
  auto* lampGo = SceneObject::Create("Headlamp");
  lampGo->transform()->set_position({-2.5f, 1.2f, -3});
  lampGo->transform()->set_angles({8, 20, 0});
  auto* lamp = lampGo->AddComponent<Light>();
  lamp->type = LightType::Spot;
  lamp->range = 14;
  lamp->spotAngle = 40;
  lamp->intensity = 2;
  lamp->color = Color::Rgb(255, 240, 200);
  Frames(30);  // let the rain fill the air
  const Picture before = Draw();
  const char* shot = std::getenv("FH_RENDER_SHOT");
  EXPECT_TRUE(renderer_->SaveScreenshot(shot ? shot : std::string(FH_BINARY_DIR) + "/render-test.png"));
  lamp->set_enabled(false);
  rain->Clear();
  rain->Stop();
  const Picture after = Draw();
  const glm::vec3 beam = Screen(lampGo->transform()->position() + lampGo->transform()->forward() * 4.0f);
  EXPECT_GT(before.Around(beam, 4).Luma(), after.Around(beam, 4).Luma() + 10);
}

TEST_F(GlRendererTest, ScaledSceneKeepsThePictureAndDrawDistanceDropsFarThings) {
  // The wall's plain light grey, not the bluish sky behind it.
  auto IsWall = [](const Rgb& p) { return p.r > 180 && std::abs(p.r - p.b) < 12; };
  RenderSettings::fog = false;
  const glm::vec3 boxAt = Screen({0, 1, 0});
  const glm::vec3 wallAt = Screen({0, 4, 150});
  const Picture native = Draw();
  EXPECT_EQ(renderer_->stats().sceneWidth, kWidth);

  // Half the pixels per axis: the 3D pass is smaller, the picture fills the screen the same.
  renderer_->SetRenderScale(0.5f);
  const Picture half = Draw();
  renderer_->SetRenderScale(1.0f);
  EXPECT_EQ(renderer_->stats().sceneWidth, kWidth / 2);
  EXPECT_EQ(renderer_->stats().sceneHeight, kHeight / 2);
  EXPECT_TRUE(IsRed(half.Around(boxAt, 2)));
  EXPECT_NEAR(half.Count(IsRed), native.Count(IsRed), native.Count(IsRed) * 0.15);
  EXPECT_TRUE(IsWall(half.Around(wallAt, 1)));

  // Scaled frames after the first show the 3D picture of the frame before: the box moved away
  // shows one frame late, then it is gone; back at native resolution the picture is current.
  renderer_->SetRenderScale(0.5f);
  Draw();
  box->transform()->set_position({0, 1, 40});
  EXPECT_TRUE(IsRed(Draw().Around(boxAt, 2)));
  EXPECT_FALSE(IsRed(Draw().Around(boxAt, 2)));
  box->transform()->set_position({0, 1, 0});
  renderer_->SetRenderScale(1.0f);
  EXPECT_TRUE(IsRed(Draw().Around(boxAt, 2)));

  // The wall stands 150 m away: a 100 m draw distance leaves it out, the box stays.
  QualitySettings::drawDistance = 100.0f;
  const Picture near = Draw();
  EXPECT_TRUE(IsRed(near.Around(boxAt, 2)));
  EXPECT_FALSE(IsWall(near.Around(wallAt, 1)));
}

TEST_F(GlRendererTest, AFarLevelIsDrawnFromItsDistanceAndSoonerForACameraThatScalesIt) {
  // A 12-triangle box with a 2-triangle far level from 30 m on; the camera stands about 12 m off.
  auto* filter = box->GetComponent<MeshFilter>();
  filter->sharedMesh = ProceduralMesh::Box({2, 2, 2});
  filter->lods.push_back({30.0f, ProceduralMesh::Plane({2, 2})});
  Draw();
  const int triangles = renderer_->stats().triangles;
  camera->lodDistanceScale = 3.0f;  // 36 m: past the far level's distance
  Draw();
  EXPECT_EQ(renderer_->stats().triangles, triangles - 10);
  camera->lodDistanceScale = 1.0f;
  Draw();
  EXPECT_EQ(renderer_->stats().triangles, triangles);
  filter->lods[0].distance = 10.0f;  // nearer than the camera
  Draw();
  EXPECT_EQ(renderer_->stats().triangles, triangles - 10);
}

TEST_F(GlRendererTest, AHalvedPictureIsStretchedInSharpBlocksAndOtherScalesSmoothly) {
  // Columns x and x + 1 alike from top to bottom.
  auto SameColumns = [](const Picture& p, int x) {
    for (int y = 0; y < p.height; ++y) {
      const Rgb a = p.At(x, y), b = p.At(x + 1, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
    }
    return true;
  };
  auto SameRows = [](const Picture& p, int y) {
    for (int x = 0; x < p.width; ++x) {
      const Rgb a = p.At(x, y), b = p.At(x, y + 1);
      if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
    }
    return true;
  };
  // The screen shows the picture of the frame before: the second frame at a scale shows it.
  renderer_->SetRenderScale(0.5f);
  Draw();
  const Picture half = Draw();
  int blockColumns = 0, blockRows = 0;
  for (int x = 0; x + 1 < half.width; x += 2) blockColumns += SameColumns(half, x) ? 1 : 0;
  for (int y = 0; y + 1 < half.height; y += 2) blockRows += SameRows(half, y) ? 1 : 0;
  EXPECT_EQ(blockColumns, half.width / 2);
  EXPECT_EQ(blockRows, half.height / 2);

  // 480 x 270 onto 640 x 360: blocks would double every third column; smoothing doubles none.
  renderer_->SetRenderScale(0.75f);
  Draw();
  const Picture threeQuarters = Draw();
  renderer_->SetRenderScale(1.0f);
  EXPECT_EQ(renderer_->stats().sceneWidth, 480);
  int doubled = 0;
  for (int x = 0; x + 1 < threeQuarters.width; ++x) doubled += SameColumns(threeQuarters, x) ? 1 : 0;
  EXPECT_EQ(doubled, 0);

  using gl::GlScaledScene;
  EXPECT_EQ(GlScaledScene::StretchFilter(640, 360, 1280, 720), GL_NEAREST);
  EXPECT_EQ(GlScaledScene::StretchFilter(427, 240, 1281, 720), GL_NEAREST);
  EXPECT_EQ(GlScaledScene::StretchFilter(640, 240, 1280, 720), GL_LINEAR);  // unlike factors
  EXPECT_EQ(GlScaledScene::StretchFilter(858, 482, 1280, 720), GL_LINEAR);
  EXPECT_EQ(GlScaledScene::StretchFilter(0, 0, 1280, 720), GL_LINEAR);
}

}  // namespace
}  // namespace fh::test
