// Store semantics on the in-memory store, and the Prefs facade.
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace fh {
namespace {

// Counts lines, not occurrences: a line that has the text twice adds one.
int LinesMentioning(const std::vector<std::string>& lines, std::string_view text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.find(text) != line.npos; }));
}

class StoreTest : public ::testing::Test {
 protected:
  // The log is shared by the process, so lines from earlier tests are dropped before any are
  // counted.
  void SetUp() override { Log::TakeLines(); }
  std::unique_ptr<Store> store_ = Store::OpenInMemory();
};

TEST_F(StoreTest, AbsentKeysReadAsZeroEmptyOrTheCallersDefault) {
  EXPECT_EQ(store_->GetInt("LeveltoLoad"), 0);
  EXPECT_EQ(store_->GetFloat("TotalCashEarned"), 0.0f);
  EXPECT_EQ(store_->GetString("TIMER_KEY"), "");
  EXPECT_EQ(store_->GetInt("COINS_COUNT", 3000), 3000);
  EXPECT_EQ(store_->GetFloat("x", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("x", "button"), "button");
  EXPECT_FALSE(store_->HasKey("LeveltoLoad"));
  EXPECT_FALSE(store_->Get("LeveltoLoad").has_value());
  // The reads above passed defaults of their own, and none of those was stored as a value.
  EXPECT_EQ(store_->KeyCount(), 0u);
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
  store_->SetInt("level", 4);
  EXPECT_EQ(store_->GetInt("level"), 4);
  EXPECT_FALSE(store_->HasKey("Level"));
  EXPECT_FALSE(store_->HasKey("LEVEL"));
}

TEST_F(StoreTest, ReadWithAnotherTypeIsAbsentAndLoggedOncePerKey) {
  store_->SetInt("Sound", 1);
  store_->SetString("controltype", "tilt");
  // Each pass reads Sound with two wrong types, which makes ten mismatches in all, yet one line is
  // expected. The limit is therefore per key, not per call or per requested type.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(store_->GetFloat("Sound", 7.0f), 7.0f);
    EXPECT_EQ(store_->GetString("Sound", "d"), "d");
    EXPECT_EQ(store_->GetInt("controltype", -1), -1);
  }
  EXPECT_TRUE(store_->HasKey("Sound"));
  EXPECT_EQ(store_->GetInt("Sound"), 1);
  EXPECT_EQ(store_->GetString("controltype"), "tilt");

  std::vector<std::string> lines = Log::TakeLines();
  EXPECT_EQ(LinesMentioning(lines, "\"Sound\""), 1);
  EXPECT_EQ(LinesMentioning(lines, "\"controltype\""), 1);
}

TEST_F(StoreTest, WritingAnotherTypeReplacesTheValue) {
  store_->SetInt("k", 5);
  store_->SetString("k", "five");
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k"), "five");
  store_->SetFloat("k", 5.5f);
  // Comparing the whole variant checks the type as well as the number; GetFloat with a default
  // would not show what is really stored.
  EXPECT_EQ(store_->Get("k"), StoreValue(5.5f));
  EXPECT_EQ(store_->KeyCount(), 1u);
}

TEST_F(StoreTest, DeleteKeyMakesItAbsent) {
  store_->SetInt("Car3", 1);
  store_->DeleteKey("Car3");
  // Deleting a key that was never written is allowed and has no effect.
  store_->DeleteKey("never-written");
  EXPECT_FALSE(store_->HasKey("Car3"));
  EXPECT_EQ(store_->GetInt("Car3", 9), 9);
}

TEST_F(StoreTest, NanIsRefusedAndTheOldValueKept) {
  store_->SetFloat("TimeLevel05", 41.5f);
  store_->SetFloat("TimeLevel05", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store_->GetFloat("TimeLevel05"), 41.5f);
  // The refusal is logged under the key's name, while the 41.5 written first raises no line.
  EXPECT_EQ(LinesMentioning(Log::TakeLines(), "\"TimeLevel05\""), 1);
}

TEST(PlayerPrefsTest, WorksWithoutOpenAndUsesTheInstalledStore) {
  // Removes whatever store an earlier test installed. The calls below still work, on a store that
  // Prefs supplies itself.
  Prefs::Use(nullptr);
  Prefs::SetInt("LeveltoLoad", 3);
  EXPECT_EQ(Prefs::GetInt("LeveltoLoad"), 3);

  auto store = Store::OpenInMemory();
  store->SetString("controltype", "steering");
  // Use takes ownership, so the plain pointer is fetched before the move. It may be used only
  // until the next Use.
  Store* installed = store.get();
  Prefs::Use(std::move(store));
  EXPECT_EQ(&Prefs::Current(), installed);
  EXPECT_EQ(Prefs::GetString("controltype"), "steering");
  // The 3 written earlier went to the previous store, and installing a new one carries nothing
  // over.
  EXPECT_FALSE(Prefs::HasKey("LeveltoLoad"));
  Prefs::SetFloat("TotalCashEarned", 300.0f);
  EXPECT_EQ(installed->GetFloat("TotalCashEarned"), 300.0f);
  Prefs::DeleteKey("controltype");
  EXPECT_FALSE(Prefs::Get("controltype").has_value());

  Prefs::Use(nullptr);
  // Leaves later tests an empty store with neither the 300 nor the 3 from above.
  EXPECT_EQ(Prefs::Current().KeyCount(), 0u);
}

}  // namespace
}  // namespace fh
