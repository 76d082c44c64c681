#include "truck/LookAtPlayer.h"

#include "level/GameManager.h"
#include "platform/core/Inspector.h"

namespace fh {

void LookAtPlayer::Start() {
  const GameManager* gm = GameManager::instance;
  GameObject* worker = gm ? gm->playerSettings.worker.get() : nullptr;
  playerPos = worker ? worker->transform() : nullptr;
}

// After Update and the sequences, so the camera aims where the worker stands this frame.
void LookAtPlayer::LateUpdate() {
  if (playerPos) transform()->LookAt(playerPos->position() + glm::vec3(0, kAimHeight, 0));
}

void LookAtPlayer::Inspect(Inspector& in) { in.Field("playerPos", playerPos); }

}  // namespace fh
