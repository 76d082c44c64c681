#pragma once
// GPU copies of meshes, textures and render targets, keyed by asset id and refreshed when the
// asset's version changes. Assets destroyed elsewhere are reported through
// RenderAsset::releaseHook; their GL objects are freed at the next Collect() (the context must
// be current then, so freeing waits for the renderer).
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fh {
class Mesh;
class Texture;
class Texture2D;
class RenderTexture;
}  // namespace fh

namespace fh::gl {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
};

// Two pictures drawn in turn: what samples the target reads the one finished in an earlier
// frame, so that the software rasteriser need not stop the frame until the one being drawn is
// done. A target drawn for the first time is read as it is drawn.
struct GlRenderTarget {
  GLuint fbo[2] = {0, 0}, color[2] = {0, 0}, depth = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  int drawing = 0;                   // the picture drawn last
  int64_t drawnFrame[2] = {-1, -1};  // cache frame each was drawn in
};

class GlResourceCache {
 public:
  // Vertex attributes 0..3 of every mesh VAO: position, normal, uv, colour (RGBA8).
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  GlResourceCache();
  ~GlResourceCache();

  // The mesh's VAO (bound) with current data; null for a mesh without vertices.
  const GlMesh* BindMesh(const Mesh& mesh);
  // Binds a texture to the unit (white when null) with the current texture limit applied.
  void BindTexture(const Texture* texture, int unit);
  GLuint TextureName(const Texture& texture);
  // Binds the framebuffer a camera draws the render target into this frame, created or
  // resized as needed.
  void BindTargetForDrawing(const RenderTexture& target);
  // The framebuffer of a render target, created or resized as needed.
  const GlRenderTarget& Target(const RenderTexture& target);

  // Frees what belongs to released assets.
  // Called once per frame, before drawing.
  void Collect();
  void OnAssetReleased(uint64_t id) { released_.push_back(id); }
  GLuint white() const { return white_; }

 private:
  struct GlTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int baseLevel = -1;
    int maxLevel = 0;
  };
  void Upload(const Texture2D& texture, GlTexture& entry);
  void ApplyTextureLimit(GlTexture& entry);

  std::unordered_map<uint64_t, GlMesh> meshes_;
  std::unordered_map<uint64_t, GlTexture> textures_;
  std::unordered_map<uint64_t, GlRenderTarget> targets_;
  int64_t frame_ = 0;
  std::vector<uint64_t> released_;
  GLuint white_ = 0;
};

}  // namespace fh::gl
