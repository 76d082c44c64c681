// One route-line path search, as the line refreshes it five times a second: on the biggest road
// graph of the levels that draw a route line, from one end of the level's route to the other;
// and building that graph at the level start.
#include <benchmark/benchmark.h>

#include "content/gameplay/RouteLine.h"
#include "content/levels/LevelData.h"
#include "platform/nav/RoadGraph.h"

namespace {

using namespace fh;
using namespace fh::content;

struct Largest {
  std::shared_ptr<const RoadGraph> graph;
  glm::vec3 from{0.0f}, to{0.0f};
  int level = -1;
};

Largest LargestRouteGraph() {
  Largest best;
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelLoad load = LoadLevelData(i);
    if (!load || !HasRouteLine(*load.level)) continue;
    std::shared_ptr<const RoadGraph> graph = LevelRoadGraph(*load.level);
    if (best.graph && graph->nodeCount() <= best.graph->nodeCount()) continue;
    best = {graph, load.level->route.points.front(), load.level->route.points.back(), i};
  }
  return best;
}

void BM_RouteLinePathSearch(benchmark::State& state) {
  const Largest largest = LargestRouteGraph();
  if (!largest.graph) {
    state.SkipWithError("no level with a route line");
    return;
  }
  size_t corners = 0;
  for (auto _ : state) {
    const std::vector<glm::vec3> path = largest.graph->FindPath(largest.from, largest.to, 20.0f);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["level"] = largest.level;
  state.counters["nodes"] = largest.graph->nodeCount();
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_RouteLinePathSearch)->Unit(benchmark::kMicrosecond);

// Making that graph from the level's roads, once per level start.
void BM_RouteGraphBuild(benchmark::State& state) {
  const LevelLoad load = LoadLevelData(static_cast<int>(state.range(0)));
  if (!load) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelRoadGraph(*load.level));
}
BENCHMARK(BM_RouteGraphBuild)->Arg(23)->Unit(benchmark::kMillisecond);

}  // namespace
