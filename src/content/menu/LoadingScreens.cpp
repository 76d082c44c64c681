// The covers on top of every other screen: the racing picture, the short loading cover of the
// garage and the lists, the cover while an ad is coming, and the loading screen (also the
// start cover of the menu, shown when the scene starts).
#include "content/AdCovers.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/OpponentReveal.h"
#include "menu/MainMenuManager.h"

namespace fh::content {

using namespace widgets;

namespace {

void BuildRacingPicture(Transform* canvas, MainMenuManager& m) {
  SceneObject* picture = MakeFill(canvas, "RacingLoading");
  AddImage(picture, Color::Rgb(120, 120, 130), 0, RaceFlag());
  AddImage(MakeFill(picture->transform(), "Shade"), Color::Rgb(10, 10, 20, 150))->raycastTarget = false;
  MakeText(picture->transform(), "Title", "RACE", kCentre, {0, 60}, {900, 200},
           {180, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(picture->transform(), "Hint", "Cross the finish line before the other trucks!", kCentre, {0, -90},
           {1000, 60}, {34, TextAnchor::MiddleCenter, palette::kText});
  BuildOpponentReveal(picture->transform());
  picture->SetActive(false);
  m.RacingLoading = picture;
}

void BuildLoadingScreen(Transform* canvas, MainMenuManager& m) {
  Canvas* loading = MakePanel(canvas, "staticLoading", true);
  Transform* p = loading->transform();
  AddImage(MakeFill(p, "Background"), Color::White(), 0, VerticalGradient(palette::kDusk, palette::kNight));
  SceneObject* content = MakeFill(p, "Content");
  Transform* c = content->transform();
  MakeText(c, "Title", "FUELHAUL", kCentre, {0, 90}, {900, 130}, {110, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(c, "Message", "LOADING...", kCentre, {0, -40}, {600, 60}, {40});
  Image* track = MakeImage(c, "Track", kCentre, {0, -110}, {520, 22}, Color::Rgb(8, 14, 28), 11);
  MakeImage(track->transform(), "Fill", kLeft, {3, 0}, {360, 16}, palette::kBuy, 8);
  MakeText(c, "Tip", "Tip: brake early before sharp turns with a full tanker.", kBottom, {0, 40}, {1100, 50},
           {26, TextAnchor::MiddleCenter, palette::kSoftText, false});
  m.staticLoading = loading;
  m.staticLoadingAni = AddPopIn(content, true);
}

}  // namespace

void BuildLoadingScreens(Transform* canvas, MainMenuManager& m) {
  BuildRacingPicture(canvas, m);
  m.FakeLoadingText = BuildAdCover(canvas, "FakeLoadingText", "AD IS COMING...");
  Animator* fakeAnimator = nullptr;
  m.FakeLoading = BuildAdCover(canvas, "FakeLoading", "LOADING...", &fakeAnimator);
  m.FakeLoadingAni = fakeAnimator;
  BuildLoadingScreen(canvas, m);
}

}  // namespace fh::content
