/*
 * Turns a level number into drawing limits by copying one row of a fixed preset table into the
 * class's static fields. The stored level only says which row was applied last, since the fields
 * can be edited singly afterwards. The presets hold no render scale or draw distance, so a level
 * change leaves those two alone.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"
#include "platform/core/Inspector.h"

namespace fh {
namespace {

struct Preset {
  const char* name;
  int textureLimit;
  int pixelLights;
  ShadowQuality shadows;
  float lodBias;
};
// Level 0 is the game's own setting (everything on); the others are for slow machines.
constexpr Preset kPresets[] = {
    {"Game", 0, 4, ShadowQuality::All, 1.0f},
    {"Simple", 1, 2, ShadowQuality::HardOnly, 0.7f},
    {"Fastest", 2, 0, ShadowQuality::Disable, 0.4f},
};

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (const Preset& p : kPresets) out.emplace_back(p.name);
    return out;
  }();
  return list;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // The table's length sets the range: with three rows, 0 to 2 pass and 3 is refused before any
  // field is touched.
  if (level < 0 || level >= static_cast<int>(std::size(kPresets))) {
    Log::Error("QualitySettings: no quality level " + std::to_string(level));
    return;
  }
  const Preset& p = kPresets[level];
  // Selecting the current level again still copies the whole row, which undoes edits made to
  // single fields.
  level_ = level;
  masterTextureLimit = p.textureLimit;
  pixelLightCount = p.pixelLights;
  shadows = p.shadows;
  lodBias = p.lodBias;
}

void QualitySettings::RegisterInspection() {
  Inspection::RegisterStatic("QualitySettings", [](Inspector& in) {
    in.Property(
        "level", [] { return level_; }, [](int v) { SetQualityLevel(v); });
    in.ReadOnly("names", names());
    in.Field("masterTextureLimit", masterTextureLimit);
    in.Field("pixelLightCount", pixelLightCount);
    in.Field("shadows", shadows);
    in.Field("lodBias", lodBias);
    in.Field("renderScale", renderScale);
    in.Field("drawDistance", drawDistance);
  });
}

}  // namespace fh
