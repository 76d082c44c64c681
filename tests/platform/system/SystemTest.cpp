/*
 * Checks the services that reach outside the game: opening links, memory size, network state,
 * pause notices, quitting and rumble. Their settings and hooks are static and shared by the whole
 * process, so the fixture resets them before a test and restores the spawner, settings and engine
 * after it. Links normally end in a recording spawner that starts nothing, and emptying the log
 * before an action lets a test count the lines that action caused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/system/Application.h"
#include "platform/system/Device.h"
#include "platform/system/Device.h"

namespace fh::test {
namespace {

// An empty memoryMb means no override, so the size is then taken from the machine.
Application::Settings Settings(bool offline, bool openLinks = true, std::optional<int> memoryMb = {}) {
  Application::Settings s;
  s.offline = offline;
  s.openLinks = openLinks;
  s.memoryMb = memoryMb;
  return s;
}

// Every test starts from the default settings with a recording spawner: nothing is launched.
class Systems : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Application::Configure({});
    Application::ClearQuit();
    // The lambda captures this fixture, so TearDown has to take it out again before the fixture is
    // destroyed.
    Application::SetSpawner([this](const std::vector<std::string>& argv) {
      spawned.push_back(argv);
      return true;
    });
    Device::SetRumble(nullptr);
    Device::ResetCount();
    Log::TakeLines();
  }
  void TearDown() override {
    Application::SetSpawner(nullptr);
    Application::Configure({});
    Engine::Get().Reset();
  }
  std::vector<std::vector<std::string>> spawned;
};

TEST_F(Systems, OpenURLHandsOnlyWebLinksToTheDesktopOpener) {
  struct Case {
    const char* url;
    bool opened;
  };
  for (const Case c : {Case{"https://example.org/games", true}, Case{"http://example.org", true},
                       Case{"HTTPS://EXAMPLE.ORG", true}, Case{"file:///etc/passwd", false},
                       Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false},
                       Case{"market://details?id=x", false}, Case{"https://", false},
                       Case{"https://example.org/a b", false}, Case{"https://example.org/\n--help", false},
                       Case{"", false}}) {
    spawned.clear();
    // Emptied for each case, so the single line expected for a refusal belongs to this link.
    Log::TakeLines();
    EXPECT_EQ(Application::OpenLink(c.url), c.opened) << c.url;
    if (c.opened) {
      ASSERT_EQ(spawned.size(), 1u);
      // The link arrives exactly as given, capitals included, as one separate argument.
      EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(spawned.empty()) << c.url;
      EXPECT_EQ(Log::TakeLines().size(), 1u) << "a refusal is one log line: " << c.url;
    }
  }
}

TEST_F(Systems, TheRealOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open first on PATH records its arguments; no browser starts.
  const auto dir = std::filesystem::temp_directory_path() / ("fh-opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto record = dir / "args";
  // The script prints a bar after each argument and writes to a temporary name first. The rename
  // makes the final file appear complete, so the loop below cannot read half a line.
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << record.string() << ".tmp' && mv '"
                                  << record.string() << ".tmp' '" << record.string() << "'\n";
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // Null brings back the real launcher in place of the fixture's recorder.
  Application::SetSpawner(nullptr);

  // A shell would run the $(...) part and split the line at the semicolon. If that happened, the
  // recorded text would differ from the link followed by one bar.
  const std::string link = "https://example.org/?q=$(touch%20x);rm";
  EXPECT_TRUE(Application::OpenLink(link));
  // The opener runs as its own process, so the test polls for its file, at most 200 times 10 ms,
  // or about two seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) ::usleep(10000);
  ::setenv("PATH", oldPath.c_str(), 1);
  std::ifstream in(record);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, link + "|");
  std::filesystem::remove_all(dir);
}

TEST_F(Systems, RunsWithoutLinksOnlyLogThem) {
  Application::Configure(Settings(false, /*openLinks=*/false));
  EXPECT_FALSE(Application::OpenLink("https://example.org/rate"));
  EXPECT_TRUE(spawned.empty());
  // The link is remembered although it was not opened, which lets a run with links turned off
  // still show what was asked for.
  EXPECT_EQ(Application::lastOpenedLink(), "https://example.org/rate");
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(Systems, AFailedSpawnIsLogged) {
  Application::SetSpawner([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(Application::OpenLink("https://example.org"));
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(Systems, MemoryComesFromTheMachineUnlessOverridden) {
  // Read before any override, as the value to expect once the overrides are gone.
  const int machine = Device::MemoryMb();
  EXPECT_GT(machine, 0);
  Application::Configure(Settings(false, true, 2048));
  EXPECT_EQ(Device::MemoryMb(), 2048);
  EXPECT_EQ(GetStaticField("Device", "memoryMb").value, 2048);
  // Setting the field replaces the configured 2048 with 1024, and the Configure call below clears
  // both, so the machine's own size returns.
  ASSERT_TRUE(SetStaticField("Device", "memoryMb", 1024).ok);
  EXPECT_EQ(Device::MemoryMb(), 1024);
  Application::Configure({});
  EXPECT_EQ(Device::MemoryMb(), machine);
}

TEST_F(Systems, MemInfoIsReadInMegabytes) {
  const auto path = std::filesystem::temp_directory_path() / ("fh-meminfo-" + std::to_string(::getpid()));
  struct Case {
    const char* text;
    std::optional<int> mb;
  };
  // Kilobytes are divided by 1024 and the rest is dropped: 2097152 gives 2048, and 16318520 gives
  // 15936 with 56 kB left over. The line need not come first, but a unit other than kB gives no
  // value.
  for (const Case c : {Case{"MemTotal:        2097152 kB\nMemFree: 1 kB\n", 2048},
                       Case{"MemFree: 5 kB\nMemTotal: 16318520 kB\n", 15936}, Case{"garbage\n", std::nullopt},
                       Case{"MemTotal: 12 MB\n", std::nullopt}}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadMemInfo opens the file.
    std::ofstream(path) << c.text;
    EXPECT_EQ(Device::ReadMemInfo(path.string()), c.mb) << c.text;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(Device::ReadMemInfo("/no/such/file"), std::nullopt);
}

TEST_F(Systems, ReachabilityIsASetting) {
  EXPECT_NE(Application::internetReachability(), NetworkReachability::NotReachable);
  Application::Configure(Settings(true));
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  // The field reader returns the enum as a number, and NotReachable is 0.
  EXPECT_EQ(GetStaticField("Application", "internetReachability").value, 0);
}

class PauseListener : public Component {
  FH_COMPONENT(PauseListener)
 public:
  std::vector<bool> notices;
  void OnAppPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(Systems, PauseNoticesReachEveryEnabledBehaviourOfActiveObjects) {
  auto* active = SceneObject::Create("wheel")->AddComponent<PauseListener>();
  auto* disabled = SceneObject::Create("timer")->AddComponent<PauseListener>();
  // Two separate switches are tested: this one turns off the component alone, while the one below
  // deactivates the object that holds it. Either is enough to stop the notices.
  disabled->set_enabled(false);
  auto* hidden = SceneObject::Create("panel")->AddComponent<PauseListener>();
  hidden->sceneObject()->SetActive(false);
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_EQ(active->notices, (std::vector<bool>{true, false}));
  EXPECT_TRUE(disabled->notices.empty());
  EXPECT_TRUE(hidden->notices.empty());
}

TEST_F(Systems, QuitRaisesTheFlagTheLoopReads) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Systems, VibrateRumblesThroughTheHookOrLogs) {
  Device::Vibrate();
  // With no hook set, a call leaves just this line.
  EXPECT_EQ(Log::TakeLines(), (std::vector<std::string>{"Device.Vibrate"}));
  int rumbles = 0;
  Device::SetRumble([&] {
    ++rumbles;
    return true;
  });
  Device::Vibrate();
  EXPECT_EQ(rumbles, 1);
  EXPECT_TRUE(Log::TakeLines().empty());
  // A hook that returns false counts as no rumble, so the call is logged just as it is without a
  // hook.
  Device::SetRumble([] { return false; });  // no gamepad at the moment
  Device::Vibrate();
  EXPECT_EQ(Log::TakeLines().size(), 1u);
  // Every call counts, whether it was logged, rumbled or turned down by the hook.
  EXPECT_EQ(Device::vibrateCount(), 3);
}

}  // namespace
}  // namespace fh::test
