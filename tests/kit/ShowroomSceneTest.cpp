// The showroom scene as a player meets it: the hangar and its aircraft shop, the body paint,
// the choice between the course and free driving, and free driving with its traffic.
#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "content/kit/StuntScenes.h"
#include "kit/AircraftShop.h"
#include "kit/CarsManager.h"
#include "kit/ModeChoice.h"
#include "kit/RadialSlider.h"
#include "kit/ShowroomPieces.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "traffic/WayPointFollower.h"

namespace fh::test {
namespace {

using ShowroomSceneTest = KitSceneTest;

TEST_F(ShowroomSceneTest, TheHangarTurnsThroughTheOwnedAircraftOnly) {
  Prefs::SetString(keys::PlaneAvailable(2), PlaneSelection::kFalse);
  Prefs::SetString(keys::PlaneAvailable(3), PlaneSelection::kFalse);
  Prefs::SetString(keys::PlaneAvailable(4), PlaneSelection::kTrue);
  // The number bought is stored apart from the availability keys, so the two have to be set to
  // agree: one bought, which is plane 4.
  Prefs::SetInt(keys::PlanesBought, 1);
  ASSERT_EQ(Load(content::kShowroomSceneName), std::vector<std::string>{});
  // Plane 1 and planes 5 to 8 were not set above, so these values come from loading the scene.
  EXPECT_EQ(Prefs::GetString(keys::PlaneAvailable(1)), "true");
  for (int n = 5; n <= 8; ++n) EXPECT_EQ(Prefs::GetString(keys::PlaneAvailable(n)), "false") << n;

  auto* hangar = FindFirst<PlaneSelection>();
  ASSERT_NE(hangar, nullptr);
  SceneObject* vehicles = Object("VehiclePanel");
  SceneObject* spot = Object("Cposition");
  SceneObject* panel = hangar->PlaneSelectionPanel.get();
  EXPECT_FALSE(Shown(panel));
  Click(Object("HangarBtn"));
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(Shown(vehicles));
  EXPECT_FALSE(Shown(spot)) << "the vehicle on show makes way for the aircraft";
  EXPECT_TRUE(Shown(hangar->ButtonPlaneChange.get())) << "a second aircraft is owned";
  EXPECT_TRUE(Shown(hangar->ShopButton.get()));

  struct Step {
    const char* operation;
    int plane;  // 1-based
    const char* name;
  };
  // The first row has no operation and checks the aircraft shown when the hangar opens. With only
  // planes 1 and 4 owned, going on from 4 passes over 5 to 8 and wraps to 1, and going back from 1
  // wraps to 4.
  const Step steps[] = {{nullptr, 1, "C-130"},
                        {PlaneSelection::kNextPlane, 4, "Bf 110"},  // planes 2 and 3 are skipped
                        {PlaneSelection::kNextPlane, 1, "C-130"},
                        {PlaneSelection::kPreviousPlane, 4, "Bf 110"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.plane);
    if (s.operation) hangar->CallOperation(s.operation);
    Engine::Get().Frame(1.0 / 60);
    // Count starts at 0 and the stored type at 1, so plane 4 is Count 3 and is stored as 4.
    EXPECT_EQ(hangar->Count, s.plane - 1);
    EXPECT_EQ(Prefs::GetInt(keys::PlaneType), s.plane);
    EXPECT_EQ(hangar->PlaneNameLabel->text, s.name);
    // Exactly one model may be visible, so the others are checked for being hidden as well.
    for (size_t i = 0; i < hangar->PlayerPlanes.size(); ++i)
      EXPECT_EQ(Shown(hangar->PlayerPlanes[i].get()), static_cast<int>(i) == s.plane - 1) << i;
  }

  // Leaving has to undo what opening the hangar did, bringing back both the vehicle panel and the
  // vehicle on show.
  Click(Under(panel, "BackBtn"));
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(Shown(vehicles));
  EXPECT_TRUE(Shown(spot));
  EXPECT_FALSE(Shown(hangar->AvailablePlanes.get()));
}

TEST_F(ShowroomSceneTest, TheShopSellsAPickedAircraftForLessThanTheItemsHeldAndOnlyOnce) {
  Prefs::SetInt(keys::EarnedItems, 150);
  ASSERT_EQ(Load(content::kShowroomSceneName), std::vector<std::string>{});
  auto* hangar = FindFirst<PlaneSelection>();
  EXPECT_FALSE(Shown(hangar->ButtonPlaneChange.get())) << "nothing bought yet: no arrows";
  Click(Object("HangarBtn"));
  Click(Under(hangar->PlaneSelectionPanel.get(), "ShopBtn"));
  EXPECT_FALSE(Shown(hangar->PlaneSelectionPanel.get()));
  EXPECT_FALSE(Shown(hangar->AvailablePlanes.get()));
  ASSERT_TRUE(Shown(hangar->ShoppingPanel.get()));
  auto* shop = FindFirst<ShoppingPanelScript>();
  ASSERT_NE(shop, nullptr);
  // A Count of -1 means that no card is picked, and a purchase in that state must leave the items
  // and the number bought alone.
  EXPECT_EQ(shop->Count, -1);
  EXPECT_EQ(shop->EarnedCoins->text, " : 150");

  SceneObject* buy = Under(hangar->ShoppingPanel.get(), "BuyBtn");
  Click(buy);  // nothing picked
  EXPECT_EQ(Prefs::GetInt(keys::EarnedItems), 150);
  EXPECT_EQ(Prefs::GetInt(keys::PlanesBought), 0);

  // Card, items held, whether it sells (a price must be below the items held), items after.
  struct Case {
    int card, items;
    bool sells;
    int left;
  };
  // The rows share one shop and build on each other: the second needs the purchase made in the
  // first, and the fourth buys the card refused in the third. Their order therefore matters.
  const Case cases[] = {{1, 150, true, 50},    // 100 items
                        {1, 500, false, 500},  // owned now: not sold twice
                        {2, 200, false, 200},  // 200 is not below 200
                        {2, 201, true, 1}};
  int bought = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Setting the items afresh in each round makes the expected remainder independent of what the
    // round before left over.
    Prefs::SetInt(keys::EarnedItems, c.items);
    Click(Under(hangar->ShoppingPanel.get(), ("Item" + std::to_string(c.card) + "Btn").c_str()));
    Click(buy);
    bought += c.sells ? 1 : 0;
    EXPECT_EQ(Prefs::GetInt(keys::EarnedItems), c.left);
    // Card n sells plane n + 1, since plane 1 is owned from the start. The test for card 1 covers
    // the second row, where nothing is sold but plane 2 is already owned; in the third row card 2
    // is refused and plane 3 stays "false".
    EXPECT_EQ(Prefs::GetString(keys::PlaneAvailable(c.card + 1)), c.sells || c.card == 1 ? "true" : "false");
    EXPECT_EQ(Prefs::GetInt(keys::PlanesBought), bought);
    if (c.sells) {
      // The label is compared only after a sale, because the items were written straight to the
      // preferences and a refused purchase leaves them as they were.
      EXPECT_EQ(shop->EarnedCoins->text, " : " + std::to_string(c.left));
    }
  }
  EXPECT_FALSE(shop->ItemCards[1]->interactable()) << "an owned aircraft's card cannot be picked";
  EXPECT_TRUE(Shown(shop->Owned[1].get()));
  EXPECT_TRUE(shop->ItemCards[3]->interactable());

  // Back in the hangar the arrows reach the new aircraft; with all three bought the shop closes.
  Click(Under(hangar->ShoppingPanel.get(), "BackBtn"));
  EXPECT_TRUE(Shown(hangar->PlaneSelectionPanel.get()));
  EXPECT_TRUE(Shown(hangar->ButtonPlaneChange.get()));
  // From plane 1 the next owned one is plane 2, bought with card 1, so Count becomes 1.
  hangar->NextPlane();
  EXPECT_EQ(hangar->Count, 1);
  Prefs::SetString(keys::PlaneAvailable(4), PlaneSelection::kTrue);
  Prefs::SetInt(keys::PlanesBought, 3);
  // Loading again builds a new hangar that starts from the changed preferences, so it has to be
  // found anew; the earlier pointer belongs to the scene that was left.
  Load(content::kShowroomSceneName);
  // The button sits inside the hangar panel, which is closed after loading, so it would count as
  // hidden either way. activeSelf reads the button's own switch.
  EXPECT_FALSE(FindFirst<PlaneSelection>()->ShopButton->activeSelf());
}

TEST_F(ShowroomSceneTest, TheVehicleOnShowWearsTheStoredBodyPaint) {
  // Paint 8 is kept while 0, 9 and -3 all fall back to paint 1, so values on both sides of the
  // accepted range are covered.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {8, 8}, {9, 1}, {-3, 1}};  // stored, worn
  for (auto [stored, worn] : cases) {
    SCOPED_TRACE(stored);
    Prefs::SetInt(keys::CarDesign, stored);
    // The scene is loaded in each round after the preference is written, and the room and its
    // truck are looked up again because the load replaces them.
    ASSERT_EQ(Load(content::kShowroomSceneName), std::vector<std::string>{});
    auto* room = FindFirst<VehicleSelection>();
    ASSERT_TRUE(room->truck);
    Transform* body = room->truck->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    // This compares the material itself and not its name, so it relies on Load giving the same
    // object for the same name.
    EXPECT_EQ(body->sceneObject()->GetComponent<Renderer>()->sharedMaterial(),
              Resources::Load<Material>(ChangeVehicleMaterial::MaterialName(worn)));
  }
}

TEST_F(ShowroomSceneTest, FreeDriveChosenInTheShowroomLeadsToFreeDrivingAndEscapeComesBack) {
  Prefs::SetString(keys::mode, VehicleSelection::kCareerMode);  // as the main menu's entry leaves it
  ASSERT_EQ(Load(content::kShowroomSceneName), std::vector<std::string>{});
  auto* choice = FindFirst<ModeChoice>();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(Shown(choice->CareerOn.get()));
  EXPECT_FALSE(Shown(choice->FreeOn.get()));
  // The steering chosen for the course (the wheel) leaves free driving on its arrows.
  auto* controls = FindFirst<SteeringControlSelection>();
  EXPECT_EQ(Prefs::GetString(keys::SteerControl), SteeringControlSelection::kButtons) << "reset on entering";
  Click(Object("ControlsBtn"));
  ASSERT_TRUE(Shown(controls->SettingsPanel.get()));
  Click(Under(controls->SettingsPanel.get(), "SteeringBtn"));
  EXPECT_EQ(Prefs::GetString(keys::SteerControl), SteeringControlSelection::kSteering);
  EXPECT_TRUE(Shown(controls->SteerOn.get()));
  EXPECT_FALSE(Shown(controls->ButtonOn.get()));
  Click(Under(controls->SettingsPanel.get(), "OkBtn"));
  EXPECT_FALSE(Shown(controls->SettingsPanel.get()));

  Click(Object("FreeModeBtn"));
  EXPECT_EQ(Prefs::GetString(keys::mode), ModeChoice::kFreeMode);
  EXPECT_FALSE(Shown(choice->CareerOn.get()));
  EXPECT_TRUE(Shown(choice->FreeOn.get()));

  // The stored mode decides where this button leads: to free driving here, and to the level list
  // at the end of the test.
  Click(Object("SelectBtn"));
  // The change of scene does not come with the click itself, so time has to pass before the active
  // scene is checked.
  Advance(1.6);
  ASSERT_EQ(SceneManager::GetActiveScene().name, content::kFreeModeSceneName);
  auto* vc = FindFirst<VehicleController>();
  ASSERT_NE(vc, nullptr);
  ASSERT_TRUE(vc->gasPedalUI) << "free driving has the pedals";
  EXPECT_TRUE(vc->mobileController);
  EXPECT_TRUE(Shown(vc->gasPedalUI->sceneObject()));
  EXPECT_TRUE(Shown(vc->rightArrowUI->sceneObject()));
  // The wheel was stored above, yet free driving reports the buttons. The string_view makes this a
  // comparison of characters and not of addresses.
  EXPECT_EQ(VehicleController::SteeringMode(), std::string_view(SteeringControlSelection::kButtons));

  Input::FeedKey(KeyCode::Escape, true);
  Engine::Get().Frame(1.0 / 60);
  // The key is released before the next frame, so it is not still held down in the showroom that
  // opens.
  Input::FeedKey(KeyCode::Escape, false);
  Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, content::kShowroomSceneName);

  // Back to the course: SELECT opens the level list.
  Click(Object("CourseModeBtn"));
  Click(Object("SelectBtn"));
  Advance(1.6);
  EXPECT_EQ(SceneManager::GetActiveScene().name, content::kLevelSelectionSceneName);
}

TEST_F(ShowroomSceneTest, FreeDrivingsSpawnerAddsAVehicleEverySixteenAndAHalfSeconds) {
  // A single frame keeps the clock close to zero, so the waits below can be counted from the load.
  ASSERT_EQ(Load(content::kFreeModeSceneName, 1), std::vector<std::string>{});
  auto* spawner = FindFirst<CarsManager>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->Spawned().size(), 1u);
  Advance(16.4);
  EXPECT_EQ(spawner->Spawned().size(), 1u);
  // Further vehicles are due at 16.5, 33 and 49.5 s and the next only at 66 s, so a minute gives
  // the first one plus three.
  Advance(60 - 16.4);
  ASSERT_EQ(spawner->Spawned().size(), 4u) << "three besides the first after a minute";
  // Templates in turn, back to the first after the last; each out on the road.
  EXPECT_EQ(spawner->Spawned()[3]->name, spawner->Spawned()[0]->name);
  // The fourth vehicle shares the first one's name while the second and third differ, as three
  // templates used in turn would give.
  EXPECT_NE(spawner->Spawned()[1]->name, spawner->Spawned()[2]->name);
  for (const auto& car : spawner->Spawned()) {
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->activeSelf()) << car->name;
    // A vehicle on the road stands at the top of the scene and not under the spawner.
    EXPECT_EQ(car->transform()->parent(), nullptr);
    EXPECT_FALSE(car->GetComponent<WayPointFollower>()->waypoints.empty());
  }
  const glm::vec3 first = spawner->Spawned()[0]->transform()->position();
  EXPECT_GT(glm::length(first - spawner->transform()->GetChild(0)->position()), 20.0f) << "the first has driven off";
  spawner->CallOperation(CarsManager::kDestoryCar);
  // Right after this operation the newest vehicle is still in the list and hangs under the spawner
  // again.
  EXPECT_EQ(spawner->Spawned().back()->transform()->parent(), spawner->transform());
}

}  // namespace
}  // namespace fh::test
