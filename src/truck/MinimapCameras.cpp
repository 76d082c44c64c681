/*
 * Keeps the minimap's parts with the player's truck, which they take from GameManager's player
 * settings, and aims a parking arrow at its sign. The camera rig, the icon and the MiniMapPlayer
 * object are hung under the truck and then ride along with it, whereas the stop marker is placed
 * anew each late frame from world positions. The arrow stands apart: it looks up its target by
 * name at the start and turns to it every frame.
 */
#include "truck/MinimapCameras.h"

#include <glm/gtc/quaternion.hpp>

#include "level/GameManager.h"
#include "platform/core/Inspector.h"
#include "platform/core/Singleton.h"
#include "platform/render/Camera.h"

namespace fh {

// ---- MiniMapCameraFollow ------------------------------------------------------------------

MiniMapCameraFollow::MiniMapCameraFollow() {
  ExposeSingleton(instance);
}

// A second run hangs the rig and icon under whichever truck GameManager holds by then. Without a
// truck it logs and leaves the rig where it is.
void MiniMapCameraFollow::OnStart() {
  TakeSingleton(instance, this);
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  if (!truck) {
    Log::Error("MiniMapCameraFollow: no truck to follow");
    return;
  }
  transform()->SetParent(truck->transform(), false);
  transform()->set_localPosition(glm::vec3(0.0f));
  if (SceneObject* icon = SceneObject::FindTagged(kMapIconTag)) MiniMapPlayerIcon = icon;
  if (MiniMapPlayerIcon) {
    MiniMapPlayerIcon->transform()->SetParent(truck->transform(), false);
    MiniMapPlayerIcon->transform()->set_localPosition(glm::vec3(0.0f));
  } else {
    Log::Error("MiniMapCameraFollow: no map icon tagged mapicon");
  }
  if (Camera* camera = sceneObject()->GetComponentInChildren<Camera>(true)) camera->set_enabled(true);
  set_enabled(true);
  if (MiniMapTransform) transform()->set_localRotation(MiniMapTransform->transform()->localRotation());
}

void MiniMapCameraFollow::OnDestroy() {
  LeaveSingleton(instance, this);
}

void MiniMapCameraFollow::Inspect(Inspector& in) {
  in.Field("MiniMapTransform", MiniMapTransform);
  in.Field("MiniMapPlayerIcon", MiniMapPlayerIcon);
}

// ---- MiniMapPlayer ------------------------------------------------------------------------

MiniMapPlayer::MiniMapPlayer() : rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))) {
  // Bound by name because OnStart schedules it by that name.
  Bind(kLaterStart, [this] { LaterStart(); });
}

void MiniMapPlayer::OnStart() { CallLater(kLaterStart, kDelay); }

// Takes the player's truck as it is when the delay ends. With none by then it does nothing and
// does not try again.
void MiniMapPlayer::LaterStart() {
  SceneObject* truck = GameManager::instance ? GameManager::instance->playerSettings.player.get() : nullptr;
  if (!truck) return;
  transform()->SetParent(truck->transform(), false);
  transform()->set_localPosition(kUnderTruck);
  transform()->set_localRotation(rotation);
}

// ---- MiniMapStopMarker -------------------------------------------------------------------

void MiniMapStopMarker::OnLateFrame() {
  const GameManager* gm = GameManager::instance;
  const SceneObject* truck = gm ? gm->playerSettings.player.get() : nullptr;
  const SceneObject* stop = nullptr;
  // The first active stop in list order wins, even if a later one is active too.
  if (gm)
    for (const Ref<SceneObject>& s : gm->stops)
      if (s && s->activeSelf()) {
        stop = s.get();
        break;
      }
  Transform* marker = transform()->childCount() ? transform()->GetChild(0) : nullptr;
  // Switches the child, not this object, whose late frame must go on running to show the marker
  // again.
  if (marker) marker->sceneObject()->SetActive(truck && stop);
  if (!truck || !stop) return;
  const glm::vec3 from = truck->transform()->position();
  glm::vec3 to = stop->transform()->position();
  glm::vec2 flat(to.x - from.x, to.z - from.z);
  const float distance = glm::length(flat);
  // Pulls a far stop in to the rim along the same bearing: 120 m by 160 m is 200 m away, so the
  // factor 80 / 200 gives 48 by 64, which is 80 m out. A distance of 0 never reaches the division
  // while rimRadius is positive.
  if (distance > rimRadius) flat *= rimRadius / distance;
  transform()->set_position({from.x + flat.x, from.y + height, from.z + flat.y});
}

void MiniMapStopMarker::Inspect(Inspector& in) {
  in.Field("rimRadius", rimRadius);
  in.Field("height", height);
}

// ---- IndicatorArrow -----------------------------------------------------------------------

void IndicatorArrow::OnStart() { Target = SceneObject::Find(kParkingSign); }

void IndicatorArrow::OnFrame() {
  if (Target) transform()->LookAt(Target->transform()->position());
}

void IndicatorArrow::Inspect(Inspector& in) { in.Field("Target", Target); }

}  // namespace fh
