/*
 * Ends the run or switches objects on and off, depending on what touches them and on the course
 * level in Prefs. The hazards that end the run share CallGameOver, which invokes a named operation
 * on a component and so needs no canvas type. Trigger hazards share IsPlayerVehicle to decide
 * whether a collider counts.
 */
#include "props/CourseHazards.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "props/PropTags.h"

namespace fh {

bool CallGameOver(Component* canvas, const SceneObject& caller) {
  if (canvas && canvas->CallOperation(props::kOnGameOver)) return true;
  Log::Error(caller.name + ": no course canvas with " + props::kOnGameOver + "; the run goes on");
  return false;
}

bool IsPlayerVehicle(const Collider& other) {
  if (other.sceneObject()->CompareTag(props::kPlayerTag)) return true;
  // A wheel or body part may carry another tag, so the object that owns the attached body is
  // tested too; a collider with no body fails here.
  const Rigidbody* body = other.attachedRigidbody();
  return body && body->sceneObject()->CompareTag(props::kPlayerTag);
}

void RollingSTone::OnTriggerEnter(Collider& other) {
  if (IsPlayerVehicle(other)) CallGameOver(MainCanvas.get(), *sceneObject());
}

void RollingSTone::Inspect(Inspector& in) { in.Field("MainCanvas", MainCanvas); }

void ObjectFallScript::OnStart() {
  GUICanvas = SceneObject::Find(kCanvasName);
  if (!GUICanvas) return;
  for (const auto& c : GUICanvas->components())
    if (c->HasOperation(props::kOnGameOver)) {
      // The first component that offers the operation is used. If none does, GUIScript keeps the
      // value it had, and a null one is logged by CallGameOver at the moment of impact.
      GUIScript = c.get();
      break;
    }
}

void ObjectFallScript::OnCollisionEnter(const Collision& collision) {
  if (collision.sceneObject && collision.sceneObject->CompareTag(props::kGroundTag))
    CallGameOver(GUIScript.get(), *sceneObject());
}

void ObjectFallScript::Inspect(Inspector& in) {
  in.Field("GUICanvas", GUICanvas);
  in.Field("GUIScript", GUIScript);
}

SceneObject* EnableRocks::SetFor(int level) const {
  switch (level) {
    case 2: return Stones2.get();
    case 3: return Stones3.get();
    case 4: return Stones4.get();
    case 5: return Stones5.get();
    case 7: return Stones7.get();
    case 9: return Stones9.get();
    case 10: return Stones10.get();
    // Levels without a set give null, which the trigger handler takes as nothing to show.
    default: return nullptr;
  }
}

void EnableRocks::OnTriggerEnter(Collider& other) {
  if (!IsPlayerVehicle(other)) return;
  if (SceneObject* stones = SetFor(Prefs::GetInt(keys::level))) stones->SetActive(true);
}

void EnableRocks::Inspect(Inspector& in) {
  in.Field("Stones2", Stones2);
  in.Field("Stones3", Stones3);
  in.Field("Stones4", Stones4);
  in.Field("Stones5", Stones5);
  in.Field("Stones7", Stones7);
  in.Field("Stones9", Stones9);
  in.Field("Stones10", Stones10);
}

void ActiveOnSpecificLevels::OnStart() {
  const int level = Prefs::GetInt(keys::level);
  // A match only ever sets IsActive, so an object with the flag already set stays whatever the
  // level is. With an empty list and the flag unset, the object is switched off.
  if (std::find(SpecificLevels.begin(), SpecificLevels.end(), level) != SpecificLevels.end()) IsActive = true;
  if (!IsActive) sceneObject()->SetActive(false);
}

void ActiveOnSpecificLevels::Inspect(Inspector& in) {
  in.Field("SpecificLevels", SpecificLevels);
  in.Field("IsActive", IsActive);
}

}  // namespace fh
