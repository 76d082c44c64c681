/*
 * Drives the slider, image, text, button and canvas controls through their public setters, the
 * inspector's field access and injected pointers, then checks the state and the draw commands that
 * come out. Tests build a small canvas and run frames, so that layout and drawing catch up, before
 * they read screen rects, the draw list or raycast hits. Expected positions rest on a screen
 * centre of (640, 360), where the centred controls sit. The draw list is compared by colour, so
 * the controls in those tests have distinct colours that stand for their place in the order.
 */
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh::test {
namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, SliderClampsRoundsAndReportsChanges) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Slider* s = ui::CreateSlider(canvas->transform(), "Fuel", {0.5f, 0.5f}, {0, 0}, {400, 20});
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // NaN passes through an ordinary min/max comparison unpredictably, so it has its own row and
  // must come out as 0. The whole-number rows sit on both sides of a half: 2.6 goes up to 3 and
  // 2.4 down to 2.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f},
      {0, 1, false, -3, 0},
      {0, 1, false, 7, 1},
      {0, 10, true, 2.6f, 3},
      {0, 10, true, 2.4f, 2},
      {-5, 5, true, -7.9f, -5},
      {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // One slider runs through the whole table, so a row starts from the state the previous row left.
  // Range and rounding are set before the value because the value is clamped against the limits in
  // force at that moment.
  for (const Case& c : cases) {
    s->set_minValue(c.min);
    s->set_maxValue(c.max);
    s->set_wholeNumbers(c.whole);
    s->set_value(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << "set " << c.set << " in " << c.min << ".." << c.max;
  }
  // The level clock: the maximum and the value follow the level's time, then drain.
  seen.clear();
  // The last table row left the value at 0, inside the new range, so widening to 0..120 reports
  // nothing and the first 120 is the single entry counted below.
  s->set_wholeNumbers(false);
  s->set_minValue(0);
  s->set_maxValue(120);
  s->set_value(120);
  s->set_value(120);  // unchanged: no second report
  ASSERT_EQ(seen.size(), 1u);
  s->set_value(s->value() - 30);
  // 120 - 30 = 90, and 90 / 120 = 0.75.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.75f);
  s->set_maxValue(60);  // shrinking the range clamps the value and reports it
  EXPECT_FLOAT_EQ(s->value(), 60);
  EXPECT_EQ(seen.back(), 60);
  // The value drops to 15 but the listener's last entry stays 60.
  s->SetValueWithoutNotify(15);
  EXPECT_EQ(seen.back(), 60);
  // The fill bar covers the value's share of the bar.
  Frames();
  // 15 of 60 is a quarter, so the fill is 100 of the bar's 400 pixels. The bar is centred on x =
  // 640, which puts its left edge at 440.
  const Rect fill = *EventSystem::ScreenRect(s->fillRect->sceneObject());
  EXPECT_NEAR(fill.width, 100, 0.01f);
  EXPECT_NEAR(fill.x, 640 - 200, 0.01f);
}

TEST_F(ControlsTest, SliderFollowsAPointerWhileInteractable) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Slider* s = ui::CreateSlider(canvas->transform(), "Gear", {0.5f, 0.5f}, {0, 0}, {400, 40});
  Frames();
  // The bar spans x 440 to 840, so 740 lies 300 of 400 pixels along, or 0.75.
  Pointer(0, PointerPhase::Down, {640 + 100, 360});
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  // x = 340 is 100 pixels left of the bar. The drag stays with the slider after the pointer has
  // left its rect.
  Pointer(0, PointerPhase::Move, {640 - 300, 360});  // past the end: clamped
  EXPECT_FLOAT_EQ(s->value(), 0);
  Pointer(0, PointerPhase::Up, {640 - 300, 360});
  s->set_interactable(false);
  // The value rests at 0 and this press would move it to 0.75, so an unchanged 0 proves the press
  // was ignored.
  Pointer(0, PointerPhase::Down, {640 + 100, 360});
  Pointer(0, PointerPhase::Up, {640 + 100, 360});
  EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(ControlsTest, FillAmountIsClampedAndDrawn) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Image* ring = ui::CreateImage(canvas->transform(), "Ring", {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::Green());
  ring->type = Image::Type::Filled;
  const std::pair<float, float> cases[] = {
      {0.5f, 0.5f}, {-0.2f, 0}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [in, out] : cases) {
    ring->set_fillAmount(in);
    EXPECT_FLOAT_EQ(ring->fillAmount(), out) << in;
  }
  ring->set_fillAmount(0.3f);
  Frames();
  // The canvas adds no command of its own. The assert stops the test before an empty list is
  // indexed.
  ASSERT_EQ(UiSystem::Get().drawList().commands.size(), 1u);
  const auto& quad = std::get<UiQuad>(UiSystem::Get().drawList().commands[0]);
  // Only the type was set above, so the full radial sweep is the default fill of a Filled image.
  EXPECT_EQ(quad.fill, UiFill::Radial360);
  EXPECT_FLOAT_EQ(quad.fillAmount, 0.3f);
  ring->set_fillAmount(0);  // an empty fill draws nothing
  Frames();
  EXPECT_TRUE(UiSystem::Get().drawList().commands.empty());
}

TEST_F(ControlsTest, FieldsAreInspectableByTheGamesNames) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Slider* s = ui::CreateSlider(canvas->transform(), "Fuel", {0.5f, 0.5f}, {0, 0}, {400, 20});
  Image* img = ui::CreateImage(canvas->transform(), "Ring", {0.5f, 0.5f}, {0, 0}, {10, 10}, Color::Green());
  Text* label = ui::CreateText(canvas->transform(), "Clock", "2:05", 30);
  Button* b = ui::CreateButton(canvas->transform(), "Go", "GO", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The maximum goes first: 200 is then clamped to 90, which shows that a write by name passes
  // through the same clamping as the setter.
  EXPECT_TRUE(SetField(*s, "maxValue", 90).ok);
  EXPECT_TRUE(SetField(*s, "value", 200).ok);
  EXPECT_EQ(GetField(*s, "value").value, 90);
  EXPECT_TRUE(SetField(*img, "fillAmount", 3).ok);
  EXPECT_EQ(GetField(*img, "fillAmount").value, 1);
  EXPECT_EQ(GetField(*label, "text").value, "2:05");
  EXPECT_TRUE(SetField(*b, "interactable", false).ok);
  EXPECT_FALSE(b->interactable());
  Canvas* c = canvas->GetComponent<Canvas>();
  EXPECT_TRUE(SetField(*c, "enabled", false).ok);
  EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(SetField(*c, "sortingOrder", 4).ok);
  EXPECT_EQ(c->sortingOrder, 4);
}

TEST_F(ControlsTest, DrawListFollowsSortOrderAndVisibility) {
  // Created first but drawn last, so the order must come from the sort numbers and not from
  // creation.
  SceneObject* high = ui::CreateCanvas("High", 3);
  SceneObject* low = ui::CreateCanvas("Low", 1);
  ui::CreatePanel(high->transform(), "H", Color::Red());
  ui::CreatePanel(low->transform(), "L", Color::Green());
  SceneObject* nested = ui::CreateCanvas("Popup", 0, low->transform());  // overrides: under both
  ui::CreatePanel(nested->transform(), "P", Color::Yellow());
  Frames();
  auto colours = [] {
    std::vector<Color> out;
    for (const auto& c : UiSystem::Get().drawList().commands) out.push_back(std::get<UiQuad>(c).color);
    return out;
  };
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Yellow(), Color::Green(), Color::Red()}));
  low->GetComponent<Canvas>()->set_enabled(false);  // hides its nested canvas too
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Red()}));
}

// The layout walk keeps its list of each canvas's tree between frames; every change of the
// hierarchy shows in the next frame's drawing and in what a tap reaches.
TEST_F(ControlsTest, DrawingAndTapsFollowTheHierarchyAsItChangesBetweenFrames) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Image* back = ui::CreateImage(canvas->transform(), "Back", {0.5f, 0.5f}, {0, 0}, {200, 200}, Color::Red());
  Image* front = ui::CreateImage(canvas->transform(), "Front", {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::Green());
  // A clear panel adds no draw command, so the box can act as a container without appearing in the
  // colour lists.
  SceneObject* box = ui::CreatePanel(canvas->transform(), "Box", Color::Clear())->sceneObject();
  box->GetComponent<UiRect>()->Place({0, 0}, {0, 0}, {300, 300});
  auto colours = [] {
    std::vector<Color> out;
    for (const auto& c : UiSystem::Get().drawList().commands) out.push_back(std::get<UiQuad>(c).color);
    return out;
  };
  // Both images are centred on this point, so the hit depends on their order alone. The result is
  // dereferenced unchecked, so something must lie under the point at every call.
  auto top = [] { return UiSystem::Get().RaycastTop({640, 360})->graphic->sceneObject()->name; };
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Red(), Color::Green()}));
  EXPECT_EQ(top(), "Front");

  back->transform()->SetAsLastSibling();
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green(), Color::Red()}));
  EXPECT_EQ(top(), "Back");

  back->transform()->SetParent(box->transform(), false);  // now at the box's corner, off the centre
  Frames();
  EXPECT_EQ(top(), "Front");
  // The colours are the same as before the move, since the box comes after Front among the
  // siblings. Only the tap above reveals the new parent.
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green(), Color::Red()}));

  // Back is now a child of the box and disappears with it.
  box->SetActive(false);
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green()}));

  // A root canvas moved below the hidden box is no longer a root of its own.
  SceneObject* sky = ui::CreateCanvas("Sky", 5);
  const Color blue(0, 0, 1, 1);
  ui::CreatePanel(sky->transform(), "Blue", blue);
  Frames();
  // Sort order 5 puts Sky's panel after everything on the HUD canvas.
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green(), blue}));
  sky->transform()->SetParent(box->transform(), false);
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green()}));

  ui::CreateImage(canvas->transform(), "Cover", {0.5f, 0.5f}, {0, 0}, {50, 50}, Color::Yellow());
  Frames();
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Green(), Color::Yellow()}));
  EXPECT_EQ(top(), "Cover");
  Destroy(front->sceneObject());
  Frames(2);
  // Only the cover remains: Front is destroyed, while Back and Sky are still under the inactive
  // box.
  EXPECT_EQ(colours(), (std::vector<Color>{Color::Yellow()}));
}

}  // namespace
}  // namespace fh::test
