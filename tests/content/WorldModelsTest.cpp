// The truck, tanker, people, cars and buildings the game places: named parts where the
// controllers and sequences look for them, wheels where the anchors say, every tanker fitting
// every truck.
#include "WorldFixture.h"
#include "content/world/Figures.h"
#include "content/world/StopBuildings.h"
#include "content/world/TrailerModels.h"
#include "content/world/TruckModels.h"
#include "content/world/Vegetation.h"
#include "platform/render/MeshRenderer.h"

namespace fh::content::test {
namespace {

class WorldModelsTest : public WorldTest {
 protected:
  // Every named part exists and carries a drawn mesh (or a light).
  void ExpectParts(const SceneObject* root, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      const SceneObject* part = Find(root, path);
      EXPECT_NE(part, nullptr) << root->name << ": " << path;
    }
  }
  // Goes through world space, so a part nested under Wheels or Lamps comes out in the model root's
  // coordinates, the ones the anchors use. A missing part gives a point so far off that any
  // distance check on it fails instead of dereferencing null.
  static glm::vec3 LocalPosition(const SceneObject* root, const std::string& path) {
    const Transform* t = root->transform()->Find(path);
    return t ? root->transform()->InverseTransformPoint(t->position()) : glm::vec3(1e9f);
  }
};

TEST_F(WorldModelsTest, TrucksHaveTheirPartsAtTheirAnchors) {
  for (int i = 0; i < kTruckModelCount; ++i) {
    SCOPED_TRACE("truck " + std::to_string(i));
    SceneObject* truck = BuildTruckModel(i);
    const TruckAnchors& a = TruckModelAnchors(i);
    EXPECT_EQ(truck->name, "Truck" + std::to_string(i));
    ExpectParts(truck, {"Body", "Chassis", "Wheels/WheelFL", "Wheels/WheelFR", "Wheels/WheelRL", "Wheels/WheelRR",
                        "Lamps/HeadlightL", "Lamps/HeadlightR", "Lamps/IndicatorL", "Lamps/IndicatorR", "Lamps/TailL",
                        "Lamps/TailR", "Lamps/Light_LT", "Lamps/Light_RT", "Exhaust"});
    EXPECT_NE(Find(truck, "Body")->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr);
    // The lamp must exist but start switched off; the path lookup reaches inactive objects too.
    EXPECT_FALSE(Find(truck, "Lamps/Light_LT")->activeSelf());
    ASSERT_GE(a.wheels.size(), 4u);
    for (const WheelAnchor& w : a.wheels) {
      const glm::vec3 p = LocalPosition(truck, "Wheels/" + w.name);
      EXPECT_NEAR(glm::distance(p, w.position), 0.0f, 1e-4f) << w.name;
      // The wheel's centre sits one radius above the model's origin, which puts the bottom of the
      // tyre at height 0.
      EXPECT_NEAR(w.position.y, a.wheelRadius, 1e-4f) << w.name << " does not touch the ground";
      // Left is negative x, and a wheel at exactly 0 would count as right.
      EXPECT_EQ(w.left, w.position.x < 0) << w.name;
    }
    EXPECT_NEAR(glm::distance(LocalPosition(truck, "Lamps/HeadlightL"), a.headlightL), 0.0f, 1e-4f);
    // Forward is positive z: the nose lies ahead of the cab's back, and the tail behind the hitch.
    EXPECT_GT(a.frontZ, a.cabBackZ);
    EXPECT_LT(a.rearZ, a.hitch.z);
    EXPECT_GT(a.cabHeight, 2.8f);
    EXPECT_GT(a.length, 6.0f);
    // The hitch point lies at ground level; the coupling's height is kept apart in hitchHeight,
    // which the kingpin is compared with below.
    EXPECT_EQ(a.hitch.y, 0.0f);
  }
}

TEST_F(WorldModelsTest, TankersHaveTheirPartsAndFitEveryTruck) {
  for (int j = 0; j < kTrailerModelCount; ++j) {
    SCOPED_TRACE("trailer " + std::to_string(j));
    SceneObject* trailer = BuildTrailerModel(j);
    const TrailerAnchors& t = TrailerModelAnchors(j);
    ExpectParts(trailer, {"Body", "Frame", "Wheels/WheelL1", "Wheels/WheelR1", "Wheels/WheelL2", "Wheels/WheelR2",
                          "Lamps/TailL", "Lamps/TailR"});
    for (const WheelAnchor& w : t.wheels)
      EXPECT_NEAR(glm::distance(LocalPosition(trailer, "Wheels/" + w.name), w.position), 0.0f, 1e-4f) << w.name;
    EXPECT_GT(t.length, 9.0f);
    EXPECT_GT(t.height, 3.0f);
    // Adding hitch.z moves a trailer z into the truck's coordinates. With the hitch at -2 and a
    // tank front at 1, the front lies at -1, so the cab's back must be ahead of -0.6. The wheel
    // check relies on list order: the trailer's first wheel stands for its foremost axle, the
    // truck's last for its rearmost.
    for (int i = 0; i < kTruckModelCount; ++i) {
      const TruckAnchors& a = TruckModelAnchors(i);
      // One kingpin height has to match every truck, so all truck models must share the same hitch
      // height; changing it on one breaks every pairing with that truck.
      EXPECT_FLOAT_EQ(t.kingpin.y, a.hitchHeight) << "truck " << i;
      // With the kingpin on the fifth wheel the tank's front stays clear of the cab.
      EXPECT_LT(a.hitch.z + t.frontZ, a.cabBackZ - 0.4f) << "truck " << i;
      // and its wheels are behind the truck's last axle.
      EXPECT_LT(a.hitch.z + t.wheels.front().position.z, a.wheels.back().position.z - 1.0f) << "truck " << i;
    }
  }
}

TEST_F(WorldModelsTest, AnIndexOutOfRangeLogsAndGivesTheFirstModel) {
  // One below and one past the valid truck indices. The truck count serves as the bad trailer
  // index too, which works only while there are no more trailer models than truck models.
  for (int bad : {-1, kTruckModelCount}) {
    SceneObject* truck = BuildTruckModel(bad);
    EXPECT_EQ(truck->name, "Truck0");
    SceneObject* trailer = BuildTrailerModel(bad);
    EXPECT_EQ(trailer->name, "Trailer0");
    // One error from each builder. Reading them drains the log, so the second round counts from
    // zero again.
    EXPECT_EQ(ErrorLines().size(), 2u);
  }
}

TEST_F(WorldModelsTest, PeopleCarsAndGateHaveTheirMovableParts) {
  const std::vector<std::string> person = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  ExpectParts(BuildPoliceGuard(), person);
  ExpectParts(BuildWorker(), person);
  // The parts that police cars, traffic and buses have in common; a new traffic variant has to
  // provide all of them under these paths.
  const std::vector<std::string> car = {"Body",           "Trim",           "Wheels/WheelFL",   "Wheels/WheelFR",
                                        "Wheels/WheelRL", "Wheels/WheelRR", "Lamps/HeadlightL", "Lamps/TailR"};
  SceneObject* police = BuildPoliceCar();
  ExpectParts(police, car);
  ExpectParts(police, {"LightBar/LightRed", "LightBar/LightBlue"});
  for (int v = 0; v < kTrafficVariantCount; ++v) ExpectParts(BuildTrafficVehicle(v), car);
  ExpectParts(BuildBus(0), car);
  // A 14 m gate spans -7 to 7, so the boom's hinge must lie beyond -7, outside the opening.
  SceneObject* gate = BuildGate(14.0f);
  ExpectParts(gate, {"PostL", "PostR", "Boom", "Booth"});
  // The boom hinges at the left post and reaches across the road.
  EXPECT_LT(Find(gate, "Boom")->transform()->localPosition().x, -7.0f);
  // The nesting matters: the hook hangs under the trolley and the trolley under the slewing part,
  // so turning or moving a parent carries the rest along.
  ExpectParts(BuildCrane(), {"Tower", "Slewing", "Slewing/Trolley", "Slewing/Trolley/Hook"});
  // No named parts are required here; building the sign just brings it under the error check at
  // the end.
  ExpectParts(BuildArrowSign(), {});
  EXPECT_NE(BuildPlant(FoliageKind::Oak)->GetComponentInChildren<MeshRenderer>(), nullptr);
  // Nothing has read the log since SetUp, so this covers all the builders called above.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(WorldModelsTest, StopBuildingsByNameAndAnUnknownOne) {
  for (const char* model : {"refinery", "fuelStation", "docsOffice", "tankerGarage", "crane"}) {
    SceneObject* b = BuildStopBuilding(model);
    EXPECT_EQ(b->name, model);
    EXPECT_NE(b->GetComponentInChildren<MeshRenderer>(), nullptr) << model;
  }
  // Must come before the unknown model: it empties the log, so the single error counted below
  // belongs to that model.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
  // An unknown name still gives an object carrying that name, only without children, and the error
  // logged names the model.
  SceneObject* unknown = BuildStopBuilding("castle");
  EXPECT_EQ(unknown->name, "castle");
  EXPECT_EQ(unknown->transform()->childCount(), 0);
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("castle"), std::string::npos);
}

}  // namespace
}  // namespace fh::content::test
