/*
 * Opens a window with a current OpenGL context in three steps that can each fail: video, window,
 * context. The half-built surface is already owned by a unique_ptr, so an early return runs the
 * destructor, which releases just what was obtained.
 */
#include "platform/render/gl/GlSurface.h"

#include <SDL.h>

namespace fh::gl {

std::unique_ptr<GlSurface> GlSurface::Create(const Settings& s, std::string* error) {
  std::unique_ptr<GlSurface> surface(new GlSurface());
  // When video is already running, startedVideo_ stays false and the destructor leaves the
  // subsystem to its other users.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("cannot start video: ") + SDL_GetError();
      return nullptr;
    }
    surface->startedVideo_ = true;
  }
  // SDL reads these when it creates the window and context, so they have to be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  surface->window_ =
      SDL_CreateWindow(s.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!surface->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  surface->context_ = SDL_GL_CreateContext(surface->window_);
  if (!surface->context_) {
    if (error) *error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  // The swap interval applies to the current context, so this precedes it.
  SDL_GL_MakeCurrent(surface->window_, surface->context_);
  // Adaptive vsync where the driver has it, else plain vsync.
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return surface;
}

GlSurface::~GlSurface() {
  // Reverse order of creation: the context goes before its window, and video last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlSurface::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void GlSurface::Swap() { SDL_GL_SwapWindow(window_); }
// On a high-DPI display this can exceed the requested window size, so viewports should use it.
void GlSurface::DrawableSize(int* w, int* h) const { SDL_GL_GetDrawableSize(window_, w, h); }

}  // namespace fh::gl
