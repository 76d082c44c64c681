#pragma once
// Quality switches that change what the back ends draw. Selecting a level applies its preset;
// the fields can then be changed one by one (the game lowers them by the device's memory).
// Inspectable as the static class "QualitySettings" (level, names, masterTextureLimit,
// pixelLightCount, shadows, lodBias, renderScale, drawDistance).
#include <string>
#include <vector>

namespace fh {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
 public:
  // 0 draws every texture at full size; n uses 1 / 2^n of the size per side (mip level n).
  static inline int masterTextureLimit = 0;
  // Spot and point lights lighting surfaces per pixel (headlamps); 0 turns them off.
  static inline int pixelLightCount = 4;
  static inline ShadowQuality shadows = ShadowQuality::All;
  // Scales the distances at which meshes switch to simpler levels of detail (2 keeps detail twice as far).
  static inline float lodBias = 1.0f;

  // Scale per axis of the 3D pass on the screen: 0 lets the frame times choose it (dynamic
  // resolution), 0.25..1 fixes it. The UI is always drawn at the native resolution.
  static inline float renderScale = 0.0f;
  // Metres beyond which nothing is drawn (the fog may end it sooner); 0 means no limit.
  static inline float drawDistance = 0.0f;

  static int GetQualityLevel() { return level_; }
  // Out-of-range levels log one line and change nothing.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();

  static bool ShadowsEnabled() { return shadows != ShadowQuality::Disable; }
  static void Reset() {
    SetQualityLevel(0);
    renderScale = 0.0f;
    drawDistance = 0.0f;
  }
  static void RegisterInspection();

 private:
  static inline int level_ = 0;
};

}  // namespace fh
