#pragma once
// The app from its first scene, headless, on the game's real build list and ad settings: the
// start-up scene creates the ad manager, which then lives through the menu and the levels.
// The local ad network answers quickly and its videos are short, so every path runs in a
// few seconds of simulated time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "menu/dailyReward.h"
#include "platform/system/WallClock.h"
#include "content/AdsSetup.h"
#include "content/Scenes.h"
#include "level/GameManager.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Core.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/store/Prefs.h"
#include "platform/system/Application.h"
#include "platform/system/Device.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "progress/Keys.h"

namespace fh::test {

class AdsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    Device::SetMemoryOverride(4096);
    Application::set_internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    UiSystem::Get().SetScreenSize(1280, 720);
    SceneManager::SetBuildList(content::BuildList());
    MainMenuManager::classic = false;
    MainMenuManager::totalCashEarned = 0;
    Time::timeScale = 1;
    network.latency = 0.2;
    network.videoSeconds = 2;
    network.closeAfter = 1;
    network.consent = ConsentRegion::NotRequired;
    Log::TakeLines();
    Analytics::TakeEvents();
  }
  void TearDown() override {
    AdsManager::trace = nullptr;
    Engine::Get().Reset();
    Device::SetMemoryOverride(std::nullopt);
    AdNetwork::Configure({});
    Time::timeScale = 1;
  }

  // Starts the app in the start-up scene with the network as `network` says. `consented`:
  // the player answered the consent dialog on an earlier run.
  void StartApp(bool consented = true) {
    AdNetworkSettings s = network;
    s.appId = content::LoadAdsSettings().appId;
    AdNetwork::Configure(s);
    AdNetwork::SetHouseAds(content::LoadAdsSettings().houseAds);
    if (consented) Prefs::SetInt(ConsentInformation::kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    // A returning player who took today's daily reward: the menu opens with nothing over it.
    Prefs::SetInt(keys::NewUser, 0);
    dailyReward::StoreClaim(WallClock::Now());
    SceneManager::LoadSceneNow(content::kStartupScene);
    AdsManager::trace = [this](std::string_view call) { calls.emplace_back(call); };
  }
  // Runs until the menu has started (the start-up scene hands over once the chain answers).
  MainMenuManager& ToMenu() {
    RunUntil([] { return MainMenuManager::instance && MainMenuManager::instance->started(); }, 12);
    EXPECT_NE(MainMenuManager::instance, nullptr);
    return *MainMenuManager::instance;
  }
  // From wherever the app is, into the level; runs its build.
  GameManager& ToLevel(int level) {
    Prefs::SetInt(keys::LeveltoLoad, level);
    SceneManager::LoadScene(content::kGameplayScene);
    RunUntil([] { return GameManager::instance && GameManager::instance->levelReady(); }, 8);
    EXPECT_NE(GameManager::instance, nullptr);
    // The player starts the level from its objective screen (races have none).
    SceneObject* objective = GameManager::instance->UI_Panels.classicObjective.get();
    RunUntil([&] { return !objective || Find("UI_Panels", "PlayButton"); }, 2);
    if (objective && objective->activeInHierarchy()) {
      // START shows once the objective has typed out.
      RunUntil([] {
        SceneObject* play = Find("UI_Panels", "PlayButton");
        return play && play->activeInHierarchy();
      }, 6);
      if (SceneObject* close = AdButton("Close"); close && close->activeInHierarchy()) Click(close);
      Click(Find("UI_Panels", "PlayButton"));
    }
    return *GameManager::instance;
  }
  // Waits out the ads the game asked for so far and closes them, as a player would.
  void DismissAds() {
    Advance(1.2 + network.closeAfter);
    while (SceneObject* close = AdButton("Close")) {
      if (!close->activeInHierarchy()) Advance(network.closeAfter);
      if (!Click(close)) return;
      Advance(0.2);
    }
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
  static void Advance(double realSeconds) {
    const double end = Time::realTimeSinceStart + realSeconds;
    while (Time::realTimeSinceStart < end - 1e-6) Engine::Get().Frame(kFrame);
  }
  // The first descendant `name` of the first object named `root` (a root name or any object).
  static SceneObject* Find(std::string_view root, std::string_view name) {
    SceneObject* r = SceneObject::Find(root);
    if (!r)
      for (SceneObject* o : Engine::Get().Objects())
        if (o && o->name == root) {
          r = o;
          break;
        }
    Transform* t = r ? r->transform()->FindDescendant(name) : nullptr;
    return t ? t->sceneObject() : nullptr;
  }
  // Clicks like a finger; false with the reason logged when it could not.
  static bool Click(SceneObject* object) {
    std::string why;
    const bool ok = object && EventSystem::Click(object, &why);
    if (!ok) ADD_FAILURE() << (object ? object->name + ": " + why : std::string("no such object"));
    return ok;
  }
  static SceneObject* AdButton(std::string_view name) { return Find("AdNetwork", name); }
  static AdsManager& ads() { return *AdsManager::Instance; }
  static float Coins() { return Prefs::GetFloat(keys::TotalCashEarned); }
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : Analytics::TakeEvents()) names.push_back(e["name"]);
    return names;
  }
  int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  AdNetworkSettings network;
  std::vector<std::string> calls;
};

}  // namespace fh::test
