// A missing object means its step is skipped: any reference of the GameManager or the truck set
// to null in the middle of a level (as the automation's "set" can), then 10 s of play driven by
// the autopilot, ends without a crash.
#include <string>
#include <vector>

#include "../level/GameplayFixture.h"
#include "app/Autopilot.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

constexpr double kPlaySeconds = 10;

// Dotted names of the fields that hold a reference to an object (a path) now, records included.
void CollectReferences(const Json& fields, const std::string& prefix, std::vector<std::string>& out) {
  for (const auto& [name, value] : fields.items()) {
    const bool isPath = value.is_array() && !value.empty() && value[0].is_string();
    if (isPath) out.push_back(prefix + name);
    else if (value.is_object()) CollectReferences(value, prefix + name + ".", out);
  }
}

std::vector<std::string> References(Component& component) {
  std::vector<std::string> names;
  CollectReferences(ListFields(component), "", names);
  return names;
}

class MissingObjectsTest : public GameplayTest {
 protected:
  // Level `level` built, then `clear` run, then the autopilot drives for kPlaySeconds.
  template <class Clear>
  void PlayWithout(int level, Clear clear) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady()) << "level " << level;
    clear();
    Autopilot autopilot(level, kPlaySeconds + 5);
    const double start = Time::time, end = Time::time + kPlaySeconds;
    while (Time::time < end && !autopilot.Tick()) Engine::Get().Frame(kFrame);
    played = Time::time - start;
  }

  double played = 0;  // game seconds of the last PlayWithout

  static Component* Truck() {
    TruckInteractionPoints* truck = TruckInteractionPoints::instance;
    return truck;
  }
};

TEST_F(MissingObjectsTest, EachReferenceOfTheGameManagerAndTheTruckSetToNull) {
  StartLevel(3);
  ASSERT_TRUE(GameManager::instance && Truck());
  const std::vector<std::string> managerRefs = References(gm());
  const std::vector<std::string> truckRefs = References(*Truck());
  ASSERT_GT(managerRefs.size(), 20u);
  ASSERT_GT(truckRefs.size(), 5u);
  int cleared = 0;
  for (const auto& [owner, refs] : {std::pair{"GameManager", managerRefs}, std::pair{"TruckInteractionPoints", truckRefs}}) {
    for (const std::string& field : refs) {
      SCOPED_TRACE(std::string(owner) + "." + field);
      SetUp();
      PlayWithout(3, [&] {
        Component* c = std::string(owner) == "GameManager" ? static_cast<Component*>(&gm()) : Truck();
        ASSERT_NE(c, nullptr);
        cleared += SetField(*c, field, nullptr).ok;
      });
      EXPECT_GE(played, kPlaySeconds - 0.1);
      TearDown();
    }
  }
  EXPECT_GT(cleared, 25);
}

// Every reference at once, on every level: each skipped step meets the others missing too.
TEST_F(MissingObjectsTest, EveryReferenceAtOnceOnEveryLevel) {
  for (int level = 0; level < level::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    SetUp();
    PlayWithout(level, [] {
      for (Component* c : {static_cast<Component*>(GameManager::instance), Truck()}) {
        if (!c) continue;
        for (const std::string& field : References(*c)) SetField(*c, field, nullptr);
      }
    });
    EXPECT_GE(played, kPlaySeconds - 0.1);
    TearDown();
  }
}

}  // namespace
}  // namespace fh::test
