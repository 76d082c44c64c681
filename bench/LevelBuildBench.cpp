// The level start's build: the work of BuildLevel's six steps (panels, environment, city block,
// start points, the level from its data file, truck and trailer, dressing) without the waits
// between them. The largest levels: 14 (the longest mountain route), 23 and 24 (the largest
// cities) and 25 (the free-driving map).
#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "content/gameplay/LevelDataCache.h"
#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

// The gameplay scene for `level`, loaded but not yet started (its first frame builds).
GameManager* LoadScene(int level) {
  Engine::Get().Reset();
  Prefs::Use(nullptr);
  Prefs::SetInt(keys::LeveltoLoad, level);
  SceneManager::LoadSceneNow(content::kGameplayScene);
  return FindFirst<GameManager>();
}

void BuildAtOnce(GameManager& gm) {
  gm.PrepareScene();
  for (int step = 0; step < GameManager::kBuildSteps; ++step)
    if (!gm.RunBuildStep(step)) break;
}

void BM_BuildLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Log::enabled = false;
  SceneManager::SetBuildList(content::BuildList());
  BuildAtOnce(*LoadScene(level));  // the run's shared textures and materials are made once
  for (auto _ : state) {
    state.PauseTiming();
    GameManager* gm = LoadScene(level);
    content::ClearLevelCache();  // the level's file is read and checked inside the timing
    state.ResumeTiming();
    BuildAtOnce(*gm);
    benchmark::DoNotOptimize(gm->playerSettings.player.get());
  }
  Engine::Get().Reset();
  Log::enabled = true;
}
BENCHMARK(BM_BuildLevel)->Arg(14)->Arg(23)->Arg(24)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fh
