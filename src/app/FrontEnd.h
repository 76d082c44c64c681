#pragma once
// What makes the game visible, audible and playable on a desktop: the GL renderer and the UI
// drawing in the window's context, the sound device, SDL input, screenshots and the commands
// that need a picture. The desktop loop uses all of it; a headless screenshot run uses the
// drawing in a hidden window and nothing else.
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/Automation.h"
#include "app/FrameStats.h"
#include "app/Window.h"
#include "platform/render/DynamicResolution.h"

namespace fh {

namespace gl {
class GlRenderer;
class UiRenderer;
}  // namespace gl
class SdlInput;

class FrontEnd {
 public:
  enum class Mode { Desktop, Offscreen };
  FrontEnd(Window& window, Mode mode, bool pauseOnFocusLoss = true);
  ~FrontEnd();

  bool drawing() const { return renderer_ != nullptr; }
  void RegisterAutomation(Automation& automation);
  void HandleEvent(const SDL_Event& event);
  // Before each engine frame: screen sizes, the 3D pass's scale and tilt.
  void BeforeFrame();
  // After each swap (seconds of a steady clock): the dynamic resolution learns the frame time.
  void FramePresented(double seconds);
  // What the last frame drew.
  FrameStats::Counters LastFrameCounters() const;
  const DynamicResolution& resolution() const { return resolution_; }
  // After each engine frame, before the swap: the screenshot when it is due.
  void Draw();
  // Writes a screenshot after `gameSeconds` of game time; ScreenshotDue() turns true once written.
  void ScheduleScreenshot(std::string path, double gameSeconds);
  bool ScreenshotDue() const { return screenshotWritten_; }
  bool screenshotFailed() const { return screenshotFailed_; }
  const std::string& screenshotError() const { return screenshotError_; }  // why, one line

 private:
  void DrawOnlyNearScreenshot();

  Window& window_;
  Mode mode_;
  std::unique_ptr<gl::GlRenderer> renderer_;
  std::unique_ptr<gl::UiRenderer> uiRenderer_;
  std::unique_ptr<SdlInput> input_;
  std::optional<std::string> screenshotPath_;
  double screenshotAt_ = 0;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
  std::string screenshotError_;
  bool pauseOnFocusLoss_ = true;
  DynamicResolution resolution_;
  int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace fh
