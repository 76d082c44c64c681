// Frame cost of the OpenGL renderer on a gameplay-sized scene at 1280x720, offscreen: terrain,
// road, a truck and trailer, 30 vehicles, 200 props, a minimap camera, fog, a few labels. The
// time covers the engine frame, the draw and glFinish (the software rasteriser works in
// threads), so it is what a frame really costs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay/WeatherEffects.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlSurface.h"

namespace fh {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Ground height at a world position, between -9 and 9. The terrain mesh, the road and the placed
// objects all take their height from here, so a change moves them together and nothing floats or
// sinks.
float Hills(float x, float z) {
  return 6.0f * std::sin(x * 0.011f) * std::cos(z * 0.013f) + 3.0f * std::sin(z * 0.031f);
}
// The road's centre line as a function of z, swinging up to 40 m to either side. Traffic and props
// are placed by their offset from it, and Step steers the truck along it.
float RoadX(float z) { return 40.0f * std::sin(z * 0.004f); }

// Shapes with the simpler versions drawn from a distance.
struct Shape {
  std::shared_ptr<Mesh> mesh;
  // Each entry pairs a distance with the mesh used from there on; `mesh` serves nearer than the
  // first.
  std::vector<MeshLod> lods;
};

// The meshes and materials that the scene's parts share. A part differs from another of the same
// shape by its transform and material only, so the kit is built once per scene and passed by
// reference.
struct Kit {
  Shape box{ProceduralMesh::Box({1, 1, 1}, 0.06f), {{30, ProceduralMesh::Box({1, 1, 1})}}};
  Shape wheel{ProceduralMesh::Cylinder(0.5f, 0.4f, 14), {{30, ProceduralMesh::Cylinder(0.5f, 0.4f, 6)}}};
  Shape cone{ProceduralMesh::Cone(1, 1, 10), {{60, ProceduralMesh::Cone(1, 1, 5)}}};
  Shape sphere{ProceduralMesh::Sphere(1, 10, 7), {{60, ProceduralMesh::Sphere(1, 6, 4)}}};
  std::shared_ptr<Material> rubber = Lit(Color::Rgb(30, 30, 32));
  std::shared_ptr<Material> chrome = Lit(Color::Rgb(200, 200, 205));
  std::shared_ptr<Material> bark = Lit(Color::Rgb(90, 64, 40));
  std::shared_ptr<Material> leaves = Foliage();
  std::shared_ptr<Material> rock = Textured(ProceduralTexture::Cliff(2, 128));
  std::shared_ptr<Material> facade = Textured(ProceduralTexture::Facade(Color::Rgb(180, 160, 140), 128));
  std::vector<std::shared_ptr<Material>> paints;

  // Scene code picks paints by fixed index (0 and 2 on the truck, i % 5 for the crates), so the
  // list must keep at least five entries. Vehicle wraps by the list's size instead.
  Kit() {
    for (Color c : {Color::Rgb(200, 40, 30), Color::Rgb(30, 90, 200), Color::Rgb(240, 200, 40),
                    Color::Rgb(230, 230, 230), Color::Rgb(40, 140, 60)})
      paints.push_back(Lit(c));
  }
  static std::shared_ptr<Material> Lit(Color c) {
    auto m = Material::Create(ShaderKind::Standard);
    m->set_color(c);
    return m;
  }
  static std::shared_ptr<Material> Textured(std::shared_ptr<Texture2D> t) {
    auto m = Material::Create(ShaderKind::Standard);
    m->set_mainTexture(std::move(t));
    return m;
  }
  static std::shared_ptr<Material> Foliage() {
    auto m = Material::Create(ShaderKind::Cutout);
    m->set_mainTexture(ProceduralTexture::Foliage(2, 64));
    return m;
  }
};

// Adds one drawn piece under `parent`, with its pose given in the parent's space. The distance
// meshes are set last because they go on the MeshFilter that MeshRenderer::AddTo has put on the
// object.
SceneObject* Part(Transform* parent, const Shape& shape, const std::shared_ptr<Material>& m, glm::vec3 pos,
                 glm::vec3 scale, glm::vec3 euler = {0, 0, 0}) {
  auto* go = SceneObject::Create("part");
  go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(scale);
  go->transform()->set_localAngles(euler);
  MeshRenderer::AddTo(go, shape.mesh, m);
  go->GetComponent<MeshFilter>()->lods = shape.lods;
  return go;
}

// Puts a pair of wheels on each axle, at plus and minus halfWidth; three axles give six wheels.
// The 90 degree roll lays the cylinder's upright axis across the vehicle.
void Wheels(Kit& k, Transform* t, float halfWidth, std::initializer_list<float> axles) {
  for (float z : axles)
    for (float side : {-1.0f, 1.0f}) Part(t, k.wheel, k.rubber, {side * halfWidth, 0.5f, z}, {1, 1, 1}, {0, 0, 90});
}

// Eight parts standing on `at`: the body box spans 0.5 to 1.3 m in height and the cabin box rests
// on it, from 1.3 to 1.9 m. The lamps sit at z 2.1, half of the body's 4.2 m length, so they show
// on its front face.
SceneObject* Vehicle(Kit& k, glm::vec3 at, float yaw, int paint) {
  auto* car = SceneObject::Create("vehicle");
  car->transform()->set_position(at);
  car->transform()->set_angles({0, yaw, 0});
  Transform* t = car->transform();
  Part(t, k.box, k.paints[paint % k.paints.size()], {0, 0.9f, 0}, {1.9f, 0.8f, 4.2f});
  Part(t, k.box, k.chrome, {0, 1.6f, -0.2f}, {1.7f, 0.6f, 2.2f});
  Wheels(k, t, 0.95f, {-1.3f, 1.3f});
  for (float side : {-0.6f, 0.6f}) Part(t, k.box, k.chrome, {side, 0.9f, 2.1f}, {0.3f, 0.15f, 0.05f});
  return car;
}

// Builds the rig from plain parts without physics. The trailer is a child of the truck, so moving
// the returned object carries both, and the trailer stays in line with the cab through bends.
SceneObject* TruckAndTrailer(Kit& k, glm::vec3 at) {
  auto* truck = SceneObject::Create("truck");
  truck->transform()->set_position(at);
  Transform* t = truck->transform();
  Part(t, k.box, k.paints[0], {0, 2.2f, 2.0f}, {2.5f, 2.6f, 2.2f});                                    // cab
  Part(t, k.box, k.chrome, {0, 1.1f, 0}, {2.4f, 0.5f, 6.5f});                                          // chassis
  // The cab's front face is at 2.0 + 1.1 = 3.1, and this pane starts at 3.125. Further back it
  // would vanish inside the cab.
  Part(t, k.box, k.rubber, {0, 2.6f, 3.15f}, {2.2f, 1.0f, 0.05f});                                     // windscreen
  Part(t, k.box, k.chrome, {0, 1.2f, 3.2f}, {2.5f, 0.6f, 0.2f});                                       // bumper
  for (float side : {-1.3f, 1.3f}) Part(t, k.wheel, k.chrome, {side, 3.6f, 0.8f}, {0.25f, 5, 0.25f});  // stacks
  Wheels(k, t, 1.2f, {2.2f, -1.4f, -2.6f});
  auto* trailer = SceneObject::Create("trailer");
  trailer->transform()->SetParent(t, false);
  // The trailer's 12 m frame reaches forward to -9 + 6 = -3, just over the end of the truck's
  // chassis at -3.25, so the two look coupled.
  trailer->transform()->set_localPosition({0, 0, -9});
  Transform* tr = trailer->transform();
  Part(tr, k.wheel, k.chrome, {0, 2.7f, 0}, {4.8f, 24, 4.8f}, {90, 0, 0});  // tank
  Part(tr, k.box, k.chrome, {0, 1.0f, 0}, {2.2f, 0.4f, 12});
  // Five bands around the tank, at z -5, -2.5, 0, 2.5 and 5.
  for (int i = 0; i < 5; ++i) Part(tr, k.box, k.paints[2], {0, 2.7f, -5.0f + i * 2.5f}, {2.5f, 2.5f, 0.12f});
  Wheels(k, tr, 1.2f, {-3.2f, -4.4f, -5.6f});
  return truck;
}

// Adds one roadside object; `kind` is a running index, not a type, and its remainder by four picks
// the shape. Consecutive indices therefore give equal shares: 200 props make 50 of each.
void Prop(Kit& k, glm::vec3 at, int kind) {
  auto* p = SceneObject::Create("prop");
  p->transform()->set_position(at);
  Transform* t = p->transform();
  switch (kind % 4) {
    case 0:  // pine
      // The wheel mesh doubles as a trunk: 0.4 long, stretched by 7.5 to 3 m, and centred at 1.5
      // so that it stands on the ground.
      Part(t, k.wheel, k.bark, {0, 1.5f, 0}, {0.6f, 7.5f, 0.6f});
      Part(t, k.cone, k.leaves, {0, 2.5f, 0}, {3, 7, 3});
      break;
    case 1:  // oak
      Part(t, k.wheel, k.bark, {0, 1.5f, 0}, {0.8f, 7.5f, 0.8f});
      Part(t, k.sphere, k.leaves, {0, 5, 0}, {3.2f, 2.8f, 3.2f});
      break;
    case 2:  // rock
      // The yaw comes from the index so that rocks do not look alike, yet each run gets the same
      // ones: index 2 turns 74 degrees, index 6 turns 222.
      Part(t, k.sphere, k.rock, {0, 0.5f, 0}, {2.5f, 1.4f, 2}, {10, static_cast<float>(kind * 37 % 360), 0});
      break;
    default:  // building
      Part(t, k.box, k.facade, {0, 6, 0}, {12, 12, 10});
      // The roof slab spans 12.0 to 12.4 m, resting on the 12 m walls.
      Part(t, k.box, k.rock, {0, 12.2f, 0}, {12.4f, 0.4f, 10.4f});
      break;
  }
}

// Holds the window surface and renderer, which outlast the single benchmarks, and the way into the
// current scene. `truck` and `camera` belong to the engine's scene: BuildGameplay sets both again
// after its Reset, and Step needs them set.
struct Scene {
  std::unique_ptr<gl::GlSurface> surface;
  std::unique_ptr<gl::GlRenderer> renderer;
  SceneObject* truck = nullptr;
  Camera* camera = nullptr;
  std::string error;

  // The surface comes first because the renderer needs its GL context. If either fails, `renderer`
  // stays null and `error` holds the reason, so callers need only test `renderer`.
  bool Open() {
    // Without a display SDL is told to draw offscreen. The final 0 keeps a driver already chosen
    // in the environment, and the variable must be set before the surface is created.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    surface = gl::GlSurface::Create({kWidth, kHeight, false, false, "bench"}, &error);
    if (surface) renderer = gl::GlRenderer::Create(&error);
    if (!renderer) return false;
    renderer->SetScreenSize(kWidth, kHeight);
    renderer->Install();
    return true;
  }

  // Replaces the engine's scene with a fresh one, so objects of an earlier benchmark do not add to
  // this one's cost. The layout uses no random numbers, which keeps runs comparable. It ends with
  // the truck at the start of its drive and the first frames already drawn.
  void BuildGameplay(int extraBoxes) {
    Engine::Get().Reset();
    Kit k;
    auto ground = Kit::Textured(ProceduralTexture::Grass(2, 256));
    ground->set_mainTextureScale({0.125f, 0.125f});  // 8 m per repeat
    // Terrain in 100 m tiles, so that cameras cull what they do not see, coarser far away.
    for (float tz = -200; tz < 1200; tz += 100)
      for (float tx = -600; tx < 600; tx += 100) {
        // The loops make 14 x 12 = 168 tiles. A tile's place is in its mesh, through the corner
        // {tx, tz}, so the object itself is not moved.
        auto* tile = SceneObject::Create("Terrain");
        MeshRenderer::AddTo(tile, ProceduralMesh::Heightfield({tx, tz}, {100, 100}, {16, 16}, Hills, 1.0f, 2.0f),
                            ground)
            ->castShadows = false;
        // Cells grow from 6.25 m to 12.5 m from a distance of 150, and to 25 m from 300.
        tile->GetComponent<MeshFilter>()->lods = {
            {150, ProceduralMesh::Heightfield({tx, tz}, {100, 100}, {8, 8}, Hills, 1.0f, 2.0f)},
            {300, ProceduralMesh::Heightfield({tx, tz}, {100, 100}, {4, 4}, Hills, 1.0f, 2.0f)}};
      }
    std::vector<glm::vec3> route;
    // A point every 10 m, 141 in all, over the same z range as the terrain.
    for (float z = -200; z <= 1200; z += 10) route.push_back({RoadX(z), Hills(RoadX(z), z), z});
    auto road = Kit::Textured(ProceduralTexture::Road(2, 256));
    MeshRenderer::AddTo(SceneObject::Create("Road"), ProceduralMesh::RoadRibbon(route, {9, 18, 0.25f, 2, 0.5f, false}),
                        road)
        ->castShadows = false;

    truck = TruckAndTrailer(k, {RoadX(0), Hills(RoadX(0), 0), 0});
    for (int i = 0; i < 30; ++i) {
      // Vehicles stand 25 m apart from z 30 to 755. Odd ones are at +2.2 m facing along the road,
      // even ones at -2.2 m facing the truck. They have no drive of their own; only the truck
      // moves.
      const float z = 30.0f + i * 25.0f;
      const float x = RoadX(z) + (i % 2 ? 2.2f : -2.2f);
      Vehicle(k, {x, Hills(x, z), z}, i % 2 ? 0.0f : 180.0f, i);
    }
    for (int i = 0; i < 200; ++i) {
      const float z = -100.0f + i * 6.5f;
      // Offsets run from 14 to 53 m, clear of the road, with odd indices on the +x side: index 1
      // lands at +27, index 2 at -40.
      const float side = (i % 2 ? 1.0f : -1.0f) * (14.0f + static_cast<float>((i * 53) % 40));
      const float x = RoadX(z) + side;
      Prop(k, {x, Hills(x, z), z}, i);
    }
    for (int i = 0; i < extraBoxes; ++i) {
      // Crates fill rows of 20, 4 m apart, with 6 m between rows. Crate 45 is in row 2, column 5:
      // z 12, x -100. The 0.5 added to the height rests the unit box on the ground.
      const float z = static_cast<float>(i / 20) * 6.0f, x = static_cast<float>(i % 20) * 4.0f - 120.0f;
      Part(SceneObject::Create("crate")->transform(), k.box, k.paints[i % 5], {x, Hills(x, z) + 0.5f, z}, {1, 1, 1});
    }
    for (int i = 0; i < 4; ++i) {
      auto* sign = SceneObject::Create("sign");
      sign->transform()->set_position({RoadX(60.0f + i * 80) + 8, 4, 60.0f + i * 80});
      auto* text = sign->AddComponent<TextMesh>();
      text->text = "Refinery " + std::to_string(i + 1) + " km";
    }

    auto* sun = SceneObject::Create("Sun");
    sun->transform()->set_angles({50, 60, 0});
    sun->AddComponent<Light>();
    auto sky = Material::Create(ShaderKind::Skybox, "Sky");
    RenderSettings::skybox = sky;
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.005f;
    RenderSettings::fogColor = Color::Rgb(170, 180, 192);

    auto* cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 800;
    // As a child of the truck, 120 m up and pitched straight down, this camera follows without
    // help from Step. It draws into its own 256 x 256 texture, so the scene is rendered for a
    // second view as well.
    auto* mini = SceneObject::Create("MinimapCamera");
    mini->transform()->SetParent(truck->transform(), false);
    mini->transform()->set_localPosition({0, 120, 0});
    mini->transform()->set_localAngles({90, 0, 0});
    auto* map = mini->AddComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 60;
    map->clearFlags = CameraClearFlags::SolidColor;
    map->targetTexture = RenderTexture::Create(256, 256);
    for (float side : {-0.9f, 0.9f}) {
      auto* lamp = SceneObject::Create("Headlamp");
      lamp->transform()->SetParent(truck->transform(), false);
      // The lamps sit level with the bumper's front face, 3.2 + 0.1 = 3.3.
      lamp->transform()->set_localPosition({side, 1.2f, 3.3f});
      lamp->transform()->set_localAngles({6, 0, 0});
      auto* l = lamp->AddComponent<Light>();
      l->type = LightType::Spot;
      l->range = 25;
      l->spotAngle = 45;
      l->intensity = 1.5f;
    }
    // Step uses both truck and camera, so it can only run once they exist.
    Step(0);
    for (int i = 0; i < 5; ++i) Frame();  // shaders compile and uploads happen in the first frames
  }

  // Drives the truck along the road and keeps the chase camera behind it.
  void Step(float z) {
    // The heading comes from the road point 5 m ahead, taken at the truck's own height so that the
    // truck turns but never pitches. At z 0 that point is 0.8 m to the side, a yaw of about 9
    // degrees. The order matters: LookAt works from the new position, and the camera's place, 30 m
    // back and 9 m up, uses the new forward direction.
    const glm::vec3 p{RoadX(z), Hills(RoadX(z), z), z};
    const glm::vec3 ahead{RoadX(z + 5), Hills(RoadX(z + 5), z + 5), z + 5};
    truck->transform()->set_position(p);
    truck->transform()->LookAt(glm::vec3(ahead.x, p.y, ahead.z));
    camera->transform()->set_position(p - truck->transform()->forward() * 30.0f + glm::vec3(0, 9, 0));
    camera->transform()->LookAt(p + glm::vec3(0, 2, 0));
  }

  void Frame() {
    Engine::Get().Frame(1.0 / 60.0);
    // Waits until the GL work is done, so its cost falls in the iteration that issued it and not
    // in a later one.
    glFinish();
    surface->Swap();
  }
};

// Opened once and kept to the end of the process (its GL objects die with the context).
Scene& SharedScene() {
  // The lambda runs on the first call only. Open's result is not needed here: after a failure each
  // benchmark gets this same scene, sees the null renderer and skips with the stored error.
  static Scene* scene = [] {
    auto* s = new Scene();
    s->Open();
    return s;
  }();
  return *scene;
}

enum class Weather { None, Rain, Snow };

// The common body of the render benchmarks. Building the scene and filling the weather happen
// before the timed loop, so only Step and Frame are measured.
void RunGameplayFrames(benchmark::State& state, int extraBoxes, Weather weather = Weather::None) {
  Scene& s = SharedScene();
  if (!s.renderer) {
    state.SkipWithError(("no GL context: " + s.error).c_str());
    return;
  }
  s.BuildGameplay(extraBoxes);
  if (weather != Weather::None) {
    // The weather is attached to the truck, so this must follow BuildGameplay, which creates it.
    SceneObject* falling = weather == Weather::Rain ? content::BuildRain(s.truck) : content::BuildSnowfall(s.truck);
    falling->SetActive(true);
    // 120 frames are two seconds of engine time.
    for (int i = 0; i < 120; ++i) s.Frame();  // the falling layer fills up
  }
  float z = 0;
  for (auto _ : state) {
    // 0.4 m per 1/60 s frame is 24 m/s. Each run starts again from z 0, with the same stretch of
    // road in view.
    z += 0.4f;
    s.Step(z);
    s.Frame();
  }
  // These figures are read once after the loop, as the renderer holds them then; they are not
  // averaged over the iterations.
  state.counters["draws"] = s.renderer->stats().drawCalls;
  state.counters["instances"] = s.renderer->stats().instances;
  state.counters["ktris"] = s.renderer->stats().triangles / 1000.0;
  Engine::Get().Reset();
}

void BM_RenderGameplayFrame(benchmark::State& state) { RunGameplayFrames(state, 0); }
// Each repetition calls the function anew and so rebuilds the scene; only the summary of the five,
// such as mean and median, is printed.
BENCHMARK(BM_RenderGameplayFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same in the rain and in snowfall, with the level's own weather on the truck.
void BM_RenderGameplayFrameInRain(benchmark::State& state) { RunGameplayFrames(state, 0, Weather::Rain); }
BENCHMARK(BM_RenderGameplayFrameInRain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_RenderGameplayFrameInSnow(benchmark::State& state) { RunGameplayFrames(state, 0, Weather::Snow); }
BENCHMARK(BM_RenderGameplayFrameInSnow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with 2,000 more boxes in view.
void BM_RenderGameplayFramePlus2000Boxes(benchmark::State& state) { RunGameplayFrames(state, 2000); }
// Compared with BM_RenderGameplayFrame, the difference in time is the price of the crates, as the
// rest of the scene is the same.
BENCHMARK(BM_RenderGameplayFramePlus2000Boxes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace fh
