// Settings over the main menu: music and sound toggles and the steering input choice.
#include <array>

#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/OptionsScreen.h"
#include "menu/MainMenuManager.h"
#include "menu/OptionsMenu.h"
#include "progress/SavedDefaults.h"

namespace fh::content {

using namespace widgets;

namespace {

constexpr glm::vec2 kToggleSize{170, 72};
constexpr glm::vec2 kChoiceSize{150, 64};

// The two faces of a toggle at the same place: "ON" while on, "OFF" while off.
struct Toggle {
  // Shown while the setting is on, so a press on it switches the setting off; the other face does
  // the reverse.
  Button* onFace;
  Button* offFace;
};

// The object names follow what a press does, not what the face says: the button reading "ON" is
// called "BtnOff". Both faces are created at one spot and neither is hidden here, so something
// else must show just one of them.
Toggle BuildToggle(Transform* row, const char* name) {
  Button* on = MakeButton(row, std::string(name) + "BtnOff", "ON", kRight, {-24, 0}, kToggleSize, palette::kGo, 32);
  Button* off = MakeButton(row, std::string(name) + "BtnON", "OFF", kRight, {-24, 0}, kToggleSize, palette::kMuted, 32);
  return {on, off};
}

// Returns the row and not the label, so the caller can add its controls to the right of the text.
Transform* BuildRow(Transform* card, const char* name, const char* label, float y) {
  SceneObject* row = MakeRect(card, name, kTop, {0, y}, {640, 84});
  MakeText(row->transform(), "Label", label, kLeft, {24, 0}, {300, 72}, {34, TextAnchor::MiddleLeft});
  return row->transform();
}

void BuildSoundRows(Transform* card, MainMenuManager& m) {
  const Toggle music = BuildToggle(BuildRow(card, "MusicRow", "MUSIC", -110), "Music");
  // The face reading "ON" is wired to the OFF operation and the other to the ON operation. The
  // menu's fields below follow the same crossing: MusicBtnOff takes the face that reads "ON".
  OnClick(music.onFace, &m, MainMenuManager::kMusicOFF);
  OnClick(music.offFace, &m, MainMenuManager::kMusicON);
  m.MusicBtnOff = music.onFace->sceneObject();
  m.MusicBtnON = music.offFace->sceneObject();

  const Toggle sound = BuildToggle(BuildRow(card, "SoundRow", "SOUND", -200), "Sound");
  OnClick(sound.onFace, &m, MainMenuManager::kSoundOFF);
  OnClick(sound.offFace, &m, MainMenuManager::kSoundON);
  // The sound toggle's faces swap themselves; the menu only switches the sounds.
  const Ref<SceneObject> onFace = sound.onFace->sceneObject(), offFace = sound.offFace->sceneObject();
  // The two references are captured by value because the listeners outlive this function, and each
  // is tested before use so that a face that no longer exists is skipped.
  const auto swap = [onFace, offFace](bool soundOn) {
    if (onFace) onFace->SetActive(soundOn);
    if (offFace) offFace->SetActive(!soundOn);
  };
  // This listener is added beside the menu operation wired above, so one press does both: the menu
  // switches the sounds and this hides "ON" and shows "OFF".
  sound.onFace->onClick.AddListener([swap] { swap(false); });
  sound.offFace->onClick.AddListener([swap] { swap(true); });
  m.SoundBtnOff = onFace;
  m.SoundBtnON = offFace;
}

void BuildControlsRow(Transform* card, MainMenuManager& m) {
  SceneObject* rowObject = MakeRect(card, "ControlsRow", kTop, {0, -290}, {640, 150});
  Transform* row = rowObject->transform();
  MakeText(row, "Label", "STEERING", kTopLeft, {24, 0}, {300, 60}, {34, TextAnchor::MiddleLeft});
  // The marker and the choices are placed by their centres: the marker takes the chosen
  // button's position.
  Image* marker = MakeImage(row, "CurrentControls", kCentre, {0, -30}, kChoiceSize + glm::vec2(16), palette::kCoin,
                            kButtonRadius + 4);
  marker->raycastTarget = false;
  UiRect::Of(marker->sceneObject())->pivot = kCentre;
  // Button order: 0 buttons, 1 steering wheel, 2 tilt; the choices they make: 2, 1, 3.
  const std::array<const char*, 3> labels{"BUTTONS", "WHEEL", "TILT"};
  // The arrays are parallel, so a change of order must be made in all three. Pressing "BUTTONS",
  // index 0, sends choice 2 and belongs to the saved word "button".
  const std::array<int, 3> choices{2, 1, 3};
  const std::array<const char*, 3> stored{"button", "steering", "tilt"};
  // With nothing saved yet, the marker goes to "BUTTONS".
  const std::string current = progress::ControlType().value_or("button");
  for (size_t i = 0; i < labels.size(); ++i) {
    // The centres are at -170, 0 and 170. Buttons 150 wide leave gaps of 20, enough for the
    // marker's rim of 8.
    const glm::vec2 centre((static_cast<float>(i) - 1.0f) * 170.0f, -30);
    Button* choice = MakeButton(row, std::string(labels[i]) + "Btn", labels[i], kCentre, centre, kChoiceSize,
                                palette::kCardLight, 22);
    UiRect::Of(choice->sceneObject())->pivot = kCentre;
    OnClick(choice, &m, MainMenuManager::kControlSelection, choices[i]);
    // The list is in button order, not in the order of the choice numbers.
    m.controlsBtn.emplace_back(choice->sceneObject());
    // A saved word that matches none of the three leaves the marker at (0, -30), which is the
    // place of "WHEEL".
    if (current == stored[i]) UiRect::Of(marker->sceneObject())->set_anchoredPosition(centre);
  }
  m.currentControls = marker->sceneObject();
}

}  // namespace

void BuildSettingsScreen(Transform* canvas, MainMenuManager& m) {
  Canvas* panel = MakePanel(canvas, "SettingsPanel", false);
  Transform* p = panel->transform();
  AddImage(MakeFill(p, "Dim"), palette::kDim);
  Image* card = MakeImage(p, "Card", kCentre, {0, 0}, {700, 560}, palette::kCard, 28);
  Transform* c = card->transform();
  MakeText(c, "Title", "SETTINGS", kTop, {0, -24}, {600, 64}, {48, TextAnchor::MiddleCenter, palette::kCoin});
  BuildSoundRows(c, m);
  BuildControlsRow(c, m);
  OnClick(MakeButton(c, "CloseBtn", "CLOSE", kBottom, {0, 30}, {260, 84}, palette::kStop, 34), &m, MainMenuManager::kSetting_backBtn);
  m.settingsPanel = panel;
  // Controls, volumes and display: the desktop player's own screen, over this card.
  OptionsMenu* options = BuildOptionsScreen(canvas);
  options->closeWith = panel;
  OnClick(MakeButton(c, "MoreSettingsBtn", "MORE", kTopRight, {-24, -24}, {150, 56}, palette::kInfo, 26), options,
          OptionsMenu::kOpen);
}

}  // namespace fh::content
