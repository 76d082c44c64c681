#pragma once
// A name floating over an object of the stunt course: drawn in green just under the object's
// screen position while the course is being played and the object is in view.
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"

namespace fh {

class Camera;
class Font;

class CaptionScript : public Component {
  FH_COMPONENT(CaptionScript)

 public:
  static constexpr const char* kFontPath = "Fonts/Squares Bold Free";
  static constexpr const char* kMainCameraTag = Camera::kMainCameraTag;
  static constexpr float kFontShare = 0.01f;   // of the screen's width
  static constexpr float kDrop = 0.06f;        // of the screen's height, below the object
  static constexpr float kWidthShare = 0.05f;  // of the screen's width
  static constexpr float kHeightShare = 0.007f;

  std::string Name;
  GUIStyle Label;
  std::shared_ptr<Font> Myfont;
  Ref<Camera> MainCamera;
  glm::vec3 screenPositionV3{0.0f};
  glm::vec2 screenPositionV2{0.0f};

  void OnStart() override;
  void OnDrawGui() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
