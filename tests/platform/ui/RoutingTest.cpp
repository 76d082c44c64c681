/*
 * Checks which control receives a click, press, touch or drag, and when a request is refused with
 * a reason. The fixture stacks a full-screen cover on a canvas above the one with the button, so
 * most tests first hide the front canvas. Input comes in three ways: direct calls such as Click
 * and Press, whose result is read at once; injected pointer events, routed by the next frame; and
 * raw mouse and touch input fed to the input module. Results are read from a counter component
 * bound to the button, from probes on images or from listeners.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace fh::test {
namespace {

// Counts the calls of a named operation, as game components bind them to buttons.
class Counter : public Component {
  // The operations are bound in the constructor, so they exist by the time SetUp wires one to the
  // button by name. lastArg stays at -1 until Load has run.
  FH_COMPONENT(Counter)
 public:
  int calls = 0;
  int lastArg = -1;
  Counter() {
    Bind("Bump", [this] { ++calls; });
    // Takes the first element of the JSON argument array as an integer, so the wiring has to
    // supply one.
    Bind("Load", Operation([this](const OperationArgs& a) { lastArg = a.at(0).get<int>(); }));
  }
};

// Two full-screen panels over each other, each with a button in the same place.
class RoutingTest : public UiTest {
 protected:
  void SetUp() override {
    // Has to come first: it resets the engine and creates the event system that routing relies on.
    UiTest::SetUp();
    counter = SceneObject::Create("Logic")->AddComponent<Counter>();
    back = ui::CreateCanvas("Back", 0);
    // Sorting order 5 puts this canvas above the back one at 0, so its panel covers the button.
    front = ui::CreateCanvas("Front", 5);
    backButton = ui::CreateButton(back->transform(), "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {200, 80});
    frontCover = ui::CreatePanel(front->transform(), "Cover", Color(0, 0, 0, 0.5f));
    backButton->onClick.AddOperation(counter, "Bump");
    // Lays everything out, so that the tests can ask for screen positions straight away.
    Frames();
  }
  Counter* counter = nullptr;
  SceneObject* back = nullptr;
  SceneObject* front = nullptr;
  Button* backButton = nullptr;
  Image* frontCover = nullptr;
};

TEST_F(RoutingTest, TheTopMostReachableCanvasTakesThePointer) {
  std::string why;
  // Click goes through the same reachability check as a pointer: the cover is hit first, so the
  // call fails, names the covering object and leaves the counter alone.
  EXPECT_FALSE(EventSystem::Click(backButton->sceneObject(), &why));
  EXPECT_NE(why.find("covered by 'Front/Cover'"), std::string::npos) << why;
  EXPECT_EQ(counter->calls, 0);

  // A disabled raycaster lets pointers through though the panel still draws.
  front->GetComponent<GraphicRaycaster>()->set_enabled(false);
  EXPECT_TRUE(EventSystem::Click(backButton->sceneObject(), &why)) << why;
  EXPECT_EQ(counter->calls, 1);
  Frames();
  EXPECT_EQ(UiSystem::Get().drawList().commands.size(), 3u);  // back's button and label, front's cover

  // Sort order, not creation order, decides.
  front->GetComponent<GraphicRaycaster>()->set_enabled(true);
  // Below the back canvas's 0 now. No frame is run before the click, so routing has to use the new
  // order at once.
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_TRUE(EventSystem::Click(backButton->sceneObject(), &why)) << why;
  EXPECT_EQ(counter->calls, 2);
}

// Every case breaks one condition, expects a refusal with the matching reason, then repairs it and
// expects a click to succeed. The second click shows that the broken condition alone was to blame
// and leaves a sound state for the next case.
TEST_F(RoutingTest, ClicksAreRefusedWhereARealPointerCouldNotReach) {
  ui::SetPanelShown(front, false);
  struct Case {
    const char* name;
    std::function<void()> breakIt, fixIt;
    const char* reason;
  };
  Canvas* canvas = back->GetComponent<Canvas>();
  GraphicRaycaster* raycaster = back->GetComponent<GraphicRaycaster>();
  SceneObject* go = backButton->sceneObject();
  // The last repair looks the event system up again, inactive ones included, instead of going
  // through EventSystem::current, which cannot be relied on once the only event system is
  // disabled.
  const Case cases[] = {
      {"inactive", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }, "is inactive"},
      {"parent inactive", [&] { back->SetActive(false); }, [&] { back->SetActive(true); }, "is inactive"},
      {"canvas", [&] { canvas->set_enabled(false); }, [&] { canvas->set_enabled(true); }, "canvas 'Back' is disabled"},
      {"raycaster", [&] { raycaster->set_enabled(false); }, [&] { raycaster->set_enabled(true); },
       "GraphicRaycaster of canvas 'Back' is disabled"},
      {"interactable", [&] { backButton->set_interactable(false); }, [&] { backButton->set_interactable(true); },
       "is not interactable"},
      {"event system", [&] { EventSystem::current->set_enabled(false); },
       [&] { FindFirst<EventSystem>(true)->set_enabled(true); }, "no active EventSystem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    c.breakIt();
    EXPECT_FALSE(EventSystem::Click(go, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    c.fixIt();
    EXPECT_TRUE(EventSystem::Click(go, &why)) << why;
  }
  // One successful click per case, six in all; a refused click that still ran the operation would
  // push the count higher.
  EXPECT_EQ(counter->calls, static_cast<int>(std::size(cases)));
}

TEST_F(RoutingTest, RealPointersFollowTheSameRules) {
  // The centre of the 200x80 button, (640, 360). Each Pointer call below also runs the frame that
  // routes its event.
  const glm::vec2 at = Centre(backButton->sceneObject());
  Pointer(-1, PointerPhase::Down, at);
  Pointer(-1, PointerPhase::Up, at);
  EXPECT_EQ(counter->calls, 0);  // the cover swallowed it
  ui::SetPanelShown(front, false);
  Pointer(-1, PointerPhase::Down, at);
  EXPECT_TRUE(backButton->IsPressed());
  Pointer(-1, PointerPhase::Up, at);
  EXPECT_FALSE(backButton->IsPressed());
  EXPECT_EQ(counter->calls, 1);
  // Down on the button, up elsewhere: no click.
  Pointer(-1, PointerPhase::Down, at);
  // The button spans 540 to 740 across and 320 to 400 down, so (5, 5) is well outside it.
  Pointer(-1, PointerPhase::Up, {5, 5});
  EXPECT_EQ(counter->calls, 1);
  // A non-interactable button takes the pointer (nothing below gets it) but does nothing.
  backButton->set_interactable(false);
  Pointer(-1, PointerPhase::Down, at);
  Pointer(-1, PointerPhase::Up, at);
  EXPECT_EQ(counter->calls, 1);
  // The raycast still reports the button: interactable decides whether it reacts, not whether it
  // is hit.
  EXPECT_EQ(EventSystem::RaycastObject(at), backButton->sceneObject());
}

TEST_F(RoutingTest, TwoFingersHoldTwoControls) {
  ui::SetPanelShown(front, false);
  // The pedals are plain images with a probe and no Button, so events reach any component that
  // implements the handler interfaces.
  auto makePedal = [&](const char* name, float x) {
    Image* img = ui::CreateImage(back->transform(), name, {0, 0}, {x, 40}, {120, 120}, Color::White());
    return img->sceneObject()->AddComponent<PointerProbe>();
  };
  PointerProbe* gas = makePedal("Gas", 1100);
  PointerProbe* left = makePedal("Left", 40);
  // The new images need a layout before Centre can return where they are: (1160, 620) for Gas and
  // (100, 620) for Left.
  Frames();
  // Both presses are injected before a single frame, so that two pointer ids are handled within
  // the same frame without one replacing the other.
  EventSystem::InjectPointer(0, PointerPhase::Down, Centre(gas->sceneObject()));
  EventSystem::InjectPointer(1, PointerPhase::Down, Centre(left->sceneObject()));
  Frames();
  EXPECT_TRUE(gas->pressing);
  EXPECT_TRUE(left->pressing);
  // Lifting finger 1 must end only what finger 1 pressed.
  Pointer(1, PointerPhase::Up, Centre(left->sceneObject()));
  EXPECT_TRUE(gas->pressing);
  EXPECT_FALSE(left->pressing);
  EXPECT_EQ(left->clicks, 1);
  // The gas finger slides off and lifts elsewhere: up goes to what it pressed, no click.
  Pointer(0, PointerPhase::Move, {640, 360});
  Pointer(0, PointerPhase::Up, {640, 360});
  EXPECT_FALSE(gas->pressing);
  EXPECT_EQ(gas->clicks, 0);
  EXPECT_EQ(gas->downs, 1);
  EXPECT_EQ(gas->ups, 1);
}

TEST_F(RoutingTest, PressAndReleaseHoldAControlAcrossFrames) {
  ui::SetPanelShown(front, false);
  Image* img = ui::CreateImage(back->transform(), "Brake", {0, 0}, {40, 40}, {100, 100}, Color::White());
  auto* brake = img->sceneObject()->AddComponent<PointerProbe>();
  Frames();
  std::string why;
  ASSERT_TRUE(EventSystem::Press(img->sceneObject(), &why)) << why;
  // The control is already held, so a second press is refused instead of being counted twice.
  EXPECT_FALSE(EventSystem::Press(img->sceneObject(), &why));
  // Half a second of frames: the hold must last without further events.
  Frames(30);
  EXPECT_TRUE(brake->pressing);
  ASSERT_TRUE(EventSystem::Release(img->sceneObject(), &why)) << why;
  EXPECT_FALSE(brake->pressing);
  // Released on the object it pressed, so the pair counts as a click.
  EXPECT_EQ(brake->clicks, 1);
  // Nothing is held any more, so there is nothing to release.
  EXPECT_FALSE(EventSystem::Release(img->sceneObject(), &why));
}

TEST_F(RoutingTest, HandlersAreInvokableAndSkipTargetsThatAreGone) {
  // Invoking from code works whatever the button's state, as scripts press buttons.
  backButton->set_interactable(false);
  backButton->onClick.Fire();
  EXPECT_EQ(counter->calls, 1);
  backButton->onClick.AddOperation(counter, "Load", OperationArgs::array({17}));
  int lambdaCalls = 0;
  backButton->onClick.AddListener([&] { ++lambdaCalls; });
  // Runs all three handlers in one call: Bump, Load with its stored argument 17, and the lambda.
  backButton->onClick.Fire();
  EXPECT_EQ(counter->lastArg, 17);
  EXPECT_EQ(lambdaCalls, 1);
  // The button outlives the target of its operations. From here on only lambdaCalls is read,
  // because counter points to the destroyed component.
  Destroy(counter->sceneObject());
  Frames();
  backButton->onClick.Fire();  // the bound operations are skipped, the rest runs
  EXPECT_EQ(lambdaCalls, 2);
}

TEST_F(RoutingTest, SelectionFollowsPressedSelectables) {
  ui::SetPanelShown(front, false);
  const glm::vec2 at = Centre(backButton->sceneObject());
  Pointer(-1, PointerPhase::Down, at);
  Pointer(-1, PointerPhase::Up, at);
  EXPECT_EQ(EventSystem::current->currentSelected(), backButton->sceneObject());
  Pointer(-1, PointerPhase::Down, {5, 5});  // empty screen: deselects
  Pointer(-1, PointerPhase::Up, {5, 5});
  EXPECT_EQ(EventSystem::current->currentSelected(), nullptr);
  // Selecting from code needs no pointer event and shows at once.
  EventSystem::current->SetSelected(backButton->sceneObject());
  EXPECT_EQ(EventSystem::current->currentSelected(), backButton->sceneObject());
}

TEST_F(RoutingTest, ScrollViewClipsAndDragsWithoutClicking) {
  ui::SetPanelShown(front, false);
  SceneObject* list = ui::CreateUiObject("List", back->transform());
  auto* listRect = list->GetComponent<UiRect>();
  // The canvas scale is 1 on this screen, so the pointer distances in pixels below equal content
  // units.
  listRect->Place({0.5f, 0.5f}, {0, -200}, {400, 100});
  auto* scroll = list->AddComponent<ScrollRect>();
  ui::CreatePanel(list->transform(), "Back", Color(0, 0, 0, 0.3f));
  SceneObject* viewport = ui::CreateUiObject("Viewport", list->transform());
  viewport->AddComponent<RectMask2D>();
  SceneObject* content = SceneObject::Create("Content");
  content->transform()->SetParent(viewport->transform(), false);
  auto* contentRect = content->AddComponent<UiRect>();
  // Anchored to the viewport's left edge over its full height, with the pivot on that edge: the
  // content is 1000 wide, and an anchored x of 0 shows its start. That leaves 1000 - 400 = 600
  // units to scroll.
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->pivot = {0, 0.5f};
  contentRect->sizeDelta = {1000, 0};
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<UiRect>();
  scroll->vertical = false;
  std::vector<Button*> buttons;
  for (int i = 0; i < 10; ++i)
    buttons.push_back(ui::CreateButton(content->transform(), "Level" + std::to_string(i), std::to_string(i + 1),
                                       {0, 0.5f}, {10.0f + 100 * i, 0}, {80, 80}));
  int clicked = -1;
  // The index is captured by value, so each button reports its own number; clicked is shared by
  // reference.
  for (int i = 0; i < 10; ++i) buttons[i]->onClick.AddListener([&clicked, i] { clicked = i; });
  Frames();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  std::string why;
  // Level 6 lies right of the 400-unit viewport: clipped, so a pointer there misses it.
  EXPECT_FALSE(EventSystem::Click(buttons[6]->sceneObject(), &why));
  // Button 1 spans 110 to 190 of the content and so lies inside the viewport.
  EXPECT_TRUE(EventSystem::Click(buttons[1]->sceneObject(), &why)) << why;
  EXPECT_EQ(clicked, 1);
  scroll->set_horizontalNormalizedPosition(0.5f);
  Frames();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
  // Half of the 600 units of travel. Button 6, at 610 to 690 in the content, now shows at 310 to
  // 390.
  EXPECT_NEAR(contentRect->anchoredPosition().x, -300, 1e-3f);
  EXPECT_TRUE(EventSystem::Click(buttons[6]->sceneObject(), &why)) << why;
  EXPECT_EQ(clicked, 6);
  // A drag that starts on a button scrolls the list and does not click the button.
  clicked = -1;
  // Taken at offset -300, where the centre of button 5, at 550 in the content, lies 250 into the
  // viewport. The same screen point is reused for the second drag, when other content is under it.
  const glm::vec2 start = Centre(buttons[5]->sceneObject());
  Pointer(-1, PointerPhase::Down, start);
  Pointer(-1, PointerPhase::Move, start + glm::vec2(-60, 0));
  Pointer(-1, PointerPhase::Move, start + glm::vec2(-100, 0));
  Pointer(-1, PointerPhase::Up, start + glm::vec2(-100, 0));
  EXPECT_EQ(clicked, -1);
  // The content follows the pointer one to one: -300 - 100 = -400.
  EXPECT_NEAR(contentRect->anchoredPosition().x, -400, 1e-3f);
  // Dragging far past the end stops at the end.
  Pointer(-1, PointerPhase::Down, start);
  Pointer(-1, PointerPhase::Move, start + glm::vec2(-2000, 0));
  Pointer(-1, PointerPhase::Up, start + glm::vec2(-2000, 0));
  // The end is an offset of -600, so a 2000 pixel drag uses only the remaining 200 units.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(RoutingTest, TheInputModuleFeedsMouseAndTouchesFromTheDesktop) {
  ui::SetPanelShown(front, false);
  // Input gets the same size as the UI screen, so fed positions and layout positions agree.
  Input::SetScreenSize(1280, 720);
  Image* img = ui::CreateImage(back->transform(), "Gas", {1, 0}, {-40, 40}, {120, 120}, Color::White());
  // With the bottom-right corner as pivot the pedal spans 1120 to 1240 across, which puts its
  // centre at (1180, 620).
  img->GetComponent<UiRect>()->pivot = {1, 0};
  auto* gas = img->sceneObject()->AddComponent<PointerProbe>();
  Frames();
  const glm::vec2 gasAt = Centre(img->sceneObject()), playAt = Centre(backButton->sceneObject());
  // The touch is fed once and not repeated; the pedal must stay pressed through the frames that
  // follow until the touch ends.
  Input::FeedTouchDown(0, gasAt);
  Frames();
  EXPECT_TRUE(gas->pressing);
  Input::FeedMouseButton(0, true);  // the mouse clicks the button while the finger holds the gas
  // Fed after the button press but before the frame runs, so the press is expected to land at this
  // position.
  Input::FeedMousePosition(playAt);
  Frames();
  Input::FeedMouseButton(0, false);
  Frames();
  EXPECT_EQ(counter->calls, 1);
  EXPECT_TRUE(gas->pressing);
  Input::FeedTouchUp(0, gasAt);
  Frames();
  EXPECT_FALSE(gas->pressing);
  // Clears the fed mouse and touch state so that it does not carry over into other tests. The
  // checks above are all EXPECTs, so this line is reached even if one fails.
  Input::Reset();
}

}  // namespace
}  // namespace fh::test
