#pragma once
// The scene's pointer input module, beside the EventSystem: each frame, after OnFrame, it turns
// the desktop input (the mouse as pointer -1, every touch as its finger id) into pointer
// events for the event system. Game code that needs "an input module in the scene" looks for
// this component. Without one, only injected pointers and the automation reach the UI.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/UiComponent.h"

namespace fh {

struct PointerRecord;

class StandaloneInputModule : public UiComponent {
  FH_COMPONENT(StandaloneInputModule)

 public:
  // The enabled module of the scene (the latest one enabled), or null.
  static inline StandaloneInputModule* active = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  // Appends this frame's pointer events, screen pixels with a top-left origin.
  void Poll(std::vector<PointerRecord>& out, float screenHeight);

 private:
  glm::vec2 lastMouse_{0.0f};
};

}  // namespace fh
