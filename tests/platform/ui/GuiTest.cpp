#include "UiFixture.h"
#include "platform/ui/GUI.h"

namespace fh::test {
namespace {

// Draws one button through an optional rotation, counting its clicks.
class GuiPanel : public Component {
  FH_COMPONENT(GuiPanel)
 public:
  Rect button{100, 100, 200, 50};
  float rotation = 0;
  int clicks = 0;
  int passes = 0;
  void OnDrawGui() override {
    ++passes;
    GUI::Label({10, 10, 300, 30}, "Speed 42");
    const glm::mat4 saved = GUI::matrix;
    GUIUtility::RotateAroundPivot(rotation, button.center());
    if (GUI::Button(button, "Horn")) ++clicks;
    GUI::matrix = saved;
  }
};

// Writes its name into a shared list each pass, to see who draws and in which order.
class GuiTrace : public Component {
  FH_COMPONENT(GuiTrace)
 public:
  std::vector<std::string>* out = nullptr;
  void OnDrawGui() override { out->push_back(sceneObject()->name); }
};

using GuiTest = UiTest;

TEST_F(GuiTest, DrawersFollowObjectOrderAsObjectsAndComponentsComeAndGo) {
  std::vector<std::string> order;
  auto trace = [&](SceneObject* go) { go->AddComponent<GuiTrace>()->out = &order; };
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  trace(b);
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"B"}));
  // A component added later to the older object draws before the newer object's.
  trace(a);
  SceneObject* c = SceneObject::Create("C");
  trace(c);
  order.clear();
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  Destroy(b);
  c->SetActive(false);
  Frames();
  order.clear();
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));
  c->SetActive(true);
  order.clear();
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C"}));
  // Switched off and on with nothing added or removed, a drawer is left out and comes back.
  a->GetComponent<GuiTrace>()->set_enabled(false);
  order.clear();
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"C"}));
  a->GetComponent<GuiTrace>()->set_enabled(true);
  c->SetActive(false);
  order.clear();
  Frames();
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));
}

TEST_F(GuiTest, ButtonClicksWhenAPointerGoesDownAndUpOnIt) {
  auto* panel = SceneObject::Create("Gui")->AddComponent<GuiPanel>();
  Frames();
  EXPECT_EQ(panel->passes, 1);
  Pointer(-1, PointerPhase::Down, {150, 120});
  EXPECT_EQ(panel->clicks, 0);
  Pointer(-1, PointerPhase::Up, {160, 125});
  EXPECT_EQ(panel->clicks, 1);
  // Down outside and up inside, or down inside and up outside: no click.
  Pointer(-1, PointerPhase::Down, {50, 50});
  Pointer(-1, PointerPhase::Up, {150, 120});
  Pointer(-1, PointerPhase::Down, {150, 120});
  Pointer(-1, PointerPhase::Up, {500, 500});
  EXPECT_EQ(panel->clicks, 1);
  // Down and up within one frame still counts once.
  EventSystem::InjectPointer(3, PointerPhase::Down, {150, 120});
  EventSystem::InjectPointer(3, PointerPhase::Up, {150, 120});
  Frames();
  EXPECT_EQ(panel->clicks, 2);
  // A disabled behaviour gets no OnDrawGui.
  panel->set_enabled(false);
  Frames();
  EXPECT_EQ(panel->passes, 8);
}

TEST_F(GuiTest, TheMatrixRotatesDrawingAndHits) {
  auto* panel = SceneObject::Create("Gui")->AddComponent<GuiPanel>();
  panel->rotation = 90;  // the 200x50 button stands upright about its centre (200, 125)
  Frames();
  const auto& commands = UiSystem::Get().drawList().commands;
  ASSERT_EQ(commands.size(), 3u);  // label, button box, button text
  const auto& box = std::get<UiQuad>(commands[1]);
  // The rect's top-left corner (100, 100) turns clockwise to (225, 25).
  EXPECT_NEAR(box.corners[1].x, 225, 1e-3f);
  EXPECT_NEAR(box.corners[1].y, 25, 1e-3f);
  // (200, 210) is outside the unrotated button but inside the rotated one; (280, 125) the reverse.
  Pointer(-1, PointerPhase::Down, {200, 210});
  Pointer(-1, PointerPhase::Up, {200, 210});
  EXPECT_EQ(panel->clicks, 1);
  Pointer(-1, PointerPhase::Down, {280, 125});
  Pointer(-1, PointerPhase::Up, {280, 125});
  EXPECT_EQ(panel->clicks, 1);
  // The matrix is reset for every behaviour's pass.
  EXPECT_EQ(GUI::matrix, glm::mat4(1.0f));
}

}  // namespace
}  // namespace fh::test
