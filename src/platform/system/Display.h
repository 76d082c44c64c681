#pragma once
// The display settings a desktop player sets: fullscreen, vsync, the drive cameras' field of
// view and whether losing focus pauses the game. The game changes them through Apply; the
// desktop front end installs the applier that puts them on the window (headless runs keep
// them only). `generation` counts the changes, so a camera can follow them cheaply.
#include <functional>

namespace fh {

struct DisplaySettings {
  bool fullscreen = false;
  bool vsync = true;
  float fieldOfView = 0;  // degrees of the drive cameras; 0: each camera's own
  bool pauseOnFocusLoss = true;
};

class Display {
 public:
  static constexpr float kMinFieldOfView = 50;
  static constexpr float kMaxFieldOfView = 90;

  static const DisplaySettings& settings();
  static int generation();
  // Takes new settings (the field of view clamped to its range, 0 kept) and applies them.
  static void Apply(DisplaySettings settings);
  using Applier = std::function<void(const DisplaySettings&)>;
  static void SetApplier(Applier applier);  // empty: none
};

}  // namespace fh
