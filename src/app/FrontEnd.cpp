/*
 * Brings up the GL renderer, UI renderer, SDL input and sound for one window, and serves them
 * frame by frame. A renderer that cannot be created stays null and the other methods test for
 * that, so failure costs the picture rather than the run. Each frame passes through BeforeFrame,
 * which hands out sizes and scale, then the engine's frame, then Draw, which takes a scheduled
 * screenshot; FramePresented follows the swap and feeds the dynamic resolution. Window events
 * arrive separately through HandleEvent.
 */
#include "app/FrontEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/SdlInput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/system/Application.h"
#include "platform/system/Device.h"
#include "platform/system/Display.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiRenderer.h"

namespace fh {
namespace {

// The writer says only that it failed; this finds the reason a player can act on.
std::string WhyNotWritable(const std::string& path) {
  // Opening for append without truncation leaves an existing picture's bytes alone while still
  // testing permissions, and O_CREAT lets the probe work where no file exists yet.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  ::close(fd);
  // The path opens, so its name and permissions are not the cause; only the less certain reasons
  // are left to offer.
  return "cannot write " + path + " (the disk may be full, or the frame could not be read)";
}

}  // namespace

FrontEnd::FrontEnd(Window& window, Mode mode, bool pauseOnFocusLoss)
    : window_(window), mode_(mode), pauseOnFocusLoss_(pauseOnFocusLoss) {
  std::string error;
  renderer_ = gl::GlRenderer::Create(&error);
  if (renderer_) {
    renderer_->Install();
    uiRenderer_ = gl::UiRenderer::Create(&error);
    if (uiRenderer_) {
      // The resolver keeps a raw pointer to the GL renderer, so the UI renderer must go first. The
      // destructor resets it explicitly, before the members are destroyed.
      uiRenderer_->textureResolver = [r = renderer_.get()](const Texture& t) { return r->TextureHandle(t); };
      uiRenderer_->Install();
    } else {
      Log::Error("UI drawing is off: " + error);
    }
  } else {
    Log::Error("drawing is off: " + error);
  }
  if (mode_ == Mode::Desktop) {
    input_ = std::make_unique<SdlInput>();
    AudioSystem::Get().OpenDevice();
    // The callback captures this, which is why the destructor replaces it with nullptr.
    Device::SetRumble([this] { return input_->Rumble(0.3f); });
  }
}

FrontEnd::~FrontEnd() {
  if (mode_ == Mode::Desktop) {
    AudioSystem::Get().CloseDevice();
    Device::SetRumble(nullptr);
  }
  // Detach before destroying, or the UI system would keep a pointer to a dead renderer.
  UiSystem::Get().SetRenderer(nullptr);
  uiRenderer_.reset();
}

void FrontEnd::RegisterAutomation(Automation& automation) {
  automation.Register("screenshot", [this](const Json& c) {
    if (!renderer_) throw AutomationError{"no picture: drawing is off"};
    const std::string path = RequireString(c, "file");
    if (!renderer_->SaveScreenshot(path)) throw AutomationError{"cannot write " + path};
    return Json{{"file", path}};
  });
}

void FrontEnd::HandleEvent(const SDL_Event& e) {
  int w = 0, h = 0;
  // Window units, not drawable pixels: SDL reports the mouse in them, and finger positions are
  // scaled by them.
  window_.WindowSize(&w, &h);
  if (input_) input_->Handle(e, w, h);
  if (e.type != SDL_WINDOWEVENT) return;
  const bool lost = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
  const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
  // Past this line exactly one of the two is true, so the focus and pause notices carry opposite
  // values.
  if (!lost && !gained) return;
  Application::NotifyFocus(gained);
  // Losing focus is a phone's "app paused": the game gets its pause and resume notices.
  if (pauseOnFocusLoss_ && Display::settings().pauseOnFocusLoss) Application::NotifyPause(lost);
}

void FrontEnd::BeforeFrame() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window_.DrawableSize(&dw, &dh);
  window_.WindowSize(&ww, &wh);
  if (renderer_) renderer_->SetScreenSize(dw, dh);
  // The last size starts at 0 x 0, so the first frame with a real size restarts the measurement
  // too.
  if (dw != lastWidth_ || dh != lastHeight_) resolution_.Restart();
  lastWidth_ = dw;
  lastHeight_ = dh;
  // The off-screen mode draws for pictures, not for a player's frame budget.
  const float fixed = mode_ == Mode::Offscreen && QualitySettings::renderScale <= 0.0f ? 1.0f : QualitySettings::renderScale;
  // Above zero the scale is fixed, otherwise automatic. A renderScale of 0.5 gives 0.5 in both
  // modes, while 0 gives 1.0 off screen and automatic on the desktop. The calls below are made
  // only on a change, not every frame.
  if (fixed > 0.0f) {
    if (resolution_.isAuto() || resolution_.scale() != fixed) resolution_.SetFixed(fixed);
  } else if (!resolution_.isAuto()) {
    resolution_.SetAuto(true);
  }
  if (renderer_) renderer_->SetRenderScale(resolution_.scale());
  // The UI and input share window units with the mouse, whereas the renderer above gets drawable
  // pixels; the two differ on high-density displays.
  UiSystem::Get().SetScreenSize(ww, wh);
  Input::SetScreenSize(ww, wh);
  if (input_) input_->UpdateTilt();
}

void FrontEnd::FramePresented(double seconds) { resolution_.FramePresented(seconds); }

FrameStats::Counters FrontEnd::LastFrameCounters() const {
  if (!renderer_) return {};
  const auto& s = renderer_->stats();
  return {s.drawCalls, s.triangles, s.sceneWidth, s.sceneHeight, renderer_->renderScale()};
}

void FrontEnd::ScheduleScreenshot(std::string path, double gameSeconds) {
  screenshotPath_ = std::move(path);
  screenshotAt_ = gameSeconds;
}

void FrontEnd::Draw() {
  if (mode_ == Mode::Offscreen && renderer_ && screenshotPath_) DrawOnlyNearScreenshot();
  // The small tolerance absorbs rounding in summed frame times: a shot set for 2.0 is taken at
  // 1.9999999995 instead of one frame late.
  if (!screenshotPath_ || screenshotWritten_ || Time::time + 1e-9 < screenshotAt_) return;
  // Set before the attempt, so a failed save is not repeated on every later frame. ScreenshotDue()
  // therefore also turns true on failure, and screenshotFailed() tells the two apart.
  screenshotWritten_ = true;
  screenshotFailed_ = !renderer_ || !renderer_->SaveScreenshot(*screenshotPath_);
  if (!screenshotFailed_) Log::Info("screenshot written: " + *screenshotPath_);
  else screenshotError_ = renderer_ ? WhyNotWritable(*screenshotPath_) : "drawing is off";
}

// Off screen nobody sees the frames before the screenshot's: they go to the null back ends, so
// a picture late in a level costs no more than the headless run up to it.
void FrontEnd::DrawOnlyNearScreenshot() {
  constexpr double kWarmUpSeconds = 0.5;  // frames drawn before the shot (render targets, fades)
  // A shot at 10 s turns drawing on from 9.5 s. Draw runs after the engine's frame, so the choice
  // applies from the next frame on, and the half second covers that delay.
  const bool near = !screenshotWritten_ && Time::time + kWarmUpSeconds >= screenshotAt_;
  RenderSystem::Get().SetBackend(near ? renderer_.get() : nullptr);
  UiSystem::Get().SetRenderer(near ? uiRenderer_.get() : nullptr);
}

}  // namespace fh
