// The side screens of the main menu: the exit dialog, the rate-us popup, the daily reward and
// fortune wheel panels (placeholders with a way back until their own screens arrive) and the
// notice that the daily reward is not ready yet.
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuPanels.h"

namespace fh::content {

using namespace widgets;

namespace {

Transform* BuildDialogCard(Transform* parent, const char* title, glm::vec2 size) {
  AddImage(MakeFill(parent, "Dim"), palette::kDim);
  Image* card = MakeImage(parent, "Card", kCentre, {0, 0}, size, palette::kCard, 28);
  MakeText(card->transform(), "Title", title, kTop, {0, -28}, {size.x - 40, 70},
           {46, TextAnchor::MiddleCenter, palette::kCoin});
  return card->transform();
}

void BuildExitDialog(Transform* canvas, MainMenuManager& m) {
  Canvas* panel = MakePanel(canvas, "Exitpanel", false);
  Transform* card = BuildDialogCard(panel->transform(), "EXIT GAME?", {620, 320});
  MakeText(card, "Question", "Your progress is saved.", kCentre, {0, 10}, {560, 60},
           {28, TextAnchor::MiddleCenter, palette::kSoftText, false});
  OnClick(MakeButton(card, "YesBtn", "YES", kBottom, {-130, 30}, {220, 88}, palette::kStop, 36), &m, "Exit_Yes");
  OnClick(MakeButton(card, "NoBtn", "NO", kBottom, {130, 30}, {220, 88}, palette::kGo, 36), &m, "Exit_No");
  m.Exitpanel = panel;
}

void BuildRateUs(Transform* canvas, MainMenuManager& m) {
  SceneObject* popup = MakeFill(canvas, "RateUs");
  Transform* card = BuildDialogCard(popup->transform(), "ENJOYING FUELHAUL?", {680, 380});
  const std::string stars = std::string(kStarGlyph) + kStarGlyph + kStarGlyph + kStarGlyph + kStarGlyph;
  MakeText(card, "Stars", stars, kCentre, {0, 20}, {600, 100}, {80, TextAnchor::MiddleCenter, palette::kCoin});
  OnClick(MakeButton(card, "RateBtn", "RATE NOW", kBottom, {-140, 30}, {250, 88}, palette::kGo, 32), &m,
          "_FiveOrFourStar");
  OnClick(MakeButton(card, "LaterBtn", "LATER", kBottom, {140, 30}, {250, 88}, palette::kMuted, 32), &m, "RateUsClose");
  popup->SetActive(false);
  m.RateUs = popup;
}

void BuildDailyReward(Transform* canvas, MainMenuManager& m) {
  Canvas* parent = MakePanel(canvas, "DailyRewardParent", false);
  SceneObject* child = MakeFill(parent->transform(), "DailyRewardParentchild");
  Transform* card = BuildDialogCard(child->transform(), "DAILY REWARD", {700, 400});
  MakeText(card, "Soon", "Seven days of rewards are on their way.", kCentre, {0, 10}, {620, 80},
           {30, TextAnchor::MiddleCenter, palette::kSoftText, false});
  const Ref<Canvas> panel(parent);
  const Ref<SceneObject> content(child);
  MakeButton(card, "CloseBtn", "CLOSE", kBottom, {0, 30}, {260, 88}, palette::kStop, 34)
      ->onClick.AddListener([panel, content] {
        fh::menu::HidePanel(panel);
        fh::menu::SetActive(content, false);
      });
  child->SetActive(false);
  m.DailyRewardParent = parent;
  m.DailyRewardParentchild = child;
}

void BuildSpinAndWin(Transform* canvas, MainMenuManager& m) {
  SceneObject* wheel = MakeFill(canvas, "SpinAndWin");
  AddImage(MakeFill(wheel->transform(), "Background"), Color::White(), 0,
           VerticalGradient(Color::Rgb(90, 40, 130), palette::kNight));
  MakeText(wheel->transform(), "Title", "SPIN & WIN", kTop, {0, -60}, {800, 110},
           {84, TextAnchor::MiddleCenter, palette::kCoin});
  Image* disc = MakeImage(wheel->transform(), "Wheel", kCentre, {0, -10}, {320, 320}, palette::kBuy, 0, DotIcon());
  disc->raycastTarget = false;
  MakeText(disc->transform(), "Star", kStarGlyph, kCentre, {0, 0}, {300, 300}, {200});
  MakeText(wheel->transform(), "Soon", "The fortune wheel opens soon.", kBottom, {0, 150}, {800, 50},
           {30, TextAnchor::MiddleCenter, palette::kSoftText, false});
  // The wheel goes back to the main menu by itself.
  const Ref<SceneObject> self(wheel), camera = m.Maincamera;
  const Ref<MainMenuManager> menu(&m);
  MakeButton(wheel->transform(), "BackBtn", std::string(kPreviousGlyph) + " BACK", kTopLeft, {24, -18}, {180, 68},
             palette::kStop, 28)
      ->onClick.AddListener([self, camera, menu] {
        fh::menu::SetActive(self, false);
        fh::menu::SetActive(camera, true);
        if (menu) menu->CallOperation("ShowMainMenu");
      });
  wheel->SetActive(false);
  m.SpinAndWin = wheel;
}

void BuildRewardTimer(Transform* canvas, MainMenuManager& m) {
  Image* notice = MakeImage(canvas, "RewardTimer", kBottom, {0, 180}, {640, 80}, palette::kStrip, 40);
  notice->raycastTarget = false;
  MakeText(notice->transform(), "Text", "Your next reward is not ready yet.", kCentre, {0, 0}, {600, 70},
           {28, TextAnchor::MiddleCenter, palette::kText, false});
  notice->sceneObject()->SetActive(false);
  m.RewardTimer = notice->sceneObject();
}

}  // namespace

void BuildSideScreens(Transform* canvas, MainMenuManager& m) {
  BuildExitDialog(canvas, m);
  BuildRateUs(canvas, m);
  BuildDailyReward(canvas, m);
  BuildSpinAndWin(canvas, m);
  BuildRewardTimer(canvas, m);
}

}  // namespace fh::content
