/*
 * Hides the trailer until the truck reaches the pickup, then stages the hitching behind a black
 * screen. While GameManager's collision flag is up, OnFrame starts another AttachTanker on every
 * frame, so several overlap. The first to reach Finish sets pickupOver_ and lowers the flag; the
 * others see pickupOver_ after their next wait and quit. A new wait before Finish therefore needs
 * the same check after it.
 */
#include "truck/TruckTankerPickup.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

using level::SetActive;

namespace {

constexpr float kBlackSeconds = 0.75f;        // black screen before the trailer shows
constexpr float kLevel15Hold = 1.0f;           // the truck stays hidden at its spot
constexpr float kLevel15BodyRelease = 0.3f;    // the truck's body stays locked after the fade
constexpr float kLevel20Hold = 0.3f;
constexpr float kLevel18Hold = 1.5f;
constexpr float kOtherLevelsHold = 4.0f;       // 0.75 s + 4 s: the black screen of other levels

// A kinematic body ignores forces and can be placed by its transform. A null object or one without
// a Rigidbody is skipped.
void SetKinematic(SceneObject* object, bool kinematic) {
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

SceneObject* Truck() { return GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr; }
// This is the trailer that is shown and hidden; HitchedTrailer is a separate reference, used for
// locking. Both are looked up at each use, since the sequence sleeps in between.
SceneObject* Trailer() {
  return GameManager::instance ? GameManager::instance->playerSettings.playerTanker.get() : nullptr;
}
SceneObject* HitchedTrailer() {
  return TruckInteractionPoints::instance ? TruckInteractionPoints::instance->trailer.get() : nullptr;
}
SceneObject* BlackScreen() {
  return GameManager::instance ? GameManager::instance->UI_Panels.blackScreen.get() : nullptr;
}

// "Lock": the truck and the trailer the truck hitched at level start stop being simulated.
void Lock(bool locked) {
  SetKinematic(Truck(), locked);
  SetKinematic(HitchedTrailer(), locked);
}

void PlaceTruck(const glm::vec3& position, const glm::quat& rotation) {
  if (SceneObject* truck = Truck()) truck->transform()->SetPositionAndRotation(position, rotation);
}

}  // namespace

TruckTankerPickup::TruckTankerPickup()
    : rotation(glm::angleAxis(kLevel20TurnRadians, glm::vec3(0.0f, 1.0f, 0.0f))) {}

void TruckTankerPickup::OnStart() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  SetActive(gm->TruckTanker.get(), false);
  SetActive(Trailer(), false);
  SetActive(levelArrows.get(), false);
}

void TruckTankerPickup::OnFrame() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !gm->collision || pickupOver_) return;
  StartSequence(AttachTanker());
}

// Returns true only for the call that ends the pickup.
bool TruckTankerPickup::Finish() {
  if (pickupOver_) return false;
  pickupOver_ = true;
  if (GameManager::instance) GameManager::instance->collision = false;
  return true;
}

Sequence TruckTankerPickup::AttachTanker() {
  GameManager* gm = GameManager::instance;
  if (!gm) co_return;
  const int level = gm->currentLevel;
  SetActive(BlackScreen(), true);
  if (level == 15) {
    SetActive(Truck(), false);
    Lock(true);
    co_await Wait(kBlackSeconds);
    if (pickupOver_) co_return;
    SetActive(Trailer(), true);
    // The quaternion takes w first, so this is no rotation.
    PlaceTruck(kLevel15Spot, glm::quat(1, 0, 0, 0));
    SetActive(levelArrows.get(), true);
    co_await Wait(kLevel15Hold);
    if (pickupOver_) co_return;
    // From here to Finish there must be no wait: a sequence started on the next frame would hide
    // the truck and blacken the screen again.
    SetActive(Truck(), true);
    SetKinematic(HitchedTrailer(), false);
    SetActive(BlackScreen(), false);
    Finish();
    // No pickupOver_ check may follow this wait, because Finish has already set it and the truck's
    // body would stay locked.
    co_await Wait(kLevel15BodyRelease);
    SetKinematic(Truck(), false);
  } else if (level == 20) {
    Lock(true);
    co_await Wait(kBlackSeconds);
    if (pickupOver_) co_return;
    SetActive(Trailer(), true);
    PlaceTruck(kLevel20Spot, rotation);
    SetActive(levelArrows.get(), true);
    co_await Wait(kLevel20Hold);
    if (pickupOver_) co_return;
    Lock(false);
    // The "AttachTanker" zone hid the truck; nothing else would show it again.
    SetActive(Truck(), true);
    SetActive(BlackScreen(), false);
    Finish();
  } else if (level == 18) {
    SetActive(Trailer(), true);
    // Placed before the first wait, so each frame's new sequence puts the truck back on its spot
    // until Finish, without locking its body.
    PlaceTruck(kLevel18Spot, glm::quat(1, 0, 0, 0));
    SetActive(levelArrows.get(), true);
    co_await Wait(kBlackSeconds);
    if (pickupOver_) co_return;
    co_await Wait(kLevel18Hold);
    if (pickupOver_) co_return;
    SetActive(Truck(), true);
    Finish();
    SetActive(BlackScreen(), false);
  } else {
    // The truck is not moved on these levels. The trailer appears after 0.75 + 4 = 4.75 s,
    // together with the end of the black screen.
    SetActive(Trailer(), false);
    co_await Wait(kBlackSeconds);
    if (pickupOver_) co_return;
    SetActive(levelArrows.get(), true);
    co_await Wait(kOtherLevelsHold);
    if (pickupOver_) co_return;
    SetActive(Trailer(), true);
    SetActive(BlackScreen(), false);
    Finish();
    if (TruckInteractionPoints::instance) SetActive(TruckInteractionPoints::instance->traileroff.get(), false);
  }
}

void TruckTankerPickup::Inspect(Inspector& in) {
  in.Field("levelArrows", levelArrows);
  in.Field("rotation", rotation);
  in.ReadOnly("pickupOver", pickupOver_);
}

}  // namespace fh
