/*
 * Turns a load request into an unload, a build and a round of notifications. LoadScene only checks
 * the request and queues it; LoadSceneNow does the work. The build list, listeners and load count
 * share one static state, while the active index lives in the engine.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Engine.h"

namespace fh {
namespace {

struct State {
  std::vector<SceneEntry> scenes;
  std::vector<std::function<void(const SceneInfo&)>> listeners;
  int loads = 0;
};
State& S() {
  static State state;
  return state;
}

}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { S().scenes = std::move(scenes); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().scenes.size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
  for (size_t i = 0; i < S().scenes.size(); ++i)
    if (S().scenes[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Only the index is captured, and LoadSceneNow checks it again because the build list can be
  // replaced before the frame ends.
  Engine::Get().AtEndOfFrame([buildIndex] { LoadSceneNow(buildIndex); });
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
    return;
  }
  LoadScene(index);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  Engine& engine = Engine::Get();
  engine.UnloadSceneObjects();
  engine.SetActiveScene(buildIndex);
  {
    Engine::BuildScope scope;
    // Copied so that a builder calling SetBuildList does not destroy the function it is running
    // in. The block closes the build scope before the listeners run.
    const auto build = S().scenes[static_cast<size_t>(buildIndex)].build;
    if (build) build();
  }
  ++S().loads;
  const SceneInfo info = GetActiveScene();
  // A listener may add another, which could reallocate the shared vector during the loop; the
  // added one is first called on the next load.
  const auto listeners = S().listeners;
  for (const auto& listener : listeners) listener(info);
  return true;
}

SceneInfo SceneManager::GetActiveScene() {
  const int index = Engine::Get().activeSceneIndex();
  if (index < 0 || index >= sceneCountInBuildSettings()) return {};
  return {index, S().scenes[static_cast<size_t>(index)].name};
}

void SceneManager::AddLoadedListener(std::function<void(const SceneInfo&)> listener) {
  S().listeners.push_back(std::move(listener));
}

int SceneManager::loadsCompleted() { return S().loads; }

}  // namespace fh
