#pragma once
// Draws the UI's draw list with OpenGL 3.3 core into the framebuffer bound in the current
// context (the window's, after the 3D pass): flat, textured and filled (horizontal, vertical, radial)
// quads with rounded corners and soft edges, and text from DejaVu Sans baked at the size it
// is shown (so it stays crisp at any resolution). Per frame, with Install(), nothing needs to
// be called: the UI system hands over its list at the end of each engine frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiSystem.h"

namespace fh {
class Texture;
}

namespace fh::gl {

class UiRenderer final : public IUiRenderer {
 public:
  struct Stats {
    int drawCalls = 0;  // last frame
    int quads = 0;      // last frame, glyphs included
  };

  // Needs a current GL 3.3 context; null with *error set when the shaders do not build.
  static std::unique_ptr<UiRenderer> Create(std::string* error = nullptr);
  ~UiRenderer() override;

  // Draws every engine frame's UI from now on (the UI system calls Draw at the frame's end).
  void Install();

  // Where textures come from. Unset, pictures are uploaded by this renderer and render
  // targets are skipped; the app points it at the 3D renderer, which owns render targets
  // and shares its copies of pictures.
  std::function<unsigned int(const Texture&)> textureResolver;

  void Draw(const UiDrawList& list) override;
  const Stats& stats() const { return stats_; }

 private:
  struct Impl;
  UiRenderer();
  std::unique_ptr<Impl> impl_;
  Stats stats_;
  bool installed_ = false;
};

}  // namespace fh::gl
