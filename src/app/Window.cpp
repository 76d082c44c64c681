#include "app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace fh {

void Window::Flush() { glFlush(); }

std::unique_ptr<Window> Window::Open(const Settings& s, std::string* error) {
  // With no display at all, go straight to SDL's off-screen driver instead of letting it
  // probe (and complain about) desktops that are not there.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  gl::GlSurface::Settings surface;
  surface.width = s.width;
  surface.height = s.height;
  surface.visible = s.visible;
  surface.vsync = s.vsync;
  surface.resizable = true;
  surface.fullscreen = s.fullscreen;
  std::unique_ptr<Window> w(new Window());
  w->surface_ = gl::GlSurface::Create(surface, error);
  if (!w->surface_) return nullptr;
  SDL_SetWindowMinimumSize(w->sdl(), 640, 360);
  w->fullscreen_ = s.fullscreen;
  Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

void Window::WindowSize(int* w, int* h) const { SDL_GetWindowSize(sdl(), w, h); }

void Window::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  SDL_SetWindowFullscreen(sdl(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetVsync(bool on) {
  // Adaptive vsync where the driver has it, else plain vsync.
  if (!on)
    SDL_GL_SetSwapInterval(0);
  else if (SDL_GL_SetSwapInterval(-1) != 0)
    SDL_GL_SetSwapInterval(1);
}

}  // namespace fh
