// The truck's zones beyond the stops, on the real gameplay scene: wrong-way checks, the
// free-driving offers, cut-scene zones, the trailer garage, rain zones and the skip flags.
#include <algorithm>
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include <glm/geometric.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/ui/Text.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

// Fixture for driving the truck's zone handler directly: a test hands a zone object to EnterZone
// instead of steering the truck into it. Begin has to run first, because points() and panel()
// dereference pointers that only its assertions check.
class ZonesTest : public GameplayTest {
 protected:
  // Loads a level and runs one frame before the button panel is checked. It can be called again
  // within a test to switch levels. A failed ASSERT here returns from Begin only, so the calling
  // test still carries on.
  void Begin(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_NE(TruckInteractionPoints::instance, nullptr);
    Time::timeScale = 1;
    Engine::Get().Frame(kFrame);
    ASSERT_TRUE(points().UIButtons);
    // Discards the lines logged during loading, so later error counts cover only what the test
    // itself caused.
    Log::TakeLines();
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static DriveButtons& panel() { return *points().UIButtons; }
  // A missing object or body also gives false, so expecting true proves more than expecting false
  // does.
  static bool Kinematic(const Ref<SceneObject>& object) {
    Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
    return body && body->isKinematic;
  }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  static bool BannerShown() { return panel().WrongWayMessage && panel().WrongWayMessage->sceneObject()->activeSelf(); }
  // The name is data: wrong-way and offer zones read their number from it, which is why the
  // default is a parsable "0".
  static SceneObject* Zone(const char* tag, const char* name = "0") {
    SceneObject* zone = SceneObject::Create(name);
    zone->tag = tag;
    return zone;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
};

// One step of a single drive. The rows build on each other, so their order matters.
struct WrongWayCase {
  const char* name;
  int highestAfter;
  bool banner;
  bool zoneStays;
};

TEST_F(ZonesTest, WrongWayZonesRecordTheHighestAndFlagDrivingBack) {
  Begin(3);
  points().Race_WrongCounter = 0;
  // The highest number climbs from 0 to 2. Meeting 2 again is not driving back, but 1 is below 2,
  // so the banner shows, that zone switches off and the record stays at 2. "x3" has no usable
  // number and changes nothing.
  const WrongWayCase drive[] = {
      {"0", 0, false, true}, {"2", 2, false, true}, {"2", 2, false, true}, {"1", 2, true, false}, {"x3", 2, false, true},
  };
  for (const WrongWayCase& c : drive) {
    SCOPED_TRACE(c.name);
    SceneObject* zone = Zone("WrongWay", c.name);
    points().EnterZone(*zone);
    EXPECT_EQ(points().Race_WrongCounter, c.highestAfter);
    EXPECT_EQ(BannerShown(), c.banner);
    EXPECT_EQ(zone->activeSelf(), c.zoneStays);
    // Outlasts the banner, so that the next row starts with it hidden.
    AdvanceGameTime(2.6);
    EXPECT_FALSE(BannerShown());
  }
  EXPECT_EQ(Errors(Log::TakeLines()).size(), 1u);  // the zone named "x3"
}

// In level 25 the zone's name plays no part: even one that is not a number raises the banner, and
// the counter stays at 0.
TEST_F(ZonesTest, FreeDrivingWarnsOnEveryWrongWayZoneAndKeepsIt) {
  Begin(25);
  for (const char* name : {"5", "0", "not a number"}) {
    SCOPED_TRACE(name);
    SceneObject* zone = Zone("WrongWay", name);
    points().EnterZone(*zone);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_EQ(points().Race_WrongCounter, 0);
    AdvanceGameTime(2.6);
  }
}

// The zone's number less two is the message index, and the label shows that index plus one: zone 2
// gives index 0 and label "1", zone 3 gives index 1 and label "2".
TEST_F(ZonesTest, MissionOffersAreIgnoredForFiveSeconds) {
  Begin(25);
  ASSERT_GE(panel().messages.size(), 2u);
  points().EnterZone(*Zone("FMM", "2"));
  EXPECT_EQ(panel().MissionNum, 2);
  EXPECT_EQ(points().MessageTxt, 0);
  EXPECT_TRUE(Active(panel().message_Pop));
  EXPECT_EQ(panel().messageNum->text, "1");
  EXPECT_TRUE(Active(panel().messages[0]));

  points().EnterZone(*Zone("FMM", "3"));  // within 5 s
  EXPECT_EQ(panel().MissionNum, 2);
  EXPECT_EQ(points().MessageTxt, 0);

  AdvanceGameTime(5.1);
  points().EnterZone(*Zone("FMM", "3"));
  EXPECT_EQ(panel().MissionNum, 3);
  EXPECT_EQ(panel().messageNum->text, "2");
  EXPECT_TRUE(Active(panel().messages[1]));

  // Lets the wait run out first, so the refusal below comes from the bad name. Mission_Once
  // staying false shows that a refused zone does not start a new wait.
  AdvanceGameTime(5.1);
  points().EnterZone(*Zone("FMM", "3b"));  // a scene error: logged, no offer
  EXPECT_EQ(points().MessageTxt, 1);
  EXPECT_FALSE(points().Mission_Once);
  EXPECT_EQ(Errors(Log::TakeLines()).size(), 1u);
}

TEST_F(ZonesTest, EveryZoneEntryClearsTheCutSceneSkipFlags) {
  Begin(3);
  for (const char* tag :
       {"Untagged", "RainCollider", "RaincolliderEnd", "CutScene", "tankergaurage", "FMM", "FMMC", "WrongWay"}) {
    SCOPED_TRACE(tag);
    // Set again on each pass, since the previous entry cleared them. "Untagged" in the list shows
    // that the clearing does not depend on a recognised tag.
    gm().Animal_skip_CutScene = gm().Tree_skip_CutScene = gm().Rock_skip_CutScene = gm().Traffic_skip_CutScene = true;
    points().EnterZone(*Zone(tag));
    EXPECT_FALSE(gm().Animal_skip_CutScene || gm().Tree_skip_CutScene || gm().Rock_skip_CutScene ||
                 gm().Traffic_skip_CutScene);
  }
}

struct CutSceneCountCase {
  int level;
  int addedStops;
};

TEST_F(ZonesTest, CutSceneZoneHoldsTheTruckAndCountsAsAStopOnlyInLevel22) {
  for (const CutSceneCountCase c : {CutSceneCountCase{22, 1}, CutSceneCountCase{3, 0}}) {
    SCOPED_TRACE(c.level);
    Begin(c.level);
    // Read after Begin, so the comparison is with the count this level starts from.
    const int before = gm().stopsCounter;
    points().EnterZone(*Zone("CutScene"));
    EXPECT_EQ(gm().stopsCounter, before + c.addedStops);
    EXPECT_TRUE(gm().isTimerStop);
    EXPECT_TRUE(Kinematic(gm().playerSettings.player));
    EXPECT_TRUE(Active(gm().UI_Panels.blackScreen));
    EXPECT_FALSE(Active(gm().UI_Elements.HUD));
  }
}

// Uses the scene's own collider. The checks at 1.9 and 2.1 seconds bracket the two-second delay.
TEST_F(ZonesTest, RockfallCutSceneDropsTheStonesAfterTwoSeconds) {
  Begin(1);
  ASSERT_TRUE(gm().Cutscene_Collider && gm().StonesFall);
  points().EnterZone(*gm().Cutscene_Collider);
  EXPECT_FALSE(gm().Cutscene_Collider->activeSelf());
  AdvanceGameTime(1.9);
  EXPECT_FALSE(gm().StonesFall->activeSelf());
  EXPECT_TRUE(Active(gm().UI_Panels.blackScreen));
  AdvanceGameTime(0.2);
  EXPECT_TRUE(gm().StonesFall->activeSelf());
  EXPECT_FALSE(Active(gm().UI_Panels.blackScreen));
  // The level controller's rockfall holds the truck until its own hand-back.
  EXPECT_TRUE(gm().Rock_skip_CutScene);
  EXPECT_TRUE(Kinematic(gm().playerSettings.player));
  EXPECT_TRUE(gm().isTimerStop);
}

struct TrailerDrawCase {
  float draw;
  int trailer;
};

// Needs no scene, as the index depends on the draw alone. Plain truncation would turn 4.0 into 4,
// one past the last of the four trailers, so it folds back to 3.
TEST(TrailerSwapIndex, TruncatesTheDrawAndCountsFourAsThree) {
  const TrailerDrawCase cases[] = {{0.0f, 0}, {0.99f, 0}, {1.0f, 1}, {2.5f, 2}, {3.999f, 3}, {4.0f, 3}};
  for (const TrailerDrawCase& c : cases) EXPECT_EQ(TruckInteractionPoints::TrailerIndex(c.draw), c.trailer) << c.draw;
}

TEST_F(ZonesTest, TrailerGarageSwapsInOneOfTheFirstFourTrailers) {
  Begin(3);
  ASSERT_GE(points().Trucks.size(), 4u);
  SceneObject* zone = Zone("tankergaurage");
  points().EnterZone(*zone);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(Active(gm().UI_Panels.blackScreen));
  EXPECT_TRUE(Kinematic(gm().playerSettings.player));

  AdvanceGameTime(1.1);
  // Exactly one of the four may be active, and it must be the same object the game now holds as
  // the player's trailer.
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    if (!Active(points().Trucks[static_cast<size_t>(i)])) continue;
    ++shown;
    EXPECT_EQ(gm().playerSettings.playerTanker.get(), points().Trucks[static_cast<size_t>(i)].get());
  }
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(Kinematic(gm().playerSettings.player));
  EXPECT_FALSE(Active(gm().UI_Panels.blackScreen));

  // The new trailer rides on the truck's hitch: it follows the truck as it drives off.
  SceneObject* truck = gm().playerSettings.player.get();
  SceneObject* trailer = gm().playerSettings.playerTanker.get();
  // Taken after the swap and before driving. A steady gap means something only if the truck moved,
  // hence the separate check for more than 3 units travelled.
  const float gap = glm::distance(truck->transform()->position(), trailer->transform()->position());
  const glm::vec3 from = truck->transform()->position();
  panel().gasButton->GetComponent<OnScreenInput>()->pressing = true;
  AdvanceGameTime(6.0);
  panel().gasButton->GetComponent<OnScreenInput>()->pressing = false;
  EXPECT_GT(glm::distance(from, truck->transform()->position()), 3.0f);
  EXPECT_NEAR(glm::distance(truck->transform()->position(), trailer->transform()->position()), gap, 0.2f);

  // The swap draws its trailer from the game's seeded random source.
  for (uint64_t seed : {1u, 7u, 42u}) {
    Random::InitState(seed);
    const int expected = TruckInteractionPoints::TrailerIndex(Random::Range(0.0f, 4.0f));
    // Rewinds the generator after the test has used the first draw to work out the expected
    // trailer, so the swap sees the same value. This holds only while the swap's first draw is the
    // one that picks the trailer.
    Random::InitState(seed);
    points().waitforsec();
    EXPECT_EQ(gm().playerSettings.playerTanker.get(), points().Trucks[static_cast<size_t>(expected)].get()) << seed;
    EXPECT_TRUE(Active(points().Trucks[static_cast<size_t>(expected)]));
  }
}

TEST_F(ZonesTest, RespawnRestoresTheViewATunnelForced) {
  Begin(3);
  Prefs::SetInt(keys::CurrentCamera, 0);
  points().EnterZone(*Zone("TunnalS"));
  // Without this, the later check that the flag is cleared would pass even if the tunnel had never
  // changed the view.
  ASSERT_TRUE(points().camChnaged);
  ASSERT_TRUE(points().CallOperation(TruckInteractionPoints::kRespawnclosed));
  EXPECT_FALSE(points().camChnaged);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentCamera), 0);
  EXPECT_TRUE(Active(panel().CameraBtn));
  EXPECT_FALSE(Active(points().dashBoard));
  EXPECT_TRUE(Active(gm().mainCamera));
}

}  // namespace
}  // namespace fh::test
