#include "level/CharacterCUTSCENE_Setting.h"

// Sections: set-up - every frame - walking and pushing - pipe - refill and sounds.

#include <string>

#include <glm/geometric.hpp>

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {
namespace {

// A step of at most `maxDistance` from `from` towards `to`, never past it.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxDistance) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance <= 0.0f) return to;
  return from + delta / distance * maxDistance;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

CharacterCUTSCENE_Setting::CharacterCUTSCENE_Setting() {
  Bind(kCheckPlayer, [this] { CheckPlayer(); });
  Bind(kWalkTowardsPoint, [this] { WalkTowardsPoint(); });
  Bind(kPushTowardsPoint, [this] { PushTowardsPoint(); });
  Bind(kActivatePipe, [this] { ActivatePipe(); });
  Bind(kStartRefil, [this] { StartRefil(); });
  Bind(kStopSoundStart, [this] { StopSoundStart(); });
  Bind(kStopSoundEnd, [this] { StopSoundEnd(); });
  Bind(kSettingsSound, Operation([this](const OperationArgs& args) {
         if (args.is_array() && !args.empty() && args[0].is_number()) {
           SettingsSound(args[0].get<int>());
         } else {
           Log::Error(sceneObject()->name + ": SettingsSound needs a status (0 or 1)");
         }
       }));
  Bind(kPushingSound, [this] { PushingSound(); });
  Bind(kLifterSoundPlay, [this] { LifterSoundPlay(); });
  Bind(kLifterSoundStop, [this] { LifterSoundStop(); });
}

void CharacterCUTSCENE_Setting::OnCreate() {
  if (!charAnim) charAnim = GetComponent<Animator>();
  CallLater(kCheckPlayer, kCheckPlayerDelay);
}

void CharacterCUTSCENE_Setting::CheckPlayer() {
  GameManager* gm = GameManager::instance;
  SceneObject* truck = gm ? gm->playerSettings.player.get() : nullptr;
  if (!truck && TruckInteractionPoints::instance) truck = TruckInteractionPoints::instance->sceneObject();
  TruckInteractionPoints* points = truck ? truck->GetComponent<TruckInteractionPoints>() : nullptr;
  if (!points) {
    Log::Error(sceneObject()->name + ": CharacterCUTSCENE_Setting found no truck to work at");
    return;
  }
  playerObj = truck;
  T_IP = points;
  interactionPoints = points->IPs;
  mainPipe = points->lifterGO;
  Transform* hose = mainPipe ? mainPipe->transform()->Find(kPipeName) : nullptr;
  if (!hose) Log::Error(sceneObject()->name + ": the truck's lifter has no \"" + kPipeName + "\"");
  childPipe = hose ? hose->sceneObject() : nullptr;
  if (hose) {
    pipeParent_ = hose->parent();
    pipeLocalPosition_ = hose->localPosition();
    pipeLocalRotation_ = hose->localRotation();
  }
}

// ---- every frame --------------------------------------------------------------------------

void CharacterCUTSCENE_Setting::OnFrame() {
  const int state = CurrentState();
  if (state == kStateStart && seenState_ != kStateStart) {  // a new scene: the refinery zone set 1
    refilStarted_ = false;
    isSoundActive = false;
  }
  seenState_ = state;
  StandByFarTruck();
}

// The level has one worker, built at its first refinery; a later refinery ("NewRefinery") may
// be far away, and at his pace the truck would wait minutes. So when the lifter comes out (the
// truck has just parked at a refinery, still behind the black screen) and he is farther than
// kFarFromTruck, he is put at the truck's waiting mark, from where the usual short walk starts.
void CharacterCUTSCENE_Setting::StandByFarTruck() {
  if (!mainPipe || !mainPipe->activeInHierarchy() || !playerObj) return;
  Transform* wait = Point(2);
  if (!wait || glm::distance(transform()->position(), playerObj->transform()->position()) <= kFarFromTruck) return;
  transform()->SetPositionAndRotation(wait->position(), wait->rotation());
}

int CharacterCUTSCENE_Setting::CurrentState() const { return charAnim ? charAnim->GetInteger(kCurrentState) : 0; }

void CharacterCUTSCENE_Setting::SetState(int state) {
  if (charAnim) charAnim->SetInteger(kCurrentState, state);
}

bool CharacterCUTSCENE_Setting::sceneRunning() const {
  const int state = CurrentState();
  return isActiveAndEnabled() && !refilStarted_ && state >= kStateStart && state <= kStateConnected;
}

// ---- walking and pushing ------------------------------------------------------------------

Transform* CharacterCUTSCENE_Setting::Point(int index) const {
  if (index < 0 || index >= static_cast<int>(interactionPoints.size()) ||
      !interactionPoints[static_cast<size_t>(index)]) {
    return nullptr;
  }
  return interactionPoints[static_cast<size_t>(index)].get();
}

void CharacterCUTSCENE_Setting::WalkTowardsPoint() {
  if (!T_IP) CheckPlayer();
  ReattachPipe();
  if (pushHalvedSpeed_) {  // the last push halved it
    charWalkSpeed *= 2.0f;
    pushHalvedSpeed_ = false;
  }
  SetState(kStateWalking);
  IP_Index = 0;
  StartSequence(MoveToPoint(kWalkReach, kStateArrived));
}

void CharacterCUTSCENE_Setting::PushTowardsPoint() {
  SetState(kStatePushing);
  IP_Index = 1;
  charWalkSpeed *= 0.5f;
  pushHalvedSpeed_ = true;
  StartSequence(MoveToPoint(kPushReach, kStateConnected));
}

// Walks to point IP_Index, facing it, until within `reach`; then stands on the point.
Sequence CharacterCUTSCENE_Setting::MoveToPoint(float reach, int stateOnArrival) {
  Ref<Transform> point = Point(IP_Index);
  if (!point) {
    Log::Error(sceneObject()->name + ": no interaction point " + std::to_string(IP_Index) + " on the truck");
    co_return;
  }
  transform()->set_rotation(point->rotation());
  while (point && glm::distance(transform()->position(), point->position()) > reach) {
    const glm::vec3 target = point->position();
    transform()->set_position(MoveTowards(transform()->position(), target, charWalkSpeed * Time::frameTime));
    const glm::vec3 ahead{target.x, transform()->position().y, target.z};
    if (glm::distance(ahead, transform()->position()) > 1e-3f) transform()->LookAt(ahead);
    co_await NextFrame();
  }
  if (!point) co_return;
  transform()->SetPositionAndRotation(point->position(), point->rotation());
  if (stateOnArrival == kStateConnected) ConnectPipe();
  SetState(stateOnArrival);
}

// ---- pipe ---------------------------------------------------------------------------------

// The pushed pipe leaves the lifter, so it stays on the inlet when ActivatePipe hides the
// lifter; its own clip then swings the hose down.
void CharacterCUTSCENE_Setting::ConnectPipe() {
  if (childPipe) {
    childPipe->transform()->SetParent(nullptr, true);
    if (Animator* swing = childPipe->GetComponent<Animator>()) swing->set_enabled(true);
  }
  SoundManager::Stop(&SoundManager::pushingSound);
}

// Puts the pipe back under the lifter, hidden, for this refinery's scene.
void CharacterCUTSCENE_Setting::ReattachPipe() {
  if (!childPipe || !pipeParent_) return;
  Transform* pipe = childPipe->transform();
  if (pipe->parent() != pipeParent_.get()) {
    pipe->SetParent(pipeParent_.get(), false);
    pipe->set_localPosition(pipeLocalPosition_);
    pipe->set_localRotation(pipeLocalRotation_);
  }
  childPipe->SetActive(false);
  if (Animator* swing = childPipe->GetComponent<Animator>()) swing->set_enabled(false);
}

void CharacterCUTSCENE_Setting::ActivatePipe() {
  if (mainPipe) mainPipe->SetActive(false);
  if (childPipe) childPipe->SetActive(true);
}

// ---- refill and sounds --------------------------------------------------------------------

void CharacterCUTSCENE_Setting::StartRefil() {
  if (refilStarted_) return;  // once per scene, and never after the skip button took over
  refilStarted_ = true;
  if (GameManager::instance) GameManager::instance->StartRefillingTank();
}

void CharacterCUTSCENE_Setting::StopSoundStart() { SoundManager::Play(&SoundManager::workerStop); }

void CharacterCUTSCENE_Setting::SettingsSound(int status) {
  if (status == 0) SoundManager::Stop(&SoundManager::settingsSound);
  if (status == 1) SoundManager::Play(&SoundManager::settingsSound);
}

void CharacterCUTSCENE_Setting::PushingSound() {
  if (isSoundActive) return;
  isSoundActive = true;
  SoundManager::Play(&SoundManager::pushingSound);
}

void CharacterCUTSCENE_Setting::LifterSoundPlay() { SoundManager::Play(&SoundManager::machineSound); }

void CharacterCUTSCENE_Setting::LifterSoundStop() { SoundManager::Stop(&SoundManager::machineSound); }

void CharacterCUTSCENE_Setting::Inspect(Inspector& in) {
  in.Field("playerObj", playerObj);
  in.Field("T_IP", T_IP);
  in.Field("charAnim", charAnim);
  in.Field("mainPipe", mainPipe);
  in.Field("childPipe", childPipe);
  in.Field("charWalkSpeed", charWalkSpeed);
  in.Field("interactionPoints", interactionPoints);
  in.Field("IP_Index", IP_Index);
  in.Field("isSoundActive", isSoundActive);
}

}  // namespace fh
