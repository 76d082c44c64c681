/*
 * Turns contacts and positions on the stunt course into progress: targets reached, parking
 * direction, lives lost, reset points and platform rides. The pieces mostly work through static
 * state in GamePlayController and CollisionEnablingScript, which trigger and collision handlers
 * write and per-frame methods read. A ring raises TargetsReached, for example, and the other rings
 * then work out anew which of them is next. Vehicles are recognised by their tags.
 */
#include "kit/CoursePieces.h"

#include <glm/geometric.hpp>

#include "kit/CanvasController.h"
#include "kit/CourseRun.h"
#include "kit/KitNames.h"
#include "level/ResetPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Resources.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "props/CourseHazards.h"
#include "truck/PlayDingSound.h"

namespace fh {
namespace {

// Matches part of a tag, so longer tags that contain the text count too; a null object does not
// match.
bool TagContains(const SceneObject* object, const char* part) {
  return object && object->tag.find(part) != std::string::npos;
}

// Shared by rings and the parking finish: each adds one to the run's target count and one to the
// stored items the aircraft shop takes as payment.
void CountTarget() {
  PlayDingSound::PlayingDing = true;
  ++GamePlayController::TargetsReached;
  Prefs::SetInt(keys::EarnedItems, Prefs::GetInt(keys::EarnedItems) + 1);
}

void SetKinematic(SceneObject* object, bool kinematic) {
  if (Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

// ---- rings ----------------------------------------------------------------------------------

void RingScript::OnStart() {
  NormalRing = Resources::Load<Material>(kit::kRingNormalMaterial);
  CurrentRing = Resources::Load<Material>(kit::kRingNextMaterial);
}

bool RingScript::Drawn() const {
  return !isReached && SerialNumber <= GamePlayController::TargetsReached + kVisibleAhead;
}

bool RingScript::IsNext() const { return SerialNumber == GamePlayController::TargetsReached + 1; }

void RingScript::OnFrame() {
  // Done here rather than in OnStart because RequiredTargets may still be 0 then. With 10 targets,
  // ring 1 becomes 10 and ring 10 becomes 1; clearing the flag keeps the next frame from turning
  // them back.
  if (IsInverted && GamePlayController::RequiredTargets > 0) {
    SerialNumber = GamePlayController::RequiredTargets - SerialNumber + 1;
    IsInverted = false;
  }
  const bool drawn = Drawn();
  for (Renderer* r : sceneObject()->GetComponentsInChildren<Renderer>(true)) {
    // Only the renderers are switched. Deactivating the object would stop OnFrame, and a ring
    // further along could never appear.
    r->set_enabled(drawn);
    if (drawn && NormalRing && CurrentRing) r->set_sharedMaterial(IsNext() ? CurrentRing : NormalRing);
  }
}

void RingScript::OnTriggerEnter(Collider& other) {
  // Rings count in order: with 3 reached, only ring 4 responds, and driving through ring 5 does
  // nothing yet.
  if (isReached || !TagContains(other.sceneObject(), kit::kPlayerColliderTag) || !IsNext()) return;
  isReached = true;
  CountTarget();
  sceneObject()->SetActive(false);
}

void RingScript::Inspect(Inspector& in) {
  in.Field("SerialNumber", SerialNumber);
  in.Field("IsInverted", IsInverted);
  in.ReadOnly("isReached", isReached);
}

// ---- the parking finish ---------------------------------------------------------------------

void CompleteCollider::OnStart() {
  Complete = false;
  reached = false;
  parkingSign = SceneObject::FindTagged(kit::kParkingTag);
}

void CompleteCollider::OnFrame() {
  // The vehicle may not exist when the scene starts, so the search repeats until it is found; its
  // body is then released to physics.
  if (!MainPlayer) {
    MainPlayer = SceneObject::FindTagged(kit::kPlayerTag);
    SetKinematic(MainPlayer.get(), false);
  }
  if (reached) SetKinematic(MainPlayer.get(), true);
}

void CompleteCollider::OnTriggerEnter(Collider& other) {
  if (!TagContains(other.sceneObject(), kit::kPlayerTag)) return;
  Complete = true;
  reached = true;
  CountTarget();
  sceneObject()->SetActive(false);
}

void CompleteCollider::Inspect(Inspector& in) {
  in.ReadOnly("Complete", Complete);
  in.ReadOnly("reached", reached);
}

void ReverseCheck::OnTriggerEnter(Collider& other) {
  SceneObject* vehicle = other.sceneObject();
  if (!TagContains(vehicle, kit::kPlayerTag)) return;
  // The bay faces along its own forward axis: a vehicle whose nose points the same way drove in
  // nose first.
  const float along = glm::dot(vehicle->transform()->forward(), transform()->forward());
  // For unit vectors the sign gives the side: 60 degrees off the bay's axis yields 0.5 and counts
  // as front, 120 degrees yields -0.5 and counts as reverse. Exactly sideways, 0, falls to
  // reverse.
  GamePlayController::isFrontParking = along > 0;
  GamePlayController::isReverse = along <= 0;
}

// Clears both flags, so neither direction stays set once the vehicle has left the bay.
void ReverseCheck::OnTriggerExit(Collider& other) {
  if (!TagContains(other.sceneObject(), kit::kPlayerTag)) return;
  GamePlayController::isFrontParking = GamePlayController::isReverse = false;
}

// ---- lives ----------------------------------------------------------------------------------

void CollisionEnablingScript::OnStart() { CollisionEnabled = true; }

// Ends the grace period that a lost life begins: frame time adds up to kGraceSeconds, then hits
// count again and the timer is reset for the next one.
void CollisionEnablingScript::OnFrame() {
  if (CollisionEnabled) return;
  time += Time::frameTime;
  if (time < kGraceSeconds) return;
  time = 0;
  CollisionEnabled = true;
}

// Switches further hits off before taking the life, so a crash that touches several colliders
// costs one life instead of several.
void LoseALife() {
  if (!CollisionEnablingScript::CollisionEnabled) return;
  CollisionEnablingScript::CollisionEnabled = false;
  --GamePlayController::Chances;
  Device::Vibrate();
}

void HurdlesCollisionScript::OnCollisionEnter(const Collision& c) {
  if (c.sceneObject && (c.sceneObject->CompareTag(kit::kPlayerColliderTag) || c.sceneObject->CompareTag(kit::kPlayerTag)))
    LoseALife();
}

void VehicleCollision::OnStart() {
  if (SceneObject* canvas = SceneObject::Find(kit::kCourseCanvasName)) MainCanvas = canvas->GetComponent<CanvasController>();
}

// Obstacles report through HurdlesCollisionScript and traffic through here, but both end in
// LoseALife and so share one grace period.
void VehicleCollision::OnCollisionEnter(const Collision& c) {
  if (c.sceneObject && c.sceneObject->CompareTag(kit::kTrafficCarTag)) LoseALife();
}

void VehicleCollision::OnTriggerEnter(Collider& other) {
  // Only the first contact is reported; the flag blocks those that follow.
  if (IsGameOver || !other.sceneObject()->CompareTag(kit::kGameOverTag)) return;
  IsGameOver = true;
  if (MainCanvas) MainCanvas->OnGameOver();
}

void over::OnCollisionEnter(const Collision& c) {
  if (!c.sceneObject || !c.sceneObject->CompareTag(kit::kPlayerTag)) return;
  // Bypasses LoseALife, so the run ends even within the grace period. Switching hits off keeps a
  // contact in the same crash from taking Chances below 0.
  CollisionEnablingScript::CollisionEnabled = false;
  GamePlayController::Chances = 0;
}

// Heart i is lit while i is below Chances: with 2 left, hearts 0 and 1 show.
void HealthbarScript::OnFrame() {
  for (size_t i = 0; i < Hearts.size(); ++i)
    if (Hearts[i]) Hearts[i]->SetActive(static_cast<int>(i) < GamePlayController::Chances);
}

// ---- rotating platform ----------------------------------------------------------------------

RotatingPlatform::RotatingPlatform() { Bind(kit::kPlayerMakeActive, [this] { PlayerMakeActive(); }); }

void RotatingPlatform::OnStart() { MainPlayer = SceneObject::FindTagged(kit::kPlayerTag); }

// Boarding is detected by position, not by a trigger. The ride then takes the vehicle away from
// physics and hangs it under the platform, so that it turns along, until PlayerMakeActive releases
// it.
void RotatingPlatform::OnFrame() {
  if (!CanvasController::GamePlayEnabled) return;
  Animator* animator = GetComponent<Animator>();
  if (!MainPlayer || !MainPlayer->activeInHierarchy()) MainPlayer = SceneObject::FindTagged(kit::kPlayerTag);
  if (!MainPlayer || !animator) return;
  const glm::vec3 p = MainPlayer->transform()->position(), c = transform()->position();
  // Rotate stays true after a ride until the vehicle is far enough away; without this the platform
  // would pick it up again the moment it was released.
  if (glm::distance(p, c) >= kLeaveDistance) animator->SetBool(kit::kRotate, false);
  // The reach is a square in x and z around the platform's centre; height is not considered here.
  if (animator->GetBool(kit::kRotate) || std::abs(p.x - c.x) > kBoardReach || std::abs(p.z - c.z) > kBoardReach) return;
  // Kept so that PlayerMakeActive can return the vehicle to its former place in the hierarchy.
  PlayerParent = MainPlayer->transform()->parent();
  StartSequence(SoundAfterDelay());
  SetKinematic(MainPlayer.get(), true);
  IsRotatingPlatform = true;
  if (Collider* collider = GetComponent<Collider>()) collider->set_enabled(false);
  MainPlayer->transform()->SetParent(transform(), true);
  animator->SetBool(kit::kRotate, true);
}

Sequence RotatingPlatform::SoundAfterDelay() {
  co_await Wait(kSoundDelay);
  if (AudioSource* sound = GetComponent<AudioSource>(); sound && sound->isActiveAndEnabled()) sound->Play();
}

// Ends the ride by undoing what OnFrame set up: parent, physics and the platform's collider.
// Rotate is left alone, since OnFrame clears it once the vehicle has driven off.
void RotatingPlatform::PlayerMakeActive() {
  if (MainPlayer) {
    MainPlayer->transform()->SetParent(PlayerParent.get(), true);
    // Moving between parents while keeping the world pose can alter the local scale, so it is set
    // back to 1.
    MainPlayer->transform()->set_localScale(glm::vec3(1.0f));
    SetKinematic(MainPlayer.get(), false);
  }
  if (Collider* collider = GetComponent<Collider>()) collider->set_enabled(true);
  IsRotatingPlatform = false;
}

// ---- checkpoints ----------------------------------------------------------------------------

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!IsPlayerVehicle(other)) return;
  ResetPlayer* reset = MainCanvas ? MainCanvas->GetComponent<ResetPlayer>() : nullptr;
  if (!reset) {
    Log::Error(sceneObject()->name + ": no save-me reset on the course canvas");
    return;
  }
  // Each checkpoint passed replaces the one before, so a reset uses the latest. The direction to
  // face depends on the stored level, because a checkpoint carries two.
  reset->ResetPoint = transform();
  reset->LookAt = Prefs::GetInt(keys::level) > kLastLevelOfFirstLook ? LookAt2 : LookAt1;
}

// ---- others ---------------------------------------------------------------------------------

void Ending::OnTriggerEnter(Collider& other) {
  if (!IsPlayerVehicle(other)) return;
  const int level = Prefs::GetInt(keys::level);
  // Only levels 1, 2, 5 and 6 have an ending object here; on other levels the pointer stays null
  // and nothing is shown.
  Ref<SceneObject>* ending = level == 1 ? &Ending1 : level == 2 ? &Ending2 : level == 5 ? &Ending5
                           : level == 6 ? &Ending6 : nullptr;
  if (ending && *ending) (*ending)->SetActive(true);
}

void DisableRing::OnTriggerEnter(Collider& other) {
  if (IsPlayerVehicle(other)) sceneObject()->SetActive(false);
}

void StarsAndRewards::OnStart() {
  if (TotalCoins) TotalCoins->text = std::to_string(Prefs::GetInt(keys::EarnedCoins));
}

void GameAppearanceOveride::OnStart() {
  // RenderSettings is global, so these values replace whatever ambient intensity and fog switch
  // were set before.
  RenderSettings::ambientIntensity = kAmbient;
  RenderSettings::fog = true;
}

}  // namespace fh
