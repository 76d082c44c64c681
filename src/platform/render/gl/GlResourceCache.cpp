/*
 * Keeps GPU copies of meshes, textures and render targets, keyed by asset id and rebuilt when the
 * asset's version differs from the one last uploaded. Lookups create or refresh the copy on
 * demand, so the first use in a frame pays for the upload. Render targets hold two colour pictures
 * that swap between frames, so a camera can draw into one while the other is sampled. Collect must
 * run once at the start of each frame: it advances the counter that drives this swap and frees the
 * copies of released assets.
 */
#include "platform/render/gl/GlResourceCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace fh::gl {
namespace {

// Interleaved layout of the vertex buffer, 36 bytes per vertex. The attribute pointers in BindMesh
// take their offsets from it, so a changed field needs a matching change there.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

// Clamps first, so values above 1 saturate instead of wrapping, then rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The position count decides the size. Normal, uv and colour arrays may be shorter or empty; the
// gaps get an up normal, uv 0 and white.
std::vector<PackedVertex> Pack(const Mesh& mesh) {
  const auto& p = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  std::vector<PackedVertex> out(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    PackedVertex& v = out[i];
    std::memcpy(v.position, &p[i], sizeof v.position);
    const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
    std::memcpy(v.normal, &normal, sizeof v.normal);
    const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
    std::memcpy(v.uv, &t, sizeof v.uv);
    const Color col = i < c.size() ? c[i] : Color::White();
    v.color[0] = Byte(col.r);
    v.color[1] = Byte(col.g);
    v.color[2] = Byte(col.b);
    v.color[3] = Byte(col.a);
  }
  return out;
}

// Acts on the texture bound to the active unit. `mips` must be false when just level 0 exists: a
// mipmap filter would leave such a texture incomplete.
void SetSampling(const Texture& t, bool mips) {
  const GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool point = t.filterMode == FilterMode::Point;
  GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
  if (mips)
    minFilter = point ? GL_NEAREST_MIPMAP_NEAREST
                      : (t.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

// The white texel stands in for an absent texture, so multiplying by the sample changes nothing.
GlResourceCache::GlResourceCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Needs the GL context still current, since it deletes GL objects.
GlResourceCache::~GlResourceCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  for (auto& [id, r] : targets_) {
    glDeleteFramebuffers(2, r.fbo);
    glDeleteTextures(2, r.color);
    glDeleteRenderbuffers(1, &r.depth);
  }
  glDeleteTextures(1, &white_);
}

// Leaves the mesh's vertex array bound for the draw that follows. An empty mesh returns null
// before touching GL, so the previous array stays bound and the caller must skip the draw.
const GlMesh* GlResourceCache::BindMesh(const Mesh& mesh) {
  if (mesh.vertexCount() == 0 || mesh.triangles().empty()) return nullptr;
  GlMesh& m = meshes_[mesh.id()];
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The vertex array remembers this element buffer, so later uploads and draws need not bind it
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  } else {
    glBindVertexArray(m.vao);
  }
  if (m.version != mesh.version()) {
    const auto packed = Pack(mesh);
    // Unlike the element buffer, the array buffer binding is not part of the vertex array and has
    // to be set again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    m.version = mesh.version();
  }
  return &m;
}

void GlResourceCache::Upload(const Texture2D& t, GlTexture& entry) {
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-texel image 5 wide
  // would be read as 8 bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.format() == TextureFormat::Digit8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.data().data());
    // Sampled as white with the stored alpha, like Texture2D::GetPixel.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data().data());
  }
  // Index of the smallest mip level: 256 x 64 gives log2(256) = 8, and 300 wide rounds down to 8
  // too. It stays 0 without a mip chain, which exempts the texture from the limit.
  entry.maxLevel = 0;
  if (t.mipChain()) {
    glGenerateMipmap(GL_TEXTURE_2D);
    entry.maxLevel = static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(t.width(), t.height())))));
  }
  SetSampling(t, t.mipChain());
  // No clamped level equals -1, so the next ApplyTextureLimit sets the base level afresh.
  entry.baseLevel = -1;
  entry.version = t.version();
}

// Expects the entry's texture to be bound. A limit of 5 on a 4 x 4 texture, whose maxLevel is 2,
// clamps to 2.
void GlResourceCache::ApplyTextureLimit(GlTexture& entry) {
  // The texture limit skips the top mip levels: limit n samples at 1 / 2^n of the size.
  const int level = std::clamp(QualitySettings::masterTextureLimit, 0, entry.maxLevel);
  if (level == entry.baseLevel) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
  entry.baseLevel = level;
}

GLuint GlResourceCache::TextureName(const Texture& texture) {
  if (texture.kind() == Texture::Kind::RenderTarget) {
    const GlRenderTarget& r = Target(static_cast<const RenderTexture&>(texture));
    const int other = 1 - r.drawing;
    // Once this frame's drawing has begun, readers get the other picture, because sampling a
    // texture while rendering into it is undefined. Example in frame 7: with picture 1 drawn in 7
    // and picture 0 in 6, picture 0 is returned; in frame 8, before a new draw, picture 1 is. If
    // the other was never drawn, the current one is used.
    const bool earlier = r.drawnFrame[r.drawing] < frame_ || r.drawnFrame[other] < 0;
    return r.color[earlier ? r.drawing : other];
  }
  const auto& t = static_cast<const Texture2D&>(texture);
  GlTexture& entry = textures_[t.id()];
  if (!entry.name) glGenTextures(1, &entry.name);
  if (entry.version != t.version()) Upload(t, entry);
  return entry.name;
}

void GlResourceCache::BindTexture(const Texture* texture, int unit) {
  // The unit is selected first because TextureName may bind a texture while uploading, and that
  // must not disturb another unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  const GLuint name = TextureName(*texture);
  glBindTexture(GL_TEXTURE_2D, name);
  // Render targets have no mip levels, so the limit applies to images alone.
  if (texture->kind() == Texture::Kind::Image) {
    GlTexture& entry = textures_[texture->id()];
    if (entry.maxLevel > 0) ApplyTextureLimit(entry);
  }
}

void GlResourceCache::BindTargetForDrawing(const RenderTexture& rt) {
  GlRenderTarget& r = targets_[rt.id()];
  // Must come before the swap: a rebuild resets both `drawing` and the frame marks tested below.
  Target(rt);
  // A second draw in the same frame goes over the same picture.
  if (r.drawnFrame[r.drawing] != frame_ && r.drawnFrame[r.drawing] >= 0) r.drawing = 1 - r.drawing;
  r.drawnFrame[r.drawing] = frame_;
  glBindFramebuffer(GL_FRAMEBUFFER, r.fbo[r.drawing]);
}

const GlRenderTarget& GlResourceCache::Target(const RenderTexture& rt) {
  GlRenderTarget& r = targets_[rt.id()];
  // After a version change the same GL names get new storage, so handles given out earlier stay
  // valid.
  if (r.fbo[0] && r.version == rt.version()) return r;
  if (!r.fbo[0]) {
    glGenFramebuffers(2, r.fbo);
    glGenTextures(2, r.color);
    glGenRenderbuffers(1, &r.depth);
  }
  r.width = rt.width();
  r.height = rt.height();
  r.drawnFrame[0] = r.drawnFrame[1] = -1;  // new storage: nothing drawn yet
  r.drawing = 0;
  // Both framebuffers share this depth and stencil buffer, as one of them is drawn at a time.
  glBindRenderbuffer(GL_RENDERBUFFER, r.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, r.width, r.height);
  GLint previous = 0;
  // A lookup for sampling can land here while a camera is drawing, so its framebuffer is put back
  // at the end.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, r.color[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, r.width, r.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(rt, false);
    glBindFramebuffer(GL_FRAMEBUFFER, r.fbo[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.color[i], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, r.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlRenderer: render target '" + rt.name + "' is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // Stored even if a framebuffer was incomplete, so the error is logged once per version rather
  // than on each use.
  r.version = rt.version();
  return r;
}

// Raising the frame number makes pictures drawn so far count as earlier ones, which lets
// TextureName show the latest and BindTargetForDrawing swap.
void GlResourceCache::Collect() {
  ++frame_;
  // An id does not tell its kind, so all three maps are tried. Ids that were never uploaded, or
  // are listed twice, find nothing and do no harm.
  for (uint64_t id : released_) {
    if (auto m = meshes_.find(id); m != meshes_.end()) {
      glDeleteVertexArrays(1, &m->second.vao);
      glDeleteBuffers(1, &m->second.vbo);
      glDeleteBuffers(1, &m->second.ebo);
      meshes_.erase(m);
    }
    if (auto t = textures_.find(id); t != textures_.end()) {
      glDeleteTextures(1, &t->second.name);
      textures_.erase(t);
    }
    if (auto r = targets_.find(id); r != targets_.end()) {
      glDeleteFramebuffers(2, r->second.fbo);
      glDeleteTextures(2, r->second.color);
      glDeleteRenderbuffers(1, &r->second.depth);
      targets_.erase(r);
    }
  }
  released_.clear();
}

}  // namespace fh::gl
