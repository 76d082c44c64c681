// Headless frames of a whole level while the autopilot plays it: the gameplay scene with all
// its content (traffic on a device with the memory for it, props, HUD, sound manager, a race's
// computer trucks), the objective screen closed or the race intro over, 60 frames
// a second as `fuelhaul --headless --autopilot` runs them. The level's build is not measured
// here (LevelBuildBench does that). Counters: x_realtime = game seconds per wall second at
// 60 fps (targets: level 19 300 or more, level 25 200 or more), ms_per_frame = wall milliseconds per frame, median_ms =
// the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

constexpr int kFps = 60;
constexpr int kFramesMeasured = 60 * kFps;  // one minute of driving
constexpr int kSetupFrameLimit = 60 * kFps;
constexpr int kTrafficMemoryMb = 4096;  // a device that runs the levels' traffic

// Loads the level and runs the autopilot until the objective screen is closed and the level
// clock runs, so the measured minute is the level being played (driving, and the sequence of
// a stop when the autopilot reaches one).
bool StartDriving(int level, HeadlessRunner& runner, Autopilot& autopilot) {
  Engine::Get().Reset();
  Prefs::Use(nullptr);
  Prefs::SetInt(keys::LeveltoLoad, level);
  SceneManager::SetBuildList(content::BuildList());
  SceneManager::LoadSceneNow(content::kGameplayScene);
  for (int i = 0; i < kSetupFrameLimit; ++i) {
    if (autopilot.Tick()) return false;
    runner.RunFrames(1);
    const GameManager* gm = GameManager::instance;
    const DriveButtons* panel = DriveButtons::instance;
    if (!gm || !gm->levelReady() || !panel) continue;
    const bool racing = level::IsRace(level) && Time::timeScale == 1.0f && gm->UI_Elements.HUD &&
                        gm->UI_Elements.HUD->activeSelf();  // a race runs no clock
    if (panel->timer > 0 || racing) return true;
  }
  return false;
}

// One measured frame. Kept out of line so bench/callgrind-frame.sh can count the instructions
// of these frames alone (callgrind --toggle-collect).
[[gnu::noinline]] void DriveFrame(HeadlessRunner& runner, Autopilot& autopilot) {
  autopilot.Tick();
  runner.RunFrames(1);
}

void BM_HeadlessLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Camera::SetScreenSize(1280, 720);
  Device::SetMemoryOverride(kTrafficMemoryMb);
  AppOptions options;
  options.headless = true;
  options.fps = kFps;
  HeadlessRunner runner(options);
  Autopilot autopilot(level, std::nullopt);
  if (!StartDriving(level, runner, autopilot)) {
    state.SkipWithError("the level did not start driving");
    Engine::Get().Reset();
    return;
  }
  std::vector<double> frameMs;
  frameMs.reserve(kFramesMeasured);
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  for (auto _ : state) {
    DriveFrame(runner, autopilot);
    const auto now = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double wall = std::chrono::duration<double>(last - start).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["x_realtime"] = frames / kFps / wall;
  state.counters["ms_per_frame"] = wall * 1000.0 / frames;
  // Steadier than the mean on a busy machine, where other work stretches a few frames.
  std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  Engine::Get().Reset();
  Device::SetMemoryOverride(std::nullopt);
}
// City 19, 23 and 24, the free-driving level 25 with all its traffic, and race 29 with four
// computer trucks.
BENCHMARK(BM_HeadlessLevel)->Arg(19)->Arg(23)->Arg(24)->Arg(25)->Arg(29)->Iterations(kFramesMeasured)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fh
