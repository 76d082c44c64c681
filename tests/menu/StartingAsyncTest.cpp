/*
 * Boots a two-scene build from a fixed preference and steps 1/60 s frames to see when the starting
 * scene gives way to the menu, by its timer or by a direct call, and that this happens only once.
 */
#include <gtest/gtest.h>

#include "menu/StartingAsync.h"
#include "platform/store/Prefs.h"

namespace fh {
namespace {

class StartupScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    Prefs::SetInt("first", 7);
    SceneManager::SetBuildList({{"Starting", [] { SceneObject::Create("S")->AddComponent<StartingAsync>(); }},
                                {"MainMenu", [] { SceneObject::Create("Menu"); }}});
    SceneManager::LoadSceneNow(0);
  }
  void TearDown() override {
    Engine::Get().Reset();
    Log::enabled = true;
  }
  static void Advance(double seconds) {
    // The added 0.5 rounds to the nearest whole frame. 9.9 s is 594 frames and 0.2 s is 12, so the
    // two calls end at frame 606, just past the 600 frames of ten seconds.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Engine::Get().Frame(1.0 / 60);
  }
  static int Scene() { return SceneManager::GetActiveScene().buildIndex; }
};

TEST_F(StartupScene, HandsOverTenSecondsAfterStartWithoutTheAdManager) {
  Advance(9.9);
  EXPECT_EQ(Scene(), 0);
  EXPECT_EQ(Prefs::GetInt("first"), 0);
  Advance(0.2);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(StartupScene, AnEarlyHandOverCancelsTheTimerAndASecondDoesNothing) {
  Advance(3);
  ASSERT_NE(StartingAsync::instance, nullptr);
  StartingAsync::instance->ShowMain();
  EXPECT_FALSE(StartingAsync::instance->IsCallPending(StartingAsync::kShowMain));
  StartingAsync::instance->ShowMain();  // finds the flag set
  Advance(0.05);
  EXPECT_EQ(Scene(), 1);
  const int loads = SceneManager::loadsCompleted();
  Advance(10);
  EXPECT_EQ(SceneManager::loadsCompleted(), loads);  // nothing loads a second time
}

}  // namespace
}  // namespace fh
