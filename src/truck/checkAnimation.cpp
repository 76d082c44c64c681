#include "truck/checkAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"

namespace fh {

checkAnimation::checkAnimation() {
  Bind(kCheckAni, [this] { checkAni(); });
  ExposeSingleton(instance);
}

void checkAnimation::OnStart() { TakeSingleton(instance, this); }

void checkAnimation::OnDestroy() {
  LeaveSingleton(instance, this);
}

void checkAnimation::checkAni() {
  Animator* animator = GetComponent<Animator>();
  if (animator && animator->GetBool(kPopupBool)) StartSequence(Close());
}

// A second close started meanwhile ends with the object going inactive: the state is the same.
Sequence checkAnimation::Close() {
  co_await Wait(kCloseSeconds);
  if (popup) popup->SetActive(true);
  sceneObject()->SetActive(false);
}

void checkAnimation::Inspect(Inspector& in) { in.Field("popup", popup); }

}  // namespace fh
