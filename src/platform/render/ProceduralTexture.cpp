/*
 * Paints textures pixel by pixel from seeded noise and simple shapes. A texture method creates a
 * Texture2D and hands Paint a function from texture coordinates to a colour; Paint runs it for
 * each pixel and then applies the result. The functions layer colours in order, so a later step
 * covers an earlier one. Randomness comes from Hash, which depends on nothing but its arguments,
 * so equal arguments give equal pictures. Noise tiles when its coordinates span as many lattice
 * cells across the texture as the period passed with them, and edits must change the two together.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace fh {
namespace {

// Mixes a lattice point and a seed into 32 bits. The arithmetic is unsigned, so overflow wraps in
// a defined way and negative coordinates are fine.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u + static_cast<uint32_t>(x) * 0x85EBCA77u + static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1. Dividing the full 32 bits could round up to 1.
float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f; }

// Has zero slope at 0 and 1, so noise cells join without visible creases.
float Smooth(float t) { return t * t * (3 - 2 * t); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Also works with a > b, which makes it fall instead of rise: SmoothStep(0.12, 0.02, x) is 1 up to
// 0.02, 0.5 at 0.07 and 0 from 0.12. The two limits must differ, since their difference is the
// divisor.
float SmoothStep(float a, float b, float x) { return Smooth(Clamp01((x - a) / (b - a))); }

// Does not clamp t, so a value outside 0..1 extrapolates. Alpha is blended along with the colour.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Alpha is left alone, so darkening does not change transparency.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The set indexes the colour tables below, so each table needs kSetCount entries. A set of -1
// becomes 0 and 7 becomes 3.
int ClampSet(int set) { return std::clamp(set, 0, ProceduralTexture::kSetCount - 1); }

std::shared_ptr<Texture2D> Make(int size, const char* name, int set) {
  auto t = Texture2D::Create(size, size);
  t->name = std::string(name) + " " + std::to_string(set);
  return t;
}

// Paints every pixel from a function of its texture coordinates (0..1, pixel centres).
template <class Fn>
void Paint(Texture2D& t, Fn&& fn) {
  // Sampling at pixel centres keeps u and v strictly between 0 and 1: for 256 pixels, from about
  // 0.002 to 0.998. That is why a cell number such as int(u * 8) stays at 7 or below.
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, fn((x + 0.5f) / w, (y + 0.5f) / h, x, y));
  t.Apply();
}

// Coverage of a band [a, b] of u, softened over one pixel.
float Band(float u, float a, float b, float pixel) {
  // The result is one half exactly at a and b. A larger pixel value gives a wide soft edge, as the
  // tyre tracks in Road use.
  return SmoothStep(a - pixel, a + pixel, u) * (1 - SmoothStep(b - pixel, b + pixel, u));
}

}  // namespace

// Blends the random values of the four lattice points around (x, y), first along x, then along y.
float ProceduralTexture::TileNoise(float x, float y, int period, uint32_t seed) {
  period = std::max(period, 1);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - x0), fy = Smooth(y - y0);
  auto at = [&](int i, int j) {
    // The second modulo handles negative coordinates, because % keeps the sign: for period 4, -1
    // gives -1, then 3. Likewise 4 wraps to 0, so x = 0 and x = 4 read the same values.
    return Hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

// Adds layers of doubling frequency and halving strength. The period doubles with the coordinates,
// so the sum tiles like its first layer. At least one octave is needed, or norm would be zero.
float ProceduralTexture::TileFbm(float x, float y, int period, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // A different seed per octave keeps the layers from repeating the same lattice values at half
    // the size.
    sum += amp * TileNoise(x, y, period, seed + static_cast<uint32_t>(o) * 131u);
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  // Brings the sum back to 0..1: four octaves have a total weight of 0.9375.
  return sum / norm;
}

std::shared_ptr<Texture2D> ProceduralTexture::Grass(int set, int size, uint32_t seed) {
  set = ClampSet(set);
  static const Color kLow[] = {Color::Rgb(38, 70, 30), Color::Rgb(206, 214, 224), Color::Rgb(70, 118, 42),
                               Color::Rgb(136, 124, 68)};
  static const Color kHigh[] = {Color::Rgb(72, 108, 46), Color::Rgb(246, 248, 252), Color::Rgb(120, 160, 60),
                                Color::Rgb(184, 166, 98)};
  static const Color kPatch[] = {Color::Rgb(58, 62, 34), Color::Rgb(112, 124, 92), Color::Rgb(96, 96, 44),
                                 Color::Rgb(120, 104, 64)};
  auto t = Make(size, "Grass", set);
  Paint(*t, [&](float u, float v, int x, int y) {
    // Soft patches of two greens, fine blade noise on top, a few bare spots.
    const float patches = TileFbm(u * 4, v * 4, 4, seed, 4);
    // Lattice cells are four pixels wide, then two in the second octave. Sizes divisible by 4 make
    // the coordinate span equal to the period: 256 gives 64 for both. The seed offsets here keep
    // the layers from lining up.
    const float blades = TileFbm(u * size * 0.25f, v * size * 0.25f, size / 4, seed + 7, 2);
    const float grain = Hash01(x, y, seed + 3);
    Color c = Mix(kLow[set], kHigh[set], Clamp01(0.25f + patches * 0.6f));
    // Noise below 0.64 leaves the ground untouched and above 0.74 the spot has full strength, so
    // just the peaks show.
    const float bare = SmoothStep(0.64f, 0.74f, TileFbm(u * 3, v * 3, 3, seed + 11, 3));
    c = Mix(c, kPatch[set], bare * (set == 1 ? 0.5f : 0.35f));
    return Scale(c, 0.8f + 0.3f * blades + 0.1f * grain);
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Cliff(int set, int size, uint32_t seed) {
  set = ClampSet(set);
  static const Color kDark[] = {Color::Rgb(58, 56, 52), Color::Rgb(92, 96, 104), Color::Rgb(104, 100, 92),
                                Color::Rgb(150, 106, 70)};
  static const Color kLight[] = {Color::Rgb(104, 98, 90), Color::Rgb(150, 152, 158), Color::Rgb(172, 166, 152),
                                 Color::Rgb(210, 174, 124)};
  auto t = Make(size, "Cliff", set);
  Paint(*t, [&](float u, float v, int x, int y) {
    const float body = TileFbm(u * 3, v * 3, 3, seed, 5);
    // Strata: bands along u, bent by noise.
    const float strata = 0.5f + 0.5f * std::sin((v * 9 + body * 2.5f) * 6.2831853f);
    const float n = TileNoise(u * 16, v * 16, 16, seed + 5);
    // Cracks follow the line where the noise crosses 0.5, which gives thin winding curves instead
    // of spots. At n = 0.5 the crack is full, at 0.53 half, and from 0.06 away it is gone.
    const float crack = 1 - SmoothStep(0.0f, 0.06f, std::abs(n - 0.5f));
    Color c = Mix(kDark[set], kLight[set], Clamp01(body * 0.9f + strata * 0.35f - 0.1f));
    c = Scale(c, 1.0f - 0.45f * crack);
    c = Scale(c, 0.92f + 0.12f * Hash01(x, y, seed + 9));
    if (set == 1) {
      // Adding strata lowers the threshold on the lighter bands, so snow gathers along them. It is
      // mixed in after the cracks and therefore covers them.
      const float snow = SmoothStep(0.55f, 0.62f, TileFbm(u * 4, v * 4, 4, seed + 21, 4) + strata * 0.12f);
      c = Mix(c, Color::Rgb(236, 240, 246), snow);
    }
    return c;
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Road(int set, int size, uint32_t seed) {
  set = ClampSet(set);
  static const Color kAsphalt[] = {Color::Rgb(38, 40, 44), Color::Rgb(86, 88, 92), Color::Rgb(66, 66, 68),
                                   Color::Rgb(92, 88, 82)};
  static const Color kPaint[] = {Color::Rgb(210, 210, 200), Color::Rgb(226, 200, 90), Color::Rgb(236, 236, 228),
                                 Color::Rgb(240, 206, 80)};
  auto t = Make(size, "Road", set);
  // One pixel in texture coordinates, so painted lines have equally sharp edges at different
  // texture sizes.
  const float px = 1.0f / static_cast<float>(size);
  Paint(*t, [&](float u, float v, int x, int y) {
    const float wear = TileFbm(u * 4, v * 4, 4, seed, 4);
    const float grain = Hash01(x, y, seed + 1);
    Color c = Scale(kAsphalt[set], 0.8f + 0.3f * wear + 0.14f * (grain - 0.5f));
    // Tyre tracks: slightly darker (lighter on snow) lanes at a quarter from each edge.
    const float track = Band(u, 0.17f, 0.33f, 0.05f) + Band(u, 0.67f, 0.83f, 0.05f);
    c = Scale(c, set == 1 ? 1 - 0.25f * track : 1 - 0.1f * track);
    if (set == 1) {
      // Snow lies deepest at both borders and is gone 0.12 inwards. The second term below adds
      // patches where wear is high, and its factor (1 - track) keeps them out of the tyre tracks.
      const float drift = SmoothStep(0.12f, 0.02f, std::min(u, 1 - u)) * (0.7f + 0.3f * wear);
      c = Mix(c, Color::Rgb(234, 238, 244), Clamp01(drift + 0.25f * SmoothStep(0.6f, 0.75f, wear) * (1 - track)));
    }
    // Markings: solid edge lines and a dashed centre line (one dash per repeat of v).
    const float edges = Band(u, 0.045f, 0.075f, px) + Band(u, 0.925f, 0.955f, px);
    // The dash covers 0.42 of v and stays clear of both ends, so repeats leave a gap between
    // dashes. On a ribbon with 16 m per repeat that is about 6.7 m of paint and 9.3 m of gap.
    const float dash = Band(u, 0.485f, 0.515f, px) * Band(v, 0.08f, 0.5f, px);
    // Worn paint keeps at least 0.75 of its cover. Road markings are mixed in after the snow, so
    // they lie over it.
    const float paint = Clamp01(edges + dash) * (0.75f + 0.25f * SmoothStep(0.3f, 0.6f, grain + wear * 0.5f));
    c = Mix(c, kPaint[set], paint);
    // Gravel at the very edge, where a verge continues the road.
    c = Mix(c, Scale(kAsphalt[set], 1.5f), SmoothStep(0.03f, 0.0f, std::min(u, 1 - u)) * 0.6f);
    return c;
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Block(int set, int size, uint32_t seed) {
  set = ClampSet(set);
  static const Color kSlab[] = {Color::Rgb(88, 90, 96), Color::Rgb(214, 218, 226), Color::Rgb(150, 146, 140),
                                Color::Rgb(186, 170, 146)};
  constexpr int kSlabs = 8;
  auto t = Make(size, "Block", set);
  const float px = 1.0f / static_cast<float>(size);
  Paint(*t, [&](float u, float v, int x, int y) {
    // The whole part numbers the slab and the fraction is the place within it: u = 0.3 gives gu =
    // 2.4, slab 2, and a distance of 0.4 to the nearest joint.
    const float gu = u * kSlabs, gv = v * kSlabs;
    const int cu = static_cast<int>(gu), cv = static_cast<int>(gv);
    // Hashed by slab number, not by pixel, so a whole slab shares one shade, up to 8 percent
    // lighter or darker.
    const float tint = Hash01(cu, cv, seed) * 0.16f - 0.08f;
    const float ju = std::min(gu - cu, 1 - (gu - cu)), jv = std::min(gv - cv, 1 - (gv - cv));
    const float joint = 1 - SmoothStep(0.0f, 0.05f, std::min(ju, jv));
    const float dirt = TileFbm(u * 4, v * 4, 4, seed + 3, 4);
    Color c = Scale(kSlab[set], 1 + tint + 0.18f * (dirt - 0.5f) + 0.06f * (Hash01(x, y, seed + 5) - 0.5f));
    c = Scale(c, 1 - 0.35f * joint);
    // Kerb bands along both edges, lighter concrete with a dark gutter line.
    const float kerb = Band(u, 0.0f, 0.06f, px) + Band(u, 0.94f, 1.0f, px);
    // A tenth of the slab colour remains, so joints and dirt still show faintly through the kerb.
    c = Mix(c, Scale(Color::Rgb(200, 198, 192), set == 1 ? 1.15f : 1.0f), kerb * 0.9f);
    const float gutter = Band(u, 0.06f, 0.07f, px) + Band(u, 0.93f, 0.94f, px);
    return Scale(c, 1 - 0.4f * gutter);
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Foliage(int set, int size, uint32_t seed) {
  set = ClampSet(set);
  static const Color kLeaf[] = {Color::Rgb(34, 72, 30), Color::Rgb(40, 70, 44), Color::Rgb(58, 112, 40),
                                Color::Rgb(176, 120, 40)};
  auto t = Make(size, "Foliage", set);
  Paint(*t, [&](float u, float v, int, int) {
    const float body = TileFbm(u * 6, v * 6, 6, seed, 4);
    const float leaves = TileNoise(u * 24, v * 24, 24, seed + 2);
    // The narrow ramp makes most of the picture clearly solid or clearly open, which suits a
    // cutout. Body and leaves of 0.5 give 0.575, solid; 0.4 and 0.2 give 0.37, a gap.
    const float alpha = SmoothStep(0.42f, 0.5f, body * 0.7f + leaves * 0.45f);
    Color c = Scale(kLeaf[set], 0.7f + 0.6f * leaves);
    // The v term lets snow settle more easily towards high v.
    if (set == 1) c = Mix(c, Color::Rgb(240, 244, 250), SmoothStep(0.55f, 0.7f, leaves + v * 0.3f));
    // Set last, because the snow mix above also blends alpha.
    c.a = alpha;
    return c;
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Facade(Color wall, int size, uint32_t seed) {
  constexpr int kCols = 4, kRows = 6;
  auto t = Texture2D::Create(size, size);
  t->name = "Facade";
  Paint(*t, [&](float u, float v, int x, int y) {
    const float gu = u * kCols, gv = v * kRows;
    const int cu = static_cast<int>(gu), cv = static_cast<int>(gv);
    const float fu = gu - cu, fv = gv - cv;
    Color c = Scale(wall, 0.9f + 0.15f * TileFbm(u * 8, v * 8, 8, seed, 3) + 0.05f * Hash01(x, y, seed));
    // Limits are fractions of one cell in the 4 x 6 grid, so the wall strips between windows stay
    // the same width in each column and row.
    const bool window = fu > 0.2f && fu < 0.8f && fv > 0.25f && fv < 0.8f;
    if (window) {
      // Hashed by cell, so a window is lit or dark as a whole; about one in four is lit.
      const bool lit = Hash01(cu, cv, seed + 1) > 0.75f;
      const Color glass = lit ? Color::Rgb(232, 206, 130) : Mix(Color::Rgb(40, 52, 70), Color::Rgb(110, 130, 150), fv);
      c = glass;
    } else if (fv > 0.2f && fv < 0.25f && fu > 0.15f && fu < 0.85f) {
      c = Scale(wall, 0.7f);  // sill
    }
    return c;
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Noise(int size, uint32_t seed, float scale, Color low, Color high) {
  auto t = Texture2D::Create(size, size);
  t->name = "Noise";
  // The fraction of scale is dropped and the whole number serves as both coordinate span and
  // period: 5.7 gives 5 cells, which still tile. Values below 1 become 1.
  const int period = std::max(1, static_cast<int>(scale));
  Paint(*t,
        [&](float u, float v, int, int) { return Mix(low, high, TileFbm(u * period, v * period, period, seed, 4)); });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::SkyGradient(Color zenith, Color horizon, Color ground, float clouds,
                                                          int width, int height, uint32_t seed) {
  auto t = Texture2D::Create(width, height);
  t->name = "Sky";
  t->wrapMode = TextureWrapMode::Repeat;
  Paint(*t, [&](float u, float v, int, int) {
    const float e = v * 2 - 1;  // -1 nadir, 0 horizon, 1 zenith
    // Exponents below 1 make the colour leave the horizon quickly: at e = 0.25 the sky is already
    // about 47 percent zenith. The lower half uses -e, since a negative base with a fractional
    // exponent gives NaN.
    Color c = e >= 0 ? Mix(horizon, zenith, std::pow(e, 0.55f)) : Mix(horizon, ground, std::pow(-e, 0.35f));
    if (e > 0.0f && clouds > 0) {
      // Along u the span equals the period of 8, so the clouds close round the horizon. Along v
      // they need no wrap, as the cover fades out before the zenith.
      const float n = TileFbm(u * 8, v * 6, 8, seed, 5);
      const float cover =
          SmoothStep(0.62f - 0.25f * clouds, 0.8f, n) * SmoothStep(0.0f, 0.12f, e) * (1 - SmoothStep(0.5f, 0.95f, e));
      // Dense parts are whiter: from n of about 0.77 the cloud has its bright colour, and below
      // about 0.43 it takes the shade of the horizon.
      const Color cloud = Mix(Color::Rgb(250, 250, 252), Scale(horizon, 0.85f), Clamp01(0.5f - (n - 0.6f) * 3));
      c = Mix(c, cloud, cover * clouds);
    }
    // The colours passed in may carry any alpha, and the sky has to be opaque.
    c.a = 1;
    return c;
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::SoftDot(int size) {
  auto t = Texture2D::Create(size, size);
  t->name = "SoftDot";
  t->wrapMode = TextureWrapMode::Clamp;
  Paint(*t, [&](float u, float v, int, int) {
    // Squared distance from the centre, scaled to reach 1 at the middle of each side. Corners
    // exceed 1 and are clamped to transparent. Halfway out r2 is 0.25, giving an alpha of 0.5625.
    const float r2 = (u - 0.5f) * (u - 0.5f) * 4 + (v - 0.5f) * (v - 0.5f) * 4;
    const float a = Clamp01(1 - r2);
    return Color(1, 1, 1, a * a);
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::RainStreak(int size) {
  auto t = Texture2D::Create(size, size);
  t->name = "RainStreak";
  t->wrapMode = TextureWrapMode::Clamp;
  Paint(*t, [&](float u, float v, int, int) {
    // A bell curve across u that has dropped to about 0.0001 at the sides, so the streak shows no
    // hard border.
    const float across = std::exp(-std::pow((u - 0.5f) * 6.0f, 2.0f));
    // Fades in over the first 0.3 of v and out over the last 0.3; the second call has its limits
    // reversed to fall.
    const float along = SmoothStep(0.0f, 0.3f, v) * SmoothStep(1.0f, 0.7f, v);
    return Color(1, 1, 1, across * along);
  });
  return t;
}

std::shared_ptr<Texture2D> ProceduralTexture::Checker(int size, int cells, Color a, Color b) {
  auto t = Texture2D::Create(size, size);
  t->name = "Checker";
  cells = std::max(cells, 1);
  Paint(*t, [&](float u, float v, int, int) {
    // The cell at the origin gets colour a. An even number of cells carries the alternation on
    // across a repeat.
    return ((static_cast<int>(u * cells) + static_cast<int>(v * cells)) % 2) ? b : a;
  });
  return t;
}

}  // namespace fh
