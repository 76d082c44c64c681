/*
 * Computes the colours of foliage, facade and kerb textures pixel by pixel from fixed palettes and
 * tiling noise with fixed seeds, so the same arguments give the same picture. The functions that
 * return a texture create it, paint it and call Apply() before handing it over. PaintFoliageInto
 * does the painting alone and leaves Apply() to its caller; it writes to nothing but the texture
 * it is given.
 */
#include "content/world/FoliageTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/ProceduralTexture.h"

namespace fh::content {
namespace {

struct Palette {
  Color dark, light;
  Color accent;       // snow, flowers or dry tips
  // Used as a threshold on the accent noise, so a larger share lets more of the surface through
  // without fixing an exact area.
  float accentShare;  // 0..1 of the surface
};

// Per kind (big bush, pine, oak, small bush), per set (wet, snow, summer, dry).
const Palette kPalettes[4][4] = {
    {{Color::Rgb(22, 58, 34), Color::Rgb(52, 98, 58), Color::Rgb(30, 70, 48), 0.15f},
     {Color::Rgb(50, 70, 58), Color::Rgb(86, 104, 88), Color::Rgb(236, 242, 250), 0.55f},
     {Color::Rgb(58, 118, 44), Color::Rgb(112, 168, 66), Color::Rgb(150, 190, 80), 0.15f},
     {Color::Rgb(128, 96, 44), Color::Rgb(190, 150, 72), Color::Rgb(150, 70, 30), 0.2f}},
    {{Color::Rgb(16, 46, 36), Color::Rgb(36, 78, 56), Color::Rgb(20, 56, 44), 0.1f},
     {Color::Rgb(30, 58, 46), Color::Rgb(52, 84, 66), Color::Rgb(240, 244, 252), 0.5f},
     {Color::Rgb(30, 86, 42), Color::Rgb(64, 128, 58), Color::Rgb(90, 150, 70), 0.1f},
     {Color::Rgb(78, 88, 42), Color::Rgb(124, 126, 62), Color::Rgb(150, 120, 60), 0.2f}},
    {{Color::Rgb(30, 72, 30), Color::Rgb(62, 112, 46), Color::Rgb(40, 84, 36), 0.15f},
     {Color::Rgb(92, 84, 76), Color::Rgb(130, 120, 108), Color::Rgb(238, 242, 250), 0.45f},
     {Color::Rgb(66, 136, 46), Color::Rgb(128, 186, 72), Color::Rgb(170, 210, 90), 0.15f},
     {Color::Rgb(170, 70, 24), Color::Rgb(232, 150, 40), Color::Rgb(246, 206, 70), 0.3f}},
    {{Color::Rgb(42, 82, 36), Color::Rgb(78, 116, 52), Color::Rgb(60, 96, 44), 0.1f},
     {Color::Rgb(170, 180, 186), Color::Rgb(226, 232, 240), Color::Rgb(250, 252, 255), 0.5f},
     {Color::Rgb(74, 140, 52), Color::Rgb(130, 184, 70), Color::Rgb(236, 80, 60), 0.06f},
     {Color::Rgb(150, 124, 70), Color::Rgb(206, 180, 110), Color::Rgb(120, 96, 54), 0.25f}},
};

// Leaves t unclamped, so callers clamp it where their value can leave 0..1. The result is opaque
// whatever the inputs' alpha.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

const char* KindName(FoliageKind kind) {
  switch (kind) {
    case FoliageKind::BigBush:
      return "bigBush";
    case FoliageKind::Pine:
      return "pineTree";
    case FoliageKind::Oak:
      return "oakTree";
    case FoliageKind::SmallBush:
      return "smallBush";
  }
  return "foliage";
}

}  // namespace

std::shared_ptr<Texture2D> PaintFoliage(FoliageKind kind, int set, int size) {
  auto t = Texture2D::Create(size, size);
  // The set is clamped here as well as in PaintFoliageInto, so the name matches the palette that
  // is painted.
  t->name = std::string(KindName(kind)) + " " + std::to_string(std::clamp(set, 0, 3));
  PaintFoliageInto(*t, kind, set);
  t->Apply();
  return t;
}

void PaintFoliageInto(Texture2D& texture, FoliageKind kind, int set) {
  set = std::clamp(set, 0, 3);
  // The kind is used directly as the row, so the order of FoliageKind and of the rows in kPalettes
  // must stay the same.
  const Palette& p = kPalettes[static_cast<int>(kind)][set];
  Texture2D* t = &texture;
  // The width serves for both axes, so the texture has to be square.
  const int size = t->width();
  // Kinds are 7 apart and sets at most 3, so no two combinations share a base seed. Dry oak, for
  // example, gets 40 + 14 + 3 = 57.
  const uint32_t seed = 40u + static_cast<uint32_t>(kind) * 7u + static_cast<uint32_t>(set);
  // Pine needles are streaky, broad leaves blotchy.
  const float stretch = kind == FoliageKind::Pine ? 3.0f : 1.0f;
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / s, v = (y + 0.5f) / s;
      const float clumps = ProceduralTexture::TileFbm(u * 4, v * 4, 4, seed, 3);
      const float leaves = ProceduralTexture::TileNoise(u * 16, v * 16 / stretch, 16, seed + 3) * 0.6f +
                           ProceduralTexture::TileNoise(u * 32, v * 32 / stretch, 32, seed + 5) * 0.4f;
      // Large clumps choose between dark and light, and the finer leaf noise shifts that by up to
      // 0.35 either way. With both noises at 0.5 the mix is 0.65 - 0.35 = 0.3, so the surface
      // leans towards the dark colour.
      Color c = Mix(p.dark, p.light, Clamp01(clumps * 1.3f - 0.35f + (leaves - 0.5f) * 0.7f));
      // Shadowed gaps between clumps.
      c = Mix(c, Mix(p.dark, Color::Black(), 0.35f), SmoothStep(0.45f, 0.3f, leaves) * 0.6f);
      const float accent = ProceduralTexture::TileFbm(u * 6 + 0.3f, v * 6, 6, seed + 11, 2);
      // A share of 0.55 starts the accent at a noise value of 0.45 and completes it at 0.53; the
      // 0.08 ramp softens the edges of the patches.
      c = Mix(c, p.accent, SmoothStep(1.0f - p.accentShare, 1.0f - p.accentShare + 0.08f, accent));
      t->SetPixel(x, y, c);
    }
}

// Splits the texture into 4 by 4 cells, one window each. The whole part of gu and gv names the
// cell and the fraction is the position inside it, with fv rising from floor to ceiling.
std::shared_ptr<Texture2D> PaintFacade(int size) {
  constexpr int kCols = 4, kRows = 4;
  auto t = Texture2D::Create(size, size);
  t->name = "Facade";
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / s, v = (y + 0.5f) / s;
      const float gu = u * kCols, gv = v * kRows;
      const int cu = static_cast<int>(gu), cv = static_cast<int>(gv);
      const float fu = gu - cu, fv = gv - cv;
      const float grime = ProceduralTexture::TileFbm(u * 4, v * 4, 4, 91, 3);
      Color c = Mix(Color::Rgb(250, 248, 242), Color::Rgb(214, 208, 198), grime);
      const bool window = fu > 0.18f && fu < 0.82f && fv > 0.28f && fv < 0.86f;
      if (window) {
        // Sampled at the middle of the cell rather than at the pixel, so a whole window is either
        // lit or dark.
        const float lit =
            ProceduralTexture::TileNoise(static_cast<float>(cu) + 0.5f, static_cast<float>(cv) + 0.5f, kCols, 17);
        // Dark glass, with a sky reflection towards the top and a few warm lit rooms. The
        // vertex colour tints walls; glass is kept dark so it still reads as glass.
        Color glass = Mix(Color::Rgb(40, 56, 78), Color::Rgb(120, 146, 170), fv);
        if (lit > 0.72f) glass = Color::Rgb(236, 210, 140);
        c = glass;
      } else if (fv > 0.22f && fv <= 0.28f && fu > 0.12f && fu < 0.88f) {
        c = Color::Rgb(176, 172, 166);  // sill
      }
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> PaintKerb(int size) {
  auto t = Texture2D::Create(size, size);
  t->name = "Kerb";
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // One red and one white block per repeat: at size 32, rows 0 to 15 give 0 and are red, rows
      // 16 to 31 give 1 and are white.
      const bool red = (y * 2 / size) % 2 == 0;
      t->SetPixel(x, y, red ? Color::Rgb(210, 34, 30) : Color::Rgb(240, 240, 236));
    }
  t->Apply();
  return t;
}

}  // namespace fh::content
