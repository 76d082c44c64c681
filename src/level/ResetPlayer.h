#pragma once
// The stunt course's save-me reset: once a course checkpoint has set ResetPoint, the save-me
// button shows, and pressing it puts the player back there, facing LookAt.
#include "platform/core/Core.h"

namespace fh {

class Rigidbody;

class ResetPlayer : public Component {
  FH_COMPONENT(ResetPlayer)

 public:
  static constexpr const char* kResetPlayerNow = "ResetPlayerNow";

  Ref<Transform> ResetPoint, LookAt;
  Ref<SceneObject> Player;
  Ref<Rigidbody> rb;
  Ref<SceneObject> SaveMeBtn;

  ResetPlayer();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void ResetPlayerNow();
};

}  // namespace fh
