#pragma once
// The main-menu scene built headless from its real builder, between a stand-in start-up scene
// and a stand-in gameplay scene, on a fresh in-memory store. An ad manager that records what
// the menu asks of it can be installed before the scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/menu/MainMenuScene.h"
#include "menu/ButtonSelectionController.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuAds.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "progress/Keys.h"

namespace fh::testing {

class RecordingAds : public MenuAds {
 public:
  std::vector<std::string> calls;

  void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
  void ShowRectBannerAd() override { calls.push_back("ShowRectBannerAd"); }
  void HideRectBannerAd() override { calls.push_back("HideRectBannerAd"); }
  void ShowRewardedVideoAd() override { calls.push_back("ShowRewardedVideoAd"); }
  void LogEvent(std::string_view eventName) override { calls.push_back("event " + std::string(eventName)); }

  int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  bool Sent(std::string_view eventName) const { return Count("event " + std::string(eventName)) > 0; }
};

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
    MenuAds::Instance = nullptr;
    Application::ClearQuit();
    // Links are recorded, never handed to the desktop.
    Application::SetSpawner([this](const std::vector<std::string>& argv) {
      openedLinks.push_back(argv.back());
      return true;
    });
    Time::timeScale = 1;
    SceneManager::SetBuildList({{"Starting", [] {}},
                                {"MainMenu", content::BuildMainMenuScene},
                                {"Gameplay", [] { SceneObject::Create("Gameplay"); }}});
  }
  void TearDown() override {
    MenuAds::Instance = nullptr;
    Application::SetSpawner({});
    Application::ClearQuit();
    Engine::Get().Reset();
  }

  // Records the ad manager's calls from now on.
  void InstallAds() { MenuAds::Instance = &ads; }
  // A later start of the menu: the first start has happened before.
  static void NotFirstStart() { Prefs::SetInt(keys::NewUser, 0); }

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
  RecordingAds ads;
  std::vector<std::string> openedLinks;
};

}  // namespace fh::testing
