/*
 * Builds the UI trees for banners, full-screen ads and the consent form, and animates the
 * full-screen ones. A banner is built hidden and gets its creative separately, while a full-screen
 * ad comes complete, with a FullScreenAdView holding references to the pieces that change. That
 * view derives its face from the elapsed time on each frame and reports to its owner through
 * callbacks. Neither a close press nor a consent answer removes a tree here; that is up to the
 * code that receives the callback or holds the returned root.
 */
#include "platform/sdk/AdDrawing.h"

// Sections: shared pieces - banners - full-screen ads - the consent dialog.

#include <cmath>
#include <string>

#include "platform/core/Inspector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiRect.h"

namespace fh {
namespace {

constexpr Color kInk = Color::Rgb(14, 20, 34);
constexpr Color kPaper = Color::Rgb(246, 244, 236);
constexpr Color kBadge = Color::Rgb(250, 204, 20);
constexpr float kTruckSpeed = 260;  // canvas units per second across the showcase

Text* Label(Transform* parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 pos,
            glm::vec2 size, int fontSize, Color color, TextAnchor align = TextAnchor::MiddleCenter,
            bool bold = false) {
  // The clear box carries the position and size, and the text is its child. Turning off its
  // raycast target keeps an invisible box from catching presses meant for what lies behind.
  Image* box = ui::CreateImage(parent, name, anchor, pos, size, Color::Clear());
  box->raycastTarget = false;
  Text* label = ui::CreateText(box->transform(), "Text", text, fontSize, align, color);
  if (bold) label->fontStyle = FontStyle::Bold;
  return label;
}

// The yellow "AD" mark every ad carries.
void Badge(Transform* parent, glm::vec2 anchor, glm::vec2 pos, float scale = 1) {
  Image* badge = ui::CreateImage(parent, "AdBadge", anchor, pos, {56 * scale, 30 * scale}, kBadge);
  badge->cornerRadius = 6 * scale;
  badge->raycastTarget = false;
  ui::CreateText(badge->transform(), "Text", "AD", static_cast<int>(20 * scale), TextAnchor::MiddleCenter, kInk)
      ->fontStyle = FontStyle::Bold;
}

Image* Box(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color,
           float radius = 0) {
  Image* image = ui::CreateImage(parent, name, anchor, pos, size, color);
  image->cornerRadius = radius;
  // Boxes are decoration, so presses pass through to the button or backdrop behind them.
  image->raycastTarget = false;
  return image;
}

// A tanker truck of boxes, about 420 x 150 at scale 1, facing right.
SceneObject* Truck(Transform* parent, glm::vec2 pos, float scale, Color accent) {
  // Every part hangs off this clear root, so moving the root moves the whole truck. Positions and
  // sizes all go through the scale: at 0.55, as on the rectangle banner, the truck is 231 x 82.5
  // and the tank 154 wide.
  Image* root = Box(parent, "Truck", {0.5f, 0.5f}, pos, {420 * scale, 150 * scale}, Color::Clear());
  Transform* t = root->transform();
  auto s = [scale](float v) { return v * scale; };
  Box(t, "Tank", {0.5f, 0.5f}, {s(-55), s(10)}, {s(280), s(86)}, Color::Rgb(200, 206, 214), s(40));
  Box(t, "Stripe", {0.5f, 0.5f}, {s(-55), s(6)}, {s(280), s(16)}, accent);
  Box(t, "Chassis", {0.5f, 0.5f}, {s(10), s(-42)}, {s(400), s(16)}, Color::Rgb(40, 44, 52));
  Box(t, "Cab", {0.5f, 0.5f}, {s(150), s(4)}, {s(100), s(100)}, accent, s(12));
  Box(t, "Window", {0.5f, 0.5f}, {s(170), s(24)}, {s(48), s(40)}, Color::Rgb(140, 200, 240), s(6));
  for (float x : {-150.0f, -95.0f, 40.0f, 160.0f}) {
    Box(t, "Wheel", {0.5f, 0.5f}, {s(x), s(-58)}, {s(46), s(46)}, Color::Rgb(24, 24, 28), s(23));
  }
  return root->sceneObject();
}

// A canvas of its own on the layer, drawn at the layer's order (a nested canvas sorts alone).
SceneObject* OwnCanvas(Transform* layer, const char* name) {
  const Canvas* canvas = layer->sceneObject()->GetComponent<Canvas>();
  return ui::CreateCanvas(name, canvas ? canvas->sortingOrder : 0, layer);
}

// Sits 24 units in from the parent's top right corner. The label is 38% of the button's height,
// cut to a whole number: 27 for a height of 72, 22 for 60.
Button* CloseButton(Transform* parent, const std::string& label, glm::vec2 size) {
  Button* close = ui::CreateButton(parent, "Close", label, {1, 1}, {-24, -24}, size);
  if (Image* face = close->GetComponent<Image>()) face->color = Color::Rgb(30, 34, 44, 230);
  if (Text* text = close->sceneObject()->GetComponentInChildren<Text>(true))
    text->fontSize = static_cast<int>(size.y * 0.38f);
  return close;
}

}  // namespace

// ---- banners --------------------------------------------------------------------------------

SceneObject* BuildBannerView(Transform* layer, AdSize size, AdPosition position, const std::string& unitId) {
  // Any position other than Bottom is laid out as the top right rectangle, with rounded corners
  // and a 12 unit margin.
  const bool bottom = position == AdPosition::Bottom;
  const glm::vec2 anchor = bottom ? glm::vec2(0.5f, 0.0f) : glm::vec2(1.0f, 1.0f);
  const glm::vec2 pos = bottom ? glm::vec2(0, 0) : glm::vec2(-12, -12);  // the pivot sits at the anchor
  Image* view = ui::CreateImage(layer, bottom ? "BannerAd" : "RectangleAd", anchor, pos,
                                {static_cast<float>(size.width), static_cast<float>(size.height)}, kInk);
  view->cornerRadius = bottom ? 0 : 14;
  // The whole banner is one button. The creative's "PLAY NOW" is only a picture, and since it
  // takes no raycasts a press on it lands here.
  view->sceneObject()->AddComponent<Button>()->targetGraphic = view;
  // Carries the unit id in its name, so the id can be read from the tree while nothing is drawn.
  SceneObject* unit = ui::CreateUiObject("Unit " + unitId, view->transform());
  unit->SetActive(false);
  // FillBannerCreative doesn't activate the view, so showing it is a separate step for the caller.
  view->sceneObject()->SetActive(false);
  return view->sceneObject();
}

void FillBannerCreative(SceneObject* view, const HouseAd& ad) {
  if (!view) return;
  // A refill replaces the earlier creative instead of stacking a second one on it; the view, its
  // button and the unit marker stay.
  if (Transform* old = view->transform()->Find("Creative")) Destroy(old->sceneObject());
  auto* rect = view->GetComponent<UiRect>();
  // The size the view was built with picks the layout below. Without a rect the fallback is 300 x
  // 250, which leads to the rectangle.
  const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(300, 250);
  SceneObject* creative = ui::CreateUiObject("Creative", view->transform());
  Transform* c = creative->transform();
  // The columns have fixed places: the title spans 104 to 544, the tagline 556 to 1066, and the
  // button takes the last 196 units with its margin. They stay clear of each other from a width of
  // 1262 up.
  if (size.y < 100) {  // a strip
    Box(c, "Accent", {0, 0.5f}, {0, 0}, {12, size.y}, ad.accent);
    Badge(c, {0, 0.5f}, {28, 0});
    Label(c, "Title", ad.title, {0, 0.5f}, {104, 0}, {440, size.y}, 26, ad.accent, TextAnchor::MiddleLeft, true);
    Label(c, "Tagline", ad.tagline, {0, 0.5f}, {556, 0}, {510, size.y}, 18, kPaper, TextAnchor::MiddleLeft);
    Image* cta = Box(c, "Play", {1, 0.5f}, {-16, 0}, {180, size.y - 16}, ad.accent, 10);
    ui::CreateText(cta->transform(), "Text", "PLAY NOW", 24, TextAnchor::MiddleCenter, kInk)->fontStyle =
        FontStyle::Bold;
  } else {  // a rectangle
    Badge(c, {0, 1}, {12, -12});
    Label(c, "Title", ad.title, {0.5f, 1}, {0, -46}, {size.x - 20, 40}, 24, ad.accent, TextAnchor::MiddleCenter, true);
    Truck(c, {0, 10}, 0.55f, ad.accent);
    Label(c, "Tagline", ad.tagline, {0.5f, 0}, {0, 52}, {size.x - 24, 50}, 17, kPaper);
    Image* cta = Box(c, "Play", {0.5f, 0}, {0, 12}, {170, 34}, ad.accent, 10);
    ui::CreateText(cta->transform(), "Text", "PLAY NOW", 20, TextAnchor::MiddleCenter, kInk)->fontStyle =
        FontStyle::Bold;
  }
}

// ---- full-screen ads ------------------------------------------------------------------------

FullScreenAdView::FullScreenAdView() { Bind(kClose, [this] { Close(); }); }

// Only a rewarded ad gets past the test, and only once, because videoFinished then stays set.
// Refresh runs first and the callback last, so the final labels are in place when the owner hears
// of it and the view isn't touched afterwards.
void FullScreenAdView::OnFrame() {
  elapsed += Time::realFrameTime;
  Refresh();
  if (kind != FullScreenKind::Rewarded || videoFinished || elapsed < videoSeconds) return;
  videoFinished = true;
  if (countdown) countdown->text = "REWARD EARNED";
  if (closeLabel) closeLabel->text = "X  CLOSE";
  if (onVideoFinished) onVideoFinished();
}

// Sets every position and text from elapsed alone instead of adding to the last value, so it can
// run at any time, including before the first frame.
void FullScreenAdView::Refresh() {
  if (truck) {
    // The span is the 1280 unit width plus 500, more than the truck's 420. Its centre runs from
    // -890 to 890, so it is wholly outside at both ends and the jump back, every 6.8 seconds or
    // so, isn't seen.
    const float span = 1280 + 500;
    const float x = std::fmod(static_cast<float>(elapsed) * kTruckSpeed, span) - span / 2;
    if (auto* r = truck->GetComponent<UiRect>()) r->set_anchoredPosition({x, r->anchoredPosition().y});
  }
  if (roadMarks) {
    // The dashes repeat every 160 units, so going back to 0 after 160 lands each dash where its
    // neighbour was and the road seems endless. The 1.6 makes the road pass faster than the truck.
    const float x = -std::fmod(static_cast<float>(elapsed) * kTruckSpeed * 1.6f, 160.0f);
    if (auto* r = roadMarks->GetComponent<UiRect>()) r->set_anchoredPosition({x, r->anchoredPosition().y});
  }
  switch (kind) {
    case FullScreenKind::Interstitial: {
      // Rounding up keeps the count from showing 0 early: with 3 seconds to wait, 0.5 seconds in
      // reads "Close in 3". The text empties as the button appears, since both sit in the same
      // corner.
      const double left = closeAfter - elapsed;
      if (closeButton) closeButton->SetActive(left <= 0);
      if (countdown) countdown->text = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
      break;
    }
    case FullScreenKind::Rewarded: {
      // 6 seconds into a 15 second video fills 0.4 of the bar, and a video of no length counts as
      // full. Once time is up the text is left alone, so "REWARD EARNED" from OnFrame stays. The
      // close button is never hidden here: a player may leave early without the reward.
      const double left = videoSeconds - elapsed;
      if (progress) progress->set_fillAmount(static_cast<float>(videoSeconds > 0 ? elapsed / videoSeconds : 1));
      if (left > 0 && countdown)
        countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
      break;
    }
    case FullScreenKind::AppOpen:
      if (closeButton) closeButton->SetActive(elapsed >= kAppOpenCloseAfter);
      break;
  }
}

// A hidden close button means it is too early, so a call that arrives by another way than a press
// is ignored as well. Closing is only requested; the view itself stays as it is.
void FullScreenAdView::Close() {
  if (closeButton && !closeButton->activeSelf()) return;
  if (onCloseRequested) onCloseRequested();
}

void FullScreenAdView::Inspect(Inspector& in) {
  // OnFrame and Refresh read the two lengths afresh on each frame, so a change to either takes
  // effect in a running ad.
  in.ReadOnly("elapsed", elapsed);
  in.Field("closeAfter", closeAfter);
  in.Field("videoSeconds", videoSeconds);
  in.ReadOnly("videoFinished", videoFinished);
}

SceneObject* BuildFullScreenAd(Transform* layer, FullScreenKind kind, const HouseAd& ad,
                               const AdNetworkSettings& settings) {
  // Indexed by FullScreenKind, so the order must match the enum. A new kind needs a name here and
  // a case in the switch below.
  const char* names[] = {"Interstitial", "RewardedVideo", "AppOpenAd"};
  SceneObject* root = OwnCanvas(layer, names[static_cast<int>(kind)]);
  Transform* t = root->transform();
  auto* view = root->AddComponent<FullScreenAdView>();
  view->kind = kind;
  view->closeAfter = settings.closeAfter;
  view->videoSeconds = settings.videoSeconds;
  ui::CreatePanel(t, "Backdrop", kInk)->raycastTarget = true;  // swallows every touch
  Box(t, "Sky", {0.5f, 1}, {0, 0}, {1280, 430}, Color::Rgb(34, 60, 110));
  Box(t, "Ground", {0.5f, 0}, {0, 0}, {1280, 290}, Color::Rgb(46, 52, 58));
  Box(t, "Road", {0.5f, 0}, {0, 150}, {1280, 90}, Color::Rgb(28, 30, 34));
  // This strip is what Refresh slides. Its eleven marks run from 760 left of centre to 920 right
  // of it, so even shifted 160 to the left they reach past the screen edge at 640.
  Image* marks = Box(t, "RoadMarks", {0.5f, 0}, {0, 191}, {1600, 8}, Color::Clear());
  for (int i = 0; i < 11; ++i)
    Box(marks->transform(), "Mark", {0, 0.5f}, {40.0f + 160.0f * static_cast<float>(i), 0}, {80, 8}, kPaper);
  view->roadMarks = marks->sceneObject();
  // Only the rewarded ad's truck drives. For the other kinds view->truck stays empty, Refresh
  // skips it and the truck stands at the centre.
  const bool moving = kind == FullScreenKind::Rewarded;
  SceneObject* truck = Truck(t, {moving ? -700.0f : 0.0f, -95}, 1.0f, ad.accent);
  if (moving) view->truck = truck;

  Label(t, "Title", ad.title, {0.5f, 1}, {0, -120}, {1180, 100}, 64, ad.accent, TextAnchor::MiddleCenter, true);
  Label(t, "Tagline", ad.tagline, {0.5f, 1}, {0, -228}, {1100, 60}, 34, kPaper);
  Badge(t, {0, 1}, {32, -32}, 1.3f);
  Label(t, "Network", "House ad - Fuelhaul", {0, 1}, {120, -34}, {400, 40}, 22, Color::Rgb(170, 180, 200),
        TextAnchor::MiddleLeft);

  // Each case must set this, because it is dereferenced after the switch.
  Button* close = nullptr;
  switch (kind) {
    case FullScreenKind::Interstitial:
      close = CloseButton(t, "X", {72, 72});
      view->countdown = Label(t, "Countdown", "", {1, 1}, {-24, -34}, {200, 50}, 26, kPaper, TextAnchor::MiddleRight);
      break;
    case FullScreenKind::Rewarded: {
      close = CloseButton(t, "X  CLOSE - NO REWARD", {340, 60});
      view->countdown = Label(t, "Countdown", "", {0.5f, 0}, {0, 80}, {600, 50}, 34, kBadge, TextAnchor::MiddleCenter, true);
      Image* track = Box(t, "ProgressTrack", {0.5f, 0}, {0, 44}, {900, 16}, Color::Rgb(60, 64, 74), 8);
      Image* fill = Box(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {900, 16}, kBadge, 8);
      // Drawn as a horizontal fill at the full size of the track, so progress changes only the
      // fill amount and never the layout.
      fill->type = Image::Type::Filled;
      fill->fillMethod = Image::FillMethod::Horizontal;
      fill->set_fillAmount(0);
      view->progress = fill;
      break;
    }
    case FullScreenKind::AppOpen:
      Label(t, "Welcome", "Welcome back!", {0.5f, 0.5f}, {0, 120}, {800, 70}, 48, kPaper, TextAnchor::MiddleCenter, true);
      close = ui::CreateButton(t, "Close", "CONTINUE TO GAME  >", {0.5f, 0}, {0, 80}, {440, 76});
      break;
  }
  view->closeButton = close->sceneObject();
  view->closeLabel = close->sceneObject()->GetComponentInChildren<Text>(true);
  // The press reaches Close through the name kClose, which the view's constructor bound, so the
  // two must keep using the same constant.
  close->onClick.AddOperation(view, FullScreenAdView::kClose);
  view->Refresh();  // the first face, before the first frame draws
  return root;
}

// ---- the consent dialog ---------------------------------------------------------------------

SceneObject* BuildConsentDialog(Transform* layer, std::function<void(bool)> answered) {
  SceneObject* root = OwnCanvas(layer, "ConsentForm");
  Transform* t = root->transform();
  // Covers the layer and takes raycasts, so nothing beneath can be pressed until the question is
  // answered.
  ui::CreatePanel(t, "Dim", Color::Rgb(0, 0, 0, 190))->raycastTarget = true;
  Image* card = ui::CreateImage(t, "Card", {0.5f, 0.5f}, {0, 0}, {820, 460}, kPaper);
  card->cornerRadius = 24;
  Transform* c = card->transform();
  Label(c, "Title", "We value your privacy", {0.5f, 1}, {0, -56}, {760, 60}, 40, kInk, TextAnchor::MiddleCenter, true);
  Text* body = Label(c, "Body",
                     "Fuelhaul stays free by showing ads. With your consent, the ads may use data about how "
                     "you play to choose what to show you. Either way, every level stays free to play.",
                     {0.5f, 0.5f}, {0, 30}, {760, 190}, 26, Color::Rgb(50, 56, 70));
  body->wrap = true;
  // The buttons are equal in size, 300 wide with centres 170 either side of the middle, which
  // leaves 40 between them.
  Button* yes = ui::CreateButton(c, "ConsentButton", "CONSENT", {0.5f, 0}, {170, 70}, {300, 80});
  Button* no = ui::CreateButton(c, "DoNotConsentButton", "DO NOT CONSENT", {0.5f, 0}, {-170, 70}, {300, 80});
  if (Image* face = no->GetComponent<Image>()) face->color = Color::Rgb(90, 96, 110);
  for (Button* b : {yes, no})
    if (Text* label = b->sceneObject()->GetComponentInChildren<Text>(true)) label->fontSize = 28;
  // Each listener keeps its own copy of the callback, so it outlives this call. It is called
  // without a test, so it must not be empty.
  yes->onClick.AddListener([answered] { answered(true); });
  no->onClick.AddListener([answered] { answered(false); });
  return root;
}

}  // namespace fh
