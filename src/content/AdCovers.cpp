/*
 * Assembles ad covers from the menu widgets: BuildAdCover makes one panel with a dim layer and its
 * content, and BuildGameplayAdCovers puts two of them on their own canvas and hands them to the
 * GameManager.
 */
#include "content/AdCovers.h"

#include "content/menu/MenuWidgets.h"
#include "level/GameManager.h"
#include "platform/ui/UiBuild.h"

namespace fh::content {

using namespace widgets;

namespace {

constexpr int kCoversSortingOrder = 60;  // above the level's panels, below the ads

}  // namespace

Canvas* BuildAdCover(Transform* canvas, const char* name, const char* message, Animator** animatorOut) {
  Canvas* cover = MakePanel(canvas, name, false);
  AddImage(MakeFill(cover->transform(), "Dim"), Color::Rgb(6, 12, 24, 230));
  SceneObject* content = MakeFill(cover->transform(), "Content");
  Transform* c = content->transform();
  // The creation order from here on gives the child indices listed in the header, so a new element
  // belongs after the badge.
  MakeText(c, "Message", message, kCentre, {0, 20}, {900, 90}, {54});
  MakeText(c, "Hint", "Thanks for keeping Fuelhaul free", kCentre, {0, -50}, {900, 50},
           {28, TextAnchor::MiddleCenter, palette::kSoftText});
  // The dots sit 40 apart around the centre, at x = -40, 0 and 40, and are named Dot1 to Dot3.
  for (int i = 0; i < 3; ++i)
    MakeImage(c, "Dot" + std::to_string(i + 1), kCentre, {-40.0f + 40.0f * static_cast<float>(i), -110}, {18, 18},
              palette::kCoin, 9)
        ->raycastTarget = false;
  Image* badge = MakeImage(c, "AdBadge", kCentre, {0, 100}, {70, 36}, palette::kCoin, 6);
  badge->raycastTarget = false;
  MakeText(badge->transform(), "Text", "AD", kCentre, {0, 0}, {70, 36}, {24, TextAnchor::MiddleCenter, palette::kNight});
  if (animatorOut) *animatorOut = AddPopIn(content, false);
  return cover;
}

void BuildGameplayAdCovers(SceneObject* gameManager) {
  GameManager* gm = gameManager ? gameManager->GetComponent<GameManager>() : nullptr;
  SceneObject* canvas = ui::CreateCanvas("AdCovers", kCoversSortingOrder);
  Canvas* loading = BuildAdCover(canvas->transform(), "loadingAd", "LOADING AD...");
  Canvas* coming = BuildAdCover(canvas->transform(), "FakeLoadingText", "AD IS COMING...");
  // With a null object or one without a GameManager, both covers still exist in the scene and just
  // the links are skipped.
  if (!gm) return;
  gm->loadingAd = loading->sceneObject();
  gm->FakeLoadingText = coming->sceneObject();
}

}  // namespace fh::content
