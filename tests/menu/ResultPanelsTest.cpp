// The level-complete, level-failed and pause panels in a small stand-in gameplay scene (build
// index 2 of a three-scene list): the controller with its panels, the drive panel and the
// truck sounds, on a fresh in-memory store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "menu/FailScoreCal.h"
#include "menu/LevelComplete_Panel.h"
#include "menu/LevelFailed_Panel.h"
#include "menu/MainMenuManager.h"
#include "ads/AdsRecorder.h"
#include "menu/Pause_Panel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"

namespace fh::testing {
namespace {

// Runs the complete, failed and pause panels against a hand-built gameplay scene and checks
// scores, scene changes, switches, ad requests and audio. Play stores the level, loads build index
// 2, which runs BuildGameplay, and steps one frame so the panels start; the tests then use the
// references left in built. Many operations are called by name through CallOperation, whose result
// shows that the name is bound. Static state such as the game manager instance, the time scale and
// the audio pause outlives a scene, so SetUp and TearDown reset it between them.
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60;

// What one build of the stand-in gameplay scene holds.
struct Scene {
  Ref<GameManager> gm;
  Ref<DriveButtons> drive;
  Ref<LevelComplete_Panel> complete;
  Ref<LevelFailed_Panel> failed;
  Ref<FailScoreCal> failScore;
  Ref<Pause_Panel> pause;
  Ref<AudioSource> music, cashCounter;
};

// Filled by BuildGameplay, which the scene manager calls without a way to return anything. Another
// gameplay load overwrites the same object, so a Scene& held across the load sees the new build,
// and TearDown empties it.
Scene built;

// A panel: canvas, input, a backdrop (child 0) and an animated card (child 1).
SceneObject* MakePanel(const char* name, bool shown) {
  SceneObject* panel = SceneObject::Create(name);
  panel->AddComponent<Canvas>()->set_enabled(shown);
  panel->AddComponent<GraphicRaycaster>()->set_enabled(shown);
  // Child order matters: tests reach the card's animator through GetChild(1), so the backdrop has
  // to be parented first and anything added by MakeChild comes later.
  SceneObject::Create("Backdrop")->transform()->SetParent(panel->transform());
  SceneObject* card = SceneObject::Create("Card");
  card->transform()->SetParent(panel->transform());
  card->AddComponent<Animator>()->set_enabled(false);
  return panel;
}

template <class T>
T* MakeChild(SceneObject* parent, const char* name) {
  SceneObject* child = SceneObject::Create(name);
  child->transform()->SetParent(parent->transform());
  return child->AddComponent<T>();
}

// Takes the panel's own fields by reference and fills them, so the complete and failed panels,
// whose score components are separate types, can share it.
void ScoreLines(SceneObject* panel, Ref<Text>& level, Ref<Text>& time, Ref<Text>& total) {
  level = MakeChild<Text>(panel, "LevelBonus");
  time = MakeChild<Text>(panel, "TimeBonus");
  total = MakeChild<Text>(panel, "Total");
}

void BuildGameplay() {
  // The controller's own start would build a real level: it stays inactive here.
  SceneObject* controller = SceneObject::Create("GameManager");
  // Switched off before the component is added, so the controller is never attached to an active
  // object.
  controller->SetActive(false);
  GameManager* gm = controller->AddComponent<GameManager>();
  // Set by hand because the controller's start doesn't run here; TearDown clears it again.
  GameManager::instance = gm;
  built.gm = gm;
  // Copied at build time. A later change to the stored key, such as the 5 written in the Exits
  // test, leaves the level in play at 4, which is what a retry puts back.
  gm->currentLevel = Prefs::GetInt(keys::LeveltoLoad);
  gm->vehicleSounds = SceneObject::Create("VehicleSounds");

  SoundManager* sounds = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  built.music = MakeChild<AudioSource>(sounds->sceneObject(), "BGM");
  sounds->BGM = built.music->sceneObject();
  built.cashCounter = sounds->cashCounter = MakeChild<AudioSource>(sounds->sceneObject(), "CashCounter");
  // 80000 samples at 8000 Hz last 10 s, longer than the 4.6 s of the count-up, so a source that is
  // silent at the end was stopped and didn't just run out.
  built.cashCounter->set_clip(AudioClip::FromFloat("cash", 8000, 1, std::vector<float>(8000 * 10, 0.1f)));

  SceneObject* canvas = SceneObject::Create("GameCanvas");
  built.drive = canvas->AddComponent<DriveButtons>();
  gm->UI_Elements.gameCanvas = canvas;
  gm->UIButtons = built.drive;

  gm->UI_Panels.loadingPanel = MakePanel("LoadingPanel", false);

  SceneObject* complete = MakePanel("LevelCompletePanel", false);
  LevelComplete_Panel* c = complete->AddComponent<LevelComplete_Panel>();
  ScoreLines(complete, c->levelBonus, c->timeBonus, c->totalScore);
  c->nextBtn = MakeChild<Button>(complete, "Next")->sceneObject();
  gm->UI_Panels.completedPanel = complete;
  built.complete = c;

  SceneObject* failed = MakePanel("LevelFailedPanel", false);
  built.failed = failed->AddComponent<LevelFailed_Panel>();
  FailScoreCal* f = failed->AddComponent<FailScoreCal>();
  ScoreLines(failed, f->levelBonus, f->timeBonus, f->totalScore);
  gm->UI_Panels.failedPanel = failed;
  built.failScore = f;

  SceneObject* paused = MakePanel("PausePanel", false);
  Pause_Panel* p = paused->AddComponent<Pause_Panel>();
  p->MusicBtnON = MakeChild<Button>(paused, "MusicOn");
  p->MusicBtnOff = MakeChild<Button>(paused, "MusicOff");
  p->SoundBtnON = MakeChild<Button>(paused, "SoundOn");
  p->SoundBtnOff = MakeChild<Button>(paused, "SoundOff");
  for (const char* name : {"Steering", "Buttons", "Tilt"}) p->controlsBtn.emplace_back(MakeChild<Button>(paused, name));
  gm->UI_Panels.pausedPanel = paused;
  built.pause = p;
}

class ResultPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    MainMenuManager::classic = false;
    DriveButtons::Type = 0;
    Time::timeScale = 1;
    AudioListener::set_pause(false);
    // A scene's build index is its place in this list, so the order has to agree with kMenuScene
    // and kGameplayScene.
    SceneManager::SetBuildList(
        {{"Starting", [] {}}, {"MainMenu", [] { SceneObject::Create("Menu"); }}, {"Gameplay", BuildGameplay}});
  }
  void TearDown() override {
    // The static pointer and the references go before the engine reset takes down the objects they
    // refer to.
    GameManager::instance = nullptr;
    built = {};
    Engine::Get().Reset();
  }

  // Loads the gameplay scene playing `levelIndex` and runs its first frame (the panels start).
  Scene& Play(int levelIndex) {
    // Has to precede the load, since BuildGameplay reads the key for currentLevel.
    Prefs::SetInt(keys::LeveltoLoad, levelIndex);
    SceneManager::LoadSceneNow(kGameplayScene);
    Engine::Get().Frame(kFrame);
    return built;
  }
  static void Advance(double seconds) {
    // The added half rounds to the nearest frame, so a quotient a hair under 45 for 0.75 s doesn't
    // lose one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Engine::Get().Frame(kFrame);
  }
  static bool Logged(std::string_view text) {
    // Takes the lines out of the log, so a second question about the same output finds nothing.
    const auto lines = Log::TakeLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  static bool Shown(const Ref<Button>& face) { return face && face->sceneObject()->activeSelf(); }

  // Stays out of play until a test calls Install; the skip test uses that to see the panel without
  // an ad manager.
  AdsRecorder ads;
};

// ---- score ----------------------------------------------------------------------------------

struct ScoreCase {
  int level;
  int fixedBonus;
  float secondsLeft;
  int levelBonus, timeBonus, total;
};

class CompleteScore : public ResultPanels, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(CompleteScore, LevelAndTimeBonus) {
  const ScoreCase& c = GetParam();
  Scene& s = Play(c.level);
  s.complete->levelBonus_Fixed = c.fixedBonus;
  // The inputs are set first, because the operation works the three results out from them at once.
  s.drive->levelTimer = c.secondsLeft;
  ASSERT_TRUE(s.complete->CallOperation(LevelComplete_Panel::kScoreCalculations));
  EXPECT_EQ(s.complete->levelBonusText, c.levelBonus);
  EXPECT_EQ(s.complete->timeBonusText, c.timeBonus);
  EXPECT_EQ(s.complete->totalScoreText, c.total);
}

// The figures fit 25 x (level + 1) plus the fixed bonus: level 14 gives 375 + 50 = 425. Time gives
// 3 points for two whole seconds, so 3.0 s earns 3 and 10 s earns 15. Level 27 takes 300 and 300
// whatever its bonus and timer say.
INSTANTIATE_TEST_SUITE_P(Levels, CompleteScore,
                         ::testing::Values(ScoreCase{4, 100, 61.7f, 225, 90, 315},  // 100 + 125, 3 x 30
                                           ScoreCase{0, 0, 10.0f, 25, 15, 40},
                                           ScoreCase{14, 50, 0.9f, 425, 0, 425},  // under 1 s: no time bonus
                                           ScoreCase{25, 0, 3.0f, 650, 3, 653},   // free driving scores as a level
                                           ScoreCase{27, 100, 80.0f, 300, 300, 600}));  // races: fixed

TEST_F(ResultPanels, CompleteCountsUpInThreeStagesAndStops) {
  Scene& s = Play(4);
  s.complete->levelBonus_Fixed = 100;
  s.drive->levelTimer = 61.7f;
  s.complete->ScoreCalculations();
  EXPECT_EQ(s.complete->levelBonus->text, "");  // inert until the completion sequence starts it
  s.complete->levelfinished = true;

  Advance(0.75);
  EXPECT_TRUE(s.cashCounter->isPlaying());
  // Half of a 1.5 s stage has passed, so half of 225 is due. The count climbs 2.5 a frame, and the
  // tolerance of 5 allows two frames either way.
  EXPECT_NEAR(s.complete->lvl_Bonus, 112.5f, 5.0f);
  EXPECT_EQ(s.complete->levelBonus->text, std::to_string(static_cast<int>(s.complete->lvl_Bonus)));
  EXPECT_EQ(s.complete->time_Bonus, 0.0f);
  EXPECT_EQ(s.complete->id, LevelComplete_Panel::kStageLevelBonus);

  Advance(1.5);
  EXPECT_EQ(s.complete->lvl_Bonus, 225.0f);
  EXPECT_EQ(s.complete->id, LevelComplete_Panel::kStageTimeBonus);
  // 2.25 s in, the first stage is full and the second is halfway to 90, while the total hasn't
  // started.
  EXPECT_NEAR(s.complete->time_Bonus, 45.0f, 3.0f);
  EXPECT_EQ(s.complete->total_Score, 0.0f);

  Advance(2.35);  // 4.6 s in: all three stages done
  EXPECT_EQ(s.complete->id, LevelComplete_Panel::kStageDone);
  EXPECT_FALSE(s.complete->levelfinished);
  EXPECT_FALSE(s.complete->soundBool);
  EXPECT_FALSE(s.cashCounter->isPlaying());
  EXPECT_EQ(s.complete->levelBonus->text, "225");
  EXPECT_EQ(s.complete->timeBonus->text, "90");
  EXPECT_EQ(s.complete->totalScore->text, "315");

  Advance(1.0);  // and stays on its final numbers
  EXPECT_EQ(s.complete->totalScore->text, "315");
}

TEST_F(ResultPanels, FailedPanelShowsItsFixedScoreWhateverTheLevel) {
  // Play rebuilds the scene on every pass. PlayingLevel shows that the panel did read the level,
  // though 123 + 147 = 270 doesn't change with it.
  for (int level : {0, 16, 28}) {
    Scene& s = Play(level);
    EXPECT_EQ(s.failScore->totalScoreText, 270);
    EXPECT_EQ(s.failScore->levelBonus->text, "123");
    EXPECT_EQ(s.failScore->timeBonus->text, "147");
    EXPECT_EQ(s.failScore->totalScore->text, "270");
    EXPECT_EQ(s.failScore->PlayingLevel, level);
  }
}

// ---- leaving the level ----------------------------------------------------------------------

enum class Panel { Complete, Failed, Pause };

struct ExitCase {
  const char* name;
  Panel panel;
  const char* operation;
  int scene;        // build index loaded
  bool delayed;     // after 1 s behind the loading panel
  int leveltoLoad;  // stored when the scene loads; level 4 is played, the record stored 5
};

// Returns the common base type, so the exit test can call an operation by name without knowing the
// panel's class.
Component* PanelOf(const Scene& s, Panel panel) {
  switch (panel) {
    case Panel::Complete:
      return s.complete.get();
    case Panel::Failed:
      return s.failed.get();
    case Panel::Pause:
      return s.pause.get();
  }
  return nullptr;
}

class Exits : public ResultPanels, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, LoadTheirSceneBehindTheLoadingPanel) {
  const ExitCase& c = GetParam();
  Scene& s = Play(4);
  Prefs::SetInt(keys::LeveltoLoad, 5);  // the completion record, or a skip, moved it on
  Time::timeScale = 0;                        // failed and paused panels open frozen
  // The count already includes the load done by Play, so one more is expected from the exit.
  const int loadsBefore = SceneManager::loadsCompleted();
  SceneObject* loading = s.gm->UI_Panels.loadingPanel.get();

  ASSERT_TRUE(PanelOf(s, c.panel)->CallOperation(c.operation));
  EXPECT_EQ(Time::timeScale, 1.0f);
  // The loading panel is examined before another frame runs, because the scene change replaces the
  // scene it belongs to.
  EXPECT_TRUE(loading->GetComponent<Canvas>()->enabled());
  EXPECT_TRUE(loading->GetComponent<GraphicRaycaster>()->enabled());
  EXPECT_TRUE(loading->transform()->GetChild(1)->sceneObject()->GetComponent<Animator>()->enabled());

  if (c.delayed) {
    Advance(0.5);
    EXPECT_EQ(SceneManager::loadsCompleted(), loadsBefore) << "loaded before its 1 s wait";
    // 30 frames and then 36 make 1.1 s, past the one-second wait.
    Advance(0.6);
  } else {
    Engine::Get().Frame(kFrame);
  }
  EXPECT_EQ(SceneManager::loadsCompleted(), loadsBefore + 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.scene);
  // Retry writes the level in play, 4, back over the stored 5; next and home leave the 5.
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), c.leveltoLoad);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, Exits,
    ::testing::Values(ExitCase{"CompleteNext", Panel::Complete, LevelComplete_Panel::kNextBtn, kGameplayScene, true, 5},
                      ExitCase{"CompleteRetry", Panel::Complete, LevelComplete_Panel::kRestart, kGameplayScene, true,
                               4},
                      ExitCase{"CompleteHome", Panel::Complete, LevelComplete_Panel::kHomeBtn, kMenuScene, false, 5},
                      ExitCase{"FailedRetry", Panel::Failed, LevelFailed_Panel::kRestart, kGameplayScene, true, 4},
                      ExitCase{"FailedHome", Panel::Failed, LevelFailed_Panel::kHomeBtn, kMenuScene, false, 5},
                      ExitCase{"PauseRetry", Panel::Pause, Pause_Panel::kRestart, kGameplayScene, true, 4},
                      ExitCase{"PauseHome", Panel::Pause, Pause_Panel::kHomeBtn, kMenuScene, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanels, RetryFromPauseInCityModeSendsTheRestartEventAndUnpausesAudio) {
  ads.Install();
  Scene& s = Play(16);
  AudioListener::set_pause(true);
  s.pause->_Restart();
  EXPECT_FALSE(AudioListener::pause());
  // Event names count from 1, so level index 16 is City level 17; classic is still false from
  // SetUp.
  EXPECT_TRUE(ads.Called("event City_Level_17_Restarted"));
  // The size is asserted first as front() needs an element; the interstitial has to come ahead of
  // the restart event.
  ASSERT_GE(ads.calls.size(), 2u);
  EXPECT_EQ(ads.calls.front(), "ShowInterstitialAd");
  EXPECT_TRUE(ads.Called("HideRectBannerAd"));
  Advance(1.1);
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 16);
}

// ---- pause panel ----------------------------------------------------------------------------

TEST_F(ResultPanels, ResumeUnfreezesTheGameAndClosesThePanel) {
  MainMenuManager::classic = true;
  ads.Install();
  Scene& s = Play(0);
  SceneObject* paused = s.gm->UI_Panels.pausedPanel.get();
  // Puts the game by hand into the state of an open pause panel, so the checks below see values
  // that Resume had to change.
  Time::timeScale = 0;
  paused->GetComponent<Canvas>()->set_enabled(true);
  paused->GetComponent<GraphicRaycaster>()->set_enabled(true);
  Animator* card = paused->transform()->GetChild(1)->sceneObject()->GetComponent<Animator>();
  card->set_enabled(true);
  AudioListener::set_pause(true);

  ASSERT_TRUE(s.pause->CallOperation(Pause_Panel::kResume));
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(paused->GetComponent<Canvas>()->enabled());
  EXPECT_FALSE(paused->GetComponent<GraphicRaycaster>()->enabled());
  EXPECT_FALSE(card->enabled());
  EXPECT_FALSE(s.pause->enabled());
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(ads.Called("event Mountain_Level_1Pause"));
  EXPECT_TRUE(ads.Called("HideRectBannerAd"));
}

struct SwitchCase {
  const char* operation;
  int status;
  std::string_view key;
  int stored;
  bool onFaceShown;   // the ...ON face: shown while the setting is off
  bool offFaceShown;  // the ...Off face: shown while it is on
};

class AudioSwitches : public ResultPanels, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioSwitches, StoreTheSettingAndShowItsFace) {
  const SwitchCase& c = GetParam();
  Scene& s = Play(3);
  // Stores the opposite of the expected value, so an operation that writes nothing fails. It comes
  // after Play, when the panel has already applied the stored settings.
  Prefs::SetInt(c.key, 1 - c.stored);
  s.music->set_volume(0.3f);
  ASSERT_TRUE(s.pause->CallOperation(c.operation, OperationArgs::array({c.status})));
  EXPECT_EQ(Prefs::GetInt(c.key), c.stored);
  const bool music = c.key == keys::MusicsOff;
  EXPECT_EQ(Shown(music ? s.pause->MusicBtnON : s.pause->SoundBtnON), c.onFaceShown);
  EXPECT_EQ(Shown(music ? s.pause->MusicBtnOff : s.pause->SoundBtnOff), c.offFaceShown);
  if (music) {
    EXPECT_FLOAT_EQ(s.music->volume(), c.status != 0 ? Pause_Panel::kMusicVolume : 0.0f);
  } else {
    EXPECT_EQ(s.gm->vehicleSounds->activeSelf(), c.status != 0);
  }
}

// The stored value is the reverse of the status: status 0 stores 1 under either key, and 1 means
// off for Sound as for MusicsOff.
INSTANTIATE_TEST_SUITE_P(Pause, AudioSwitches,
                         ::testing::Values(SwitchCase{Pause_Panel::kMusicSettings, 0, keys::MusicsOff, 1, true, false},
                                           SwitchCase{Pause_Panel::kMusicSettings, 1, keys::MusicsOff, 0, false, true},
                                           SwitchCase{Pause_Panel::kSoundSettings, 0, keys::Sound, 1, true, false},
                                           SwitchCase{Pause_Panel::kSoundSettings, 1, keys::Sound, 0, false, true}));

TEST_F(ResultPanels, StoredAudioSettingsAreShownWhenThePanelStarts) {
  // Both have to be stored before Play, because the panel reads them when it starts in the first
  // frame.
  Prefs::SetInt(keys::MusicsOff, 1);
  Prefs::SetInt(keys::Sound, 1);
  Scene& s = Play(2);
  EXPECT_TRUE(Shown(s.pause->MusicBtnON));
  EXPECT_FALSE(Shown(s.pause->MusicBtnOff));
  EXPECT_TRUE(Shown(s.pause->SoundBtnON));
  EXPECT_FALSE(Shown(s.pause->SoundBtnOff));
  EXPECT_FALSE(s.gm->vehicleSounds->activeSelf());
  EXPECT_EQ(s.music->volume(), 0.0f);
  EXPECT_EQ(Prefs::GetInt(keys::MusicsOff), 1);  // applied, not rewritten
}

struct SteeringCase {
  const char* operation;
  int typeSet;
  const char* stored;  // "controltype" after the drive panel applies the next type
};

class SteeringSwitches : public ResultPanels, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(SteeringSwitches, SetTheDrivePanelTypeAndStoreTheResultingControls) {
  const SteeringCase& c = GetParam();
  Scene& s = Play(1);
  ASSERT_TRUE(s.pause->CallOperation(c.operation));
  // Type is compared directly when no ChangeControls handler is there to act on it; where one
  // exists, the stored name is checked instead.
  if (!s.drive->HasOperation(DriveButtons::kChangeControls)) {
    EXPECT_EQ(DriveButtons::Type, c.typeSet);
    GTEST_SKIP() << "the drive panel has no ChangeControls operation yet";
  }
  EXPECT_EQ(Prefs::GetString(keys::controltype), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Pause, SteeringSwitches,
                         ::testing::Values(SteeringCase{Pause_Panel::kSteering, 1, "button"},
                                           SteeringCase{Pause_Panel::kButtons, 2, "tilt"},
                                           SteeringCase{Pause_Panel::kTilt, 3, "steering"}));

// ---- rewarded buttons -----------------------------------------------------------------------

TEST_F(ResultPanels, RewardedButtonsAskTheAdManagerForAVideo) {
  ads.Install();
  Scene& s = Play(4);
  const std::pair<Component*, const char*> buttons[] = {
      {s.complete.get(), LevelComplete_Panel::kRDoubleReward},
      {s.complete.get(), LevelComplete_Panel::kCoinReward},
      {s.failed.get(), LevelFailed_Panel::kCoinReward},
  };
  for (const auto& [panel, operation] : buttons) {
    ads.calls.clear();
    // A value other than 1, so that the check shows the operation set it.
    ads->AwardIndex = 2;
    ASSERT_TRUE(panel->CallOperation(operation)) << operation;
    EXPECT_EQ(ads->AwardIndex, 1) << operation;
    EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowRewardedVideoAd"}) << operation;
  }
}

TEST_F(ResultPanels, SkipLevelRecordsTheLevelBeforeAnyVideo) {
  Scene& s = Play(4);
  // Stands in for the controller's completion record, to see when it runs.
  s.gm->Bind(GameManager::kLevelCompleteRecord, [this] { ads.calls.push_back("LevelCompleteRecord"); });
  // Clears older lines so the message found next comes from this call.
  Log::TakeLines();
  s.failed->_R_SkipLevel();
  EXPECT_TRUE(Logged("Ads not ready===============From Game Manager"));
  EXPECT_EQ(ads.calls, std::vector<std::string>{"LevelCompleteRecord"});

  ads.calls.clear();
  ads.Install();
  s.failed->_R_SkipLevel();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"LevelCompleteRecord", "ShowRewardedVideoAd"}));
  EXPECT_EQ(ads->AwardIndex, 1);
}

}  // namespace
}  // namespace fh::testing
