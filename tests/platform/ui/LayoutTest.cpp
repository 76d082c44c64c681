/*
 * Builds small canvases through the ui helpers, runs engine frames so that they are laid out, and
 * compares the resulting screen rectangles or corners with values worked out by hand. Screen
 * rectangles have their origin at the top left with y growing downwards, while anchored positions
 * grow upwards, so expected y values are subtracted from the screen height. The tests start on the
 * fixture's 1280x720 screen, where one canvas unit is one pixel, and some then resize it. The last
 * test needs no hand-made numbers: it changes a living tree step by step and compares it with a
 * copy laid out from scratch.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace fh::test {
namespace {

using LayoutTest = UiTest;

// The tolerance of a hundredth of a pixel absorbs float rounding from scaling. EXPECT rather than
// ASSERT lets one call report all four values.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(LayoutTest, AnchorsPivotAndSizeOnTheReferenceScreen) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  // The pivot matches the anchor: the image's own bottom-left corner sits 20 right of and 30 above
  // the screen's, so its top edge is at 720 - 30 - 80 = 610.
  Image* corner = ui::CreateImage(canvas->transform(), "BottomLeft", {0, 0}, {20, 30}, {200, 80}, Color::Red());
  // Negative offsets point inwards from the top-right corner: the right edge lands on 1270 and the
  // left edge on 1170.
  Image* topRight = ui::CreateImage(canvas->transform(), "TopRight", {1, 1}, {-10, -10}, {100, 50}, Color::Red());
  Image* centre = ui::CreateImage(canvas->transform(), "Centre", {0.5f, 0.5f}, {0, 0}, {300, 100}, Color::Red());
  // Stretch(10) leaves 10 units to the parent on every side, so 300x100 at (490, 310) gives 280x80
  // at (500, 320).
  Image* inset = ui::CreatePanel(centre->transform(), "Inset", Color::Red());
  inset->GetComponent<UiRect>()->Stretch(10);
  Frames();
  ExpectRect(*EventSystem::ScreenRect(corner->sceneObject()), 20, 720 - 30 - 80, 200, 80);
  ExpectRect(*EventSystem::ScreenRect(topRight->sceneObject()), 1280 - 110, 10, 100, 50);
  ExpectRect(*EventSystem::ScreenRect(centre->sceneObject()), 490, 310, 300, 100);
  ExpectRect(*EventSystem::ScreenRect(inset->sceneObject()), 500, 320, 280, 80);
}

TEST_F(LayoutTest, ScalesFromTheReferenceToOtherScreens) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Image* corner = ui::CreateImage(canvas->transform(), "BottomLeft", {0, 0}, {20, 30}, {200, 80}, Color::Red());
  Image* topRight = ui::CreateImage(canvas->transform(), "TopRight", {1, 1}, {-10, -10}, {100, 50}, Color::Red());
  Image* full = ui::CreatePanel(canvas->transform(), "Full", Color::Red());
  struct Case {
    int w, h;
    float scale;
  };
  // Matching width and height half and half: 4:3 and 21:9 screens neither letterbox nor crop.
  const Case cases[] = {{1280, 720, 1},
                        {1920, 1080, 1.5f},
                        {3840, 2160, 3},
                        {640, 360, 0.5f},
                        {1024, 768, std::sqrt(0.8f * (768 / 720.0f))},
                        {2560, 1080, std::sqrt(2.0f * 1.5f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // One canvas goes through all the sizes, so each case also checks that an existing layout
    // reacts to a resize.
    UiSystem::Get().SetScreenSize(c.w, c.h);
    Frames();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    const float s = c.scale;
    // Offsets and sizes scale, but the edges they are measured from do not. At 1920x1080 the
    // corner image is 300x120 with its top at 1080 - 165 = 915.
    ExpectRect(*EventSystem::ScreenRect(corner->sceneObject()), 20 * s, c.h - 110 * s, 200 * s, 80 * s);
    ExpectRect(*EventSystem::ScreenRect(topRight->sceneObject()), c.w - 110 * s, 10 * s, 100 * s, 50 * s);
    // A stretched panel covers the screen exactly whatever the scale factor is.
    ExpectRect(*EventSystem::ScreenRect(full->sceneObject()), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
  }
}

TEST_F(LayoutTest, MatchWidthOnlyAndConstantPixelSize) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  auto* scaler = canvas->GetComponent<CanvasScaling>();
  UiSystem::Get().SetScreenSize(1280, 1024);
  // 0 takes the width ratio alone: 1280 / 1280 is 1, although the screen is taller than the
  // reference.
  scaler->matchWidthOrHeight = 0;
  Frames();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f, 1e-5f);
  // 1 takes the height ratio alone, 1024 / 720 or about 1.42.
  scaler->matchWidthOrHeight = 1;
  Frames();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 1024 / 720.0f, 1e-5f);
  // In this mode the factor is the scaler's own number, and the screen size and the match value no
  // longer count.
  scaler->uiScaleMode = CanvasScaling::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  Frames();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 2.0f, 1e-5f);
}

TEST_F(LayoutTest, GameCodeMovesUiThroughTheTransform) {
  SceneObject* canvas = ui::CreateCanvas("Menu");
  Image* a = ui::CreateImage(canvas->transform(), "A", {0, 1}, {100, -100}, {80, 80}, Color::Red());
  // The pivot is the bottom-right corner. At scale 1.5 it lies at x = 1920 - 450 = 1470 and 300
  // pixels above the bottom edge.
  Image* b = ui::CreateImage(canvas->transform(), "B", {1, 0}, {-300, 200}, {120, 60}, Color::Red());
  Image* marker = ui::CreateImage(canvas->transform(), "Marker", {0.5f, 0.5f}, {0, 0}, {20, 20}, Color::Red());
  UiSystem::Get().SetScreenSize(1920, 1080);
  Frames();
  // The marker takes a button's world position (screen pixels), as the menus do.
  marker->transform()->set_position(b->transform()->position());
  Frames();
  // Pivot onto pivot: the marker's centre lands on B's bottom-right corner.
  const Rect target = *EventSystem::ScreenRect(b->sceneObject());
  EXPECT_NEAR(Centre(marker->sceneObject()).x, target.xMax(), 0.01f);
  EXPECT_NEAR(Centre(marker->sceneObject()).y, target.yMax(), 0.01f);
  EXPECT_NEAR(target.xMax(), 1920 - 300 * 1.5f, 0.01f);
  // A tween of the local x moves it in canvas units; anchoredPosition follows and survives a resize.
  auto* rt = a->GetComponent<UiRect>();
  glm::vec3 p = a->transform()->localPosition();
  a->transform()->set_localPosition({p.x + 50, p.y, p.z});
  // Read without a frame in between: the anchored position has to reflect the new local position
  // at once, 100 + 50 = 150.
  EXPECT_NEAR(rt->anchoredPosition().x, 150, 0.01f);
  // Back at scale 1, the anchored x of 150 is also 150 pixels from the left edge.
  UiSystem::Get().SetScreenSize(1280, 720);
  Frames();
  EXPECT_NEAR(rt->anchoredPosition().x, 150, 0.01f);
  EXPECT_NEAR(EventSystem::ScreenRect(a->sceneObject())->x, 150, 0.01f);
  // Scaling grows the rect about its pivot (here its bottom-right corner).
  b->transform()->set_localScale({1.1f, 1.1f, 1});
  Frames();
  // At 1280x720 the pivot is at (980, 520) and stays there, while 120x60 grows to 132x66 towards
  // the top left.
  ExpectRect(*EventSystem::ScreenRect(b->sceneObject()), 980 - 132, 520 - 66, 132, 66);
}

TEST_F(LayoutTest, ScreenRectRefusesWhatIsNotOnScreen) {
  SceneObject* canvas = ui::CreateCanvas("Menu");
  Image* img = ui::CreateImage(canvas->transform(), "Img", {0.5f, 0.5f}, {0, 0}, {10, 10}, Color::Red());
  // A plain scene object with no UI rect, to get the second kind of refusal.
  SceneObject* loose = SceneObject::Create("Loose");
  std::string why;
  img->sceneObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::ScreenRect(img->sceneObject(), &why));
  EXPECT_NE(why.find("inactive"), std::string::npos) << why;
  EXPECT_FALSE(EventSystem::ScreenRect(loose, &why));
  EXPECT_NE(why.find("not a UI object"), std::string::npos) << why;
  // For null only the refusal itself is checked, not the text of the reason.
  EXPECT_FALSE(EventSystem::ScreenRect(nullptr, &why));
}

// A copy of a laid-out tree made from its fields alone: laid out for the first time, it shows
// what a full layout of those values gives.
void CopyTree(Transform* from, Transform* toParent) {
  // Every object in the source tree needs a UiRect, since it is dereferenced unchecked. toParent
  // must lie outside that tree: the copy is parented before the children are walked, so the walk
  // would otherwise reach the copies. Names are kept because failure messages print them.
  SceneObject* copy = SceneObject::Create(from->sceneObject()->name);
  copy->transform()->SetParent(toParent, false);
  const UiRect* src = from->sceneObject()->GetComponent<UiRect>();
  UiRect* dst = UiRect::Of(copy);
  dst->SetAnchors(src->anchorMin, src->anchorMax);
  dst->pivot = src->pivot;
  dst->sizeDelta = src->sizeDelta;
  copy->transform()->set_localRotation(from->localRotation());
  copy->transform()->set_localScale(from->localScale());
  // Written last, when the parent, anchors, pivot and size that the position relates to are
  // already in place.
  dst->set_anchoredPosition(src->anchoredPosition());
  for (Transform* child : from->children()) CopyTree(child, copy->transform());
}

// Walks both trees in step, pairing children by index, so their order must match. Four corners are
// compared instead of a rectangle because a turned rect is not described by its bounds.
void ExpectSameCorners(Transform* a, Transform* b, const std::string& step) {
  const auto ca = a->sceneObject()->GetComponent<UiRect>()->ScreenCorners();
  const auto cb = b->sceneObject()->GetComponent<UiRect>()->ScreenCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(ca[i].x, cb[i].x) << step << ": " << a->sceneObject()->name << " corner " << i;
    EXPECT_FLOAT_EQ(ca[i].y, cb[i].y) << step << ": " << a->sceneObject()->name << " corner " << i;
  }
  // Stops this level on a mismatch, so that GetChild below is not asked for an index that b lacks.
  ASSERT_EQ(a->childCount(), b->childCount()) << step;
  for (int i = 0; i < a->childCount(); ++i) ExpectSameCorners(a->GetChild(i), b->GetChild(i), step);
}

// Rects that stood still skip their layout; whatever input then changes, on the rect or above
// it, the tree must come out as a fresh layout of the same values does.
TEST_F(LayoutTest, RectsThatStoodStillFollowEveryChangedInputAsAFreshLayoutDoes) {
  SceneObject* canvas = ui::CreateCanvas("HUD");
  Image* parent = ui::CreateImage(canvas->transform(), "Parent", {0.5f, 0.5f}, {20, 0}, {400, 200}, Color::Red());
  Image* child = ui::CreatePanel(parent->transform(), "Child", Color::Red());
  child->GetComponent<UiRect>()->Stretch(10);
  Image* grand = ui::CreateImage(child->transform(), "Grand", {1, 1}, {-5, -5}, {50, 20}, Color::Red());
  UiRect* parentRect = parent->GetComponent<UiRect>();
  UiRect* childRect = child->GetComponent<UiRect>();
  Transform* grandT = grand->transform();
  // The changes add up: each step runs on the tree as the earlier ones left it, so the screen step
  // already sees a turned grandchild under its new parent. The first and last steps alter no value
  // and check that an idle frame and a redundant write leave the layout right.
  const struct {
    const char* step;
    std::function<void()> change;
  } steps[] = {
      {"nothing", [] {}},
      {"parent size",
       [&] {
         parentRect->sizeDelta = {500, 300};
       }},
      {"child anchor",
       [&] {
         childRect->anchorMin = {0.25f, 0};
       }},
      {"child pivot",
       [&] {
         childRect->pivot = {0, 0};
       }},
      {"grand scale",
       [&] {
         grandT->set_localScale({2, 2, 1});
       }},
      {"grand turned", [&] { grandT->set_localRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }},
      {"parent moved by code",
       [&] {
         parent->transform()->set_localPosition({100, 50, 0});
       }},
      {"parent's anchored position",
       [&] {
         parentRect->set_anchoredPosition({-30, 40});
       }},
      {"grand to the parent", [&] { grandT->SetParent(parent->transform(), false); }},
      {"screen", [] { UiSystem::Get().SetScreenSize(1920, 1080); }},
      {"same pose set again", [&] { grandT->set_localScale(grandT->localScale()); }},
  };
  // Gives the tree its first layout, so that each change below meets rects that have already been
  // laid out.
  Frames();
  for (const auto& s : steps) {
    s.change();
    // The changed tree is laid out before the copy is made, so the copy reads settled values.
    Frames();
    SceneObject* fresh = ui::CreateCanvas("Fresh");
    CopyTree(parent->transform(), fresh->transform());
    Frames();
    // The copy is the only child of the fresh canvas, hence index 0.
    ExpectSameCorners(parent->transform(), fresh->transform()->GetChild(0), s.step);
    // Destroyed, with a frame run afterwards, so that copies do not pile up from step to step.
    Destroy(fresh);
    Frames();
  }
}

}  // namespace
}  // namespace fh::test
