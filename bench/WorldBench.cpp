// Building a level's world: the largest levels of each mode, warm (textures made once per run
// already), including bringing the colliders into the physics world; and the one-off painting
// of the world's texture sets that the first build of a run pays on top.
#include <benchmark/benchmark.h>

#include "content/levels/LevelData.h"
#include "content/world/FoliageTextures.h"
#include "content/world/LevelWorld.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldSky.h"
#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "platform/render/ProceduralTexture.h"

namespace {

using namespace fh;
using namespace fh::content;

void BM_BuildLevelWorld(benchmark::State& state) {
  const LevelLoad load = LoadLevelData(static_cast<int>(state.range(0)));
  if (!load) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  RegisterWorldResources();
  WorldSkies();
  Physics::Init();
  WorldStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Get().Reset();
    stats = WorldStats{};
    state.ResumeTiming();
    SceneObject* world = BuildLevelWorld(*load.level, stats);
    Physics::SyncTransforms();
    benchmark::DoNotOptimize(world);
  }
  state.counters["triangles"] = stats.triangles;
  state.counters["draws"] = stats.drawCalls;
  state.counters["colliderTris"] = stats.colliderTriangles;
  Engine::Get().Reset();
}
// 14: the longest mountain road; 23: the biggest city; 25: the free map; 29: the longest circuit.
BENCHMARK(BM_BuildLevelWorld)->Arg(14)->Arg(23)->Arg(25)->Arg(29)->Unit(benchmark::kMillisecond);

// What the first build of a run adds: the 32 textures of the swappable materials.
void BM_PaintWorldTextures(benchmark::State& state) {
  for (auto _ : state) {
    for (int set = 0; set < kTextureSetCount; ++set) {
      benchmark::DoNotOptimize(ProceduralTexture::Cliff(set, 128));
      benchmark::DoNotOptimize(ProceduralTexture::Grass(set, 128));
      benchmark::DoNotOptimize(ProceduralTexture::Road(set, 128));
      benchmark::DoNotOptimize(ProceduralTexture::Block(set, 128));
      for (FoliageKind kind : {FoliageKind::BigBush, FoliageKind::Pine, FoliageKind::Oak, FoliageKind::SmallBush})
        benchmark::DoNotOptimize(PaintFoliage(kind, set));
    }
  }
}
BENCHMARK(BM_PaintWorldTextures)->Unit(benchmark::kMillisecond);

}  // namespace
