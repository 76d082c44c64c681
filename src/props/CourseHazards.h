#pragma once
// The stunt course's hazards: a rolling stone and falling objects that end the run, stone sets
// that appear by course level, and objects that exist only on some course levels. The course
// canvas is reached through its game-over operation, so these work with any canvas that binds
// it (and log once when the canvas is missing).
#include <vector>

#include "platform/core/Core.h"
#include "props/PropTags.h"

namespace fh {

// Ends the run when the player's vehicle enters its trigger.
class RollingSTone : public Component {
  FH_COMPONENT(RollingSTone)

 public:
  Ref<Component> MainCanvas;  // the course canvas controller

  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;
};

// Ends the run when it hits the ground.
class ObjectFallScript : public Component {
  FH_COMPONENT(ObjectFallScript)

 public:
  static constexpr const char* kCanvasName = props::kCourseCanvasName;

  Ref<SceneObject> GUICanvas;
  Ref<Component> GUIScript;

  void OnStart() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Inspect(Inspector& in) override;
};

// Shows the stone set of the stored course level when the player enters its trigger.
class EnableRocks : public Component {
  FH_COMPONENT(EnableRocks)

 public:
  Ref<SceneObject> Stones2, Stones3, Stones4, Stones5, Stones7, Stones9, Stones10;

  void OnTriggerEnter(Collider& other) override;
  void Inspect(Inspector& in) override;
  // The set for a course level; null for levels 1, 6 and 8 and any other.
  SceneObject* SetFor(int level) const;
};

// Keeps its object only on the listed course levels (or always, when IsActive is set).
class ActiveOnSpecificLevels : public Component {
  FH_COMPONENT(ActiveOnSpecificLevels)

 public:
  std::vector<int> SpecificLevels;
  bool IsActive = false;

  void OnStart() override;
  void Inspect(Inspector& in) override;
};

// Whether a collider belongs to the player's vehicle: tagged "Player" itself, or moving with the
// body of the object tagged "Player" (a vehicle is heard once, through whichever of its
// colliders touched first).
bool IsPlayerVehicle(const Collider& other);

// Ends the run through a canvas's game-over operation; false (with a log line) when the
// canvas is missing or does not bind it.
bool CallGameOver(Component* canvas, const SceneObject& caller);

}  // namespace fh
