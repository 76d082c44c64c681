/*
 * Turns lines, sprites, labels and particles into world-space quads and draws them in one blended
 * pass. Draw sorts the renderers, and each Add method opens a batch and appends its quads to the
 * shared vertices_ array. The array is uploaded once, then every non-empty batch is drawn as a
 * range of it with its own texture, tint and blend mode. Batches keep the sorted order, which
 * blending depends on. BeginBatch has to come before the Quad calls it covers, because Quad counts
 * into the last batch.
 */
#include "platform/render/gl/GlEffectsPass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlResourceCache.h"
#include "platform/render/gl/GlShaders.h"

namespace fh::gl {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Falls back for vectors too short to give a direction, where the division would produce
// infinities or NaN.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : fallback;
}

}  // namespace

bool GlEffectsPass::Init(std::string* error) {
  program_ = GlProgram::Create(shaders::kBasicVertex, shaders::kBasicFragment, "", error);
  if (!program_) return false;
  // glUniform1i writes to the program in use, so Use comes first. The sampler unit is kept by the
  // program and needs setting only once; Draw binds its textures to the same unit 0.
  program_->Use();
  glUniform1i(program_->Uniform("uMainTex"), 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

GlEffectsPass::~GlEffectsPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

// Opens a batch at the current end of vertices_. A texture given by the caller wins over the
// material's main texture, and the material colour multiplies the tint. Without a material the
// batch is alpha blended with the plain tint.
void GlEffectsPass::BeginBatch(const Renderer& r, const Texture* texture, Color tint) {
  const Material* m = r.sharedMaterial().get();
  const bool additive = m && m->shader == ShaderKind::Additive;
  if (m) {
    if (!texture) texture = m->mainTexture().get();
    tint = Multiply(tint, m->color());
  }
  batches_.push_back({texture, tint, additive, vertices_.size(), 0});
}

void GlEffectsPass::Quad(const glm::vec3 c[4], const glm::vec2 uv[4], Color color) {
  const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must run around
  // the outline, in either direction.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
  batches_.back().count += 6;
}

void GlEffectsPass::Quad(const glm::vec3 c[4], glm::vec2 uvMin, glm::vec2 uvMax, Color color) {
  // Corner 0 gets uvMin and the opposite corner 2 gets uvMax, so the caller's corner order decides
  // which way up the picture is.
  const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  Quad(c, uv, color);
}

// Builds a ribbon with one quad per segment. Neighbouring quads use the same side offset at their
// common point, so bends leave no gaps.
void GlEffectsPass::AddLine(const CameraView& view, LineRenderer& line) {
  std::vector<glm::vec3> points = line.WorldPositions();
  // Repeating the first point closes the loop with an ordinary segment. Two points would only
  // retrace the same segment.
  if (line.loop && points.size() > 2) points.push_back(points.front());
  if (points.size() < 2) return;
  std::vector<float> along(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  // The lower limit avoids dividing by zero when all points coincide.
  const float total = std::max(along.back(), 1e-4f);
  const glm::vec3 planeNormal = line.transform()->forward();
  auto side = [&](size_t i) {
    // The direction at a point runs from its previous to its next neighbour, which averages the
    // bend; the end points use their single segment.
    const glm::vec3 d =
        SafeNormalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0], {1, 0, 0});
    const glm::vec3 facing = line.alignment == LineAlignment::View ? view.position - points[i] : -planeNormal;
    const float t = along[i] / total;
    // The width runs linearly along the length: 0.2 to 0.4 with multiplier 1 gives 0.3 halfway, so
    // each edge lies 0.15 from the centre line.
    const float width = (line.startWidth + (line.endWidth - line.startWidth) * t) * line.widthMultiplier;
    return SafeNormalize(glm::cross(d, facing), {0, 1, 0}) * (width * 0.5f);
  };
  BeginBatch(line, nullptr, Color::White());
  const float avgWidth = std::max((line.startWidth + line.endWidth) * 0.5f * line.widthMultiplier, 1e-3f);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 s0 = side(i), s1 = side(i + 1);
    const float t0 = along[i] / total, t1 = along[i + 1] / total;
    // Tile repeats the texture once per average width, so tiles keep their proportions: 3 m of a
    // 0.3 m wide line spans u = 0..10. Otherwise u runs 0..1 over the whole line.
    const float u0 = line.textureMode == LineTextureMode::Tile ? along[i] / avgWidth : t0;
    const float u1 = line.textureMode == LineTextureMode::Tile ? along[i + 1] / avgWidth : t1;
    const glm::vec3 c[4] = {points[i] - s0, points[i + 1] - s1, points[i + 1] + s1, points[i] + s0};
    const glm::vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    // One colour per segment, taken at its middle, so a gradient shows in steps and needs more
    // points to look smooth.
    const Color col = Lerp(line.startColor, line.endColor, (t0 + t1) * 0.5f);
    Quad(c, uv, col);
  }
}

void GlEffectsPass::AddSprite(SpriteRenderer& s) {
  if (!s.sprite || !s.sprite->texture) return;
  glm::vec3 local[4];
  s.LocalCorners(local);
  const glm::mat4& m = s.WorldMatrix();
  glm::vec3 c[4];
  for (int i = 0; i < 4; ++i) c[i] = glm::vec3(m * glm::vec4(local[i], 1.0f));
  const glm::vec4 r = s.sprite->PixelRect();
  const float w = static_cast<float>(s.sprite->texture->width()), h = static_cast<float>(s.sprite->texture->height());
  // The rectangle holds x, y, width and height in pixels: x = 16 and width 32 in a 64 pixel
  // texture give u = 0.25..0.75. Flipping swaps the uv ends and leaves the corners alone.
  float u0 = r.x / w, u1 = (r.x + r.z) / w, v0 = r.y / h, v1 = (r.y + r.w) / h;
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(v0, v1);
  // Corners run bottom-left, top-left, top-right, bottom-right.
  const glm::vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  BeginBatch(s, s.sprite->texture.get(), Color::White());
  Quad(c, uv, s.color);
}

void GlEffectsPass::AddText(TextMesh& text) {
  // Static so that its allocation is reused from label to label; thread_local gives each thread
  // its own.
  static thread_local std::vector<TextMesh::Quad> quads;
  const FontAtlas* atlas = text.Build(quads);
  if (!atlas || quads.empty()) return;
  const glm::mat4& m = text.WorldMatrix();
  BeginBatch(text, atlas->texture.get(), Color::White());
  for (const auto& q : quads) {
    glm::vec3 c[4];
    for (int i = 0; i < 4; ++i) c[i] = glm::vec3(m * glm::vec4(q.corners[i], 1.0f));
    Quad(c, q.uvMin, q.uvMax, text.color);
  }
}

void GlEffectsPass::AddParticles(const CameraView& view, ParticleSystem& ps) {
  if (ps.particleCount() == 0) return;
  const bool world = ps.simulationSpace == ParticleSimulationSpace::World;
  const glm::mat4& m = ps.WorldMatrix();
  // The first two rows of the view matrix are the camera's right and up axes in world space, so
  // billboards built on them face the screen.
  const glm::vec3 right = glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0]);
  const glm::vec3 up = glm::vec3(view.view[0][1], view.view[1][1], view.view[2][1]);
  BeginBatch(ps, nullptr, Color::White());
  for (const auto& p : ps.particles()) {
    const glm::vec3 pos = world ? p.position : glm::vec3(m * glm::vec4(p.position, 1.0f));
    // Fades in from 0.2 at age 0 to full at age 0.1, and out over the last 0.25 of the lifetime.
    // Past its lifetime the factor goes negative, which Byte clamps to zero alpha.
    const float fade = std::min(1.0f, (p.lifetime - p.age) * 4.0f) * std::min(1.0f, p.age * 8.0f + 0.2f);
    Color color = ps.startColor;
    color.a *= fade;
    glm::vec3 c[4];
    if (ps.renderMode == ParticleRenderMode::Stretch) {
      // w = 0 leaves the translation out, as a velocity is a direction and not a point.
      const glm::vec3 v = world ? p.velocity : glm::vec3(m * glm::vec4(p.velocity, 0.0f));
      const glm::vec3 axis = SafeNormalize(v, up);
      // Turns the streak around its own axis to face the camera. When the axis points straight at
      // the camera the cross product vanishes and the camera's right is used.
      const glm::vec3 side = SafeNormalize(glm::cross(axis, view.position - pos), right) * (p.size * 0.5f);
      // Half the streak: speed 4, lengthScale 0.1 and size 0.2 give a full length of 0.6. A
      // particle at rest stays size long.
      const glm::vec3 length = axis * (glm::length(v) * ps.lengthScale + p.size) * 0.5f;
      c[0] = pos - length - side, c[1] = pos - length + side, c[2] = pos + length + side, c[3] = pos + length - side;
    } else {
      const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      c[0] = pos - r - u, c[1] = pos + r - u, c[2] = pos + r + u, c[3] = pos - r + u;
    }
    Quad(c, {0, 0}, {1, 1}, color);
  }
}

void GlEffectsPass::Draw(const CameraView& view, const std::vector<Renderer*>& visible, GlResourceCache& cache,
                         DrawStats& stats) {
  std::vector<std::pair<Renderer*, float>> order;
  for (Renderer* r : visible)
    if (r->kind() != RendererKind::Mesh) order.emplace_back(r, glm::length(r->bounds().center - view.position));
  if (order.empty()) return;
  // sortingOrder overrides distance; within one order the farthest bounds centre comes first.
  // Sorting is per renderer, so quads inside a batch keep the order they were added in.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second > b.second;
  });
  vertices_.clear();
  batches_.clear();
  for (const auto& [r, distance] : order) {
    switch (r->kind()) {
      case RendererKind::Line:
        AddLine(view, *static_cast<LineRenderer*>(r));
        break;
      case RendererKind::Sprite:
        AddSprite(*static_cast<SpriteRenderer*>(r));
        break;
      case RendererKind::Text:
        AddText(*static_cast<TextMesh*>(r));
        break;
      case RendererKind::Particles:
        AddParticles(view, *static_cast<ParticleSystem*>(r));
        break;
      case RendererKind::Mesh:
        break;
    }
  }
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Replaces the whole buffer each call, so the draws below address batches by their first vertex.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program_->Use();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const GLint tint = program_->Uniform("uColor"), additive = program_->Uniform("uAdditive");
  for (const Batch& b : batches_) {
    if (b.count == 0) continue;
    if (b.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform4f(tint, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
    glUniform1f(additive, b.additive ? 1.0f : 0.0f);
    cache.BindTexture(b.texture, 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(b.count / 3);
  }
  // Puts back the depth writes, which a later depth clear also depends on, along with the blend
  // and cull state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace fh::gl
