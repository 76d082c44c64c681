// The swappable materials and their four texture sets, the skies and the fog of the levels.
#include <cmath>

#include "WorldFixture.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldSky.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Resources.h"

namespace fh::content::test {
namespace {

// Averages over every pixel, summing in double so that many small floats don't lose precision. The
// texture must have at least one pixel, as the sums are divided by the pixel count.
Color Mean(const Texture2D& t) {
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const Color c = t.GetPixel(x, y);
      r += c.r, g += c.g, b += c.b;
    }
  const double n = static_cast<double>(t.width() * t.height());
  return Color(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
}

// Sum of the three channel differences, alpha ignored. Two greys 0.03 apart in each channel are
// 0.09 apart here, just over the 0.08 that the sets must differ by.
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class WorldMaterialsTest : public WorldTest {};

TEST_F(WorldMaterialsTest, EveryListHasFourClearlyDifferentSets) {
  const WorldTextureLists& lists = WorldTextures();
  // Lists 0 to 3 belong to the environment materials and 4 to 7 to the trees, as the retexturing
  // test below indexes them.
  for (int list = 0; list < 8; ++list) {
    SCOPED_TRACE("list " + std::to_string(list));
    const TextureSet& set = lists.List(list);
    for (int a = 0; a < kTextureSetCount; ++a) {
      ASSERT_NE(set[static_cast<size_t>(a)], nullptr);
      // Starting at a + 1 compares each pair once and never a set with itself.
      for (int b = a + 1; b < kTextureSetCount; ++b)
        EXPECT_GT(Distance(Mean(*set[static_cast<size_t>(a)]), Mean(*set[static_cast<size_t>(b)])), 0.08f)
            << "sets " << a << " and " << b << " look alike";
    }
  }
}

TEST_F(WorldMaterialsTest, ApplyingASetRetexturesAllEightMaterials) {
  const WorldTextureLists& lists = WorldTextures();
  // Goes up and down through the sets, so each call has to replace the textures the previous one
  // left on the same materials.
  for (int s : {0, 3, 1}) {
    ApplyTextureSet(s);
    EXPECT_EQ(CurrentTextureSet(), s);
    const auto env = EnvMats();
    const auto tree = TreeMats();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(env[static_cast<size_t>(i)]->mainTexture(), lists.List(i)[static_cast<size_t>(s)]);
      EXPECT_EQ(tree[static_cast<size_t>(i)]->mainTexture(), lists.List(4 + i)[static_cast<size_t>(s)]);
    }
  }
  // An index past the end is clamped to the last set, 3, not ignored: set 1 was current just
  // before.
  ApplyTextureSet(9);
  EXPECT_EQ(CurrentTextureSet(), 3);
  ApplyTextureSet(2);
}

TEST_F(WorldMaterialsTest, MaterialsAndSkiesAreFoundByName) {
  // Emptied first, so the lookups below can only find what the next two calls put there.
  Resources::Clear();
  RegisterWorldResources();
  WorldSkies();
  for (const char* name : {"World/Cliff", "World/Ground", "World/Road", "World/Block", "World/BigBush",
                           "World/PineTree", "World/OakTree", "World/SmallBush", "Skybox/Default", "Skybox/SkyBoxRain",
                           "Skybox/SkyBoxSnow", "Skybox/RacingSkyBox", "Skybox/SunnyFor3"})
    EXPECT_NE(Resources::Find<Material>(name), nullptr) << name;
  // The same object, not an equal copy: a change made through the enum accessor shows up under the
  // name too.
  EXPECT_EQ(Resources::Find<Material>("World/Cliff"), EnvMat(EnvMaterial::Cliff));
  EXPECT_NE(Resources::Find<Texture2D>("World/pineTree 3"), nullptr);
  EXPECT_TRUE(WorldSkies().Default->HasProperty("_Exposure"));
}

TEST_F(WorldMaterialsTest, FogAndSunFollowTheSet) {
  struct Case {
    int set;
    LevelMode mode;
    float density;
    float sun;
    const Material* sky;
  };
  const SkyMaterials& skies = WorldSkies();
  // Set 3 comes twice because the mode matters as well: a city gets full sun, a race none and its
  // own sky.
  const Case cases[] = {
      {1, LevelMode::Mountain, 0.01f, 0.0f, skies.SkyBoxSnow.get()},
      {0, LevelMode::Mountain, 0.005f, 0.0f, skies.SkyBoxRain.get()},
      {2, LevelMode::Mountain, 0.0f, 1.0f, skies.Default.get()},
      {3, LevelMode::City, 0.0f, 1.0f, skies.SunnyFor3.get()},
      {3, LevelMode::Race, 0.0f, 0.0f, skies.RacingSkyBox.get()},
  };
  SceneObject* sunObject = BuildSun(nullptr);
  Light* sun = sunObject->GetComponent<Light>();
  for (const Case& c : cases) {
    // The cases share one light and the global render settings, so each call must overwrite
    // everything the last one set. Going from set 0 to set 2, for example, fog has to drop from
    // 0.005 back to 0.
    ApplyLevelLook(c.mode, c.set, sun);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, c.density) << c.set;
    EXPECT_FLOAT_EQ(sun->intensity, c.sun) << c.set;
    EXPECT_EQ(RenderSettings::skybox.get(), c.sky) << c.set;
  }
  EXPECT_EQ(RenderSettings::sun.get(), sun);
}

}  // namespace
}  // namespace fh::content::test
