#pragma once
// An SDL window with an OpenGL 3.3 core context, for tests, benchmarks and tools that have no
// window of their own. Hidden windows work headless: with no DISPLAY SDL picks its offscreen
// driver by itself. (The game's app opens its own window; the renderer only needs a current
// context.)
#include <memory>
#include <string>

struct SDL_Window;

namespace fh::gl {

class GlSurface {
 public:
  struct Settings {
    int width = 1280;
    int height = 720;
    bool visible = false;
    bool vsync = false;
    const char* title = "Fuelhaul";
    bool resizable = false;
    bool fullscreen = false;  // desktop-sized fullscreen
  };
  // Null with *error set when no window or context can be had.
  static std::unique_ptr<GlSurface> Create(const Settings& settings, std::string* error = nullptr);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  void MakeCurrent();
  void Swap();
  // Size of the drawable in pixels.
  void DrawableSize(int* width, int* height) const;
  SDL_Window* window() const { return window_; }

 private:
  GlSurface() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool startedVideo_ = false;  // this surface started SDL's video and stops it again
};

}  // namespace fh::gl
