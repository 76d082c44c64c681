#pragma once
// The real gameplay scene, headless: a fresh engine and store per test, the game's build list,
// and helpers to start a level and run its build.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "progress/Keys.h"

namespace fh::test {

// The first object named `name` below t (depth first), or null.
inline SceneObject* FindByName(Transform* t, const std::string& name) {
  Transform* found = t->FindDescendant(name);
  return found ? found->sceneObject() : nullptr;
}

class GameplayTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;  // real seconds per frame

  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    SceneManager::SetBuildList(content::BuildList());
    Log::TakeLines();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Time::timeScale = 1;
  }

  // Loads the gameplay scene for `level` and runs frames until the level's data component has
  // run (or `limit` seconds of real time have passed). Returns the log lines of the build.
  std::vector<std::string> StartLevel(int level, double limit = 6.0) {
    if (!LoadLevel(level, limit)) ADD_FAILURE() << "level " << level << " was not ready after " << limit << " s";
    return Log::TakeLines();
  }
  // StartLevel, then the objective screen closed by its play button and the HUD up.
  void StartDriving(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    SceneObject* play = FindByName(gm().UI_Panels.classicObjective->transform(), "PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(RunUntil([play] { return EventSystem::Click(play); }, 5.0));
    ASSERT_TRUE(RunUntil([] { return gm().UI_Elements.HUD->activeInHierarchy(); }, 5.0));
  }
  // As StartLevel, for a level that is expected not to build: true when it did.
  bool LoadLevel(int level, double limit = 6.0) {
    Prefs::SetInt(keys::LeveltoLoad, level);
    SceneManager::LoadSceneNow(content::kGameplayScene);
    return RunUntil([] { return GameManager::instance && GameManager::instance->levelReady(); }, limit);
  }

  template <class Pred>
  static bool RunUntil(Pred done, double limit) {
    const double end = Time::realTimeSinceStart + limit;
    while (!done()) {
      if (Time::realTimeSinceStart >= end) return false;
      Engine::Get().Frame(kFrame);
    }
    return true;
  }
  // Runs frames for `seconds` of game time at the current time scale. A frozen game (time scale 0)
  // never gets there: that fails after a generous amount of real time instead of looping forever.
  static void AdvanceGameTime(double seconds) {
    const double end = Time::time + seconds;
    const double realEnd = Time::realTimeSinceStart + seconds * 20 + 10;
    while (Time::time < end) {
      if (Time::realTimeSinceStart >= realEnd) {
        ADD_FAILURE() << "game time stood still (time scale " << Time::timeScale << ")";
        return;
      }
      Engine::Get().Frame(kFrame);
    }
  }

  static std::vector<std::string> Errors(const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines)
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    return errors;
  }

  // The level's controller; a test whose level did not build stops here with a failure.
  static GameManager& gm() {
    if (!GameManager::instance) throw std::runtime_error("no GameManager: the level did not build");
    return *GameManager::instance;
  }
};

}  // namespace fh::test
