#pragma once
// The main-menu scene built headless from its real builder, between a stand-in start-up scene
// and a stand-in gameplay scene, on a fresh in-memory store. An ad manager that records what
// the menu asks of it can be installed before the scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/kit/StuntScenes.h"
#include "content/menu/MainMenuScene.h"
#include "menu/ButtonSelectionController.h"
#include "menu/MainMenuManager.h"
#include "menu/dailyReward.h"
#include "ads/AdsRecorder.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "platform/system/WallClock.h"
#include "progress/Keys.h"

namespace fh::testing {

class MenuScene : public ::testing::Test {
 protected:
  static constexpr int kMenuScene = 1;
  static constexpr int kGameplayScene = 2;

  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    MainMenuManager::classic = false;
    MainMenuManager::totalCashEarned = 0;
    MainMenuManager::devShortcuts = false;
    Application::ClearQuit();
    // Links are recorded, never handed to the desktop.
    Application::SetSpawner([this](const std::vector<std::string>& argv) {
      openedLinks.push_back(argv.back());
      return true;
    });
    Time::timeScale = 1;
    SceneManager::SetBuildList({{"Starting", [] {}},
                                {"MainMenu", content::BuildMainMenuScene},
                                {"Gameplay", [] { SceneObject::Create("Gameplay"); }},
                                {content::kShowroomSceneName, [] { SceneObject::Create("Showroom"); }}});
  }
  void TearDown() override {
    Application::SetSpawner({});
    Application::ClearQuit();
    Engine::Get().Reset();
  }

  // Records the ad manager's calls from now on.
  void InstallAds() { ads.Install(); }
  // A later start of the menu: the first start has happened before, and today's daily reward
  // has been taken (so its panel stays closed).
  static void NotFirstStart() {
    Prefs::SetInt(keys::NewUser, 0);
    dailyReward::StoreClaim(WallClock::Now());
  }

  // Builds the menu and runs its first frame (Start).
  MainMenuManager& LoadMenu() {
    SceneManager::LoadSceneNow(kMenuScene);
    Engine::Get().Frame(kFrame);
    EXPECT_NE(MainMenuManager::instance, nullptr);
    return *MainMenuManager::instance;
  }

  static void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Engine::Get().Frame(kFrame);
  }
  static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  static std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (auto& line : Log::TakeLines())
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    return errors;
  }
  static bool Logged(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  }

  static constexpr double kFrame = 1.0 / 60;
  AdsRecorder ads;
  std::vector<std::string> openedLinks;
};

}  // namespace fh::testing
