/*
 * Starts the program, runs it in one of two ways and shuts it down. RunApp parses the options,
 * opens the store, applies the settings kept there, sets up random numbers, clock, scene list and
 * ads, and then hands the first scene to RunHeadless or RunDesktop. The order matters, because
 * later steps read what earlier ones installed. Both runners return an exit status: 2 means that
 * the start failed, and a stop signal replaces whatever the run returned.
 */
#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/Autopilot.h"
#include "app/CourseAutopilot.h"
#include "content/kit/StuntScenes.h"
#include "app/DesktopRunner.h"
#include "app/FrontEnd.h"
#include "app/GameAutomation.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "content/AdsSetup.h"
#include "app/SaveNotice.h"
#include "app/StopSignals.h"
#include "content/Scenes.h"
#include "platform/core/Core.h"
#include "menu/MainMenuManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/sdk/Analytics.h"
#include "platform/system/Application.h"
#include "platform/system/Display.h"
#include "platform/system/WallClock.h"
#include "progress/DesktopSettings.h"
#include "platform/store/DataDir.h"
#include "platform/store/Prefs.h"
#include "progress/GraphicsSettings.h"
#include "progress/Keys.h"

namespace fh {
namespace {

// Opens the store in the data folder; an unusable folder is one clear line and status 2.
std::optional<int> OpenStore(const AppOptions& options) {
  std::optional<std::filesystem::path> cliDir;
  if (options.dataDir) cliDir = *options.dataDir;
  const std::filesystem::path dir = ResolveDataDir(cliDir);
  if (dir.empty()) {
    std::fprintf(stderr, "fuelhaul: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n");
    return 2;
  }
  Store::OpenResult opened = Store::Open(dir);
  if (!opened.store) {
    std::fprintf(stderr, "fuelhaul: %s\n", opened.error.c_str());
    return 2;
  }
  Prefs::Use(std::move(opened.store));
  Analytics::Configure({.folder = dir});
  return std::nullopt;
}

// The stored graphics settings (or the memory's defaults), with the command line's over them;
// what the command line sets is stored.
void ApplyGraphicsSettings(const AppOptions& options) {
  GraphicsSettings g = GraphicsSettings::Load();
  // Precondition for these three lines: an option that is given must parse, as its result is
  // dereferenced directly.
  if (options.renderScale) g.scale = *GraphicsSettings::ParseScale(*options.renderScale);
  if (options.shadows) g.shadows = *GraphicsSettings::ParseSwitch(*options.shadows);
  if (options.drawDistance) g.distance = *GraphicsSettings::ParseDistance(*options.drawDistance);
  // Without such an option nothing is written, so defaults taken from the memory size do not turn
  // into stored settings.
  if (options.renderScale || options.shadows || options.drawDistance) g.Save();
  g.Apply();
}

// -1 when there is no such scene.
int FirstSceneIndex(const AppOptions& options) {
  // A level number beats the scene option, since levels are played in the gameplay scene.
  if (options.level) return content::kGameplayScene;
  const std::string& s = options.scene;
  // A text made only of digits is a build index, anything else a scene name: "12" gives 12. The
  // length is tested before std::stoi, which throws on a number too large for int; seven digits
  // give -1.
  if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos) {
    constexpr size_t kMaxDigits = 6;  // far more scenes than there will ever be
    return s.size() <= kMaxDigits ? std::stoi(s) : -1;
  }
  return SceneManager::BuildIndexOf(s);
}

// Picks one mode, in this order: the stunt course, a script with the level autopilot, a script
// alone, the level autopilot alone, or a plain run. The course branch takes every autopilot run
// without a level, so the branches after it may dereference options.level whenever autopilot is
// set.
int RunHeadless(const AppOptions& options, int firstScene) {
  HeadlessRunner runner(options);
  RegisterGameAutomation(runner.automation());
  // A headless screenshot draws into a hidden window's context; nothing else needs GL.
  std::unique_ptr<Window> window;
  // Declared after the window so that it is destroyed first; it is built on that window.
  std::unique_ptr<FrontEnd> frontEnd;
  if (options.screenshot) {
    std::string error;
    Window::Settings hidden;
    hidden.visible = false;
    hidden.vsync = false;
    window = Window::Open(hidden, &error);
    if (!window) {
      std::fprintf(stderr, "fuelhaul: no picture for the screenshot: %s\n", error.c_str());
      return 2;
    }
    frontEnd = std::make_unique<FrontEnd>(*window, FrontEnd::Mode::Offscreen);
    frontEnd->RegisterAutomation(runner.automation());
    frontEnd->ScheduleScreenshot(*options.screenshot, options.screenshotAfter);
    frontEnd->BeforeFrame();
  }
  SceneManager::LoadSceneNow(firstScene);
  int status = 0;
  if (options.autopilot && !options.level) {
    // The stunt course: the stored course level, driven from the course scene.
    CourseAutopilot autopilot(options.autopilotLimit);
    // The callback ends the run by returning true. The frame is drawn before the autopilot's tick,
    // so the last frame is also drawn.
    runner.RunFree([&] {
      if (frontEnd) frontEnd->Draw();
      return autopilot.Tick();
    });
    // A run cut short by a signal has no result to print, and RunApp sets its exit status.
    if (!StopSignal()) {
      std::printf("%s\n", autopilot.ResultJson().c_str());
      std::fflush(stdout);
      status = autopilot.ExitStatus();
    }
  } else if (options.automation && options.autopilot) {
    // The autopilot drives while the script looks on or steps in; its result line comes last.
    Autopilot autopilot(*options.level, options.autopilotLimit, options.autopilotSkip,
                        static_cast<float>(options.autopilotPace));
    // The tick's return value is dropped here: reaching the result does not end the run, the
    // script does. The exit status is then the autopilot's, not that of the script.
    runner.SetBeforeFrame([&autopilot] { autopilot.Tick(); });
    runner.RunAutomation(std::cin, std::cout);
    std::cout << autopilot.ResultJson() << '\n' << std::flush;
    status = autopilot.ExitStatus();
  } else if (options.automation) {
    if (options.level) {
      // Drives the level to its result at once, as --autopilot does, and answers with the
      // result line; the script goes on after it.
      runner.automation().Register("autopilot", [&](const Json&) {
        // A new autopilot is made for each command. One frame runs between ticks until it reports
        // its result or the program is asked to quit; the result is parsed so that it travels as
        // fields of the answer and not as quoted text.
        Autopilot autopilot(*options.level, options.autopilotLimit, options.autopilotSkip,
                            static_cast<float>(options.autopilotPace));
        while (!autopilot.Tick() && !ShouldQuit()) runner.RunFrames(1);
        return Json::parse(autopilot.ResultJson());
      });
    }
    status = runner.RunAutomation(std::cin, std::cout);
  } else if (options.autopilot) {
    Autopilot autopilot(*options.level, options.autopilotLimit, options.autopilotSkip,
                        static_cast<float>(options.autopilotPace));
    // A screenshot is taken on the way; the run still goes to its result.
    runner.RunFree([&] {
      if (frontEnd) frontEnd->Draw();
      return autopilot.Tick();
    });
    if (!StopSignal()) {
      std::printf("%s\n", autopilot.ResultJson().c_str());
      std::fflush(stdout);
      status = autopilot.ExitStatus();
    }
  } else {
    // Without a front end the callback never asks to stop, so the end must come from the runner.
    // With one, the run lasts until the screenshot is due.
    status = runner.RunFree([&] {
      if (!frontEnd) return false;
      frontEnd->Draw();
      return frontEnd->ScreenshotDue();
    });
  }
  // A failed screenshot overrides the status of the run, even that of a successful autopilot.
  if (frontEnd && frontEnd->screenshotFailed()) {
    std::fprintf(stderr, "fuelhaul: screenshot not written: %s\n", frontEnd->screenshotError().c_str());
    status = 1;
  }
  // The statistics go to stderr, which keeps stdout for result lines and script answers.
  if (options.stats) std::fprintf(stderr, "%s\n", runner.stats().Json().c_str());
  return status;
}

int RunDesktop(const AppOptions& options, int firstScene) {
  DesktopRunner runner(options);
  if (!runner.Open()) return 2;
  SceneManager::LoadSceneNow(firstScene);
  const int status = runner.Run();
  if (options.stats) std::fprintf(stderr, "%s\n", runner.stats().Json().c_str());
  return status;
}

}  // namespace

int RunApp(int argc, char** argv) {
  AppOptions options;
  if (auto status = ParseOptions(argc, argv, options)) return *status;
  // An autopilot without a level can only mean the stunt course, and that one is driven only by
  // RunHeadless. This test catches the course scene without the headless option; the next one
  // catches any other scene.
  if (options.autopilot && !options.level && options.scene == content::kCourseSceneName && !options.headless) {
    std::fprintf(stderr, "fuelhaul: the course autopilot runs with --headless\n");
    return 2;
  }
  if (options.autopilot && !options.level && options.scene != content::kCourseSceneName) {
    std::fprintf(stderr, "fuelhaul: --autopilot needs --level N (or --scene %s)\n", content::kCourseSceneName);
    return 2;
  }
  Log::echoToStderr = options.log;
  InstallStopSignals();
  Application::Settings system;
  system.memoryMb = options.memoryMb;
  system.offline = options.offline;
  system.openLinks = !options.headless;
  Application::Configure(system);
  Input::Install();
  MainMenuManager::devShortcuts = options.dev;
  MainMenuManager::RegisterStatics();
  RenderSystem::Get();  // the 3D render moment comes before the UI's; registers its inspection
  Camera::SetScreenSize(1280, 720);  // headless: the virtual screen; a window sets its own
  // The store must be open before the next three calls, which apply the settings kept in it.
  if (auto status = OpenStore(options)) return *status;
  Display::Apply(progress::LoadDisplaySettings());
  progress::ApplyVolumes();
  ApplyGraphicsSettings(options);

  // A given seed makes the random sequence repeatable; otherwise the current time varies it from
  // run to run. It has to be set before the first scene loads and starts drawing numbers.
  Random::InitState(options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (options.level) Prefs::SetInt(keys::LeveltoLoad, *options.level);

  if (!options.clock.empty()) {
    const auto clock = WallClock::Parse(options.clock);
    if (!clock) {
      std::fprintf(stderr, "fuelhaul: --clock: '%s' is not a date and time YYYY-MM-DDTHH:MM:SS\n", options.clock.c_str());
      return 2;
    }
    WallClock::Set(*clock);
  }
  // FirstSceneIndex looks names up in this list and the range test below uses its count, so it is
  // set before both.
  SceneManager::SetBuildList(content::BuildList());
  if (auto error = content::ConfigureAdNetwork(options.ads)) {
    std::fprintf(stderr, "fuelhaul: --ads: %s\n", error->c_str());
    return 2;
  }
  SaveNotice::Install();
  const int first = FirstSceneIndex(options);
  if (first < 0 || first >= SceneManager::sceneCountInBuildSettings()) {
    std::fprintf(stderr, "fuelhaul: no scene '%s' (there are %d scenes)\n", options.scene.c_str(),
                 SceneManager::sceneCountInBuildSettings());
    return 2;
  }

  int status = options.headless ? RunHeadless(options, first) : RunDesktop(options, first);
  // Saved before the engine is reset and whatever status the run returned; the outcome is kept for
  // the message after a signal.
  const bool saved = Prefs::Save();
  Engine::Get().Reset();
  Analytics::WaitForChecks();
  if (int signal = StopSignal()) {
    std::fprintf(stderr, "fuelhaul: stopped by %s; %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM",
                 saved ? "progress saved" : "progress could not be saved");
    // The shell convention for a process ended by a signal: SIGINT, 2, gives 130 and SIGTERM, 15,
    // gives 143.
    status = 128 + signal;
  }
  return status;
}

}  // namespace fh
