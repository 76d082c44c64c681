// The gamepad in the real main menu, through the headless loop the game runs: the d-pad moves
// the selection, A presses it, B backs out; unplugging the pad mid-level pauses the level.
#include <set>
#include <string>

#include "../level/GameplayFixture.h"
#include "app/HeadlessRunner.h"
#include "app/PadMenuNavigation.h"
#include "menu/MainMenuManager.h"
#include "menu/dailyReward.h"
#include "platform/system/WallClock.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace fh::test {
namespace {

class PadMenuNavigationTest : public GameplayTest {
 protected:
  PadMenuNavigationTest() : runner_(Options()) {}
  static AppOptions Options() {
    AppOptions options;
    options.headless = true;
    return options;
  }
  void TearDown() override {
    Input::FeedGamepadConnected(false);
    runner_.RunFrames(1);
    GameplayTest::TearDown();
  }

  void Tap(GamepadButton b) {
    Input::FeedGamepadButton(b, true);
    runner_.RunFrames(1);
    Input::FeedGamepadButton(b, false);
    runner_.RunFrames(1);
  }
  static std::string SelectedName() {
    SceneObject* s = EventSystem::current ? EventSystem::current->currentSelected() : nullptr;
    return s ? s->name : "";
  }

  HeadlessRunner runner_;
};

TEST_F(PadMenuNavigationTest, TheDpadMovesTheSelectionThroughTheMainMenuAndAPressesPlay) {
  // Not the first start, today's daily reward taken: nothing over the menu.
  Prefs::SetInt(keys::NewUser, 0);
  dailyReward::StoreClaim(WallClock::Now());
  SceneManager::LoadSceneNow(1);
  runner_.RunFrames(runner_.FramesFor(6.0));  // the start cover lifts
  Input::FeedGamepadConnected(true, "test pad");
  runner_.RunFrames(1);

  Tap(GamepadButton::A);  // nothing selected yet: A picks the first control
  ASSERT_FALSE(SelectedName().empty());
  EXPECT_TRUE(EventSystem::showSelection);
  // Walk the menu until PLAY is selected; a handful of moves reach it.
  const GamepadButton moves[] = {GamepadButton::DPadDown, GamepadButton::DPadRight, GamepadButton::DPadDown,
                                 GamepadButton::DPadLeft, GamepadButton::DPadDown, GamepadButton::DPadRight,
                                 GamepadButton::DPadUp, GamepadButton::DPadDown};
  std::vector<std::string> visited{SelectedName()};
  for (GamepadButton m : moves) {
    if (SelectedName() == "PlayBtn") break;
    Tap(m);
    visited.push_back(SelectedName());
  }
  ASSERT_EQ(SelectedName(), "PlayBtn") << ::testing::PrintToString(visited);
  EXPECT_GT(std::set<std::string>(visited.begin(), visited.end()).size(), 1u) << "the selection moved";

  MainMenuManager& menu = *MainMenuManager::instance;
  ASSERT_FALSE(menu.Vehical_Selection->enabled());
  Tap(GamepadButton::A);
  runner_.RunFrames(2);
  EXPECT_TRUE(menu.Vehical_Selection->enabled()) << "PLAY opened the garage";
}

TEST_F(PadMenuNavigationTest, UnpluggingThePadMidLevelPausesIt) {
  Input::FeedGamepadConnected(true, "test pad");
  StartLevel(3);
  SceneObject* play = gm().UI_Panels.classicObjective->transform()->FindDescendant("PlayButton")->sceneObject();
  ASSERT_TRUE(RunUntil([play] { return EventSystem::Click(play); }, 5.0));
  ASSERT_TRUE(RunUntil([] { return gm().UI_Elements.HUD->activeInHierarchy(); }, 5.0));
  runner_.RunFrames(2);
  ASSERT_FALSE(gm().UI_Panels.pausedPanel->activeInHierarchy() &&
               gm().UI_Panels.pausedPanel->GetComponent<Canvas>()->enabled());
  Input::FeedGamepadConnected(false);
  runner_.RunFrames(runner_.FramesFor(2.0));
  EXPECT_EQ(Time::timeScale, 0.0f) << "the level is paused";
}

}  // namespace
}  // namespace fh::test
