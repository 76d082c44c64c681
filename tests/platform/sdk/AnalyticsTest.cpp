/*
 * Tests that analytics events reach two places: a file with one JSON object per line, and a list
 * in memory that TakeEvents hands over and empties. The fixture points Analytics at a temporary
 * folder of its own, switches collection on and drops events and log lines left from before. The
 * last test covers the dependency check, which answers from another thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"

namespace fh {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("fh-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Analytics::Configure({.folder = folder});
    Analytics::SetCollectionEnabled(true);
    Analytics::TakeEvents();
    Log::TakeLines();
  }
  void TearDown() override {
    // Collection stops and the folder setting is replaced before the folder is deleted, so no late
    // event writes into it.
    Analytics::SetCollectionEnabled(false);
    Analytics::Configure({});
    std::filesystem::remove_all(folder);
  }
  std::vector<nlohmann::json> FileLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / Analytics::kEventsFile);
    // Parsing throws on a broken line, so an object spread over two lines would fail the test. A
    // missing file gives an empty list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  std::filesystem::path folder;
};

TEST_F(AnalyticsTest, EventsGoToTheFileOneObjectALineAndToTheAutomationOnce) {
  Analytics::LogEvent("Mountain_Level_4_Failed");
  Analytics::LogEvent("Event_PlayBtn", {{"level", 4}});
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Mountain_Level_4_Failed");
  // An event without parameters still gets an empty object, so readers of the file need no special
  // case.
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
  EXPECT_EQ(lines[1]["parameters"]["level"], 4);
  const std::string time = lines[0]["time"];
  EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-02T03:04:05.678Z
  EXPECT_EQ(time.back(), 'Z');
  const auto taken = Analytics::TakeEvents();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1]["name"], "Event_PlayBtn");
  EXPECT_TRUE(Analytics::TakeEvents().empty());
}

TEST_F(AnalyticsTest, NothingIsRecordedWhileCollectionIsOff) {
  Analytics::SetCollectionEnabled(false);
  Analytics::LogEvent("Event_Main_Menu");
  EXPECT_TRUE(Analytics::TakeEvents().empty());
  // With collection off the file is not even created, not merely left empty.
  EXPECT_FALSE(std::filesystem::exists(folder / Analytics::kEventsFile));
}

// A file that cannot be written (here a folder stands in its place, which fails for root too)
// is reported once; the game's events still reach the automation.
TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndEventsAreStillKept) {
  std::filesystem::create_directories(folder / Analytics::kEventsFile);
  for (int i = 0; i < 3; ++i) Analytics::LogEvent("Event_PlayBtn");
  int errors = 0;
  // rfind from position 0 matches at the start of the line only, and each match adds 1 to the
  // count.
  for (const std::string& line : Log::TakeLines()) errors += line.rfind("error: analytics: cannot write", 0) == 0;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Analytics::TakeEvents().size(), 3u);
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersOnAWorkerThread) {
  for (bool available : {true, false}) {
    Analytics::Configure({.folder = folder, .dependenciesAvailable = available});
    std::thread::id answeredOn;
    // Begins with a value that neither case expects, so a callback that never ran would fail the
    // status check.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      answeredOn = std::this_thread::get_id();
      status = s;
    });
    // The callback writes to these local variables from its own thread, so they may be read only
    // after this wait.
    Analytics::WaitForChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(status, available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
  }
}

}  // namespace
}  // namespace fh
