/*
 * Polls for a reset point to reveal the button, then moves the player there when the bound
 * operation runs.
 */
#include "level/ResetPlayer.h"

#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"

namespace fh {

ResetPlayer::ResetPlayer() { Bind(kResetPlayerNow, [this] { ResetPlayerNow(); }); }

void ResetPlayer::OnStart() {
  if (Player) rb = Player->GetComponent<Rigidbody>();
  if (SaveMeBtn) SaveMeBtn->SetActive(false);
}

void ResetPlayer::OnFrame() {
  if (ResetPoint && SaveMeBtn && !SaveMeBtn->activeSelf()) SaveMeBtn->SetActive(true);
}

void ResetPlayer::ResetPlayerNow() {
  if (!Player || !ResetPoint) return;
  // Kinematic during the move, so forces do not drive the body while its transform is rewritten.
  if (rb) rb->isKinematic = true;
  Player->transform()->set_position(ResetPoint->position());
  // Must follow the move, because the facing direction depends on the new position.
  if (LookAt) Player->transform()->LookAt(*LookAt);
  if (rb) rb->isKinematic = false;
}

void ResetPlayer::Inspect(Inspector& in) {
  in.Field("ResetPoint", ResetPoint);
  in.Field("LookAt", LookAt);
  in.Field("Player", Player);
  in.Field("rb", rb);
  in.Field("SaveMeBtn", SaveMeBtn);
}

}  // namespace fh
