// The mode choice (Mountain, City, Racing and free-driving cards with their completion counts)
// and the three level lists: scrolling rows of level buttons with lock and tick icons, each
// list focused by its ButtonSelectionController.
#include <algorithm>
#include <string>
#include <vector>

#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "level/LevelCatalogue.h"
#include "menu/ButtonSelectionController.h"
#include "menu/MainMenuManager.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace fh::content {

using namespace widgets;

namespace {

// Sizes are in canvas units. The card width and gap give a pitch of 240, which the card positions
// and the row's width both build on.
constexpr glm::vec2 kLevelCardSize{210, 300};
constexpr float kLevelCardGap = 30;
constexpr float kListPadding = 24;
constexpr glm::vec2 kViewportSize{1200, 380};
constexpr float kHighlightMargin = 10;

// What sets one level list apart from another. first and last are level indices into the whole
// catalogue, both included, and backOperation is the operation name sent to the menu.
struct LevelRange {
  const char* panelName;
  const char* title;
  int first, last;
  const char* backOperation;
  Color card;
};

// The back operations are plain strings, so the compiler does not notice when one stops matching
// the name the menu handles.
const LevelRange kMountain{"Mountain_Level_Selection", "MOUNTAIN",
                           level::kFirstMountainLevel, level::kLastMountainLevel,
                           "Mountain_Selection_Back_Btn", Color::Rgb(76, 120, 70)};
const LevelRange kCity{"City_Level_Selection", "CITY", level::kFirstCityLevel, level::kLastCityLevel,
                       "CitySelection_Back_Btn", Color::Rgb(70, 96, 150)};
const LevelRange kRacing{"Race_Level_Selection", "RACING", level::kFirstRaceLevel, level::kLastRaceLevel,
                         "RaceSelection_Back_Btn", Color::Rgb(150, 60, 60)};

// Hands the button out through back, which must not be null, so that a caller can add listeners of
// its own as BuildModesScreen does.
void BuildTopStrip(Transform* p, MainMenuManager& m, const char* title, const char* backOperation, Button** back) {
  Image* strip = MakeImage(p, "TopStrip", kTop, {0, 0}, {1280, 104}, palette::kStrip);
  UiRect::Of(strip->sceneObject())->SetAnchors({0, 1}, {1, 1});
  UiRect::Of(strip->sceneObject())->sizeDelta = {0, 104};
  *back = MakeButton(p, "BackBtn", std::string(kPreviousGlyph) + " BACK", kTopLeft, {24, -18}, {180, 68},
                     palette::kStop, 28);
  OnClick(*back, &m, backOperation);
  MakeText(p, "Title", title, kTop, {0, -18}, {600, 68}, {44});
}

// The lock over a level's button: a touch asks for the unlock video of that level.
SceneObject* BuildLock(Transform* card, MainMenuManager& m, int level, glm::vec2 size) {
  // Covers the whole card and has its own Button, so while it is active a touch goes to the unlock
  // request and not to the card's load operation.
  SceneObject* lock = MakeRect(card, "Lock", kCentre, {0, 0}, size);
  // With alpha 200 of 255 the card still shows faintly through.
  AddImage(lock, Color::Rgb(6, 10, 20, 200), kButtonRadius);
  OnClick(lock->AddComponent<Button>(), &m, MainMenuManager::kCallUnlockLevelAd, level);
  MakeImage(lock->transform(), "Padlock", kCentre, {0, 24}, {96, 96}, Color::White(), 0, LockIcon())->raycastTarget =
      false;
  MakeText(lock->transform(), "Unlock", std::string(kNextGlyph) + " UNLOCK", kBottom, {0, 20}, {size.x - 16, 40},
           {24, TextAnchor::MiddleCenter, palette::kCoin});
  return lock;
}

// Sticks out 10 units past the card's top right corner. It starts hidden, and the caller stores
// the object in levelComplete for the menu to switch on.
SceneObject* BuildTick(Transform* card) {
  Image* tick = MakeImage(card, "Tick", kTopRight, {10, 10}, {64, 64}, palette::kGo, 0, DotIcon());
  tick->raycastTarget = false;
  MakeText(tick->transform(), "Mark", kTickGlyph, kCentre, {0, 0}, {64, 64}, {42});
  tick->sceneObject()->SetActive(false);
  return tick->sceneObject();
}

// One level button: its number, its tick and its lock. Level 0's lock is never shown.
Button* BuildLevelCard(Transform* content, MainMenuManager& m, int level, int slot, Color color) {
  // x is the centre of the card, hence the half width at the end and the centred pivot below: slot
  // 0 lies at 24 + 105 = 129, slot 1 at 369, slot 2 at 609.
  const float x = kListPadding + slot * (kLevelCardSize.x + kLevelCardGap) + kLevelCardSize.x / 2;
  SceneObject* card = MakeRect(content, "Level" + std::to_string(level + 1), kLeft, {x, 0}, kLevelCardSize);
  UiRect::Of(card)->pivot = kCentre;
  AddImage(card, color, kButtonRadius);
  auto* button = card->AddComponent<Button>();
  OnClick(button, &m, MainMenuManager::kLoad_Level, level);
  // Players see level + 1, while the operations and the menu's arrays use the index: level 0 reads
  // "1".
  MakeText(card->transform(), "Caption", "LEVEL", kTop, {0, -24}, {190, 40},
           {28, TextAnchor::MiddleCenter, palette::kSoftText});
  MakeText(card->transform(), "Number", std::to_string(level + 1), kCentre, {0, -10}, {190, 130}, {104});
  // Writes by index without a bounds check, so BuildModesScreen must have sized levelComplete and
  // lockedLevel before any card is built.
  m.levelComplete[static_cast<size_t>(level)] = BuildTick(card->transform());
  // Built after the tick and the number, so it lies over them. Level 0 gets a lock too, switched
  // off, which leaves no gap in lockedLevel.
  SceneObject* lock = BuildLock(card->transform(), m, level, kLevelCardSize);
  if (level == 0) lock->SetActive(false);
  m.lockedLevel[static_cast<size_t>(level)] = lock;
  return button;
}

// Builds one list from its range: a viewport that clips, a wide content row inside it, and the
// cards in that row. The finished panel goes into field, the menu's reference for this list.
void BuildLevelList(Transform* canvas, MainMenuManager& m, const LevelRange& range, Ref<Canvas>& field) {
  Canvas* panel = MakePanel(canvas, range.panelName, false);
  Transform* p = panel->transform();
  AddImage(MakeFill(p, "Background"), Color::White(), 0, VerticalGradient(palette::kDusk, palette::kNight));
  Button* back = nullptr;
  BuildTopStrip(p, m, range.title, range.backOperation, &back);

  SceneObject* viewport = MakeRect(p, "Viewport", kCentre, {0, -40}, kViewportSize);
  // Clips the row at the viewport's edges, as content may be much wider.
  viewport->AddComponent<RectMask2D>();
  AddImage(viewport, Color::Clear());  // catches drags between the buttons
  const int count = range.last - range.first + 1;
  // Padding on both sides, the cards, and one gap fewer than cards. Four levels need 48 + 840 + 90
  // = 978 and fit the 1200 wide view; five need 1218 and scroll.
  const float needed = 2 * kListPadding + count * kLevelCardSize.x + (count - 1) * kLevelCardGap;
  SceneObject* content =
      MakeRect(viewport->transform(), "Content", kLeft, {0, 0}, {std::max(needed, kViewportSize.x), 0});
  UiRect* contentRect = UiRect::Of(content);
  // Stretched between the viewport's bottom and top on its left side, so the height of 0 given
  // above means the full height. The pivot on the left edge makes the extra width run to the
  // right.
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->pivot = {0, 0.5f};
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;

  // The highlight sits behind the focused button, so it is built first.
  SceneObject* highlight =
      MakeRect(content->transform(), "Selected", kLeft, {0, 0}, kLevelCardSize + 2 * kHighlightMargin);
  UiRect::Of(highlight)->pivot = kCentre;
  AddImage(highlight, palette::kCoin, kButtonRadius + kHighlightMargin)->raycastTarget = false;

  // Sits on the panel's own object and gets the buttons, the scroll view and the highlight it
  // works with below.
  auto* focus = panel->sceneObject()->AddComponent<ButtonSelectionController>();
  // Rows that fit the view are centred in it.
  const float shift = needed < kViewportSize.x ? (kViewportSize.x - needed) / 2 : 0;
  // Three levels need 738, so each card moves by 231: the centres go from 129, 369 and 609 to 360,
  // 600 and 840, as far from the left edge as from the right.
  for (int level = range.first; level <= range.last; ++level) {
    Button* button = BuildLevelCard(content->transform(), m, level, level - range.first, range.card);
    if (shift > 0) {
      UiRect* rt = UiRect::Of(button->sceneObject());
      rt->set_anchoredPosition(rt->anchoredPosition() + glm::vec2(shift, 0));
    }
    // Added in level order, so m_buttons[i] is the button of level range.first + i.
    focus->m_buttons.emplace_back(button);
  }
  focus->m_scrollRect = scroll;
  focus->selectedImg = highlight;
  focus->m_lerpTime = 0.25f;
  field = panel;
}

// operation may be null, in which case BuildModeCard attaches none.
struct ModeCard {
  const char* name;
  const char* title;
  const char* operation;
  Color color;
};

// count is where the completion text is stored. Null, as for free driving, leaves out the caption
// and the pill, and the caller can use that space.
Button* BuildModeCard(Transform* p, MainMenuManager& m, const ModeCard& mode, float x, Ref<Text>* count) {
  Button* card = MakeButton(p, mode.name, "", kCentre, {x, -30}, {270, 420}, mode.color);
  Transform* c = card->transform();
  MakeText(c, "Title", mode.title, kTop, {0, -24}, {250, 56}, {36});
  if (count) {
    MakeText(c, "Caption", "COMPLETED", kBottom, {0, 78}, {250, 36},
             {24, TextAnchor::MiddleCenter, palette::kSoftText});
    Image* pill = MakeImage(c, "CountPill", kBottom, {0, 20}, {170, 56}, palette::kStrip, 28);
    // The pill lies over the card's button, so it must let touches through.
    pill->raycastTarget = false;
    *count = MakeText(pill->transform(), "Count", "0", kCentre, {0, 0}, {160, 50},
                      {36, TextAnchor::MiddleCenter, palette::kCoin});
  }
  if (mode.operation) OnClick(card, &m, mode.operation);
  return card;
}

void BuildEmblems(Button* mountain, Button* city, Button* racing, Button* free) {
  const auto glyph = [](Button* card, const char* text, Color color) {
    MakeText(card->transform(), "Emblem", text, kCentre, {0, 30}, {240, 200}, {150, TextAnchor::MiddleCenter, color});
  };
  glyph(mountain, "\u25B2", Color::Rgb(230, 240, 250));
  glyph(free, kStarGlyph, palette::kCoin);
  MakeImage(racing->transform(), "Emblem", kCentre, {0, 30}, {200, 150}, Color::White(), 12, RaceFlag())
      ->raycastTarget = false;
  // The height alternates 110, 150, 110. Placing each centre at h / 2 - 30 puts all three bases at
  // -30, so the towers stand on one line.
  for (int i = 0; i < 3; ++i) {
    const float h = 110.0f + 40.0f * static_cast<float>(i % 2);
    MakeImage(city->transform(), "Tower" + std::to_string(i), kCentre, {-70.0f + 70.0f * i, h / 2 - 30}, {60, h},
              Color::White(), 4, ProceduralTexture::Facade(Color::Rgb(120 + 30 * i, 130, 150), 64, 6 + i))
        ->raycastTarget = false;
  }
}

}  // namespace

// Has to run after BuildGarageShowroom, whose root it copies, and before BuildLevelListScreens,
// whose cards write into the two arrays sized here.
void BuildModesScreen(Transform* canvas, MainMenuManager& m) {
  m.lockedLevel.resize(level::kLevelCount);
  m.levelComplete.resize(level::kLevelCount);
  Canvas* panel = MakePanel(canvas, "Modes", false);
  Transform* p = panel->transform();
  AddImage(MakeFill(p, "Background"), Color::White(), 0, VerticalGradient(palette::kDusk, palette::kNight));
  SceneObject* content = MakeFill(p, "Content");
  Animator* animator = AddPopIn(content, false);
  Transform* c = content->transform();
  Button* back = nullptr;
  BuildTopStrip(c, m, "SELECT MODE", "Modes_BackBtn", &back);
  // Back to the garage brings its showroom back, with the menu camera off.
  const Ref<SceneObject> garage = m.GarageElements, camera = m.Maincamera;
  // Comes on top of the Modes_BackBtn operation set in BuildTopStrip. The references were copied
  // while building, so a later change of the menu's fields does not reach this listener; one that
  // was empty then is skipped at the click.
  back->onClick.AddListener([garage, camera] {
    if (garage) garage->SetActive(true);
    if (camera) camera->SetActive(false);
  });
  m.ModetotalCashEarnedText = MakeCoinPill(c, "Coins", kTopRight, {-24, -20});

  // The four cards, 270 wide, stand 290 apart around the centre, which leaves gaps of 20 and puts
  // the outer edges at 570 on either side.
  Button* mountain =
      BuildModeCard(c, m, {"MountainCard", "MOUNTAIN", "MountainMode", Color::Rgb(60, 130, 80)}, -435, &m.MountainComp);
  Button* city = BuildModeCard(c, m, {"CityCard", "CITY", "CityMode", Color::Rgb(50, 100, 180)}, -145, &m.CityComp);
  Button* racing = BuildModeCard(c, m, {"RacingCard", "RACING", "RaceMode", Color::Rgb(180, 60, 50)}, 145, &m.RaceComp);
  Button* free =
      BuildModeCard(c, m, {"FreeDriveCard", "FREE DRIVE", "freemode", Color::Rgb(200, 130, 20)}, 435, nullptr);
  // Besides "freemode" from its ModeCard, this card also gets the load operation, since free
  // driving is a single level with no list to choose from.
  OnClick(free, &m, MainMenuManager::kLoad_Level, level::kFreeDrivingLevel);
  MakeText(free->transform(), "Caption", "DRIVE ANYWHERE", kBottom, {0, 90}, {250, 40},
           {24, TextAnchor::MiddleCenter, palette::kSoftText});
  BuildEmblems(mountain, city, racing, free);
  // Tick and lock last, so they lie over the card's emblem.
  m.levelComplete[level::kFreeDrivingLevel] = BuildTick(free->transform());
  // Sized like the mode card, 270 by 420, so that no strip of the card beneath stays open to
  // touches.
  m.lockedLevel[level::kFreeDrivingLevel] =
      BuildLock(free->transform(), m, level::kFreeDrivingLevel, {270, 420});

  m.Modes = panel;
  m.ModesAni = animator;
}

// The ranges must lie below level::kLevelCount, the size BuildModesScreen gave the arrays that the
// cards fill.
void BuildLevelListScreens(Transform* canvas, MainMenuManager& m) {
  BuildLevelList(canvas, m, kMountain, m.Mountain_Level_Selection);
  BuildLevelList(canvas, m, kCity, m.City_Level_Selection);
  BuildLevelList(canvas, m, kRacing, m.Race_Level_Selection);
}

}  // namespace fh::content
