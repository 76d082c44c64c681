/*
 * Pins the exact text of the numbered store keys and the values a new player starts with. Saved
 * progress is found by these strings, so a changed spelling or number format would leave existing
 * entries unread. The defaults are checked twice, once on an empty store and once with stored
 * values that have to win.
 */
#include "progress/Keys.h"

#include <gtest/gtest.h>

#include "platform/store/Prefs.h"
#include "progress/SavedDefaults.h"

namespace fh {
namespace {

TEST(KeysTest, DynamicKeysArePrefixAndPlainDecimalIndex) {
  struct Case {
    std::string key;
    const char* expected;
  };
  // The zero belongs to the prefix and is no padding: level 7 gives Level07 and level 10 gives
  // Level010. Car has no such zero, and for planes and trucks the index stands in the middle.
  // Spellings such as Avialable are part of the key and have to stay.
  const Case cases[] = {
      {keys::Level(0), "Level00"},
      {keys::Level(7), "Level07"},
      {keys::Level(9 + 1), "Level010"},   // completing level 9 unlocks level 10
      {keys::Level(24 + 1), "Level025"},  // completing the last City level unlocks free driving
      {keys::Level(29 + 1), "Level030"},  // completing the last race: a key no level uses
      {keys::LevelCmp(12), "Level0Cmp12"},
      {keys::Levelcomplete(3), "Levelcomplete3"},
      {keys::ScoreLevel(15), "ScoreLevel015"},
      {keys::TimeLevel(2), "TimeLevel02"},
      {keys::Car(3), "Car3"},
      {keys::Car(10), "Car10"},
      {keys::PlaneAvailable(1), "Plane1Available"},
      {keys::PlaneAvailable(8), "Plane8Available"},
      {keys::TruckAvialable(2), "Truck2Avialable"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

class SavedDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Use(nullptr); }
  void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(SavedDefaultsTest, FreshStoreReadsTheFirstRunValues) {
  EXPECT_EQ(progress::CoinsCount(), 3000);
  EXPECT_EQ(progress::CurrentCamera(), 0);
  // An empty optional tells a player who hasn't chosen a control type from one with a stored
  // choice.
  EXPECT_EQ(progress::ControlType(), std::nullopt);
  EXPECT_TRUE(progress::IsFirstStart());
  EXPECT_EQ(Prefs::GetInt(keys::LeveltoLoad), 0);
  EXPECT_EQ(Prefs::GetFloat(keys::TotalCashEarned), 0.0f);
  EXPECT_EQ(Prefs::GetString(keys::TIMER_KEY), "");
}

TEST_F(SavedDefaultsTest, StoredValuesWinOverTheDefaults) {
  Prefs::SetInt(keys::COINS_COUNT, 0);  // spent down to nothing: not 3000 again
  Prefs::SetInt(keys::CurrentCamera, 2);
  Prefs::SetString(keys::controltype, "");
  // A stored zero means that the first start is over; a missing entry counts as the first start,
  // as the fresh-store test shows.
  Prefs::SetInt(keys::NewUser, 0);
  EXPECT_EQ(progress::CoinsCount(), 0);
  EXPECT_EQ(progress::CurrentCamera(), 2);
  EXPECT_EQ(progress::ControlType(), std::optional<std::string>(""));
  EXPECT_FALSE(progress::IsFirstStart());
}

}  // namespace
}  // namespace fh
