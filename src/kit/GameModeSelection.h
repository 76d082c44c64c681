#pragma once
// The course scene's start: switches on the stored level's course object and the vehicle
// chosen in the showroom, points the follow camera at it and starts the run controller.
// CourseLevelSelection is the level list before it: ten buttons, locked beyond "UnlockedLevel".
#include <vector>

#include "kit/VehicleSelection.h"
#include "platform/core/Core.h"

namespace fh {

class Text;
class Button;

class GameModeSelection : public Component {
  FH_COMPONENT(GameModeSelection)

 public:
  static constexpr int kLevelCount = 10;
  static inline bool IsTesting = false, IsTruckTesting = false;
  static inline int sample = 1, TruckTypeSample = 1;

  std::vector<Ref<SceneObject>> LevelObjects;  // one per level, level i + 1 at i
  Ref<SceneObject> MainCamera;
  Ref<Text> LevelLabel, CoinsLabel;
  std::vector<Ref<SceneObject>> Players;
  int CurrentLevel = 1;
  int VehicleType = 1;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
  // The vehicle driving this run (null before start).
  SceneObject* ActivePlayer() const;
};

class CourseLevelSelection : public Component {
  FH_COMPONENT(CourseLevelSelection)

 public:
  static constexpr const char* kChooseLevel = "ChooseLevel";  // argument: level 1..10
  static constexpr const char* kBack = "Back";
  static constexpr const char* kCourseScene = "StuntCourse";

  std::vector<Ref<Button>> LevelButtons;  // level i + 1 at i
  std::vector<Ref<SceneObject>> Locks;    // the padlock over a locked level's button

  CourseLevelSelection();
  void OnStart() override;
  void OnFrame() override;
  // Whether a level can be started: level 1 always, others up to "UnlockedLevel".
  static bool Unlocked(int level);
  void ChooseLevel(int level);
};

}  // namespace fh
