#pragma once
// The player's graphics settings: the 3D pass's resolution scale (auto or fixed), shadows and
// the draw distance. Unset ones follow the device's memory (the same gates as the quality by
// memory: above 2048 MB everything on; up to 2048 MB no shadows; under 1200 MB also a medium
// draw distance). They are stored as soon as they are chosen, and applied to QualitySettings.
#include <optional>
#include <string>

namespace fh {

class GraphicsSettings {
 public:
  enum class Distance { Near, Medium, Far };
  static constexpr float kAutoScale = 0.0f;

  float scale = kAutoScale;  // 0 auto, else 0.25..1 per axis
  bool shadows = true;
  Distance distance = Distance::Far;

  static GraphicsSettings DefaultsFor(int memoryMb);
  // The stored choices over the defaults for Device::MemoryMb().
  static GraphicsSettings Load();
  void Save() const;
  // Sets QualitySettings' shadows, renderScale and drawDistance.
  void Apply() const;

  // Metres for a draw distance; 0 (no limit) for Far.
  static float Metres(Distance d);
  // Command-line words: "auto" or a number 0.25..1; "on"/"off"; "near"/"medium"/"far".
  // Nullopt when the word is not one of them.
  static std::optional<float> ParseScale(const std::string& word);
  static std::optional<bool> ParseSwitch(const std::string& word);
  static std::optional<Distance> ParseDistance(const std::string& word);
};

}  // namespace fh
