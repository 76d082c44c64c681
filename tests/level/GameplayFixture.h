#pragma once
// The real gameplay scene, headless: a fresh engine and store per test, the game's build list,
// and helpers to start a level and run its build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::test {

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
    Prefs::SetInt(keys::LeveltoLoad, level);
    SceneManager::LoadSceneNow(content::kGameplayScene);
    RunUntil([] { return GameManager::instance && GameManager::instance->levelReady(); }, limit);
    return Log::TakeLines();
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
  // Runs frames for `seconds` of game time at the current time scale.
  static void AdvanceGameTime(double seconds) {
    const double end = Time::time + seconds;
    while (Time::time < end) Engine::Get().Frame(kFrame);
  }

  static std::vector<std::string> Errors(const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines)
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    return errors;
  }

  static GameManager& gm() { return *GameManager::instance; }
};

}  // namespace fh::test
