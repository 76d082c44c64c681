/*
 * Builds the canvas of full-screen panels for the gameplay scene: each builder lays out widgets,
 * adds the panel's behaviour component and wires the buttons to that component's named operations.
 * Other code finds several pieces by child index, so the order in which panels, cards and texts
 * are created is part of the contract. Objective and race intro components are left disabled, to
 * be started when their screen opens, while the loading panel is built already showing. Short
 * animation clips made in code drive the spinner, the pause card and the countdown.
 */
#include "content/gameplay/PanelsCanvas.h"

#include <array>

#include "menu/FailScoreCal.h"
#include "menu/LevelComplete_Panel.h"
#include "menu/LevelFailed_Panel.h"
#include "menu/GraphicsPanel.h"
#include "menu/OptionsMenu.h"
#include "menu/Pause_Panel.h"

// Sections: shared pieces - pause - complete and failed - loading - objective - race intro -
// the canvas.

#include <string>

#include "content/gameplay/LevelDataCache.h"
#include "content/menu/MenuIcons.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/OptionsScreen.h"
#include "level/Objective_panel.h"
#include "content/gameplay/ButtonShine.h"
#include "menu/TextWriter.h"
#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"
#include "traffic/RaceAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/UiBuild.h"

namespace fh::content {
namespace {

using namespace widgets;

// Above the race standings canvas, which uses 4, so an open panel covers the boards.
constexpr int kPanelsSortingOrder = 20;
constexpr float kSpinnerTurnSeconds = 1.2f;
constexpr float kCountdownStep = 1.0f;  // seconds per "3", "2", "1", "GO!"

// The dim sheet is moved to the front of the child list so that it is drawn first and lies behind
// the card. The card is returned because the callers hang their content on it.
Image* MakeCard(Transform* panel, const std::string& name, glm::vec2 size) {
  MakeImage(panel, "Dim", kCentre, {0, 0}, {1280, 720}, palette::kDim)->transform()->SetSiblingIndex(0);
  return MakeImage(panel, name, kCentre, {0, 0}, size, palette::kCard, 28);
}

// The three value labels: level bonus, time bonus, total.
std::array<Text*, 3> MakeScoreLines(Transform* card) {
  // Rows run downwards 56 apart: y is 70, 14 and -42. The caption and value share a row, one
  // aligned left and the other right, so long numbers grow towards the caption.
  const char* captions[] = {"LEVEL BONUS", "TIME BONUS", "TOTAL"};
  std::array<Text*, 3> values{};
  for (int i = 0; i < 3; ++i) {
    const float y = 70.0f - 56.0f * static_cast<float>(i);
    MakeText(card, std::string(captions[i]) + "Caption", captions[i], kCentre, {-120, y}, {260, 48},
             {30, TextAnchor::MiddleLeft, palette::kSoftText});
    // The result keeps the order of the captions. The callers assign values[0], [1] and [2] to
    // level bonus, time bonus and total, so reordering the captions would put numbers under the
    // wrong heading.
    values[static_cast<size_t>(i)] = MakeText(card, std::string(captions[i]) + "Value", "0", kCentre, {150, y},
                                              {200, 48}, {36, TextAnchor::MiddleRight, palette::kCoin});
  }
  return values;
}

// An animator that plays one clip in a loop (spinners, popping cards).
Animator* AddLoopingAnimator(SceneObject* object, std::shared_ptr<AnimationClip> clip) {
  // Whether playback repeats is decided by the clip's own loop flag, which SpinClip sets and the
  // other clips here leave at its default. The animator is returned so that callers can choose its
  // time mode or switch it off.
  auto controller = std::make_shared<AnimatorController>();
  controller->name = clip->name;
  controller->AddState("Play", clip);
  auto* animator = object->AddComponent<Animator>();
  animator->set_controller(controller);
  return animator;
}

// A card that grows in when its panel opens.
std::shared_ptr<AnimationClip> PopInClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "PopIn";
  clip->length = 0.25f;
  // The last key falls on the clip's length, so the card ends at exactly full size.
  clip->Track("").localScale = {{0.0f, glm::vec3(0.85f)}, {0.25f, glm::vec3(1.0f)}};
  return clip;
}

// ---- pause --------------------------------------------------------------------------------

// The graphics settings row, after the card's indexed children.
void AddGraphicsRow(Image* card) {
  Transform* c = card->transform();
  auto* graphics = card->sceneObject()->AddComponent<GraphicsPanel>();
  struct Spec {
    const char* name;
    const char* operation;
    Ref<Text>* label;
  };
  // Each row holds the address of a label field in the component. The loop below fills that field,
  // so a new setting needs one more row, a matching loop bound and room in the layout.
  const Spec specs[] = {{"GraphicsScale", GraphicsPanel::kNextScale, &graphics->scaleLabel},
                        {"GraphicsShadows", GraphicsPanel::kToggleShadows, &graphics->shadowsLabel},
                        {"GraphicsDistance", GraphicsPanel::kNextDistance, &graphics->distanceLabel}};
  for (int i = 0; i < 3; ++i) {
    // The three buttons stand at x -190, 0 and 190. The caption starts as a blank because its text
    // component is handed to GraphicsPanel through the spec's label address.
    Button* b = MakeButton(c, specs[i].name, " ", kBottom, {-190.0f + 190.0f * i, 150}, {180, 44}, palette::kInfo, 19);
    OnClick(b, graphics, specs[i].operation);
    *specs[i].label = b->transform()->Find("Label")->sceneObject()->GetComponent<Text>();
  }
}

// Card children 8..10 are the control-type buttons (steering wheel, buttons, tilt) and 11 the
// marker the drive panel moves onto the chosen one.
void BuildPausePanel(Transform* canvas) {
  // The card's children are counted from the title: 0 title, 1 to 3 resume, restart and home, 4 to
  // 7 music and sound, then 8 to 11 as above. Anything inserted before the marker shifts those
  // indices and breaks the code that reads them, so additions go at the end.
  Canvas* panel = MakePanel(canvas, "PausePanel", false);
  Image* card = MakeCard(panel->transform(), "Card", {620, 560});
  Transform* c = card->transform();
  MakeText(c, "Title", "PAUSED", kTop, {0, -22}, {600, 70}, {54});
  auto* pause = panel->sceneObject()->AddComponent<Pause_Panel>();
  OnClick(MakeButton(c, "Resume", "RESUME", kTop, {0, -110}, {360, 76}, palette::kGo), pause, Pause_Panel::kResume);
  OnClick(MakeButton(c, "Restart", "RESTART", kTop, {-95, -200}, {170, 70}, palette::kInfo, 28), pause,
          Pause_Panel::kRestart);
  OnClick(MakeButton(c, "Home", "HOME", kTop, {95, -200}, {170, 70}, palette::kStop, 28), pause, Pause_Panel::kHomeBtn);
  // "MusicOn" shows while music plays and switches it off, and the other way round.
  pause->MusicBtnON = MakeButton(c, "MusicOn", "MUSIC OFF", kTop, {-150, -290}, {260, 60}, palette::kMuted, 24);
  // Placed exactly over its partner, as the sound pair is too, so one of each pair has to be
  // hidden at a time.
  pause->MusicBtnOff = MakeButton(c, "MusicOff", "MUSIC ON", kTop, {-150, -290}, {260, 60}, palette::kGo, 24);
  pause->SoundBtnON = MakeButton(c, "SoundOn", "SOUND OFF", kTop, {150, -290}, {260, 60}, palette::kMuted, 24);
  pause->SoundBtnOff = MakeButton(c, "SoundOff", "SOUND ON", kTop, {150, -290}, {260, 60}, palette::kGo, 24);
  // The two buttons of a pair call the same operation and differ in the argument: 1 from the one
  // shown while the sound is on, 0 from the other.
  OnClick(pause->MusicBtnON.get(), pause, Pause_Panel::kMusicSettings, 1);
  OnClick(pause->MusicBtnOff.get(), pause, Pause_Panel::kMusicSettings, 0);
  OnClick(pause->SoundBtnON.get(), pause, Pause_Panel::kSoundSettings, 1);
  OnClick(pause->SoundBtnOff.get(), pause, Pause_Panel::kSoundSettings, 0);
  const char* controls[] = {"STEERING", "BUTTONS", "TILT"};
  // ChangeControls moves the type on by one, so each button asks for the type before its own.
  const char* operations[] = {Pause_Panel::kTilt, Pause_Panel::kSteering, Pause_Panel::kButtons};
  // For example, BUTTONS asks for steering, which moves on to buttons, and STEERING asks for tilt,
  // which wraps round to steering.
  for (int i = 0; i < 3; ++i) {
    Button* b = MakeButton(c, std::string("Control") + controls[i], controls[i], kBottom, {-190.0f + 190.0f * i, 40},
                           {170, 64}, palette::kCardLight, 24);
    OnClick(b, pause, operations[i]);
    // Stored in the same order as the captions, so entry i belongs to card child 8 + i.
    pause->controlsBtn.emplace_back(b);
  }
  // Made straight after the three buttons to become child 11. It overlaps the bottom edge of the
  // row's area, so it ignores the pointer and leaves clicks to the buttons.
  MakeImage(c, "CurrentControls", kBottom, {0, 20}, {170, 8}, palette::kCoin, 4)->raycastTarget = false;
  MakeText(c, "ControlsLabel", "STEERING INPUT", kBottom, {0, 112}, {600, 36}, {24, TextAnchor::MiddleCenter, palette::kSoftText});
  AddGraphicsRow(card);
  // Unscaled time lets the card grow in even while the game's time scale is zero.
  AddLoopingAnimator(card->sceneObject(), PopInClip())->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Controls, volumes and display, over the pause card (after it: the canvas's panels keep their
  // order); closed with the pause panel.
  OptionsMenu* options = BuildOptionsScreen(panel->transform());
  options->closeWith = panel;
  // Comes last because it needs the options screen as its target, and being last also leaves the
  // indexed children where they are.
  OnClick(MakeButton(c, "SettingsBtn", "SETTINGS", kTopRight, {-18, -18}, {150, 50}, palette::kInfo, 22), options,
          OptionsMenu::kOpen);
}

// ---- complete and failed ------------------------------------------------------------------

void BuildCompletePanel(Transform* canvas) {
  // The component sits on the panel and the widgets on the card. The score labels are handed over
  // as references, so the card can be rearranged without breaking the scoring.
  Canvas* panel = MakePanel(canvas, "LevelCompletePanel", false);
  Image* card = MakeCard(panel->transform(), "Card", {700, 560});
  Transform* c = card->transform();
  MakeText(c, "Title", "LEVEL COMPLETE!", kTop, {0, -22}, {680, 70}, {54, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(c, "Stars", std::string(kStarGlyph) + " " + kStarGlyph + " " + kStarGlyph, kTop, {0, -92}, {680, 60},
           {52, TextAnchor::MiddleCenter, palette::kCoin});
  const auto values = MakeScoreLines(c);
  auto* complete = panel->sceneObject()->AddComponent<LevelComplete_Panel>();
  complete->levelBonus = values[0];
  complete->timeBonus = values[1];
  complete->totalScore = values[2];
  Button* next = MakeButton(c, "Next", "NEXT", kBottom, {160, 30}, {220, 76}, palette::kGo);
  // Kept as the object, not the Button, so the panel can act on the whole button with its label.
  complete->nextBtn = next->sceneObject();
  OnClick(next, complete, LevelComplete_Panel::kNextBtn);
  OnClick(MakeButton(c, "Restart", "RETRY", kBottom, {-60, 30}, {180, 76}, palette::kInfo, 30), complete,
          LevelComplete_Panel::kRestart);
  OnClick(MakeButton(c, "Home", "HOME", kBottom, {-240, 30}, {150, 76}, palette::kStop, 30), complete,
          LevelComplete_Panel::kHomeBtn);
  OnClick(MakeButton(c, "DoubleReward", "x2 COINS", kBottom, {0, 124}, {300, 64}, palette::kBuy, 30), complete,
          LevelComplete_Panel::kRDoubleReward);
}

void BuildFailedPanel(Transform* canvas) {
  Canvas* panel = MakePanel(canvas, "LevelFailedPanel", false);
  Image* card = MakeCard(panel->transform(), "Card", {700, 560});
  Transform* c = card->transform();
  MakeText(c, "Title", "LEVEL FAILED", kTop, {0, -22}, {680, 70}, {54, TextAnchor::MiddleCenter, palette::kStop});
  MakeText(c, "Subtitle", "The clock ran out", kTop, {0, -92}, {680, 50}, {30, TextAnchor::MiddleCenter, palette::kSoftText});
  const auto values = MakeScoreLines(c);
  // Two components share this panel: LevelFailed_Panel answers the buttons, and FailScoreCal
  // receives the three score labels.
  auto* failed = panel->sceneObject()->AddComponent<LevelFailed_Panel>();
  auto* score = panel->sceneObject()->AddComponent<FailScoreCal>();
  score->levelBonus = values[0];
  score->timeBonus = values[1];
  score->totalScore = values[2];
  OnClick(MakeButton(c, "Restart", "RETRY", kBottom, {120, 30}, {240, 76}, palette::kGo), failed,
          LevelFailed_Panel::kRestart);
  OnClick(MakeButton(c, "Home", "HOME", kBottom, {-150, 30}, {180, 76}, palette::kStop, 30), failed,
          LevelFailed_Panel::kHomeBtn);
  OnClick(MakeButton(c, "SkipLevel", "SKIP LEVEL", kBottom, {-160, 124}, {300, 64}, palette::kBuy, 30), failed,
          LevelFailed_Panel::kRSkipLevel);
  OnClick(MakeButton(c, "DoubleCoins", "x2 COINS", kBottom, {160, 124}, {300, 64}, palette::kBuy, 30), failed,
          LevelFailed_Panel::kCoinReward);
}

// ---- loading ------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> SpinClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Spin";
  clip->length = kSpinnerTurnSeconds;
  clip->loop = true;
  auto& rotation = clip->Track("").localRotation;
  // Five keys a quarter turn apart, at 0, 0.3, 0.6, 0.9 and 1.2 seconds. Rotations blend along the
  // shorter arc, and 0 and -360 degrees are the same orientation, so two keys alone would give no
  // motion. That same equality makes the loop join without a jump.
  for (int i = 0; i <= 4; ++i) {
    rotation.push_back({kSpinnerTurnSeconds * static_cast<float>(i) / 4.0f, EulerToQuat({0, 0, -90.0f * static_cast<float>(i)})});
  }
  return clip;
}

// The background and spinner are made before the texts because the spinner is looked up as child
// 1.
void BuildLoadingPanel(Transform* canvas) {
  Canvas* panel = MakePanel(canvas, "LoadingPanel", true);
  Transform* p = panel->transform();
  AddImage(MakeFill(p, "Background"), Color::White(), 0,
           VerticalGradient(palette::kDusk, palette::kNight));  // child 0
  Image* spinner = MakeImage(p, "Spinner", kCentre, {0, -120}, {90, 90}, palette::kCoin, 10);  // child 1
  spinner->raycastTarget = false;
  // Runs on unscaled time, so the spinner keeps turning if the game's time is stopped during
  // loading.
  AddLoopingAnimator(spinner->sceneObject(), SpinClip())->updateMode = AnimatorUpdateMode::UnscaledTime;
  MakeText(p, "Title", "FUELHAUL", kCentre, {0, 80}, {900, 130}, {110, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(p, "Loading", "LOADING...", kCentre, {0, -40}, {600, 60}, {36, TextAnchor::MiddleCenter, palette::kSoftText});
}

// ---- objective ----------------------------------------------------------------------------

std::string ObjectiveFor(int levelIndex) {
  // An index outside the level range, or a level that failed to load, gives an empty text instead
  // of an error. The load is tested before its level is read.
  if (levelIndex < 0 || levelIndex >= kLevelCount) return {};
  const LevelLoad& load = CachedLevel(levelIndex);
  return load ? load.level->Objective : std::string();
}

void BuildObjectivePanel(Transform* canvas, int levelIndex) {
  Canvas* panel = MakePanel(canvas, "ObjectivePanel", false);
  auto* objective = panel->sceneObject()->AddComponent<Objective_panel>();
  // Starts disabled, so it does no per-frame work until it is enabled.
  objective->set_enabled(false);
  Image* dim = MakeImage(panel->transform(), "Dim", kCentre, {0, 0}, {1280, 720}, palette::kDim);  // child 0
  // The sheet takes the pointer, so presses beside the card do not reach what lies underneath.
  dim->raycastTarget = true;
  Image* card = MakeImage(panel->transform(), "Card", kCentre, {0, 0}, {820, 460}, palette::kCard, 28);  // child 1
  // Created before the title and the button because it is read as the card's child 0.
  Text* text = MakeText(card->transform(), "ObjectiveText", ObjectiveFor(levelIndex), kCentre, {0, 20}, {740, 240},
                        {32, TextAnchor::MiddleCenter, palette::kText, false});  // its child 0
  text->wrap = true;
  // The index counts from 0 and the title from 1, so level 0 reads "LEVEL 1 - MISSION".
  MakeText(card->transform(), "Title", "LEVEL " + std::to_string(levelIndex + 1) + " - MISSION", kTop, {0, -20},
           {780, 60}, {44, TextAnchor::MiddleCenter, palette::kCoin});
  Button* play = MakeButton(card->transform(), "PlayButton", "START", kBottom, {0, 28}, {280, 80}, palette::kGo, 38);
  OnClick(play, objective, Objective_panel::kIsObjectiveDone);
  AddButtonEffects(play);  // START shines and pulses
  auto* writer = text->sceneObject()->AddComponent<TextWriter>();
  // The typewriter gets the whole START button, so it can act on the button as the text is
  // written.
  writer->Playbtn = play->sceneObject();
  auto* tick = text->sceneObject()->AddComponent<AudioSource>();
  // Without this the tick would sound once as soon as the panel is activated.
  tick->playOnAwake = false;
  tick->set_clip(GameSounds::Get(GameSounds::kTypeTick));
  tick->set_volume(0.5f);
  writer->TxtSound = tick;
  writer->set_enabled(false);  // the level start enables it when the screen opens
  // The object itself is switched off, beyond the false given to MakePanel, so opening this screen
  // includes activating the object. The race intro ends the same way.
  panel->sceneObject()->SetActive(false);
}

// ---- race intro ---------------------------------------------------------------------------

// "3", "2", "1", "GO!" a second each, then the intro's end event.
std::shared_ptr<AnimationClip> CountdownClip(const char* const* steps, int count) {
  // Each step is also the name of the child its track switches, so the strings must match the
  // labels made in BuildRaceIntro.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Countdown";
  clip->length = kCountdownStep * static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float start = kCountdownStep * static_cast<float>(i);
    // Step "2" is off at 0, on at 1 second and off again at 1.95, which leaves a blink of 0.05
    // seconds before "GO!" replaces "1" and likewise between the other steps. For "3" the off and
    // on keys both fall at 0, in that order.
    clip->Track(steps[i]).active = {{0.0f, false}, {start, true}, {start + kCountdownStep * 0.95f, false}};
  }
  // Fires at 4 seconds for four steps, just after "GO!" has gone at 3.95.
  clip->Event(clip->length, RaceAnimation::kAnimationEnd);
  return clip;
}

void BuildRaceIntro(Transform* canvas) {
  Canvas* panel = MakePanel(canvas, "RaceIntro", false);
  Transform* p = panel->transform();
  Image* strip = MakeImage(p, "Strip", kCentre, {0, 150}, {1280, 120}, palette::kStrip);
  strip->raycastTarget = false;
  MakeText(strip->transform(), "Title", "GET READY TO RACE", kCentre, {0, 0}, {1200, 100}, {56});
  const char* steps[] = {"3", "2", "1", "GO!"};
  for (const char* step : steps) {
    // Named after its step so the clip can find it, and inactive until the clip turns it on. The
    // labels share one place, since their times do not overlap.
    Text* number = MakeText(p, step, step, kCentre, {0, -20}, {600, 220}, {180, TextAnchor::MiddleCenter, palette::kCoin});
    number->sceneObject()->SetActive(false);
  }
  // The animator belongs on the panel because the tracks name the panel's direct children.
  // RaceAnimation goes on the same object so that the end event reaches it.
  auto* animator = AddLoopingAnimator(panel->sceneObject(), CountdownClip(steps, 4));
  // Held back so that the count starts when the intro is shown, not while the scene is being
  // built.
  animator->set_enabled(false);
  auto* intro = panel->sceneObject()->AddComponent<RaceAnimation>();  // receives the clip's end event
  intro->RaceAnimationObject = panel->sceneObject();
  intro->set_enabled(false);
  panel->sceneObject()->SetActive(false);
}

}  // namespace

// ---- the canvas ---------------------------------------------------------------------------

SceneObject* BuildPanelsCanvas(int levelIndex) {
  SceneObject* canvas = ui::CreateCanvas("UI_Panels", kPanelsSortingOrder);
  Transform* t = canvas->transform();
  // The order of these calls fixes the child indices 0 to 5 by which the level controller finds
  // the panels. A new panel belongs at the end.
  BuildPausePanel(t);
  BuildCompletePanel(t);
  BuildFailedPanel(t);
  BuildLoadingPanel(t);
  BuildObjectivePanel(t, levelIndex);
  BuildRaceIntro(t);
  return canvas;
}

}  // namespace fh::content
