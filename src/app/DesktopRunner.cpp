#include "app/DesktopRunner.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/Autopilot.h"
#include "app/DrivingKeys.h"
#include "app/DrivingShortcuts.h"
#include "app/FrontEnd.h"
#include "app/GameAutomation.h"
#include "app/HeadlessRunner.h"
#include "app/PadMenuNavigation.h"
#include "platform/core/Core.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Display.h"
#include "progress/DesktopSettings.h"

namespace fh {
namespace {

// Lines from stdin, read on their own thread so the window never waits for them.
class LineReader {
 public:
  LineReader() {
    thread_ = std::thread([this] {
      std::string line;
      bool tooLong = false;
      while (ReadLine(std::cin, line, &tooLong)) {
        std::lock_guard lock(mutex_);
        lines_.push_back(tooLong ? std::string() : line);
        tooLongs_.push_back(tooLong);
      }
      std::lock_guard lock(mutex_);
      closed_ = true;
    });
    thread_.detach();  // blocked in getline until stdin closes; the process exit ends it
  }
  bool Next(std::string* line, bool* tooLong) {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return false;
    *line = std::move(lines_.front());
    *tooLong = tooLongs_.front();
    lines_.pop_front();
    tooLongs_.pop_front();
    return true;
  }
  bool closed() {
    std::lock_guard lock(mutex_);
    return closed_ && lines_.empty();
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::deque<std::string> lines_;
  std::deque<bool> tooLongs_;
  bool closed_ = false;
};

double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DesktopRunner::DesktopRunner(const AppOptions& options)
    : options_(options), automation_([this](int n) { RunFrames(n); }, [this](double s) { RunSeconds(s); }) {}

DesktopRunner::~DesktopRunner() {
  RenderSystem::Get().beforeDrawing = nullptr;
  Display::SetApplier(nullptr);
}

bool DesktopRunner::Open() {
  Window::Settings settings;
  // The command line wins over the stored display settings for this run.
  DisplaySettings display = Display::settings();
  display.fullscreen = options_.fullscreen.value_or(display.fullscreen);
  settings.fullscreen = display.fullscreen;
  settings.vsync = display.vsync;
  std::string error;
  window_ = Window::Open(settings, &error);
  if (!window_) {
    std::fprintf(stderr, "fuelhaul: %s (try --headless)\n", error.c_str());
    return false;
  }
  Display::SetApplier([this](const DisplaySettings& s) {
    window_->SetFullscreen(s.fullscreen);
    window_->SetVsync(s.vsync);
  });
  Display::Apply(display);
  // An autopilot run is watched, not played: it keeps driving when the window loses focus.
  frontEnd_ =
      std::make_unique<FrontEnd>(*window_, FrontEnd::Mode::Desktop, options_.pauseOnFocusLoss && !options_.autopilot);
  frontEnd_->RegisterAutomation(automation_);
  RegisterGameAutomation(automation_);
  if (options_.screenshot) frontEnd_->ScheduleScreenshot(*options_.screenshot, options_.screenshotAfter);
  if (options_.autopilot && options_.level)
    autopilot_ = std::make_unique<Autopilot>(*options_.level, options_.autopilotLimit, options_.autopilotSkip,
                                             static_cast<float>(options_.autopilotPace));
  // A frame is swapped when the next one starts drawing, not when it is done: in between the
  // driver rasterises it while the game works out the next frame.
  RenderSystem::Get().beforeDrawing = [this] { PresentPending(); };
  lastTicks_ = NowSeconds();
  return true;
}

void DesktopRunner::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) QuitRequested() = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      DisplaySettings s = Display::settings();
      s.fullscreen = !window_->fullscreen();
      Display::Apply(s);
      progress::SaveDisplaySettings(s);
    }
    frontEnd_->HandleEvent(e);
  }
}

void DesktopRunner::Step() {
  HandleEvents();
  const double now = NowSeconds();
  const double dt = now - lastTicks_;
  lastTicks_ = now;
  stats_.BeginFrame();
  frontEnd_->BeforeFrame();
  DrivingKeys::Apply();
  DrivingShortcuts::Apply();
  PadMenuNavigation::Apply();
  Engine::Get().Frame(dt);  // the engine caps a spike's game time, so physics never runs away
  PresentPending();         // a frame that drew nothing still shows the last one
  frontEnd_->Draw();
  stats_.EndFrame(frontEnd_->LastFrameCounters());
  if (frontEnd_->ScreenshotDue() && !autopilot_) QuitRequested() = true;  // an autopilot run goes on to its result
  window_->Flush();
  presentPending_ = true;
}

void DesktopRunner::PresentPending() {
  if (!presentPending_) return;
  presentPending_ = false;
  const auto before = FrameStats::Clock::now();
  window_->Swap();
  stats_.Presented();
  stats_.Exclude(FrameStats::Clock::now() - before);  // the wait belongs to the frame shown
  frontEnd_->FramePresented(NowSeconds());
}

void DesktopRunner::RunFrames(int count) {
  for (int i = 0; i < count && !ShouldQuit(); ++i) Step();
}

void DesktopRunner::RunSeconds(double seconds) {
  const double end = NowSeconds() + seconds;
  while (NowSeconds() < end && !ShouldQuit()) Step();
}

int DesktopRunner::Run() {
  std::unique_ptr<LineReader> reader;
  if (options_.automation) reader = std::make_unique<LineReader>();
  while (!ShouldQuit() && !automation_.quitRequested()) {
    if (reader) {
      std::string line;
      bool tooLong = false;
      while (reader->Next(&line, &tooLong) && !automation_.quitRequested()) {
        if (tooLong) {
          std::cout << Automation::TooLongAnswer() << '\n' << std::flush;
          continue;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << automation_.HandleLine(line) << '\n' << std::flush;
      }
      if (reader->closed()) break;
    }
    if (options_.quitAfter && Time::realTimeSinceStart >= *options_.quitAfter) break;
    Step();
    if (autopilot_ && autopilot_->Tick()) break;
    // An autopilot run's statistics are those of the drive: the loading screen and the objective
    // screen before it draw far less.
    if (autopilot_ && !statsFromDrive_ && autopilot_->driving()) {
      stats_.Restart();
      statsFromDrive_ = true;
    }
  }
  PresentPending();
  if (!autopilot_) return 0;
  std::printf("%s\n", autopilot_->ResultJson().c_str());
  std::fflush(stdout);
  return autopilot_->ExitStatus();
}

}  // namespace fh
