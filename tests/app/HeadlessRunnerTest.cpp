// The headless loop in the real gameplay scene of level 3: it collects no UI draw commands
// while nothing draws them, yet the HUD's buttons take taps as before; a renderer attached
// gets the frame's commands, and the list is filled again once the loop is gone.
#include <string>

#include "../level/GameplayFixture.h"
#include "app/HeadlessRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace fh::test {
namespace {

struct CountingRenderer final : IUiRenderer {
  void Draw(const UiDrawList& list) override { commands = list.commands.size(); }
  size_t commands = 0;
};

using HeadlessRunnerTest = GameplayTest;

TEST_F(HeadlessRunnerTest, DrawsNoUiCommandsWhileNothingDrawsThemAndTapsStillReachTheHud) {
  auto runner = std::make_unique<HeadlessRunner>(AppOptions{});
  ASSERT_NO_FATAL_FAILURE(StartDriving(3));
  runner->RunFrames(2);
  EXPECT_TRUE(UiSystem::Get().drawList().commands.empty()) << "the HUD is up, but nothing draws it";

  // A tap on the pause button goes through the same layout and hit test as a drawn frame's.
  auto* pause = FindByName(gm().UI_Elements.gameCanvas->transform(), "PauseButton")->GetComponent<Button>();
  int clicks = 0;
  pause->onClick.AddListener([&clicks] { ++clicks; });
  std::string whyNot;
  EXPECT_TRUE(EventSystem::Click(pause->sceneObject(), &whyNot)) << whyNot;
  EXPECT_EQ(clicks, 1);
  SceneObject* panel = gm().UI_Panels.pausedPanel.get();
  ASSERT_TRUE(
      RunUntil([panel] { return panel->activeInHierarchy() && panel->GetComponent<Canvas>()->enabled(); }, 5.0));

  // A renderer attached (a screenshot's) gets the pause panel's commands.
  CountingRenderer renderer;
  UiSystem::Get().SetRenderer(&renderer);
  runner->RunFrames(1);
  UiSystem::Get().SetRenderer(nullptr);
  EXPECT_GT(renderer.commands, 0u);
  EXPECT_EQ(renderer.commands, UiSystem::Get().drawList().commands.size());

  runner.reset();
  Engine::Get().Frame(kFrame);
  EXPECT_FALSE(UiSystem::Get().drawList().commands.empty()) << "without the loop the list is wanted again";
}

}  // namespace
}  // namespace fh::test
