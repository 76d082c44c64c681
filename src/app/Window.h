#pragma once
// The game's SDL window with its OpenGL 3.3 core context: visible for play, hidden for headless
// screenshots (SDL then uses its offscreen driver by itself when there is no display).
#include <memory>
#include <optional>
#include <string>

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
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Size of the drawable in pixels (differs from the window size on high-DPI screens).
  void DrawableSize(int* w, int* h) const;
  // Window size in screen coordinates (what pointer events use).
  void WindowSize(int* w, int* h) const;
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  // Reads the back buffer (call before Swap) and writes it as a PNG. False with a log line on failure.
  bool SavePng(const std::string& path) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace fh
