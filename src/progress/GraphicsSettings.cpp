/*
 * Picks graphics options from the device's memory, lays the stored choices over them and copies
 * the result to QualitySettings. Loading, saving and applying are separate steps, so a loaded or
 * edited object has no effect on rendering until Apply is called.
 */
#include "progress/GraphicsSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "progress/Keys.h"

namespace fh {
namespace {

constexpr int kSmallDeviceMb = 1200;   // under this: the fewest effects
constexpr int kMiddleDeviceMb = 2048;  // up to this: no shadows
constexpr float kNearMetres = 250.0f;
constexpr float kMediumMetres = 500.0f;
constexpr float kMinScale = 0.25f;

}  // namespace

GraphicsSettings GraphicsSettings::DefaultsFor(int memoryMb) {
  GraphicsSettings g;
  // The two tests add up: 1000 MB loses shadows and gets the medium distance, 1200 MB loses only
  // shadows, 4096 MB keeps both defaults.
  if (memoryMb <= kMiddleDeviceMb) g.shadows = false;
  if (memoryMb < kSmallDeviceMb) g.distance = Distance::Medium;
  return g;
}

GraphicsSettings GraphicsSettings::Load() {
  GraphicsSettings g = DefaultsFor(Device::MemoryMb());
  if (Prefs::HasKey(keys::GraphicsScale)) {
    const float s = Prefs::GetFloat(keys::GraphicsScale);
    // Zero or less means auto; a positive value is pulled into range, so 0.1 loads as 0.25.
    g.scale = s <= 0.0f ? kAutoScale : std::clamp(s, kMinScale, 1.0f);
  }
  if (Prefs::HasKey(keys::GraphicsShadows)) g.shadows = Prefs::GetInt(keys::GraphicsShadows) != 0;
  // The clamp comes before the cast, so a stored 7 becomes Far and not a value outside the enum.
  if (Prefs::HasKey(keys::GraphicsDistance))
    g.distance = static_cast<Distance>(std::clamp(Prefs::GetInt(keys::GraphicsDistance), 0, 2));
  return g;
}

// Writes all three keys, even for options left alone, so Load then stops following the memory
// defaults.
void GraphicsSettings::Save() const {
  Prefs::SetFloat(keys::GraphicsScale, scale);
  Prefs::SetInt(keys::GraphicsShadows, shadows ? 1 : 0);
  Prefs::SetInt(keys::GraphicsDistance, static_cast<int>(distance));
}

void GraphicsSettings::Apply() const {
  QualitySettings::shadows = shadows ? ShadowQuality::All : ShadowQuality::Disable;
  QualitySettings::renderScale = scale;
  QualitySettings::drawDistance = Metres(distance);
}

float GraphicsSettings::Metres(Distance d) {
  switch (d) {
    case Distance::Near:
      return kNearMetres;
    case Distance::Medium:
      return kMediumMetres;
    case Distance::Far:
      break;
  }
  return 0.0f;
}

std::optional<float> GraphicsSettings::ParseScale(const std::string& word) {
  if (word == "auto") return kAutoScale;
  char* end = nullptr;
  const float s = std::strtof(word.c_str(), &end);
  // In "0.5x" the parse stops at the x, so the word is refused. The negated range test also
  // refuses NaN, which fails both comparisons.
  if (word.empty() || *end != '\0' || !(s >= kMinScale && s <= 1.0f)) return std::nullopt;
  return s;
}

std::optional<bool> GraphicsSettings::ParseSwitch(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

std::optional<GraphicsSettings::Distance> GraphicsSettings::ParseDistance(const std::string& word) {
  if (word == "near") return Distance::Near;
  if (word == "medium") return Distance::Medium;
  if (word == "far") return Distance::Far;
  return std::nullopt;
}

}  // namespace fh
