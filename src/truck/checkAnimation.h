#pragma once
// Finishes closing an animated pop-up: 3 s after its close animation was started (animator bool
// "Popup" set on this object), the pop-up hides and `popup` shows in its place.
#include "platform/core/Core.h"

namespace fh {

class checkAnimation : public Component {
  FH_COMPONENT(checkAnimation)

 public:
  static constexpr const char* kCheckAni = "checkAni";
  static constexpr const char* kPopupBool = "Popup";
  static constexpr float kCloseSeconds = 3.0f;

  static inline checkAnimation* instance = nullptr;  // set on its first frame

  Ref<SceneObject> popup;  // shown once the close is done

  checkAnimation();
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;

  void checkAni();

 private:
  Sequence Close();
};

}  // namespace fh
