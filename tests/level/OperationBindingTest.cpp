// Every real scene wires its buttons and animation events to operations that exist: building
// it logs no "binds no such operation" line.
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "content/Scenes.h"
#include "level/LevelCatalogue.h"

namespace fh::test {
namespace {

std::vector<std::string> UnboundOperations(const std::vector<std::string>& lines) {
  std::vector<std::string> unbound;
  for (const std::string& line : lines)
    if (line.find("binds no such operation") != std::string::npos) unbound.push_back(line);
  return unbound;
}

TEST_F(GameplayTest, EveryRealSceneBindsTheOperationsItWires) {
  for (int scene = 0; scene < SceneManager::sceneCountInBuildSettings(); ++scene) {
    if (scene == content::kGameplayScene) continue;  // built below, once per kind of level
    Engine::Get().Reset();
    SceneManager::LoadSceneNow(scene);
    for (int i = 0; i < 5; ++i) Engine::Get().Frame(kFrame);
    EXPECT_EQ(UnboundOperations(Log::TakeLines()), std::vector<std::string>{}) << "scene " << scene;
  }
  const int levels[] = {0, level::kFirstCityLevel, level::kFirstGateLevel, level::kFreeDrivingLevel,
                        level::kFirstRaceLevel};
  for (int level : levels) {
    Engine::Get().Reset();
    EXPECT_EQ(UnboundOperations(StartLevel(level)), std::vector<std::string>{}) << "level " << level;
  }
}

}  // namespace
}  // namespace fh::test
