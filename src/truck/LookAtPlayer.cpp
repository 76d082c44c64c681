#include "truck/LookAtPlayer.h"

#include "level/GameManager.h"
#include "platform/core/Inspector.h"

namespace fh {

void LookAtPlayer::OnStart() {
  const GameManager* gm = GameManager::instance;
  SceneObject* worker = gm ? gm->playerSettings.worker.get() : nullptr;
  playerPos = worker ? worker->transform() : nullptr;
}

// After OnFrame and the sequences, so the camera aims where the worker stands this frame.
void LookAtPlayer::OnLateFrame() {
  if (playerPos) transform()->LookAt(playerPos->position() + glm::vec3(0, kAimHeight, 0));
}

void LookAtPlayer::Inspect(Inspector& in) { in.Field("playerPos", playerPos); }

}  // namespace fh
