#pragma once
// The showroom's choice of where its SELECT leads: the course ("career": level list) or free
// driving, stored as "mode" and marked on its two buttons; and free driving's way back.
#include "platform/core/Core.h"

namespace fh {

class ModeChoice : public Component {
  FH_COMPONENT(ModeChoice)

 public:
  static constexpr const char* kSelectCareer = "SelectCareer";
  static constexpr const char* kSelectFreeMode = "SelectFreeMode";
  static constexpr const char* kFreeMode = "free";

  Ref<SceneObject> CareerOn, FreeOn;  // the marks of the chosen mode

  ModeChoice();
  void OnStart() override;
  void Select(const char* mode);
  static bool IsCareer();

 private:
  void Mark();
};

// Free driving: the back key and the back button return to the showroom.
class FreeModeBack : public Component {
  FH_COMPONENT(FreeModeBack)

 public:
  static constexpr const char* kBack = "Back";

  FreeModeBack();
  void OnFrame() override;
};

}  // namespace fh
