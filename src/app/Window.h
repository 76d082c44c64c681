#pragma once
// The game's window: the render layer's GL surface (an SDL window with an OpenGL 3.3 core
// context), opened resizable and high-DPI aware, with the fullscreen toggle. Visible for play,
// hidden for headless screenshots (SDL's off-screen driver when there is no display).
#include <memory>
#include <string>

#include "platform/render/gl/GlSurface.h"

struct SDL_Window;

namespace fh {

class Window {
 public:
  struct Settings {
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool fullscreen = false;
    bool vsync = true;
  };
  // Null with *error set when no window or context can be had.
  static std::unique_ptr<Window> Open(const Settings& settings, std::string* error);

  SDL_Window* sdl() const { return surface_->window(); }
  // Size of the drawable in pixels (differs from the window size on high-DPI screens).
  void DrawableSize(int* w, int* h) const { surface_->DrawableSize(w, h); }
  // Window size in screen coordinates (what pointer events use).
  void WindowSize(int* w, int* h) const;
  void ToggleFullscreen();
  void SetFullscreen(bool on);
  void SetVsync(bool on);
  bool fullscreen() const { return fullscreen_; }
  void Swap() { surface_->Swap(); }
  // Hands the commands issued so far to the driver without waiting for them.
  void Flush();

 private:
  Window() = default;
  std::unique_ptr<gl::GlSurface> surface_;
  bool fullscreen_ = false;
};

}  // namespace fh
