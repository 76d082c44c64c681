// The garage: browsing, the bars, buying, confirming and its back control, in the real scene.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/levels/DataRoot.h"
#include "level/SceneLookup.h"
#include "menu/CarsValues.h"
#include "menu/MenuFixture.h"

namespace fh::testing {
namespace {

using level::IsPanelShown;

// Drives the truck and trailer showroom through the menu's own handlers in a loaded scene, then
// reads back which objects are on, the bar values, the cash and the stored keys. _Next, _Previous,
// _Select and _Purchase act on whichever panel is open: trucks first, then trailers once _Select
// has confirmed a truck. Tests enter through OpenGarage, except the two on stored choices, which
// write their keys and load the menu themselves because the choices are read at start. The cash
// balance is static, so the tests that buy set it just before the purchase.
class Garage : public MenuScene {
 protected:
  // The start state and the ads are set up before the scene loads, so the menu finds both when it
  // starts. The reference belongs to the scene just loaded, so take a new one after each call.
  MainMenuManager& OpenGarage() {
    NotFirstStart();
    InstallAds();
    MainMenuManager& menu = LoadMenu();
    menu._PlayBtn();
    return menu;
  }
  static float Price(const Ref<SceneObject>& item) { return item->GetComponent<CarsValues>()->price; }
  // Comparing this count with 1 catches an old item left on beside the new one, which a check of
  // the new item alone would miss.
  static int ShownCount(const std::vector<Ref<SceneObject>>& items) {
    int shown = 0;
    for (const auto& item : items) shown += Active(item) ? 1 : 0;
    return shown;
  }
};

TEST_F(Garage, BrowsingWrapsAroundOnBothPanels) {
  MainMenuManager& menu = OpenGarage();
  const int lastTruck = static_cast<int>(menu.objects.size()) - 1;
  // With a single truck, stepping back from 0 would land on 0 again and prove nothing, so a short
  // list ends the test here.
  ASSERT_GE(lastTruck, 3);
  menu._Previous();
  EXPECT_EQ(menu.activeObjectIndex, lastTruck);
  EXPECT_TRUE(Active(menu.objects.back()));
  EXPECT_EQ(ShownCount(menu.objects), 1);
  menu._Next();
  EXPECT_EQ(menu.activeObjectIndex, 0);
  EXPECT_TRUE(Active(menu.objects[0]));
  EXPECT_EQ(ShownCount(menu.objects), 1);

  menu._Select();  // on to the trailers
  menu._Previous();
  // Trucks and trailers keep separate indexes, and browsing one must leave the other where it was.
  EXPECT_EQ(menu.activeObjectIndextrailer, static_cast<int>(menu.trailerObjects.size()) - 1);
  menu._Next();
  EXPECT_EQ(menu.activeObjectIndextrailer, 0);
  EXPECT_EQ(menu.activeObjectIndex, 0);  // the truck stays chosen
  EXPECT_EQ(ShownCount(menu.trailerObjects), 1);
}

TEST_F(Garage, TheBarsRiseOverAFifthOfASecondAndRestartFromTheEngineBarsPosition) {
  MainMenuManager& menu = OpenGarage();
  const auto* truck0 = menu.objects[0]->GetComponent<CarsValues>();
  // Longer than the 0.2 s rise, so the bars have reached their final values.
  Advance(0.25);
  // A bar shows the value as a fraction of a fixed full scale, 3500 for the engine and 2000 for
  // the brakes: an engine of 1750 would fill it to 0.5.
  EXPECT_FLOAT_EQ(menu.enigneVal->value(), truck0->engine / 3500);
  EXPECT_FLOAT_EQ(menu.brakesVal->value(), truck0->brakes / 2000);

  menu._Next();
  const auto* truck1 = menu.objects[1]->GetComponent<CarsValues>();
  // Half of the 0.2 s rise, so the engine value must lie strictly between the two trucks. This
  // needs truck 1 to have the stronger engine.
  Advance(0.1);
  const float midway = menu.e_Val;
  EXPECT_GT(midway, truck0->engine / 3500);
  EXPECT_LT(midway, truck1->engine / 3500);
  menu._Next();  // quickly on: the engine bar starts where it is, the others from truck 1's values
  // The starting values are set inside _Next, so they are read before another frame runs. Only the
  // engine keeps its halfway position; the other three start from truck 1's full values although
  // their rise was cut short.
  EXPECT_FLOAT_EQ(menu.E_PV, menu.enigneVal->value());
  EXPECT_FLOAT_EQ(menu.A_PV, truck1->accleration / 30);
  EXPECT_FLOAT_EQ(menu.H_PV, truck1->handling / 50);
  EXPECT_FLOAT_EQ(menu.B_PV, truck1->brakes / 2000);
  Advance(0.25);
  const auto* truck2 = menu.objects[2]->GetComponent<CarsValues>();
  EXPECT_FLOAT_EQ(menu.handlingValue->value(), truck2->handling / 50);
  EXPECT_FLOAT_EQ(menu.accValue->value(), truck2->accleration / 30);
}

TEST_F(Garage, ABalanceOfExactlyThePriceBuysTheTruckAndLeavesZero) {
  MainMenuManager& menu = OpenGarage();
  menu._Next();
  // The buttons and the price text are read after a frame has run, here and again after the
  // purchase.
  Advance(kFrame);
  EXPECT_TRUE(Active(menu.purchaseBtn));
  EXPECT_TRUE(Active(menu.lockedImage));
  EXPECT_FALSE(Active(menu.selectBtn));
  EXPECT_TRUE(menu.purchasePrice->sceneObject()->activeSelf());
  EXPECT_EQ(menu.purchasePrice->text, "2500");

  // The boundary case: 2500 coins against a price of 2500 leave 0. A check that asked for more
  // than the price would refuse this sale.
  MainMenuManager::totalCashEarned = Price(menu.objects[1]);
  menu._Purchase();
  EXPECT_EQ(MainMenuManager::totalCashEarned, 0);
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 0);
  EXPECT_EQ(Prefs::GetInt(keys::Car(1)), 1);
  Advance(kFrame);
  EXPECT_TRUE(Active(menu.selectBtn));
  EXPECT_FALSE(Active(menu.purchaseBtn));
  EXPECT_FALSE(Active(menu.lockedImage));
  EXPECT_FALSE(Active(menu.tryOnce));
  EXPECT_FALSE(menu.purchasePrice->sceneObject()->activeSelf());
}

TEST_F(Garage, BuyingTrailerThreeAlsoOwnsTruckThree) {
  MainMenuManager& menu = OpenGarage();
  menu._Select();
  for (int i = 0; i < 3; ++i) menu._Next();
  ASSERT_EQ(menu.activeObjectIndextrailer, 3);
  // Ten coins over the price, so the 10 left at the end shows that exactly the trailer's price was
  // taken.
  MainMenuManager::totalCashEarned = Price(menu.trailerObjects[3]) + 10;
  menu._Purchase();
  // A bought trailer is recorded under the car key of the same index, which is why truck 3 can be
  // selected below without being paid for.
  EXPECT_EQ(Prefs::GetInt(keys::Car(3)), 1);
  EXPECT_EQ(MainMenuManager::totalCashEarned, 10);

  // From the trailers this goes back one step only; from the truck panel the same call leaves the
  // garage.
  menu.Gerage_backBtn();  // back to the trucks
  EXPECT_TRUE(menu.TruckPanel);
  EXPECT_TRUE(Active(menu.Trucks));
  EXPECT_FALSE(Active(menu.Trailers));
  for (int i = 0; i < 3; ++i) menu._Next();
  ASSERT_EQ(menu.activeObjectIndex, 3);
  Advance(kFrame);
  EXPECT_TRUE(Active(menu.selectBtn));
  EXPECT_FALSE(Active(menu.purchaseBtn));
}

TEST_F(Garage, TooFewCoinsShowTheMessageForThreeSecondsAndBuyNothing) {
  MainMenuManager& menu = OpenGarage();
  menu._Next();
  // One coin short, the nearest balance that must still be refused: 2499 for a price of 2500.
  MainMenuManager::totalCashEarned = Price(menu.objects[1]) - 1;
  menu._Purchase();
  EXPECT_TRUE(Active(menu.errorMessage));
  EXPECT_EQ(MainMenuManager::totalCashEarned, Price(menu.objects[1]) - 1);
  // Asking for the key rather than its value shows that a refused purchase writes nothing, not
  // even a zero.
  EXPECT_FALSE(Prefs::HasKey(keys::Car(1)));
  EXPECT_FALSE(Prefs::HasKey(keys::TotalCashEarned));
  // 2.9 s is just inside the three seconds, and the next 0.2 s makes 3.1 s, just past them.
  Advance(2.9);
  EXPECT_TRUE(Active(menu.errorMessage));
  Advance(0.2);
  EXPECT_FALSE(Active(menu.errorMessage));

  menu._Purchase();
  menu.Cross();
  EXPECT_FALSE(Active(menu.errorMessage));
  menu._Purchase();
  menu._Previous();  // browsing hides it too
  EXPECT_FALSE(Active(menu.errorMessage));
}

TEST_F(Garage, ConfirmingTheTruckSendsTheTruckPanelEventAndOpensTheTrailers) {
  MainMenuManager& menu = OpenGarage();
  // Written after the menu has read its choices, so trailer 0 stays on show. Confirming the truck
  // stores both indexes, which replaces this 4 with 0.
  Prefs::SetInt(keys::TrailorSelected, 4);
  menu._Next();
  menu._Next();
  // Forgets the calls made while opening the garage, so the single interstitial counted below
  // belongs to _Select.
  ads.calls.clear();
  menu._Select();
  EXPECT_TRUE(ads.Sent("Event_TruckPanel_Selection"));
  EXPECT_FALSE(ads.Sent("Event_Trailer_Selection"));
  EXPECT_EQ(ads.Count("ShowInterstitialAd"), 1);
  EXPECT_EQ(Prefs::GetInt(keys::CarSelected), 2);
  EXPECT_EQ(Prefs::GetInt(keys::TrailorSelected), 0);  // the trailer on show, read at start
  EXPECT_FALSE(menu.TruckPanel);
  EXPECT_FALSE(Active(menu.Trucks));
  EXPECT_TRUE(Active(menu.Trailers));
  EXPECT_TRUE(Active(menu.trailerObjects[0]));

  menu._Next();
  menu._Select();  // the trailer: on to the modes
  EXPECT_EQ(Prefs::GetInt(keys::TrailorSelected), 1);
  EXPECT_TRUE(ads.Sent("Event_Mode_Selection"));
  EXPECT_FALSE(IsPanelShown(menu.Vehical_Selection));
  EXPECT_TRUE(IsPanelShown(menu.Modes));
  EXPECT_TRUE(Active(menu.Maincamera));
  EXPECT_FALSE(Active(menu.GarageElements));

  menu.Modes_BackBtn();  // back to the garage as it was left: the trailers
  EXPECT_TRUE(IsPanelShown(menu.Vehical_Selection));
  EXPECT_FALSE(menu.TruckPanel);
}

TEST_F(Garage, TheStoredChoicesAreOnShowWhenTheMenuStarts) {
  NotFirstStart();
  // Both keys have to be written before LoadMenu, as a later change does not move the items on
  // show.
  Prefs::SetInt(keys::CarSelected, 3);
  Prefs::SetInt(keys::TrailorSelected, 2);
  MainMenuManager& menu = LoadMenu();
  EXPECT_EQ(menu.activeObjectIndex, 3);
  EXPECT_EQ(menu.activeObjectIndextrailer, 2);
  EXPECT_TRUE(Active(menu.objects[3]));
  EXPECT_EQ(ShownCount(menu.objects), 1);
  // The engine figure already belongs to truck 3 without any browsing.
  EXPECT_FLOAT_EQ(menu.E_CV, menu.objects[3]->GetComponent<CarsValues>()->engine / 3500);
}

TEST_F(Garage, AStoredChoiceOutsideTheGarageFallsBackToItemZero) {
  NotFirstStart();
  Prefs::SetInt(keys::CarSelected, 40);
  MainMenuManager& menu = LoadMenu();
  EXPECT_EQ(menu.activeObjectIndex, 0);
  EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(Garage, BackFromTheTruckPanelReturnsToTheMainMenu) {
  MainMenuManager& menu = OpenGarage();
  menu.Gerage_backBtn();
  EXPECT_FALSE(IsPanelShown(menu.Vehical_Selection));
  EXPECT_TRUE(IsPanelShown(menu.mainMenuPanel));
  EXPECT_TRUE(Active(menu.Maincamera));
  EXPECT_FALSE(Active(menu.GarageElements));
  EXPECT_TRUE(ads.Sent("Garage_Back_Btn"));
}

TEST_F(Garage, FreeCoinsAndTheDailyRewardTrucksGoThroughTheirKeys) {
  MainMenuManager& menu = OpenGarage();
  menu._AddCoins();
  // The call itself only marks the request on the ad object and asks for one rewarded video.
  EXPECT_TRUE(ads->addCoins);
  EXPECT_EQ(ads->AwardIndex, 6);
  EXPECT_EQ(ads.Count("ShowRewardedVideoAd"), 1);
  // The reward writes the same key as a purchase, so the truck counts as owned.
  menu.DayRewardTruckUnlock(2);
  EXPECT_EQ(Prefs::GetInt(keys::Car(2)), 1);
}

// ---- paints -------------------------------------------------------------------------------

TEST_F(Garage, PaintsGoToTheTextureTheSecondMaterialOrTheCarMaterial) {
  MainMenuManager& menu = OpenGarage();
  auto* values = menu.objects[0]->GetComponent<CarsValues>();
  // Before the test sets either jeep flag, a paint swaps the texture. It goes to the main texture
  // and the emission map alike.
  values->blueTex();
  EXPECT_EQ(values->rend->material()->mainTexture(), values->tex[1]);
  EXPECT_EQ(values->rend->material()->GetTexture("_EmissionMap"), values->tex[1]);

  // With jeep01 alone the paint colours CarMat, so a material has to be assigned first.
  values->jeep01 = true;
  values->CarMat = Material::Create();
  values->redTex();
  EXPECT_EQ(values->CarMat->color(), Color(1, 0, 0, 1));
  values->jeep02 = true;
  values->BlackTex();  // both set: nothing
  EXPECT_EQ(values->CarMat->color(), Color(1, 0, 0, 1));

  // Leaves only jeep02 set, which paints entry 1 of the shared materials; the renderer therefore
  // needs at least two.
  values->jeep01 = false;
  values->rend->set_sharedMaterials({Material::Create(), Material::Create()});
  values->whiteTex();  // the "white" paint is green
  EXPECT_EQ(values->rend->sharedMaterials()[1]->color(), Color(0, 1, 0, 1));
}

// ---- the stock file -----------------------------------------------------------------------

TEST_F(Garage, TheShowroomSellsWhatTheStockFileSays) {
  const std::filesystem::path source = FH_SOURCE_DIR "/data";
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("fh_garage_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    // The stock file must not be linked: writing a case through the link would overwrite the real
    // one in the source tree.
    if (entry.path().filename() != "garage.json")
      std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
  }
  const std::string item =
      R"({"name": "Rig %", "price": %, "engine": 1000, "accleration": 10, "handling": 20, "brakes": 900})";
  const auto list = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      std::string entry = item;
      // Each find returns the first % still left, so the name has to be filled before the price.
      // Entry 3 becomes "Rig 3" at a price of 30.
      entry.replace(entry.find('%'), 1, std::to_string(i));
      entry.replace(entry.find('%'), 1, std::to_string(i * 10));
      text += (i ? "," : "") + entry;
    }
    return text;
  };
  struct Case {
    std::string file;
    size_t trucks;
    const char* error;  // logged, or null
  };
  // Eight of each is the smallest stock accepted. With seven trailers both lists fall back to one
  // item, so the trucks figure serves for the trailers too.
  const Case cases[] = {
      {"{\"trucks\": [" + list(8) + "], \"trailers\": [" + list(8) + "]}", 8, nullptr},
      {"{\"trucks\": [" + list(8) + "], \"trailers\": [" + list(7) + "]}", 1,
       "error: garage.json: trailers: has 7 entries, needs at least 8; the garage offers only its first truck and "
       "trailer"},
  };
  content::SetDataRoot(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the menu loads.
    std::ofstream(root / "garage.json") << c.file;
    Log::TakeLines();
    MainMenuManager& menu = OpenGarage();
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(menu.objects.size(), c.trucks);
    EXPECT_EQ(menu.trailerObjects.size(), c.trucks);
    if (c.error) {
      EXPECT_TRUE(Logged(errors, c.error)) << (errors.empty() ? "no error" : errors.front());
      EXPECT_EQ(Price(menu.objects[0]), 0);
      // The fallback has a single truck, so the checks on truck 3 below would read past the list.
      continue;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto* truck3 = menu.objects[3]->GetComponent<CarsValues>();
    EXPECT_EQ(truck3->carName, "Rig 3");
    EXPECT_EQ(truck3->price, 30);
    EXPECT_EQ(truck3->brakes, 900);
    for (int i = 0; i < 3; ++i) menu._Next();
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(menu.purchasePrice->text, "30");
  }
  // The data root is moved off the directory before it is deleted, so later loads do not look
  // there.
  content::SetDataRoot({});
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fh::testing
