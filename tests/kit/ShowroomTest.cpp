// The kit's showroom: turning through the vehicles and buying them with the kit's coins.
#include <gmock/gmock.h>

#include "kit/VehicleSelection.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::test {
namespace {

// An empty component is enough for the warning, since the tests read only its enabled flag.
class Warning : public Component {
  FH_COMPONENT(Warning)
};

class ShowroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Use(nullptr);
    SceneObject* holder = SceneObject::Create("Showroom");
    room = holder->AddComponent<VehicleSelection>();
    // Each entry pairs a name with a function that builds the vehicle. The index is captured by
    // value because the function runs after the loop variable is gone.
    for (int i = 0; i < VehicleSelection::kVehicleCount; ++i)
      room->Vehicles.push_back({"Vehicle" + std::to_string(i), [i] { return SceneObject::Create("Shown" + std::to_string(i)); }});
    room->cashwarning = holder->AddComponent<Warning>();
    Frame();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60);
  }
  VehicleSelection* room = nullptr;
};

TEST_F(ShowroomTest, TurningBackStopsAtTheFirstVehicleAndForwardWrapsRound) {
  room->Prev_Vehicle();
  EXPECT_EQ(VehicleSelection::CurrentVehicle, 0);
  // The stored type counts from 1, so vehicle 0 is kept as 1.
  EXPECT_EQ(Prefs::GetInt(keys::VehicleType), 1);
  for (int i = 0; i < 4; ++i) room->Next_Vehicle();
  EXPECT_EQ(VehicleSelection::CurrentVehicle, 0) << "0 -> 1 -> 2 -> 3 -> 0";
  room->Next_Vehicle();
  Frame();
  EXPECT_EQ(room->truck->name, "Shown1");
  EXPECT_EQ(SceneObject::Find("Shown0"), nullptr) << "the vehicle on show before is gone";
}

TEST_F(ShowroomTest, BuyingVehicleTwoNeedsItsFullPrice) {
  room->Next_Vehicle();
  room->Next_Vehicle();  // vehicle 2: 2000 coins
  // One coin short must change nothing: the coins stay and the vehicle remains locked. Its key
  // counts from 1, so vehicle 2 is looked up as 3.
  Prefs::SetInt(keys::EarnedCoins, 1999);
  room->BuyThisItem();
  EXPECT_TRUE(room->cashwarning->enabled()) << "the warning shows";
  EXPECT_EQ(Prefs::GetInt(keys::EarnedCoins), 1999);
  EXPECT_EQ(Prefs::GetInt(keys::TruckAvialable(3)), 0);
  // 70 frames at 1/60 s are about 1.17 s, just past the second the warning lasts.
  Frame(70);
  EXPECT_FALSE(room->cashwarning->enabled()) << "for one second";

  // Holding exactly the price is enough here and leaves 0, unlike the aircraft shop, where the
  // items held must exceed it.
  Prefs::SetInt(keys::EarnedCoins, 2000);
  room->BuyThisItem();
  EXPECT_EQ(Prefs::GetInt(keys::EarnedCoins), 0);
  EXPECT_EQ(Prefs::GetInt(keys::TruckAvialable(3)), 1);
}

}  // namespace
}  // namespace fh::test
