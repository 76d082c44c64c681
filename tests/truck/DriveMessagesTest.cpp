// The drive panel's messages and missions on the real gameplay scene: the pause sequence and
// its resume, the wrong-way banner, free-driving offers and their completion, the star flash
// and the cut-scene skip.
#include <algorithm>
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "ads/AdsRecorder.h"
#include "menu/Pause_Panel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Follows timed sequences by game time: a test notes Time::time, triggers something, then uses
// AdvanceTo to stop just before and just after the moment a change is due. Begin starts the level
// at normal speed, and FreeDriving adds the wait after which the mission lists are filled. The
// offer tests feed trigger objects straight to the truck's EnterZone, so no driving is needed. The
// panel then shows the offer, and its operations accept or decline it.
class DriveMessagesTest : public GameplayTest {
 protected:
  void TearDown() override {
    // Audio pause is global. A test that stops while the game is paused would otherwise leave
    // later tests silent.
    AudioListener::set_pause(false);
    GameplayTest::TearDown();
  }
  DriveButtons& Begin(int level) {
    StartLevel(level);
    EXPECT_TRUE(GameManager::instance && gm().levelReady());
    // The objective screen slows the game down. Full speed is set before the first frame so that
    // the waits take their normal number of frames.
    Time::timeScale = 1;
    Engine::Get().Frame(kFrame);
    EXPECT_NE(DriveButtons::instance, nullptr);
    EXPECT_NE(TruckInteractionPoints::instance, nullptr);
    return *DriveButtons::instance;
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  // An empty reference counts as not active. Only the object's own switch is read, so a hidden
  // parent makes no difference.
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  template <class T>
  static bool Shown(const Ref<T>& graphic) {
    return graphic && graphic->sceneObject()->activeSelf();
  }
  // Runs frames until `seconds` of game time have passed since `start`, or the game freezes.
  static void AdvanceTo(double start, double seconds) {
    while (Time::time < start + seconds && Time::timeScale > 0) Engine::Get().Frame(kFrame);
  }
  DriveButtons& FreeDriving();
  // The end zone of mission `index`: child 0 of its mission object.
  static SceneObject* EndZone(const DriveButtons& panel, int index) {
    // The index is not checked, so the mission lists must be filled first, as FreeDriving does.
    return panel.FreeModeMissions[static_cast<size_t>(index)]->transform()->GetChild(0)->sceneObject();
  }
  static bool AllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    // An empty list passes for either value, so the result means something only once the lists are
    // filled.
    for (const Ref<SceneObject>& object : objects)
      if (object->activeSelf() != active) return false;
    return true;
  }
};

TEST_F(DriveMessagesTest, PauseOpensThePanelAfterTheAdThenFreezesAndResumeUndoesIt) {
  testing::AdsRecorder ads;
  ads.Install();
  // Starts from 0, so the 2 found later must have come from the pause.
  ads->AwardIndex = 0;
  DriveButtons& panel = Begin(20);
  SceneObject* pause = gm().UI_Panels.pausedPanel.get();
  ASSERT_NE(pause, nullptr);
  // The panel is shown by enabling its canvas and other components, so the canvas is asked and not
  // the object's active switch.
  const auto shown = [pause] { return pause->GetComponent<Canvas>()->enabled(); };
  // Cruise control is engaged so that the pause has something to release.
  gm().playerSettings.player->GetComponent<VehicleController>()->speed = 60;
  panel.CruseControlON();

  const double start = Time::time;
  // Drops the calls made while the level started. What remains is the pause's own pair, and their
  // order counts.
  ads.calls.clear();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kPauseBtn));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitialAd", "ShowRectBannerAd"}));
  EXPECT_EQ(ads->AwardIndex, 2);
  // The panel is due between 1.1 s and 1.25 s, which leaves the ad time to come first.
  AdvanceTo(start, 1.1);
  EXPECT_FALSE(shown());

  AdvanceTo(start, 1.25);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(pause->GetComponent<GraphicRaycaster>()->enabled());
  EXPECT_TRUE(pause->transform()->GetChild(1)->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(pause->GetComponent<Pause_Panel>()->enabled());
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(panel.Curise);
  // The panel is up and the sound is paused, but the game still runs. The freeze comes later,
  // between 1.65 s and 1.8 s.
  EXPECT_EQ(Time::timeScale, 1.0f);

  AdvanceTo(start, 1.65);
  EXPECT_EQ(Time::timeScale, 1.0f);
  // Game time stands still once the scale is 0, so AdvanceTo also ends on a freeze. Without that
  // its loop would run for ever.
  AdvanceTo(start, 1.8);
  EXPECT_EQ(Time::timeScale, 0.0f);

  ASSERT_TRUE(pause->GetComponent<Pause_Panel>()->CallOperation(Pause_Panel::kResume));
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FALSE(shown());
}

// A second press before the panel shows is ignored: its own sequence would show a second ad
// and freeze the game again after Resume.
TEST_F(DriveMessagesTest, ASecondPauseBeforeThePanelShowsIsIgnoredSoResumeKeepsTheGameRunning) {
  testing::AdsRecorder ads;
  ads.Install();
  DriveButtons& panel = Begin(20);
  SceneObject* pause = gm().UI_Panels.pausedPanel.get();
  ASSERT_NE(pause, nullptr);
  const double start = Time::time;
  ads.calls.clear();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kPauseBtn));
  AdvanceTo(start, 0.4);
  // At 0.4 s the first sequence is still waiting to show the panel, which is the gap a second
  // press could slip into.
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kPauseBtn));
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitialAd"), 1);
  AdvanceTo(start, 1.8);
  ASSERT_EQ(Time::timeScale, 0.0f);

  ASSERT_TRUE(pause->GetComponent<Pause_Panel>()->CallOperation(Pause_Panel::kResume));
  // A second sequence begun at 0.4 s would freeze the game by about 2.2 s, so 3.5 s is late enough
  // to rule it out.
  AdvanceTo(start, 3.5);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(pause->GetComponent<Canvas>()->enabled());

  // Once the first pause has run its course, the button pauses again.
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kPauseBtn));
  // Two seconds after the new press, more than the 1.8 s within which a pause freezes the game.
  AdvanceTo(start, 5.5);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(pause->GetComponent<Canvas>()->enabled());
}

struct BlinkSample {
  double at;
  bool shown;
};

TEST_F(DriveMessagesTest, WrongWayBannerBlinksThreeTimesOnlyForItsType) {
  DriveButtons& panel = Begin(3);
  // Counting the running sequences shows that a foreign type starts nothing at all, not merely
  // that no banner is visible yet.
  const int running = panel.RunningSequenceCount();
  panel.StartMission_WrongMessage("SomethingElse");
  EXPECT_EQ(panel.RunningSequenceCount(), running);

  const double start = Time::time;
  // The type is matched as text, so it has to be spelt just like this.
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission_WrongMessage, OperationArgs::array({"WrongMesage"})));
  // The banner changes every half second. Each sample falls in the middle of a phase, so being a
  // frame late does not change the answer.
  const BlinkSample samples[] = {{0.25, true}, {0.75, false}, {1.25, true}, {1.75, false}, {2.25, true}, {2.75, false}};
  for (const BlinkSample& s : samples) {
    AdvanceTo(start, s.at);
    EXPECT_EQ(Shown(panel.WrongWayMessage), s.shown) << s.at;
  }
}

// Level 25 as the player gets it: the drive panel fills its mission lists from the hub 3 s in.
DriveButtons& DriveMessagesTest::FreeDriving() {
  DriveButtons& panel = Begin(25);
  // The extra 0.2 s carries the game safely past the delay. Any earlier, the lists could still be
  // empty.
  AdvanceTo(Time::time, DriveButtons::kRespawnArmDelay + 0.2);
  return panel;
}

TEST_F(DriveMessagesTest, FreeDrivingListsComeFromTheLevelsHub) {
  DriveButtons& panel = FreeDriving();
  ASSERT_GE(panel.FreeModeMissions.size(), 6u);
  ASSERT_EQ(panel.FreeModeTriggers.size(), panel.FreeModeMissions.size());
  for (size_t i = 0; i < panel.FreeModeTriggers.size(); ++i) {
    EXPECT_EQ(panel.FreeModeTriggers[i]->tag, "FMM");
    // The name of a trigger is its place in the list. Entering the trigger named 3 sets MissionNum
    // to 3, so order and names must agree.
    EXPECT_EQ(panel.FreeModeTriggers[i]->name, std::to_string(i));
    // This asks about the parents too, so the hub that holds the offers must be switched on as
    // well.
    EXPECT_TRUE(panel.FreeModeTriggers[i]->activeInHierarchy());
    EXPECT_FALSE(panel.FreeModeMissions[i]->activeSelf());
    EXPECT_EQ(EndZone(panel, static_cast<int>(i))->tag, "FMMC");
  }
}

TEST_F(DriveMessagesTest, CompletedMissionFlashesTheStarsPaysOnceAndResetsTheOffers) {
  DriveButtons& panel = FreeDriving();
  Prefs::SetFloat(keys::TotalCashEarned, 50);
  points().EnterZone(*panel.FreeModeTriggers[1]);
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission));
  ASSERT_TRUE(panel.FreeModeMissions[1]->activeSelf());
  // The reward must be added to the cash stored when it is paid: 80 + 100 = 180. Adding to the 50
  // from before the mission would give 150.
  Prefs::SetFloat(keys::TotalCashEarned, 80);  // coins stored meanwhile, e.g. by a reward

  const double start = Time::time;
  points().EnterZone(*EndZone(panel, 1));
  // The hub is hidden as soon as the end zone is reached and stays away while the stars flash.
  EXPECT_FALSE(gm().stops[0]->activeSelf());
  AdvanceTo(start, 0.5);
  EXPECT_TRUE(Active(panel.MissionCompleteStars));
  EXPECT_TRUE(Active(gm().levelCmpltStars));
  AdvanceTo(start, 1.5);
  // The panel's own stars go out first. The level's stars stay on longer, and the cash is still
  // unpaid at this point.
  EXPECT_FALSE(Active(panel.MissionCompleteStars));
  EXPECT_TRUE(Active(gm().levelCmpltStars));
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 80);
  AdvanceTo(start, 3.2);
  EXPECT_FALSE(Active(gm().levelCmpltStars));
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 180);
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_EQ(points().MessageIndex, -1);
  EXPECT_FALSE(panel.messages[0]->activeSelf());
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, true));
  EXPECT_TRUE(AllActive(panel.FreeModeMissions, false));
  // The hub comes back with its offers, and the free drive goes on.
  EXPECT_TRUE(gm().stops[0]->activeSelf());
  EXPECT_TRUE(panel.FreeModeTriggers[2]->activeInHierarchy());
  EXPECT_FALSE(gm().isLevelCompleted);
  // Waits well past the end of the sequence to catch a second payment.
  AdvanceTo(start, 6);
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 180);
}

TEST_F(DriveMessagesTest, DecliningClosesTheOffersForTwentySecondsAcceptingStartsTheMission) {
  DriveButtons& panel = FreeDriving();
  points().EnterZone(*panel.FreeModeTriggers[3]);
  ASSERT_EQ(points().MessageTxt, 0);
  ASSERT_EQ(panel.MissionNum, 3);

  double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kNOMission));
  EXPECT_FALSE(Active(panel.message_Pop));
  EXPECT_FALSE(Active(panel.MissionBtn));
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  // The offers come back at 20 s, and the two samples lie a tenth of a second on either side.
  AdvanceTo(start, 19.9);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  AdvanceTo(start, 20.1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, true));

  points().EnterZone(*panel.FreeModeTriggers[3]);
  start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission));
  EXPECT_TRUE(panel.FreeModeMissions[3]->activeSelf());
  // The neighbouring mission must stay off, which would catch an index that is one too low.
  EXPECT_FALSE(panel.FreeModeMissions[2]->activeSelf());
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  EXPECT_TRUE(Shown(panel.MissionMessage));
  AdvanceTo(start, 4.9);
  EXPECT_TRUE(Shown(panel.MissionMessage));
  AdvanceTo(start, 5.1);
  EXPECT_FALSE(Shown(panel.MissionMessage));
}

TEST_F(DriveMessagesTest, ASecondOfferWithinFiveSecondsIsIgnored) {
  DriveButtons& panel = FreeDriving();
  const double start = Time::time;
  points().EnterZone(*panel.FreeModeTriggers[0]);
  // Comes in the same instant as the first offer, so mission 0 and message 1 must both stay.
  points().EnterZone(*panel.FreeModeTriggers[2]);
  EXPECT_EQ(panel.MissionNum, 0);
  EXPECT_EQ(panel.messageNum->text, "1");
  AdvanceTo(start, 5.1);
  points().EnterZone(*panel.FreeModeTriggers[2]);
  EXPECT_EQ(panel.MissionNum, 2);
  // The number counts messages, not missions. This is the second offer taken, so it reads 2,
  // although mission index 2 is the third in the list.
  EXPECT_EQ(panel.messageNum->text, "2");
  EXPECT_TRUE(panel.messages[1]->activeSelf());
}

TEST_F(DriveMessagesTest, OffersPastTheLastMessageShowTheLastMessageAgain) {
  DriveButtons& panel = FreeDriving();
  const int count = static_cast<int>(panel.messages.size());
  for (int i = 0; i < count + 2; ++i) {
    // Lifts the five-second lock between offers, so the loop can make them one after another
    // without letting time pass.
    points().BoolShift();
    points().EnterZone(*panel.FreeModeTriggers[0]);
  }
  EXPECT_EQ(points().MessageIndex, count - 1);
  // MessageTxt goes on counting while MessageIndex stops at the last message. With four messages,
  // six offers leave them at 5 and 3.
  EXPECT_EQ(points().MessageTxt, count + 1);
  EXPECT_TRUE(panel.messages[static_cast<size_t>(count - 1)]->activeSelf());
}

TEST_F(DriveMessagesTest, TheFinalDeliveryWinsTheLevel) {
  DriveButtons& panel = FreeDriving();
  const size_t last = panel.FreeModeMissions.size() - 1;
  points().EnterZone(*panel.FreeModeTriggers[last]);
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission));
  const double start = Time::time;
  points().EnterZone(*EndZone(panel, static_cast<int>(last)));
  // The win is due about 3 s after the end zone. An ordinary mission leaves isLevelCompleted false
  // at that point, so only the last one ends the level.
  AdvanceTo(start, 2.9);
  EXPECT_FALSE(gm().isLevelCompleted);
  AdvanceTo(start, 3.2);
  EXPECT_TRUE(gm().isLevelCompleted);
}

TEST_F(DriveMessagesTest, CoinRewardFlashesTheStarsForTwoAndAHalfSeconds) {
  DriveButtons& panel = Begin(3);
  const double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kRewardAd));
  // No frame has run yet, so both sets of stars must come on within the call itself.
  EXPECT_TRUE(Active(panel.MissionCompleteStars));
  EXPECT_TRUE(Active(gm().levelCmpltStars));
  AdvanceTo(start, 2.4);
  EXPECT_TRUE(Active(panel.MissionCompleteStars));
  AdvanceTo(start, 2.6);
  EXPECT_FALSE(Active(panel.MissionCompleteStars));
  EXPECT_FALSE(Active(gm().levelCmpltStars));
}

TEST_F(DriveMessagesTest, SkipButtonRunsTheLevelControllersSkip) {
  DriveButtons& panel = Begin(3);
  int skips = 0;
  // A counter is bound to the name the panel calls, so the test sees the request and how often it
  // is made. The odd spelling has to match.
  gm().Bind("SkipFastForword", [&skips] { ++skips; });
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kSkipBtn));
  EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace fh::test
