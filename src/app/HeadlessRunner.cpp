#include "app/HeadlessRunner.h"

#include <cmath>
#include <string>

#include "app/DrivingKeys.h"
#include "app/DrivingShortcuts.h"
#include "app/PadMenuNavigation.h"
#include "app/StopSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Application.h"
#include "platform/ui/UiSystem.h"

namespace fh {

bool& QuitRequested() {
  static bool quit = false;
  return quit;
}

bool ShouldQuit() { return QuitRequested() || Application::quitRequested() || StopSignal() != 0; }

HeadlessRunner::HeadlessRunner(const AppOptions& options)
    : fps_(options.fps),
      quitAfter_(options.quitAfter),
      automation_([this](int n) { RunFrames(n); }, [this](double s) { RunFrames(FramesFor(s)); }) {
  // Nothing looks at what the null back end is shown, so headless frames skip culling; nor
  // at the UI's draw list, which is filled only while a screenshot's renderer is attached.
  RenderSystem::Get().nullBackend().cullRenderers = false;
  UiSystem::Get().SetDrawListWanted(false);
}

HeadlessRunner::~HeadlessRunner() { UiSystem::Get().SetDrawListWanted(true); }

void HeadlessRunner::RunFrames(int count) {
  const double dt = frameSeconds();
  for (int i = 0; i < count && !ShouldQuit(); ++i) {
    stats_.BeginFrame();
    if (beforeFrame_) beforeFrame_();
    DrivingKeys::Apply();
    DrivingShortcuts::Apply();
    PadMenuNavigation::Apply();
    Engine::Get().Frame(dt);
    stats_.EndFrame();
    stats_.Presented();
  }
}

int HeadlessRunner::FramesFor(double realSeconds) const {
  // Round to the nearest frame; a tiny remainder from decimal input is not a frame of its own.
  return static_cast<int>(std::llround(realSeconds * fps_));
}

int HeadlessRunner::RunAutomation(std::istream& in, std::ostream& out) {
  std::string line;
  bool tooLong = false;
  while (!automation_.quitRequested() && !ShouldQuit() && ReadLine(in, line, &tooLong)) {
    if (tooLong) {
      out << Automation::TooLongAnswer() << '\n' << std::flush;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << automation_.HandleLine(line) << '\n' << std::flush;
  }
  return 0;
}

int HeadlessRunner::RunFree(const std::function<bool()>& done) {
  while (!ShouldQuit() && !(done && done())) {
    if (quitAfter_ && Time::realTimeSinceStart >= *quitAfter_ - 1e-9) break;
    RunFrames(1);
  }
  return 0;
}

}  // namespace fh
