/*
 * Drives a vehicle along its waypoints in stages spread over the engine's callbacks. OnStart
 * builds the chain from the root's children, physics steps measure the speed, and OnFrame sets
 * drag and applies the level's jumps. OnLateFrame then steers and drives, so it already sees a
 * jump made in the same frame. The stages share currentWP, which the traffic controller also
 * advances from outside.
 */
#include "traffic/WayPointFollower.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "traffic/TrafficNames.h"

namespace fh {
namespace {

constexpr int kStonesIgnoredLevel = 1;

// Yaw is measured from +z toward +x, hence atan2(x, z): direction (1, 0, 0) gives 90 degrees and
// (0, 0, 1) gives 0.
glm::quat YawTowards(glm::vec3 direction) {
  return EulerToQuat({0.0f, glm::degrees(std::atan2(direction.x, direction.z)), 0.0f});
}

// The world pose of the wheels' parent, so that four wheel meshes under it are posed in local
// space without each walking up the hierarchy (the parent is taken as unscaled).
struct ParentPose {
  const Transform* parent = nullptr;
  glm::vec3 position{0.0f};
  glm::quat inverse{1.0f, 0.0f, 0.0f, 0.0f};

  explicit ParentPose(const Transform* p) : parent(p) {
    if (!p) return;
    position = p->position();
    inverse = glm::inverse(p->rotation());
  }
  void Place(Transform* mesh, const glm::vec3* worldPosition, const glm::quat& worldRotation) const {
    if (mesh->parent() != parent) {  // a mesh elsewhere in the hierarchy: the plain way
      if (worldPosition) mesh->set_position(*worldPosition);
      mesh->set_rotation(worldRotation);
      return;
    }
    if (worldPosition) mesh->set_localPosition(inverse * (*worldPosition - position));
    mesh->set_localRotation(inverse * worldRotation);
  }
};

// One collider poses two meshes: the front one takes position and rotation, the back one only the
// rotation, since the collider's place is the front wheel's.
void CopyWheelPose(const ParentPose& under, const WheelCollider* wheel, SceneObject* front, SceneObject* back) {
  if (!wheel) return;
  glm::vec3 position;
  glm::quat rotation;
  wheel->GetWorldPose(position, rotation);
  if (front) under.Place(front->transform(), &position, rotation);
  if (back) under.Place(back->transform(), nullptr, rotation);
}

}  // namespace

// ---- moments ------------------------------------------------------------------------------

void WayPointFollower::OnStart() {
  GameManager* gm = GameManager::instance;
  if (gm) {
    currentlevel = gm->currentLevel;
    if (currentlevel == level::kFreeDrivingLevel) waypointRoot = gm->FreeModeWayPoint;
  }
  waypoints.clear();
  if (waypointRoot) {
    for (Transform* point : waypointRoot->transform()->children()) waypoints.emplace_back(point->sceneObject());
  }
  StartUpdate = !waypoints.empty();
  // Followers write the same key, so the stored length is that of the last one to start.
  Prefs::SetInt(keys::TotalWayPoint, static_cast<int>(waypoints.size()));
  rb = GetComponent<Rigidbody>();
}

void WayPointFollower::OnPhysicsStep() {
  if (rb) RunnungSpeed = glm::length(rb->velocity());
}

void WayPointFollower::OnFrame() {
  if (!StartUpdate) return;
  // Drag works as a speed limiter: at 6 m/s or more it holds the body back, and below that the
  // motor pushes freely.
  if (rb) rb->drag = RunnungSpeed >= kDragFromSpeed ? 1.0f : 0.0f;
  if (GameManager::instance) ApplyLoopRules();
}

void WayPointFollower::OnLateFrame() {
  if (waypoints.empty()) return;
  Steer();
  Drive();
}

void WayPointFollower::OnCollisionEnter(const Collision& collision) {
  SceneObject* other = collision.sceneObject;
  if (!other) return;
  if (other->tag == traffic::kStonesTag && currentlevel != kStonesIgnoredLevel) {
    StartSequence(LetStonesPass());
  } else if (other->tag == traffic::kTrafficCarTag) {
    // The mark goes on this vehicle, so the controller stops switching it, while the one it hit is
    // hidden.
    DeactiveCar = true;
    other->SetActive(false);
  }
}

void WayPointFollower::Inspect(Inspector& in) {
  in.Field("waypointRoot", waypointRoot);
  in.Field("waypoints", waypoints);
  in.Field("currentWP", currentWP);
  in.Field("speed", speed);
  in.Field("accuracy", accuracy);
  in.Field("torque", torque);
  in.Field("speedOmeter", speedOmeter);
  in.Field("WCL", WCL);
  in.Field("WCR", WCR);
  in.Field("FWTL", FWTL);
  in.Field("BWTL", BWTL);
  in.Field("FWTR", FWTR);
  in.Field("BWTR", BWTR);
  in.Field("RunnungSpeed", RunnungSpeed);
  in.Field("DeactiveCar", DeactiveCar);
  in.Field("StartUpdate", StartUpdate);
  in.Field("currentlevel", currentlevel);
}

// ---- driving ------------------------------------------------------------------------------

bool WayPointFollower::PlaceAt(int index) {
  if (index < 0 || index >= static_cast<int>(waypoints.size()) || !waypoints[static_cast<size_t>(index)]) return false;
  transform()->set_position(waypoints[static_cast<size_t>(index)]->transform()->position());
  return true;
}

bool WayPointFollower::Near(int index) const {
  // A waypoint the chain lacks counts as not near, so the loop rules do nothing on shorter chains.
  if (index < 0 || index >= static_cast<int>(waypoints.size()) || !waypoints[static_cast<size_t>(index)]) return false;
  return glm::distance(transform()->position(), waypoints[static_cast<size_t>(index)]->transform()->position()) <
         kNearWaypoint;
}

// Some levels' chains are a forward lane and a return lane: vehicles are put across to the
// other lane, or back to the start, at fixed waypoints.
void WayPointFollower::ApplyLoopRules() {
  switch (currentlevel) {
    case 0:
    case 1:
      // Near's 3 m is wider than the default arrival radius of 1 m, so the jump normally comes
      // while currentWP is still 34; it becomes 35, the point the vehicle now stands on, and Steer
      // moves on to 36.
      if (Near(34)) {
        PlaceAt(35);
        ++currentWP;
      }
      if (Near(72)) {
        PlaceAt(0);
        currentWP = 0;
      }
      break;
    case 15:
      if (Near(39)) {
        PlaceAt(0);
        currentWP = 0;
      }
      break;
    case 16:
      if (Near(41)) {
        PlaceAt(43);
        ++currentWP;
      }
      if (Near(85)) {
        // After a return to the start the throttle is 50 until waypoint 79 and 100 from there on;
        // with the default torque that is 2500 against 5000 N·m per wheel.
        speedOmeter = 50;
        PlaceAt(0);
        currentWP = 0;
      } else if (currentWP >= 79) {
        speedOmeter = 100;
      }
      break;
    case 19:
      if (Near(85)) {
        PlaceAt(86);
        ++currentWP;
      }
      if (Near(115)) {
        PlaceAt(0);
        currentWP = 0;
      }
      break;
    default:
      break;
  }
}

void WayPointFollower::Steer() {
  const int count = static_cast<int>(waypoints.size());
  // PullApartNeighbours adds 3 at once: with 10 waypoints, 8 becomes 11 and is brought back to 1
  // here before it is used as an index.
  if (currentWP < 0 || currentWP >= count) currentWP = count > 1 ? 1 : 0;  // set from outside past the end
  const SceneObject* target = waypoints[static_cast<size_t>(currentWP)].get();
  if (!target) return;
  const glm::vec3 own = transform()->position();
  const glm::vec3 at = target->transform()->position();
  const glm::vec3 direction(at.x - own.x, 0.0f, at.z - own.z);
  const float length = glm::length(direction);
  // Standing on the waypoint leaves no direction to turn to, so the heading is kept.
  if (length > 1e-4f) {
    // At the default speed a 0.02 s frame makes 0.08 of the remaining turn; the cap keeps a long
    // frame from turning past the target.
    const float t = std::min(Time::frameTime * speed, 1.0f);
    transform()->set_rotation(glm::slerp(transform()->rotation(), YawTowards(direction), t));
  }
  if (length < accuracy) {
    ++currentWP;
    if (currentWP >= count) currentWP = 1;  // after the first lap the chain restarts at its second waypoint
  }
}

void WayPointFollower::Drive() {
  const float motor = speedOmeter * torque;
  if (WCL) WCL->motorTorque = motor;
  if (WCR) WCR->motorTorque = motor;
  const ParentPose under(FWTL ? FWTL->transform()->parent() : nullptr);
  CopyWheelPose(under, WCL.get(), FWTL.get(), BWTL.get());
  CopyWheelPose(under, WCR.get(), FWTR.get(), BWTR.get());
}

Sequence WayPointFollower::LetStonesPass() {
  // Only the box is switched off, for 5.5 s, and the pointer is kept so the same box comes back
  // on.
  BoxCollider* box = GetComponent<BoxCollider>();
  if (box) box->set_enabled(false);
  co_await Wait(kStonesPassSeconds);
  if (box) box->set_enabled(true);
}

}  // namespace fh
