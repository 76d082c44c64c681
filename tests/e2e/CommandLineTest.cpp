// The command line and the signals a shell sends: a bad value is one line and status 2, a stop
// request saves and quits at any moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace fh::test {
namespace {

// Both the loop and its failure message read args[0] and args[1], so a case needs an option and a
// value at least.
struct BadOption {
  std::vector<std::string> args;
  const char* named;  // what the line must name
};

// The cases cover text that overflows an integer, values that are not finite, and numbers just
// outside a range, such as level 30 and level -1. The first case expects the value itself in the
// message, the others the option's name.
TEST(CommandLine, EveryBadNumberIsOneLineAndStatusTwo) {
  const std::vector<BadOption> cases = {
      {{"--scene", "99999999999999999999"}, "99999999999999999999"},
      {{"--quit-after", "nan"}, "--quit-after"},
      {{"--quit-after", "-1"}, "--quit-after"},
      {{"--screenshot", "x.png", "--after", "1e308"}, "--after"},
      {{"--memory-mb", "0"}, "--memory-mb"},
      {{"--memory-mb", "99999999999"}, "--memory-mb"},
      {{"--level", "30"}, "--level"},
      {{"--level", "-1"}, "--level"},
      {{"--fps", "1e9"}, "--fps"},
      {{"--level", "3", "--autopilot", "--autopilot-limit", "inf"}, "--autopilot-limit"},
  };
  for (const BadOption& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", FreshDir("fh-cli")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunGame(args, {});
    EXPECT_EQ(r.exitStatus, 2) << c.args[0] << " " << c.args[1] << ": " << r.stderrText;
    // Counting line ends checks that the message is a single finished line, with no usage text or
    // second error after it.
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.named), std::string::npos) << r.stderrText;
  }
}

// Opening a pipe can block until another process opens its other end, so the game has to notice
// the file type before it uses the save. The pipe must exist before the run starts.
TEST(CommandLine, ASaveFileThatIsAPipeIsRefusedAtStart) {
  const std::string data = FreshDir("fh-cli-fifo");
  ASSERT_EQ(mkfifo((std::filesystem::path(data) / "prefs.sqlite").c_str(), 0600), 0);
  const ProcessResult r = RunGame({"--headless", "--data-dir", data, "--quit-after", "1"}, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("is a pipe, not a file"), std::string::npos) << r.stderrText;
}

// The options themselves are valid here, so the failure comes only when the picture is written and
// gives status 1, not the 2 of a bad command line.
TEST(CommandLine, AFailedScreenshotSaysWhy) {
  const ProcessResult r = RunGame({"--headless", "--data-dir", FreshDir("fh-cli-shot"), "--scene", "1",
                                   "--screenshot", "/nonexistent-folder/shot.png", "--after", "0.1"},
                                  {});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("screenshot not written: cannot write /nonexistent-folder/shot.png: No such file"),
            std::string::npos)
      << r.stderrText;
}

// A level file with a height beyond the world: the autopilot's line names the file and field.
TEST(CommandLine, ALevelThatCannotBeLoadedIsNamedInTheAutopilotsLine) {
  namespace fs = std::filesystem;
  // The test edits a private copy of the data, so the source tree stays as it is for other tests.
  const fs::path root = FreshDir("fh-cli-data");
  fs::copy(fs::path(FH_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  const fs::path file = root / "levels" / "level03.json";
  std::ifstream in(file);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t at = text.find("\"points\": [");
  ASSERT_NE(at, std::string::npos);
  // The new point goes right after the opening bracket and brings its own comma, so the list stays
  // valid JSON and the point gets index 0. Its second number is 2^63, one more than a signed
  // 64-bit integer holds, which the error reports as points[0].y.
  text.insert(at + std::string("\"points\": [").size(), "[0, 9223372036854775808, 0], ");
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // game reads it.
  std::ofstream(file, std::ios::trunc) << text;

  setenv("FUELHAUL_DATA", root.c_str(), 1);
  const ProcessResult r =
      RunGame({"--headless", "--autopilot", "--level", "3", "--seed", "1", "--data-dir", FreshDir("fh-cli-broken")}, {});
  // Undone before the checks, since a failed ASSERT leaves the test at once and would let the
  // variable reach later runs.
  unsetenv("FUELHAUL_DATA");
  fs::remove_all(root);
  EXPECT_EQ(r.exitStatus, 1);
  ASSERT_EQ(r.answers.size(), 1u) << r.stdoutText << r.stderrText;
  EXPECT_EQ(r.answers[0]["result"], "lost");
  // The option counts levels from zero and the message from one: --level 3 reads level03.json and
  // is called Level 4.
  EXPECT_EQ(r.answers[0].value("error", ""),
            "Level 4 could not be loaded: level03.json: route.points[0].y: 9.223372e+18 is out of range (-2000..2000 m)");
}

TEST(CommandLine, StopSignalsSaveAndQuitAtAnyMoment) {
  struct Case {
    const char* when;
    int signal;
    std::vector<std::string> args;
  };
  // The first argument also steers the loop below: only cases that start with "--automation" store
  // a value and read it back, so it must stay first.
  const std::vector<Case> cases = {
      {"waiting for a far screenshot", SIGTERM, {"--level", "3", "--screenshot", "never.png", "--after", "80000"}},
      {"waiting for a command", SIGINT, {"--automation", "--scene", "1"}},
      {"waiting for a command", SIGTERM, {"--automation", "--scene", "1"}},
  };
  for (const Case& c : cases) {
    const std::string data = FreshDir("fh-cli-signal");
    std::vector<std::string> args = {"--headless", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameChild game(args);
    if (c.args[0] == "--automation") {
      EXPECT_EQ(game.Ask(R"({"op":"store.set","key":"BeforeTheSignal","type":"int","value":41})")["ok"], true);
    }
    // Gives the game time to settle into its wait. The screenshot case has no answer that could
    // show it is running.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.Signal(c.signal);
    // The shell's convention for a process ended by a signal: 130 for SIGINT (2) and 143 for
    // SIGTERM (15).
    EXPECT_EQ(game.Wait(20), 128 + c.signal) << c.when;
    EXPECT_NE(game.StderrText().find("progress saved"), std::string::npos) << c.when << ": " << game.StderrText();
    if (c.args[0] != "--automation") continue;
    // A new process reads the value, so it must have reached the data folder and not just the
    // memory of the stopped game.
    const ProcessResult check =
        RunGame({"--headless", "--automation", "--data-dir", data}, {R"({"op":"store.get","key":"BeforeTheSignal"})"});
    ASSERT_FALSE(check.answers.empty()) << check.stderrText;
    EXPECT_EQ(check.answers[0]["value"], 41) << c.when;
  }
}

}  // namespace
}  // namespace fh::test
