// The drive panel's messages and missions on the real gameplay scene: the pause sequence and
// its resume, the wrong-way banner, free-driving offers and their completion, the star flash
// and the cut-scene skip.
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "ads/AdsRecorder.h"
#include "menu/Pause_Panel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class DriveMessagesTest : public GameplayTest {
 protected:
  void TearDown() override {
    AudioListener::set_pause(false);
    GameplayTest::TearDown();
  }
  DriveButtons& Begin(int level) {
    StartLevel(level);
    EXPECT_TRUE(GameManager::instance && gm().levelReady());
    Time::timeScale = 1;
    Engine::Get().Frame(kFrame);
    EXPECT_NE(DriveButtons::instance, nullptr);
    EXPECT_NE(TruckInteractionPoints::instance, nullptr);
    return *DriveButtons::instance;
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  template <class T>
  static bool Shown(const Ref<T>& graphic) {
    return graphic && graphic->sceneObject()->activeSelf();
  }
  // Runs frames until `seconds` of game time have passed since `start`, or the game freezes.
  static void AdvanceTo(double start, double seconds) {
    while (Time::time < start + seconds && Time::timeScale > 0) Engine::Get().Frame(kFrame);
  }
  static std::vector<Ref<SceneObject>> Objects(int count, bool active) {
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < count; ++i) {
      SceneObject* object = SceneObject::Create("Test" + std::to_string(i));
      object->SetActive(active);
      objects.emplace_back(object);
    }
    return objects;
  }
  static bool AllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
      if (object->activeSelf() != active) return false;
    return true;
  }
};

TEST_F(DriveMessagesTest, PauseOpensThePanelAfterTheAdThenFreezesAndResumeUndoesIt) {
  testing::AdsRecorder ads;
  ads.Install();
  ads->AwardIndex = 0;
  DriveButtons& panel = Begin(20);
  SceneObject* pause = gm().UI_Panels.pausedPanel.get();
  ASSERT_NE(pause, nullptr);
  const auto shown = [pause] { return pause->GetComponent<Canvas>()->enabled(); };
  gm().playerSettings.player->GetComponent<VehicleController>()->speed = 60;
  panel.CruseControlON();

  const double start = Time::time;
  ads.calls.clear();
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kPauseBtn));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitialAd", "ShowRectBannerAd"}));
  EXPECT_EQ(ads->AwardIndex, 2);
  AdvanceTo(start, 1.1);
  EXPECT_FALSE(shown());

  AdvanceTo(start, 1.25);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(pause->GetComponent<GraphicRaycaster>()->enabled());
  EXPECT_TRUE(pause->transform()->GetChild(1)->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(pause->GetComponent<Pause_Panel>()->enabled());
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(panel.Curise);
  EXPECT_EQ(Time::timeScale, 1.0f);

  AdvanceTo(start, 1.65);
  EXPECT_EQ(Time::timeScale, 1.0f);
  AdvanceTo(start, 1.8);
  EXPECT_EQ(Time::timeScale, 0.0f);

  ASSERT_TRUE(pause->GetComponent<Pause_Panel>()->CallOperation(Pause_Panel::kResume));
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FALSE(shown());
}

struct BlinkSample {
  double at;
  bool shown;
};

TEST_F(DriveMessagesTest, WrongWayBannerBlinksThreeTimesOnlyForItsType) {
  DriveButtons& panel = Begin(3);
  const int running = panel.RunningSequenceCount();
  panel.StartMission_WrongMessage("SomethingElse");
  EXPECT_EQ(panel.RunningSequenceCount(), running);

  const double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission_WrongMessage, OperationArgs::array({"WrongMesage"})));
  const BlinkSample samples[] = {{0.25, true}, {0.75, false}, {1.25, true}, {1.75, false}, {2.25, true}, {2.75, false}};
  for (const BlinkSample& s : samples) {
    AdvanceTo(start, s.at);
    EXPECT_EQ(Shown(panel.WrongWayMessage), s.shown) << s.at;
  }
}

TEST_F(DriveMessagesTest, CompletedMissionFlashesTheStarsAndResetsTheOffers) {
  DriveButtons& panel = Begin(25);
  ASSERT_GE(panel.messages.size(), 3u);
  points().MessageTxt = 1;
  points().MessageIndex = 2;
  panel.messages[2]->SetActive(true);
  panel.FreeModeTriggers = Objects(2, false);
  panel.FreeModeMissions = Objects(1, true);
  SceneObject* end = SceneObject::Create("0");
  end->tag = "FMMC";

  const double start = Time::time;
  points().EnterZone(*end);
  EXPECT_FALSE(gm().stops[0]->activeSelf());
  AdvanceTo(start, 0.5);
  EXPECT_TRUE(Active(panel.MissionCompleteStars));
  EXPECT_TRUE(Active(gm().levelCmpltStars));
  AdvanceTo(start, 1.5);
  EXPECT_FALSE(Active(panel.MissionCompleteStars));
  EXPECT_TRUE(Active(gm().levelCmpltStars));
  AdvanceTo(start, 3.2);
  EXPECT_FALSE(Active(gm().levelCmpltStars));
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_EQ(points().MessageIndex, -1);
  EXPECT_FALSE(panel.messages[2]->activeSelf());
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, true));
  EXPECT_TRUE(AllActive(panel.FreeModeMissions, false));
}

TEST_F(DriveMessagesTest, DecliningClosesTheOffersForTwentySecondsAcceptingStartsTheMission) {
  DriveButtons& panel = Begin(25);
  panel.FreeModeTriggers = Objects(2, true);
  panel.FreeModeMissions = Objects(4, false);
  SceneObject* offer = SceneObject::Create("3");
  offer->tag = "FMM";
  points().EnterZone(*offer);
  ASSERT_EQ(points().MessageTxt, 0);

  double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kNOMission));
  EXPECT_FALSE(Active(panel.message_Pop));
  EXPECT_FALSE(Active(panel.MissionBtn));
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  AdvanceTo(start, 19.9);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  AdvanceTo(start, 20.1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, true));

  points().EnterZone(*offer);
  start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kStartMission));
  EXPECT_TRUE(panel.FreeModeMissions[3]->activeSelf());
  EXPECT_FALSE(panel.FreeModeMissions[2]->activeSelf());
  EXPECT_EQ(points().MessageTxt, -1);
  EXPECT_TRUE(AllActive(panel.FreeModeTriggers, false));
  EXPECT_TRUE(Shown(panel.MissionMessage));
  AdvanceTo(start, 4.9);
  EXPECT_TRUE(Shown(panel.MissionMessage));
  AdvanceTo(start, 5.1);
  EXPECT_FALSE(Shown(panel.MissionMessage));
}

TEST_F(DriveMessagesTest, CoinRewardFlashesTheStarsForTwoAndAHalfSeconds) {
  DriveButtons& panel = Begin(3);
  const double start = Time::time;
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kRewardAd));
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
  gm().Bind("SkipFastForword", [&skips] { ++skips; });
  ASSERT_TRUE(panel.CallOperation(DriveButtons::kSkipBtn));
  EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace fh::test
