#pragma once
// The kit's input and display pieces: the charge dial that fills from yellow to green over
// about 143 s and shows its percentage; the on-screen steering wheel drawn with the
// immediate-mode GUI, turned by a finger and springing back; and the control choice.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Core.h"
#include "platform/ui/Rect.h"

namespace fh {

class Image;
class Text;
class Texture2D;

class RadialSlider : public Component {
  FH_COMPONENT(RadialSlider)

 public:
  static constexpr float kFillPerSecond = 0.007f;
  static inline float angle = 0;  // 0..1
  static inline int angleInt = 0;
  static inline bool isPointerDown = false;

  Ref<Image> image;
  Ref<Text> label;

  void OnStart() override;
  void OnEnable() override;
  void Inspect(Inspector& in) override;
  // The dial's colour at a fill: yellow at 0, green at 1.
  static Color ColorAt(float fill);

 private:
  Sequence Track();
};

class Steering : public Component {
  FH_COMPONENT(Steering)

 public:
  static constexpr float kHoldRadius = 20;  // pixels from the centre where a finger turns nothing
  static constexpr float kOutputPerDegree = -0.002f;
  static inline float xAxis = 0;

  float maximumAngle = 500;    // degrees either way
  float wheelFreeSpeed = 200;  // degrees per second back to the centre when released
  std::shared_ptr<Texture2D> wheelTexture;
  glm::vec2 deltaPivot{0.0f};
  Rect wheelPosition;          // GUI pixels, top-left origin
  glm::vec2 wheelCenter{0.0f};  // pointer pixels, bottom-left origin
  float wheelAngle = 0;        // degrees, positive to the left
  float wheelTempAngle = 0;
  bool wheelBeingHeld = false;
  int w = 0, h = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnDrawGui() override;
  void Inspect(Inspector& in) override;
  // Lays the wheel out for a screen of w x h pixels.
  void Layout(int width, int height);

 private:
  float PointerAngle(glm::vec2 pointer) const;
};

class SteeringControlSelection : public Component {
  FH_COMPONENT(SteeringControlSelection)

 public:
  static constexpr const char* kSelectButton = "SelectButton";
  static constexpr const char* kSelectTilt = "SelectTilt";
  static constexpr const char* kSelectSteering = "SelectSteering";
  static constexpr const char* kBack = "back";
  // The stored choices under "SteerControl".
  static constexpr const char* kButtons = "Buttons";
  static constexpr const char* kTilt = "Tilt";
  static constexpr const char* kSteering = "Steering";

  Ref<SceneObject> ButtonOn, SteerOn, TiltOn, SettingsPanel;

  SteeringControlSelection();
  void OnStart() override;
  void Select(const char* stored);
};

}  // namespace fh
