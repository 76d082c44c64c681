/*
 * Checks how the graphics choices are picked from the device's memory, stored, loaded, applied to
 * the renderer and parsed from command-line words. Load takes a stored choice first and falls back
 * to the memory-based default; nothing reaches QualitySettings until Apply is called. The memory
 * override, the store and the quality settings are shared state, which the fixture puts back after
 * each test.
 */
#include "progress/GraphicsSettings.h"

#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "progress/Keys.h"

namespace fh {
namespace {

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Use(nullptr); }
  void TearDown() override {
    Prefs::Use(nullptr);
    Device::SetMemoryOverride(std::nullopt);
    QualitySettings::Reset();
  }
};

TEST_F(GraphicsSettingsTest, DefaultsFollowTheDevicesMemory) {
  using D = GraphicsSettings::Distance;
  struct Case {
    int memoryMb;
    bool shadows;
    D distance;
  };
  // The cases sit on both sides of each limit. Shadows need more than 2048 MB, so 2049 has them
  // and 2048 doesn't; the far distance starts at 1200 MB, and 1199 gets the medium one.
  const Case cases[] = {
      {4096, true, D::Far}, {2049, true, D::Far},     {2048, false, D::Far},
      {1200, false, D::Far}, {1199, false, D::Medium}, {512, false, D::Medium},
  };
  for (const Case& c : cases) {
    const GraphicsSettings g = GraphicsSettings::DefaultsFor(c.memoryMb);
    EXPECT_EQ(g.shadows, c.shadows) << c.memoryMb;
    EXPECT_EQ(g.distance, c.distance) << c.memoryMb;
    EXPECT_EQ(g.scale, GraphicsSettings::kAutoScale) << c.memoryMb;
  }
}

TEST_F(GraphicsSettingsTest, StoredChoicesWinOverTheDefaultsAndApply) {
  // With 1024 MB the defaults are automatic scale, no shadows and medium distance. The choices
  // saved below differ from them in all three fields, so a default that wins over a stored value
  // would show.
  Device::SetMemoryOverride(1024);
  GraphicsSettings loaded = GraphicsSettings::Load();
  EXPECT_FALSE(loaded.shadows);
  EXPECT_FALSE(Prefs::HasKey(keys::GraphicsShadows));  // loading stores nothing

  GraphicsSettings chosen;
  chosen.scale = 0.75f;
  chosen.shadows = true;
  chosen.distance = GraphicsSettings::Distance::Near;
  chosen.Save();
  loaded = GraphicsSettings::Load();
  EXPECT_FLOAT_EQ(loaded.scale, 0.75f);
  EXPECT_TRUE(loaded.shadows);
  EXPECT_EQ(loaded.distance, GraphicsSettings::Distance::Near);

  loaded.Apply();
  EXPECT_TRUE(QualitySettings::ShadowsEnabled());
  EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.75f);
  EXPECT_FLOAT_EQ(QualitySettings::drawDistance, GraphicsSettings::Metres(GraphicsSettings::Distance::Near));

  // A damaged stored value falls back into range.
  Prefs::SetInt(keys::GraphicsDistance, 9);
  Prefs::SetFloat(keys::GraphicsScale, 7.0f);
  // The memory override of 1024 MB still applies and would give medium distance, so getting Far
  // shows that a bad number is pulled to the end of the range and not replaced by the device's
  // default.
  loaded = GraphicsSettings::Load();
  EXPECT_EQ(loaded.distance, GraphicsSettings::Distance::Far);
  EXPECT_FLOAT_EQ(loaded.scale, 1.0f);
}

TEST_F(GraphicsSettingsTest, CommandLineWords) {
  EXPECT_EQ(GraphicsSettings::ParseScale("auto"), GraphicsSettings::kAutoScale);
  EXPECT_EQ(GraphicsSettings::ParseScale("0.67"), 0.67f);
  EXPECT_EQ(GraphicsSettings::ParseScale("1"), 1.0f);
  // The parsers return an optional, so EXPECT_FALSE here means that no value came back. Numbers
  // outside the range fail like words do, and so does a number with text after it.
  for (const char* bad : {"", "0", "0.2", "1.5", "half", "0.7x"}) EXPECT_FALSE(GraphicsSettings::ParseScale(bad)) << bad;
  // Needs a comparison with false, because the result is an optional that holds false;
  // EXPECT_FALSE would check for a missing value, as it does for "yes" on the next line.
  EXPECT_EQ(GraphicsSettings::ParseSwitch("off"), false);
  EXPECT_FALSE(GraphicsSettings::ParseSwitch("yes"));
  EXPECT_EQ(GraphicsSettings::ParseDistance("medium"), GraphicsSettings::Distance::Medium);
  EXPECT_FALSE(GraphicsSettings::ParseDistance("far away"));
}

}  // namespace
}  // namespace fh
