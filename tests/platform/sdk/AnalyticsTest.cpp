#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"

namespace fh {
namespace {

TEST(Analytics, EventsAreKeptInOrderUntilTakenAndLogged) {
  Analytics::TakeEvents();
  Log::TakeLines();
  Analytics::LogEvent("Mountain_Level_4_Failed");
  Analytics::LogEvent("Event_PlayBtn");
  EXPECT_EQ(Analytics::TakeEvents(), (std::vector<std::string>{"Mountain_Level_4_Failed", "Event_PlayBtn"}));
  EXPECT_TRUE(Analytics::TakeEvents().empty());
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "analytics: Mountain_Level_4_Failed");
}

}  // namespace
}  // namespace fh
