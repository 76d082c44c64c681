// The level lists' focus: which button each list selects and scrolls to when the menu starts.
#include "menu/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace fh::testing {
namespace {

struct FocusCase {
  const char* name;
  bool classic;         // Mountain mode left set from an earlier visit
  int focus, newFocus;  // the stored "Focus" and "NewFocus"
  const char* list;     // the list's panel
  int expected;         // the focused button
};

class ListFocus : public MenuScene, public ::testing::WithParamInterface<FocusCase> {
 protected:
  static ButtonSelectionController* Controller(const char* list) {
    SceneObject* panel = SceneObject::Find(std::string("Canvas/") + list);
    return panel ? panel->GetComponent<ButtonSelectionController>() : nullptr;
  }
};

TEST_P(ListFocus, SelectsTheStoredButtonWithinTheList) {
  const FocusCase& c = GetParam();
  NotFirstStart();
  MainMenuManager::classic = c.classic;
  Prefs::SetInt(keys::Focus, c.focus);
  Prefs::SetInt(keys::NewFocus, c.newFocus);
  LoadMenu();
  ButtonSelectionController* focus = Controller(c.list);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->m_index, c.expected);
  ASSERT_LT(c.expected, static_cast<int>(focus->m_buttons.size()));
  const float target = static_cast<float>(c.expected) / static_cast<float>(focus->m_buttons.size() - 1);
  EXPECT_FLOAT_EQ(focus->m_horizontalPosition, target);
  EXPECT_FLOAT_EQ(focus->m_verticalPosition, target);
}

// The racing list has four buttons, so a "NewFocus" of 9 means its last one; "Focus" 15,
// written after the last Mountain level, stays on the Mountain list's last button.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, ListFocus,
    ::testing::Values(FocusCase{"City12Gives9", false, 0, 12, "City_Level_Selection", 9},
                      FocusCase{"CityFocus3", false, 7, 3, "City_Level_Selection", 3},
                      FocusCase{"MountainFocus7", true, 7, 2, "Mountain_Level_Selection", 7},
                      FocusCase{"MountainFocus15StaysInside", true, 15, 0, "Mountain_Level_Selection", 14},
                      FocusCase{"MountainListOutsideMountainMode", false, 7, 2, "Mountain_Level_Selection", 2},
                      FocusCase{"RacingClampedToItsButtons", false, 0, 9, "Race_Level_Selection", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScene, TheMountainListScrollsToItsFocusAndLetsGoAfterOneAndAHalfSeconds) {
  NotFirstStart();
  MainMenuManager::classic = true;
  Prefs::SetInt(keys::Focus, 7);  // 15 buttons: both targets 0.5
  LoadMenu();
  auto* focus = SceneObject::Find("Canvas/Mountain_Level_Selection")->GetComponent<ButtonSelectionController>();
  EXPECT_FLOAT_EQ(focus->m_horizontalPosition, 0.5f);
  ScrollRect* view = focus->m_scrollRect.get();
  ASSERT_NE(view, nullptr);
  Advance(1.4);
  EXPECT_TRUE(focus->enabled());
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 0.02f);
  const glm::vec3 highlight = focus->selectedImg->transform()->position();
  EXPECT_LT(glm::distance(highlight, focus->m_buttons[7]->transform()->position()), 0.5f);
  Advance(0.2);
  EXPECT_FALSE(focus->enabled());
  view->set_horizontalNormalizedPosition(0.1f);  // the player scrolls away
  Advance(0.5);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace fh::testing
