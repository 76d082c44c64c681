/*
 * Lays out the settings panel: a dimmed card with a button and a page for each tab, a note line
 * and a back button. The page builders store the widgets whose text or value can change in the
 * OptionsMenu component, and the buttons call back into it by operation, with an index where one
 * operation serves several buttons. The graphics buttons differ: they call a GraphicsPanel
 * component placed on the display page. The panel is switched off at the end, while the holder
 * that carries the menu component is left as it is.
 */
#include "content/menu/OptionsScreen.h"

#include <array>
#include <string>

#include "content/menu/MenuWidgets.h"
#include "menu/GraphicsPanel.h"
#include "menu/OptionsMenu.h"
#include "platform/system/Display.h"

namespace fh::content {

using namespace widgets;

namespace {

constexpr glm::vec2 kCardSize{1160, 660};
constexpr float kRowHeight = 50;
// The controls page has two columns, so this leaves room for 14 actions. Index 14 would wrap to
// row 0 of the right column and land on index 7.
constexpr int kRowsPerColumn = 7;
// The order matters: the index of a name is the tab number sent on a click, and it also picks the
// page builder in BuildOptionsScreen.
constexpr const char* kTabNames[OptionsMenu::kTabCount] = {"CONTROLS", "AUDIO", "DISPLAY"};

// An interactive slider: track, fill and a round handle.
Slider* MakeSlider(Transform* parent, const std::string& name, glm::vec2 position, float width, float lo, float hi) {
  SceneObject* object = MakeRect(parent, name, kTopLeft, position, {width, 28});
  AddImage(object, Color::Rgb(8, 14, 28), 14);
  SceneObject* area = MakeFill(object->transform(), "Fill Area", 4);
  SceneObject* fill = MakeFill(area->transform(), "Fill");
  // Fill and handle ignore the pointer, so a press on them reaches the track image, which sits on
  // the same object as the Slider.
  AddImage(fill, palette::kGo, 10)->raycastTarget = false;
  SceneObject* handleArea = MakeFill(object->transform(), "Handle Slide Area");
  SceneObject* handle = MakeRect(handleArea->transform(), "Handle", kLeft, {0, 0}, {40, 40});
  // The handle is held by its middle, so it straddles the point it is placed at.
  UiRect::Of(handle)->pivot = kCentre;
  AddImage(handle, palette::kText, 20)->raycastTarget = false;
  auto* slider = object->AddComponent<Slider>();
  slider->fillRect = UiRect::Of(fill);
  slider->handleRect = UiRect::Of(handle);
  slider->set_minValue(lo);
  slider->set_maxValue(hi);
  // Values move in whole steps, so a range of 0 to 100 gives whole percentages.
  slider->set_wholeNumbers(true);
  return slider;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, glm::vec2 position, float width,
            int size = 26, TextAnchor align = TextAnchor::MiddleLeft, Color color = palette::kText) {
  return MakeText(parent, name, text, kTopLeft, position, {width, 46}, {size, align, color});
}

void BuildControlsPage(Transform* page, OptionsMenu& m) {
  // These are the left edges of the two columns. They and the offsets 250 and 410 must stay the
  // same as those of the rows below, or the headers drift off their buttons.
  for (float x : {20.0f, 590.0f}) {
    Label(page, "KeysHeader", "KEY", {x + 250, -6}, 150, 22, TextAnchor::MiddleCenter, palette::kSoftText);
    Label(page, "PadHeader", "GAMEPAD", {x + 410, -6}, 140, 22, TextAnchor::MiddleCenter, palette::kSoftText);
  }
  for (int i = 0; i < kDriveActionCount; ++i) {
    const auto action = static_cast<DriveAction>(i);
    const float x = i < kRowsPerColumn ? 20.0f : 590.0f;
    // Action 9 goes to the right column, row 9 % 7 = 2, so y is -40 - 2 * 50 = -140.
    const float y = -40.0f - static_cast<float>(i % kRowsPerColumn) * kRowHeight;
    const std::string name(ControlBindings::ActionName(action));
    Label(page, name + "Label", std::string(ControlBindings::ActionLabel(action)), {x, y}, 240, 22);
    Button* key = MakeButton(page, name + "Key", "-", kTopLeft, {x + 250, y}, {150, 46}, palette::kCardLight, 22);
    // The action's index travels with the click, so one listen operation serves every row.
    OnClick(key, &m, OptionsMenu::kListenKey, i);
    Button* pad = MakeButton(page, name + "Pad", "-", kTopLeft, {x + 410, y}, {140, 46}, palette::kCardLight, 20);
    OnClick(pad, &m, OptionsMenu::kListenPad, i);
    // Both lists grow in action order, so entry i is the label of action i. The lookup relies on
    // the button having a child called "Label" and uses the result unchecked.
    m.keyLabels.emplace_back(key->transform()->Find("Label")->sceneObject()->GetComponent<Text>());
    m.padLabels.emplace_back(pad->transform()->Find("Label")->sceneObject()->GetComponent<Text>());
  }
  // At the card's bottom left, beside BACK; a child of the page, so it shows with it only.
  OnClick(MakeButton(page, "ResetControls", "RESET TO DEFAULTS", kTopLeft, {30, -436}, {300, 64}, palette::kBuy, 24),
          &m, OptionsMenu::kResetControls);
}

void BuildAudioPage(Transform* page, OptionsMenu& m) {
  Label(page, "MusicLabel", "MUSIC VOLUME", {60, -60}, 360, 30);
  // The slider starts 10 lower than its label so that their middles line up: 70 + 28 / 2 = 84
  // against 60 + 46 / 2 = 83.
  m.musicVolume = MakeSlider(page, "MusicVolume", {420, -70}, 460, 0, 100);
  m.musicValue = Label(page, "MusicValue", "100 %", {910, -60}, 140, 30);
  Label(page, "EffectsLabel", "EFFECTS VOLUME", {60, -160}, 360, 30);
  m.effectsVolume = MakeSlider(page, "EffectsVolume", {420, -170}, 460, 0, 100);
  m.effectsValue = Label(page, "EffectsValue", "100 %", {910, -160}, 140, 30);
  Label(page, "AudioHint", "THE MUSIC AND SOUND SWITCHES STILL TURN EACH ONE ON OR OFF.", {60, -260}, 1000, 22,
        TextAnchor::MiddleLeft, palette::kSoftText);
}

// Returns the button's own text, which the caller stores so that the menu can change it. "OFF" is
// only the starting text; the current setting is not read here.
Text* ToggleRow(Transform* page, OptionsMenu& m, const std::string& name, const std::string& label, float y,
                const char* operation) {
  Label(page, name + "Label", label, {60, y}, 560, 28);
  Button* toggle = MakeButton(page, name, "OFF", kTopLeft, {640, y}, {170, 50}, palette::kCardLight, 26);
  OnClick(toggle, &m, operation);
  return toggle->transform()->Find("Label")->sceneObject()->GetComponent<Text>();
}

void BuildDisplayPage(Transform* page, OptionsMenu& m) {
  m.fullscreenValue = ToggleRow(page, m, "Fullscreen", "FULLSCREEN", -50, OptionsMenu::kToggleFullscreen);
  m.vsyncValue = ToggleRow(page, m, "Vsync", "VSYNC", -120, OptionsMenu::kToggleVsync);
  m.pauseOnFocusValue =
      ToggleRow(page, m, "PauseOnFocus", "PAUSE WHEN UNFOCUSED", -190, OptionsMenu::kTogglePauseOnFocus);
  Label(page, "FovLabel", "CAMERA FIELD OF VIEW", {60, -270}, 560, 28);
  // The limits come from Display, so the slider's range follows them if they change.
  m.fieldOfView = MakeSlider(page, "FieldOfView", {640, -280}, 300, Display::kMinFieldOfView, Display::kMaxFieldOfView);
  m.fieldOfViewValue = Label(page, "FovValue", "DEFAULT", {960, -270}, 160, 28);
  // The 3D resolution, shadows and draw distance, the same buttons as the pause panel's row.
  Label(page, "GraphicsLabel", "GRAPHICS", {60, -350}, 300, 28);
  // The component sits on the page object itself, so it is active only while the display page is.
  auto* graphics = page->sceneObject()->AddComponent<GraphicsPanel>();
  // Each entry points at the GraphicsPanel field that takes the button's text, so the loop below
  // can fill three different fields with the same code.
  const struct {
    const char* name;
    const char* operation;
    Ref<Text>* label;
  } specs[] = {{"GraphicsScale", GraphicsPanel::kNextScale, &graphics->scaleLabel},
               {"GraphicsShadows", GraphicsPanel::kToggleShadows, &graphics->shadowsLabel},
               {"GraphicsDistance", GraphicsPanel::kNextDistance, &graphics->distanceLabel}};
  for (int i = 0; i < 3; ++i) {
    // The buttons start at 330, 560 and 790; at 220 wide they leave gaps of 10.
    Button* b = MakeButton(page, specs[i].name, " ", kTopLeft, {330.0f + 230.0f * static_cast<float>(i), -350},
                           {220, 50}, palette::kInfo, 22);
    OnClick(b, graphics, specs[i].operation);
    *specs[i].label = b->transform()->Find("Label")->sceneObject()->GetComponent<Text>();
  }
}

}  // namespace

OptionsMenu* BuildOptionsScreen(Transform* parent) {
  SceneObject* holder = MakeFill(parent, kOptionsName);
  auto* menu = holder->AddComponent<OptionsMenu>();
  Canvas* panel = MakePanel(holder->transform(), "OptionsPanel", true);
  Transform* p = panel->transform();
  // Made before the card, so it lies behind it.
  AddImage(MakeFill(p, "Dim"), palette::kDim);
  Image* card = MakeImage(p, "Card", kCentre, {0, 0}, kCardSize, Color::Rgb(24, 38, 66), 28);
  UiRect::Of(card->sceneObject())->pivot = kCentre;
  Transform* c = card->transform();
  MakeText(c, "Title", "SETTINGS", kTop, {0, -14}, {600, 56}, {42, TextAnchor::MiddleCenter, palette::kCoin});
  // Each round adds one entry to tabButtons and one to pages, so the index t sent with the click
  // fits both lists. A new tab needs a name, a higher kTabCount and its own builder branch here.
  for (int t = 0; t < OptionsMenu::kTabCount; ++t) {
    Button* tab = MakeButton(c, std::string(kTabNames[t]) + "Tab", kTabNames[t], kTopLeft,
                             {200.0f + static_cast<float>(t) * 260.0f, -76}, {240, 56}, palette::kCardLight, 26);
    OnClick(tab, menu, OptionsMenu::kShowTab, t);
    menu->tabButtons.emplace_back(tab->GetComponent<Image>());
    SceneObject* page = MakeRect(c, std::string(kTabNames[t]) + "Page", kTopLeft, {0, -140}, {kCardSize.x, 470});
    menu->pages.emplace_back(page);
    if (t == 0) BuildControlsPage(page->transform(), *menu);
    if (t == 1) BuildAudioPage(page->transform(), *menu);
    if (t == 2) BuildDisplayPage(page->transform(), *menu);
  }
  menu->note = MakeText(c, "Note", "", kBottomLeft, {30, 88}, {1100, 40},
                        {22, TextAnchor::MiddleLeft, palette::kCoin});
  // BACK stands level with the reset button of the controls page: that one is at -436 in a page at
  // -140, so it spans -576 to -640 in a card 660 high, also 20 above the bottom edge.
  OnClick(MakeButton(c, "BackBtn", "BACK", kBottomRight, {-30, 20}, {220, 64}, palette::kStop, 30), menu,
          OptionsMenu::kClose);
  // The menu component is on the holder, not on this panel, so hiding the panel does not
  // deactivate the component.
  menu->panel = panel->sceneObject();
  panel->sceneObject()->SetActive(false);
  return menu;
}

}  // namespace fh::content
