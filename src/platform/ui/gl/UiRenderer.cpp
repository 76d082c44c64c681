/*
 * Draws a frame's UI draw list with OpenGL. Draw first turns the commands into vertices on the
 * CPU, measured in drawable pixels, and joins neighbouring runs that share texture, shader
 * variant, clip and blending into batches. It then uploads all the vertices at once and walks the
 * batches in list order, so that later commands cover earlier ones. Programs and picture textures
 * live in Impl and are kept from frame to frame; textures go when unused for long. Create must
 * succeed, with a GL context current, before Install hooks the renderer into UiSystem.
 */
#include "platform/ui/gl/UiRenderer.h"

// Sections: shaders - textures - building vertices - drawing.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/TextLayout.h"

namespace fh::gl {
namespace {

// ---- shaders (GlProgram adds the version line) ---------------------------------------------

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aStyle;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor; out vec2 vLocal; out vec2 vSize; out vec4 vFill; out vec2 vStyle;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv; vColor = aColor; vLocal = aLocal; vSize = aSize; vFill = aFill; vStyle = aStyle;
}
)";

// Variants by define, so that a pixel pays only for what its quad needs (the software
// rasteriser runs every branch of a shader for every pixel): TEXTURED samples the picture,
// TEXT reads glyph coverage (red or alpha channel), ROUNDED cuts rounded corners with a soft
// edge, FILLS cuts a horizontal, vertical or radial fill. Plain flat quads are a colour.
// vFill: method (1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise.
// vStyle.y: corner radius in drawable pixels.
constexpr const char* kFragmentShader = R"(
in vec2 vUv; in vec4 vColor; in vec2 vLocal; in vec2 vSize; in vec4 vFill; in vec2 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;
const float kPi = 3.14159265;
void main() {
  vec4 c = vColor;
#if defined(TEXT)
  vec4 t = texture(uTexture, vUv);
  c.a *= min(t.r, t.a);
#elif defined(TEXTURED)
  c *= texture(uTexture, vUv);
#endif
#ifdef FILLS
  int method = int(vFill.x + 0.5);
  int origin = int(vFill.z + 0.5);
  if (method == 1) {
    if ((origin == 0 ? vLocal.x : 1.0 - vLocal.x) > vFill.y) discard;
  } else if (method == 2) {
    if ((origin == 0 ? vLocal.y : 1.0 - vLocal.y) > vFill.y) discard;
  } else if (method == 3) {
    vec2 d = vLocal - 0.5;
    float start = origin == 0 ? -0.5 * kPi : origin == 1 ? 0.0 : origin == 2 ? 0.5 * kPi : kPi;
    float a = atan(d.y, d.x);
    float swept = mod(vFill.w > 0.5 ? start - a : a - start, 2.0 * kPi);
    if (swept > vFill.y * 2.0 * kPi) discard;
  }
#endif
#ifdef ROUNDED
  float r = vStyle.y;
  vec2 p = abs((vLocal - 0.5) * vSize) - (0.5 * vSize - vec2(r));
  float outside = length(max(p, 0.0)) + min(max(p.x, p.y), 0.0) - r;
  c.a *= clamp(0.5 - outside, 0.0, 1.0);
#endif
#if defined(TEXT) || defined(TEXTURED) || defined(ROUNDED) || defined(FILLS)
  if (c.a <= 0.002) discard;
#endif
  fragColor = c;
}
)";

// Bits of a program variant.
enum Variant { kTextured = 1, kText = 2, kRounded = 4, kFills = 8, kVariants = 16 };

// 0 gives no defines, which is the flat-colour program; 5 (kTextured | kRounded) gives TEXTURED
// and ROUNDED. The same number indexes Impl::programs.
std::string Defines(int v) {
  std::string d;
  if (v & kTextured) d += "#define TEXTURED\n";
  if (v & kText) d += "#define TEXT\n";
  if (v & kRounded) d += "#define ROUNDED\n";
  if (v & kFills) d += "#define FILLS\n";
  return d;
}

// The vertex shader's inputs, in the order of their locations. A new or moved field needs the
// attribute table in Create and the shader's layout lines changed with it. `local` runs from 0 to
// 1 over the whole quad, with y up from the bottom-left corner.
struct Vertex {
  glm::vec2 pos;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;
  glm::vec2 size;
  glm::vec4 fill;
  glm::vec2 style;
};

// A run of vertices drawn with one set of GL state; first and count are in vertices, not quads or
// bytes.
struct Batch {
  GLuint texture;
  int variant;
  UiClip clip;
  int first;
  int count;
  bool blend;  // false: every pixel is opaque, so none needs the screen's colour read back
};

// Two disabled clips match whatever their rects hold, because Draw ignores the rect then;
// comparing it would split batches for nothing.
bool SameClip(const UiClip& a, const UiClip& b) { return a.enabled == b.enabled && (!a.enabled || a.rect == b.rect); }

// Counted in Draw calls, and checked every 60th one: a texture last used in frame 100 is past the
// limit from frame 701 and is deleted in frame 720.
constexpr int64_t kUnusedFramesBeforeRelease = 600;

}  // namespace

struct UiRenderer::Impl {
  std::unique_ptr<GlProgram> programs[kVariants];  // built on first use
  // Remembers a failed build, so that it is tried and logged once rather than in every frame.
  bool programFailed[kVariants] = {};
  GLuint vao = 0, vbo = 0, white = 0;
  size_t vboCapacity = 0;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  struct CachedTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  // Keyed by the picture's id. Holds only textures uploaded here; names that come from a resolver
  // never enter it and so are not deleted here.
  std::unordered_map<uint64_t, CachedTexture> textures;
  int64_t frame = 0;
  float scale = 1;  // drawable pixels per window pixel (high-DPI screens)

  // Needs the GL context to be current. It also runs when Create gives up halfway, hence the
  // checks for names that were never made.
  ~Impl() {
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    if (white) glDeleteTextures(1, &white);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }

  // ---- textures ----------------------------------------------------------------------------

  GLuint Upload(const Texture2D& t, GLuint name) {
    // An existing name is filled again rather than replaced, so batches already recorded this
    // frame with that name stay valid and sample the newest pixels when they are drawn.
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel picture 5
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = t.format() == TextureFormat::Digit8;
    if (alpha) {
      // Coverage masks read as white with that alpha.
      const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t.data().data());
    // Mipmaps are made again on each upload, as glTexImage2D replaces level 0 only. Without them
    // the minifying filter must be a plain one: GL's default expects mipmaps and the texture would
    // count as incomplete.
    const bool mips = t.mipChain() && t.filterMode == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
  }

  // Returns the cached texture for a picture, uploading it when it is new or its version has
  // changed. Gives 0 when the picture is empty or holds too few bytes for its size, since GL would
  // read past the end: 64x32 at 4 bytes a pixel needs 8192.
  GLuint OwnTexture(const Texture2D& t) {
    if (t.width() <= 0 || t.height() <= 0 ||
        t.data().size() < static_cast<size_t>(t.width()) * t.height() * t.bytesPerPixel())
      return 0;
    CachedTexture& c = textures[t.id()];
    if (!c.name || c.version != t.version()) {
      c.name = Upload(t, c.name);
      c.version = t.version();
    }
    // Marks the texture as in use, which keeps ReleaseUnused away from it.
    c.lastUsed = frame;
    return c.name;
  }

  // Pictures no frame has used for a while (destroyed ones among them) give their memory back.
  void ReleaseUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kUnusedFramesBeforeRelease) {
        glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A render target wins over a picture, and only a resolver can turn one into a GL name. No
  // picture at all means the white texture, which AddQuad's caller takes as a flat colour; 0 means
  // there is nothing to draw with.
  GLuint Resolve(const Texture2D* picture, const RenderTexture* target,
                 const std::function<unsigned int(const Texture&)>& resolver) {
    if (target) return resolver ? resolver(*target) : 0;
    if (!picture) return white;
    return resolver ? resolver(*picture) : OwnTexture(*picture);
  }

  // Builds the variant on first use and returns null if it does not build; Draw then skips the
  // batches that need it.
  GlProgram* Program(int variant) {
    if (!programs[variant] && !programFailed[variant]) {
      std::string error;
      programs[variant] = GlProgram::Create(kVertexShader, kFragmentShader, Defines(variant), &error);
      if (!programs[variant]) {
        programFailed[variant] = true;
        Log::Error("UI shader variant " + std::to_string(variant) + ": " + error);
      }
    }
    return programs[variant].get();
  }

  // ---- building vertices -------------------------------------------------------------------

  void AddBatchRange(GLuint texture, const UiClip& clip, int first, int variant, bool blend = true) {
    const int count = static_cast<int>(vertices.size()) - first;
    // Nothing was pushed, as for the cross of a 100x100 quad with radius 50, whose four corner
    // squares already cover it.
    if (count <= 0) return;
    if (!batches.empty()) {
      Batch& last = batches.back();
      // Only the last batch can grow. Joining an earlier one with the same state would move these
      // vertices beneath whatever was drawn in between.
      if (last.texture == texture && last.variant == variant && last.blend == blend && SameClip(last.clip, clip) &&
          last.first + last.count == first) {
        last.count += count;
        return;
      }
    }
    batches.push_back({texture, variant, clip, first, count, blend});
  }

  // Two triangles over corners bottom-left, top-left, top-right, bottom-right. Corners are in
  // window pixels; size and style in drawable pixels.
  void PushQuad(const UiCorners& c, const std::array<glm::vec2, 4>& uv, glm::vec4 color, glm::vec2 size, glm::vec4 fill,
                glm::vec2 style) {
    // Six vertices a quad, as there is no index buffer; the quad count in the statistics divides
    // by this.
    static constexpr glm::vec2 kLocal[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertices.push_back({c[i] * scale, uv[i], color, kLocal[i], size, fill, style});
  }

  // The part of quad `q` over local coordinates [s0, s1] x [t0, t1].
  void PushPiece(const UiQuad& q, glm::vec2 size, glm::vec4 fill, float radius, float s0, float s1, float t0,
                 float t1) {
    // Three corners define the piece, so the quad is taken to be a parallelogram, which allows
    // rotation and skew. The local coordinates stay those of the whole quad, so the shader
    // measures fills and rounded corners against the full shape, not the piece.
    const glm::vec2 origin = q.corners[0], across = q.corners[3] - q.corners[0], up = q.corners[1] - q.corners[0];
    const glm::vec2 local[4] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) {
      const glm::vec2 l = local[i];
      const glm::vec2 pos = origin + across * l.x + up * l.y;
      const glm::vec2 uv{q.uv.x + (q.uv.z - q.uv.x) * l.x, q.uv.y + (q.uv.w - q.uv.y) * l.y};
      vertices.push_back({pos * scale, uv, q.color.ToVec4(), l, size, fill, {0, radius}});
    }
  }

  // A rounded quad is cut in nine: only its four corner squares run the rounded-edge code, the
  // cross between them is drawn as a plain quad.
  void AddQuad(const UiQuad& q, GLuint texture, bool textured) {
    if (q.color.a <= 0.002f) return;  // every pixel would be discarded
    const glm::vec2 size =
        glm::vec2(glm::length(q.corners[3] - q.corners[0]), glm::length(q.corners[1] - q.corners[0])) * scale;
    if (size.x <= 0 || size.y <= 0) return;
    // No more than half the shorter side, or opposite corners would overlap: radius 30 on a 100x40
    // quad becomes 20.
    const float radius = std::max(0.0f, std::min(q.cornerRadius * scale, 0.5f * std::min(size.x, size.y)));
    const glm::vec4 fill{static_cast<float>(q.fill), q.fillAmount, static_cast<float>(q.fillOrigin),
                         q.fillClockwise ? 1.0f : 0.0f};
    const int plain = (textured ? kTextured : 0) | (q.fill != UiFill::None ? kFills : 0);
    // A flat colour of full alpha covers what is under it: its square pieces need no blending.
    const bool blend = plain != 0 || q.color.a < 0.999f;
    int first = static_cast<int>(vertices.size());
    // A radius under half a pixel is not worth cutting up. A quad with a fill stays whole at any
    // radius, and one program does both cuts.
    if (radius < 0.5f || (plain & kFills)) {
      PushPiece(q, size, fill, radius, 0, 1, 0, 1);
      AddBatchRange(texture, q.clip, first, plain | (radius > 0.0f ? kRounded : 0), blend || radius > 0.0f);
      return;
    }
    // For 100x40 with radius 20, a is 0.2 and b is 0.5, so s is {0, 0.2, 0.8, 1} and t is {0, 0.5,
    // 0.5, 1}. The middle row has no height and is skipped, leaving two cross pieces between the
    // corners.
    const float a = std::min(radius / size.x, 0.5f), b = std::min(radius / size.y, 0.5f);
    const float s[4] = {0, a, 1 - a, 1}, t[4] = {0, b, 1 - b, 1};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if ((i == 1 || j == 1) && s[i + 1] > s[i] && t[j + 1] > t[j])
          PushPiece(q, size, fill, radius, s[i], s[i + 1], t[j], t[j + 1]);
    AddBatchRange(texture, q.clip, first, plain, blend);
    first = static_cast<int>(vertices.size());
    // The corners always blend, even for an opaque colour, because their soft edge has partial
    // alpha. They never overlap the cross, so the order of the two batches does not show.
    for (int i : {0, 2})
      for (int j : {0, 2}) PushPiece(q, size, fill, radius, s[i], s[i + 1], t[j], t[j + 1]);
    AddBatchRange(texture, q.clip, first, plain | kRounded);
  }

  void AddText(const UiText& t, const std::function<unsigned int(const Texture&)>& resolver) {
    Font* font = (t.fontStyle == FontStyle::Bold ? Font::DefaultBold() : Font::Default()).get();
    if (!font) return;
    // Laid out in drawable pixels so glyphs are baked at the size they cover on screen.
    const glm::vec2 origin = t.corners[1] * scale;  // top-left
    // The axes follow the text box's edges, x along the top and y down the left side, so rotated
    // text is laid out upright and turned by `map`.
    const glm::vec2 xAxis = t.corners[2] * scale - origin, yAxis = t.corners[0] * scale - origin;
    const glm::vec2 box{glm::length(xAxis), glm::length(yAxis)};
    if (box.x <= 0 || box.y <= 0) return;
    const TextLayoutResult layout =
        LayoutText(*font, t.text, t.pixelSize * scale, box, t.alignment, t.wrap, t.lineSpacing);
    if (!layout.atlas || layout.glyphs.empty()) return;
    const GLuint texture = Resolve(layout.atlas.get(), nullptr, resolver);
    const int first = static_cast<int>(vertices.size());
    const glm::vec2 ux = xAxis / box.x, uy = yAxis / box.y;  // screen directions of box x and y
    // From layout pixels to window pixels; the division undoes the scaling that PushQuad applies.
    // At scale 2, with an unrotated box at (10, 10), p = (4, 6) gives (24, 26) / 2 = (12, 13),
    // which PushQuad turns back into (24, 26).
    auto map = [&](glm::vec2 p) { return (origin + ux * p.x + uy * p.y) / scale; };
    for (const GlyphQuad& g : layout.glyphs) {
      const UiCorners corners = {map({g.min.x, g.max.y}), map(g.min), map({g.max.x, g.min.y}), map(g.max)};
      const std::array<glm::vec2, 4> uv = {glm::vec2(g.uvMin.x, g.uvMax.y), g.uvMin, glm::vec2(g.uvMax.x, g.uvMin.y),
                                           g.uvMax};
      PushQuad(corners, uv, t.color.ToVec4(), g.max - g.min, glm::vec4(0), {1, 0});
    }
    AddBatchRange(texture, t.clip, first, kText);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}

UiRenderer::~UiRenderer() {
  // UiSystem holds a plain pointer to this object, so it has to be cleared before the object goes.
  // A renderer that was never installed leaves UiSystem alone.
  if (installed_) UiSystem::Get().SetRenderer(nullptr);
}

std::unique_ptr<UiRenderer> UiRenderer::Create(std::string* error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer());
  Impl& m = *r->impl_;
  std::string shaderError;
  // The richest variants up front: a shader that does not build shows at start-up.
  for (int v : {int{kTextured | kRounded | kFills}, int{kText}, 0})
    m.programs[v] = GlProgram::Create(kVertexShader, kFragmentShader, Defines(v), &shaderError);
  // These three must build or there is no renderer; a failure in another variant, met later in
  // Program, costs only that variant's batches.
  if (!m.programs[kTextured | kRounded | kFills] || !m.programs[kText] || !m.programs[0]) {
    if (error) *error = "UI shader: " + shaderError;
    return nullptr;
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  // Must be bound before the attribute calls below: the vertex array records the buffer bound at
  // that moment. Draw may later give the buffer new storage, but its name stays, so this setup
  // holds.
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  const struct {
    int size;
    size_t offset;
  } attributes[] = {{2, offsetof(Vertex, pos)},   {2, offsetof(Vertex, uv)},   {4, offsetof(Vertex, color)},
                    {2, offsetof(Vertex, local)}, {2, offsetof(Vertex, size)}, {4, offsetof(Vertex, fill)},
                    {2, offsetof(Vertex, style)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  // Stands for "no picture". Having a real, non-zero name lets flat quads pass Draw's texture
  // check, though their programs never sample it.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m.white);
  glBindTexture(GL_TEXTURE_2D, m.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "UI renderer: GL error while creating buffers";
    return nullptr;
  }
  return r;
}

void UiRenderer::Install() {
  UiSystem::Get().SetRenderer(this);
  installed_ = true;
}

// ---- drawing -------------------------------------------------------------------------------

void UiRenderer::Draw(const UiDrawList& list) {
  Impl& m = *impl_;
  ++m.frame;
  stats_ = {};
  const glm::ivec2 drawable = Camera::screenSize();
  // Taken from the widths and used for both axes. A 2560-wide drawable over a 1280-wide window
  // gives 2.
  m.scale = list.screenWidth > 0 ? static_cast<float>(drawable.x) / static_cast<float>(list.screenWidth) : 1.0f;
  m.vertices.clear();
  m.batches.clear();
  for (const UiDrawCommand& command : list.commands) {
    if (const auto* q = std::get_if<UiQuad>(&command)) {
      if (const GLuint texture = m.Resolve(q->texture, q->renderTexture, textureResolver))
        m.AddQuad(*q, texture, texture != m.white);
    } else {
      m.AddText(std::get<UiText>(command), textureResolver);
    }
  }
  // Runs after the commands are resolved, so this frame's textures have age 0 and cannot be freed
  // under their batches, and before the early return, so frames without UI still free old ones.
  if (m.frame % 60 == 0) m.ReleaseUnused();
  if (m.vertices.empty() || drawable.x <= 0 || drawable.y <= 0) return;

  // Saved here and put back at the end, for whatever draws next. The scissor test is not saved: it
  // is simply off afterwards.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // quads laid out with y down are wound backwards
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that coverage adds up in the target: 0.5 over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where the colour's factor would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, drawable.x, drawable.y);
  int current = -1;
  bool blending = true;
  GLuint boundTexture = 0;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  const size_t bytes = m.vertices.size() * sizeof(Vertex);
  if (bytes > m.vboCapacity) {
    // At least doubles, so that a slowly growing UI does not allocate every frame: from 10000
    // bytes, a need of 12000 takes 20000 and a need of 25000 takes 25000.
    m.vboCapacity = std::max(bytes, m.vboCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vboCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m.vertices.data());
  for (const Batch& b : m.batches) {
    if (b.clip.enabled) {
      // Clip rects have y down in window pixels, while glScissor counts drawable pixels up from
      // the bottom, so yMax gives the origin. At scale 2 in a drawable 1440 high, y 100 and height
      // 50 become 1440 - 300 = 1140 and 100.
      const Rect& r = b.clip.rect;
      const float k = m.scale;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(r.x * k)), static_cast<GLint>(std::floor(drawable.y - r.yMax() * k)),
                static_cast<GLsizei>(std::ceil(r.width * k)), static_cast<GLsizei>(std::ceil(r.height * k)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.variant != current) {
      GlProgram* p = m.Program(b.variant);
      // Set even when the program is missing, so that following batches of the same variant take
      // the branch below and are skipped too.
      current = b.variant;
      if (!p) continue;
      p->Use();
      // Uniforms belong to a program, so they are set after each switch.
      glUniform2f(p->Uniform("uScreen"), static_cast<float>(drawable.x), static_cast<float>(drawable.y));
      glUniform1i(p->Uniform("uTexture"), 0);
    } else if (!m.programs[current]) {
      continue;
    }
    // `blending` mirrors the GL switch and starts true to match the glEnable above.
    if (b.blend != blending) {
      if (b.blend)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      blending = b.blend;
    }
    // Flat variants do not sample, so their texture is left unbound and does not disturb
    // boundTexture.
    if (b.variant & (kTextured | kText) && b.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      boundTexture = b.texture;
    }
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats_.drawCalls;
  }
  // Counts pieces, not commands: a 100x100 quad with radius 20 is five cross pieces and four
  // corners, so 9. Glyphs count one each.
  stats_.quads = static_cast<int>(m.vertices.size() / 6);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}

}  // namespace fh::gl
