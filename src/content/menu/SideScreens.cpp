// The side screens of the main menu: the exit dialog, the rate-us popup, the daily reward's
// seven-day panel, the fortune wheel panel (FortuneWheelScreen.cpp) and the notice that the daily
// reward is not ready yet.
#include "content/menu/FortuneWheelScreen.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "level/SceneLookup.h"
#include "menu/MainMenuManager.h"
#include "menu/dailyReward.h"
#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"

namespace fh::content {

using namespace widgets;

namespace {

// Puts the dimming layer and then the card under `parent` and returns the card, so that callers
// place their content relative to the card. The title is 40 narrower than the card, a margin of 20
// on each side.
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
  // The centres at -130 and 130 with a width of 220 leave a gap of 40 between the two answers.
  OnClick(MakeButton(card, "YesBtn", "YES", kBottom, {-130, 30}, {220, 88}, palette::kStop, 36), &m, MainMenuManager::kExit_Yes);
  OnClick(MakeButton(card, "NoBtn", "NO", kBottom, {130, 30}, {220, 88}, palette::kGo, 36), &m, MainMenuManager::kExit_No);
  m.Exitpanel = panel;
}

void BuildRateUs(Transform* canvas, MainMenuManager& m) {
  // Unlike the exit dialog this is a plain object and not a Canvas panel, so it is hidden with
  // SetActive at the end and stored as an object.
  SceneObject* popup = MakeFill(canvas, "RateUs");
  Transform* card = BuildDialogCard(popup->transform(), "ENJOYING FUELHAUL?", {680, 380});
  // The first glyph is wrapped in std::string so that + joins text.
  const std::string stars = std::string(kStarGlyph) + kStarGlyph + kStarGlyph + kStarGlyph + kStarGlyph;
  MakeText(card, "Stars", stars, kCentre, {0, 20}, {600, 100}, {80, TextAnchor::MiddleCenter, palette::kCoin});
  OnClick(MakeButton(card, "RateBtn", "RATE NOW", kBottom, {-140, 30}, {250, 88}, palette::kGo, 32), &m,
          MainMenuManager::kFiveOrFourStar);
  OnClick(MakeButton(card, "LaterBtn", "LATER", kBottom, {140, 30}, {250, 88}, palette::kMuted, 32), &m, MainMenuManager::kRateUsClose);
  popup->SetActive(false);
  m.RateUs = popup;
}

// One box of the ladder: its background is the highlight; child 0 covers it on every day but
// today's while a reward is offered; child 1 is the claimed mark.
Image* BuildRewardBox(Transform* row, int day, glm::vec2 position) {
  // `day` counts from 0, while object names and labels count from 1.
  Image* box = MakeImage(row, "Day" + std::to_string(day + 1), kCentre, position, {136, 200}, palette::kGo, 18);
  // The order of creation fixes the child indices, so nothing may be added to the box before the
  // cover and the claimed mark. The texts come later and so stay readable on top of the cover, and
  // its inset of 4 leaves a rim of the background visible.
  Image* cover = AddImage(MakeFill(box->transform(), "Cover", 4), palette::kCardLight, 15);
  cover->raycastTarget = false;
  Image* claimed = MakeImage(box->transform(), "Claimed", kBottom, {0, 8}, {120, 44}, palette::kGo, 12);
  claimed->raycastTarget = false;
  MakeText(claimed->transform(), "Text", std::string(kTickGlyph) + " TAKEN", kCentre, {0, 0}, {116, 40}, {20});
  claimed->sceneObject()->SetActive(false);
  MakeText(box->transform(), "DayLabel", "DAY " + std::to_string(day + 1), kTop, {0, -10}, {130, 40},
           {24, TextAnchor::MiddleCenter, palette::kText});
  // An amount of 0 in the ladder stands for the truck: the box then shows a star and "NEW TRUCK"
  // in place of a number and "COINS".
  const int coins = dailyReward::kLadderCoins[day];
  MakeText(box->transform(), "Amount", coins > 0 ? std::to_string(coins) : std::string(kStarGlyph), kCentre, {0, 10},
           {130, 60}, {coins > 0 ? 44 : 52, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(box->transform(), "Kind", coins > 0 ? "COINS" : "NEW TRUCK", kCentre, {0, -34}, {130, 30},
           {20, TextAnchor::MiddleCenter, palette::kSoftText});
  return box;
}

void BuildDailyReward(Transform* canvas, MainMenuManager& m) {
  Canvas* parent = MakePanel(canvas, "DailyRewardParent", false);
  // The card and the congratulation go under this child, while the reward component and its audio
  // source sit on the parent, so hiding the child alone leaves both of those active.
  SceneObject* child = MakeFill(parent->transform(), "DailyRewardParentchild");
  Transform* card = BuildDialogCard(child->transform(), "DAILY REWARD", {1120, 560});
  MakeText(card, "Hint", "Come back every day: the seventh day brings a new truck.", kTop, {0, -96}, {1000, 40},
           {24, TextAnchor::MiddleCenter, palette::kSoftText, false});

  auto* reward = parent->sceneObject()->AddComponent<dailyReward>();
  SceneObject* row = MakeRect(card, "Days", kCentre, {0, 20}, {1080, 210});
  // Boxes are added in day order, so an index in the list is a day. Their centres run from -450
  // for the first to 450 for the seventh, and a width of 136 leaves gaps of 14.
  for (int day = 0; day < dailyReward::kDays; ++day)
    reward->reward_backgrounds.emplace_back(BuildRewardBox(row->transform(), day, {(day - 3) * 150.0f, 0}));

  Text* timer = MakeText(card, "Countdown", "00:00:00", kBottom, {110, 130}, {200, 44},
                         {32, TextAnchor::MiddleLeft, palette::kCoin});
  // The caption is a child of the countdown, so it moves and hides with it. It starts 300 to the
  // left and is 290 wide, which leaves 10 before the digits.
  MakeText(timer->transform(), "Caption", "NEXT REWARD IN", kLeft, {-300, 0}, {290, 44},
           {24, TextAnchor::MiddleRight, palette::kSoftText});

  OnClick(MakeButton(card, "ClaimBtn", "CLAIM", kBottom, {-150, 28}, {260, 88}, palette::kGo, 36), reward,
          dailyReward::kGetDailyReward);
  // This button and "COLLECT" on the congratulation share one operation, so a change to that
  // operation affects both.
  OnClick(MakeButton(card, "CloseBtn", "CLOSE", kBottom, {150, 28}, {260, 88}, palette::kStop, 34), reward,
          dailyReward::kCloseCongratsImage);

  // The congratulation: one picture per day of the ladder, over the panel.
  SceneObject* congrats = MakeFill(child->transform(), "Congrats");
  Transform* ccard = BuildDialogCard(congrats->transform(), "CONGRATULATIONS!", {760, 460});
  // All the pictures lie at the same place and start inactive. They are stored in day order like
  // the boxes, so the same index finds both.
  for (int day = 0; day < dailyReward::kDays; ++day) {
    const int coins = dailyReward::kLadderCoins[day];
    Image* picture = MakeImage(ccard, "Picture" + std::to_string(day + 1), kCentre, {0, 20}, {420, 220},
                               coins > 0 ? palette::kBuy : palette::kGo, 24);
    MakeText(picture->transform(), "Big", coins > 0 ? "+" + std::to_string(coins) : std::string(kStarGlyph), kCentre,
             {0, 30}, {400, 110}, {coins > 0 ? 90 : 100, TextAnchor::MiddleCenter, palette::kText});
    MakeText(picture->transform(), "Small", coins > 0 ? "COINS" : "NEW TRUCK UNLOCKED", kCentre, {0, -60}, {400, 50},
             {32, TextAnchor::MiddleCenter, palette::kText});
    picture->sceneObject()->SetActive(false);
    reward->congrats_image.emplace_back(picture);
  }
  OnClick(MakeButton(ccard, "CollectBtn", "COLLECT", kBottom, {0, 28}, {280, 88}, palette::kGo, 36), reward,
          dailyReward::kCloseCongratsImage);
  // The pictures are inactive as well, so a congratulation is seen only once both this object and
  // one picture are switched on.
  congrats->SetActive(false);

  auto* sound = parent->sceneObject()->AddComponent<AudioSource>();
  sound->set_clip(GameSounds::Get(GameSounds::kDing));
  // Keeps the sound from starting by itself when the panel becomes active; it has to be played
  // explicitly.
  sound->playOnAwake = false;

  reward->rewardMainPanel = parent;
  reward->congrats_panel = congrats;
  reward->rewardSound = sound;
  reward->rewardTimerText = timer;
  // These two are read from the menu as they stand now, so mainMenuPanel and GarageElements must
  // be set before the side screens are built.
  reward->MainMenu = m.mainMenuPanel;
  reward->gerage = m.GarageElements;
  m.DailyRewardParent = parent;
  m.DailyRewardParentchild = child;
}

void BuildRewardTimer(Transform* canvas, MainMenuManager& m) {
  Image* notice = MakeImage(canvas, "RewardTimer", kBottom, {0, 180}, {640, 80}, palette::kStrip, 40);
  // The notice takes no pointer input, so it does not block the buttons beneath it.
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
  BuildFortuneWheelScreen(canvas, m);
  BuildRewardTimer(canvas, m);
}

}  // namespace fh::content
