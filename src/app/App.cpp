#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "platform/core/Core.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

// Opens the store in the data folder; an unusable folder is one clear line and status 2.
std::optional<int> OpenStore(const AppOptions& options) {
  std::optional<std::filesystem::path> cliDir;
  if (options.dataDir) cliDir = *options.dataDir;
  const std::filesystem::path dir = ResolveDataDir(cliDir);
  if (dir.empty()) {
    std::fprintf(stderr, "fuelhaul: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n");
    return 2;
  }
  Store::OpenResult opened = Store::Open(dir);
  if (!opened.store) {
    std::fprintf(stderr, "fuelhaul: %s\n", opened.error.c_str());
    return 2;
  }
  PlayerPrefs::Use(std::move(opened.store));
  return std::nullopt;
}

int FirstSceneIndex(const AppOptions& options) {
  if (options.level) return content::kGameplayScene;
  const std::string& s = options.scene;
  if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos) return std::stoi(s);
  return SceneManager::BuildIndexOf(s);
}

}  // namespace

int RunApp(int argc, char** argv) {
  AppOptions options;
  if (auto status = ParseOptions(argc, argv, options)) return *status;
  Debug::echoToStderr = options.log;
  if (auto status = OpenStore(options)) return *status;

  Random::InitState(options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (options.level) PlayerPrefs::SetInt(keys::LeveltoLoad, *options.level);

  SceneManager::SetBuildList(content::BuildList());
  const int first = FirstSceneIndex(options);
  if (first < 0 || first >= SceneManager::sceneCountInBuildSettings()) {
    std::fprintf(stderr, "fuelhaul: no scene '%s' (there are %d scenes)\n", options.scene.c_str(),
                 SceneManager::sceneCountInBuildSettings());
    return 2;
  }

  HeadlessRunner runner(options);
  SceneManager::LoadSceneNow(first);
  int status = 0;
  if (options.automation) status = runner.RunAutomation(std::cin, std::cout);
  else status = runner.RunFree(nullptr);

  PlayerPrefs::Save();
  if (options.stats) std::fprintf(stderr, "%s\n", runner.stats().Json().c_str());
  Engine::Get().Reset();
  return status;
}

}  // namespace fh
