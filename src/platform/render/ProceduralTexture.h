#pragma once
// Textures painted in code, seeded so the same call gives the same picture. The environment
// textures come in four sets, as the levels choose them: 0 wet (rain), 1 snow, 2 summer,
// 3 dry (city and racing). Sizes are in pixels (powers of two tile best); every texture tiles.
#include <cstdint>
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Texture2D.h"

namespace fh {

class ProceduralTexture {
 public:
  static constexpr int kSetCount = 4;

  static std::shared_ptr<Texture2D> Grass(int set = 2, int size = 256, uint32_t seed = 1);
  static std::shared_ptr<Texture2D> Cliff(int set = 2, int size = 256, uint32_t seed = 2);
  // Asphalt across u (0 left edge, 1 right edge): edge lines, a dashed centre line, wear.
  static std::shared_ptr<Texture2D> Road(int set = 2, int size = 256, uint32_t seed = 3);
  // City pavement: slabs with joints and a kerb band along the edges.
  static std::shared_ptr<Texture2D> Block(int set = 2, int size = 256, uint32_t seed = 4);
  // Leaves with transparent gaps, for cutout vegetation materials.
  static std::shared_ptr<Texture2D> Foliage(int set = 2, int size = 128, uint32_t seed = 5);
  // Building facade: rows of windows on a wall colour.
  static std::shared_ptr<Texture2D> Facade(Color wall, int size = 256, uint32_t seed = 6);
  // Tileable value noise between two colours; `scale` is features per texture side.
  static std::shared_ptr<Texture2D> Noise(int size, uint32_t seed, float scale, Color low, Color high);
  // Sky panorama for Skybox materials: v = 0 ground, 0.5 horizon, 1 zenith, with soft clouds.
  static std::shared_ptr<Texture2D> SkyGradient(Color zenith, Color horizon, Color ground, float clouds = 0.5f,
                                                int width = 256, int height = 128, uint32_t seed = 7);
  // Round soft spot (particles, glows) and a thin vertical streak (rain).
  static std::shared_ptr<Texture2D> SoftDot(int size = 32);
  static std::shared_ptr<Texture2D> RainStreak(int size = 32);
  static std::shared_ptr<Texture2D> Checker(int size, int cells, Color a, Color b);

  // Periodic value noise at (x, y) with the given period in lattice cells; 0..1.
  static float TileNoise(float x, float y, int period, uint32_t seed);
  // Sum of octaves of TileNoise, 0..1.
  static float TileFbm(float x, float y, int period, uint32_t seed, int octaves = 4);
};

}  // namespace fh
