/*
 * Turns stored choices into a running course, and offers the level list that stores one of them.
 * ChooseLevel writes the level and loads the course scene, where OnCreate repairs a level out of
 * range before OnStart reads it. OnStart then works in order: course object, ring count, vehicle,
 * reset and camera targets, and last the run controller.
 */
#include "kit/GameModeSelection.h"

#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/KitNames.h"
#include "kit/VehicleSelection.h"
#include "level/ResetPlayer.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "progress/Keys.h"

namespace fh {

void GameModeSelection::OnCreate() {
  // A course entered without a chosen level (the stored default is 0) plays level 1; stored
  // before any piece of the course reads the level at its start.
  const int stored = Prefs::GetInt(keys::level);
  // 0 or 11 becomes 1, while 1 to 10 stay as stored.
  if (stored < 1 || stored > kLevelCount) Prefs::SetInt(keys::level, 1);
}

void GameModeSelection::OnStart() {
  IsTesting = IsTruckTesting = false;
  CurrentLevel = Prefs::GetInt(keys::level, 1);
  if (LevelLabel) LevelLabel->text = "Level " + std::to_string(CurrentLevel);
  VehicleType = Prefs::GetInt(keys::VehicleType, 1);
  bool found = false;
  for (size_t i = 0; i < LevelObjects.size(); ++i) {
    if (!LevelObjects[i]) continue;
    // Level 3 switches on index 2 and switches the other course objects off.
    const bool on = CurrentLevel == static_cast<int>(i) + 1;
    LevelObjects[i]->SetActive(on);
    found = found || on;
  }
  // The level's ring count numbers its inverted rings from the far end.
  GamePlayController::RequiredTargets = 0;
  if (CurrentLevel >= 1 && CurrentLevel <= static_cast<int>(LevelObjects.size()) && LevelObjects[CurrentLevel - 1])
    GamePlayController::RequiredTargets =
        static_cast<int>(LevelObjects[CurrentLevel - 1]->GetComponentsInChildren<RingScript>(true).size());
  // Reached when the level lies beyond the list or its slot is empty; the start goes on with 0
  // required targets.
  if (!found) Log::Error("GameModeSelection: no course object for level " + std::to_string(CurrentLevel));

  Players.clear();
  if (SceneObject* parent = SceneObject::FindTagged(kit::kParentTruckTag)) {
    // Child order under the parent truck is the vehicle numbering, so reordering the children
    // changes which vehicle a stored choice means.
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      Players.push_back(parent->transform()->GetChild(i)->sceneObject());
  }
  // A negative choice becomes a huge unsigned number, so the one comparison below rejects both
  // ends.
  const auto chosen = static_cast<size_t>(VehicleSelection::CurrentVehicle);
  if (chosen < Players.size()) {
    Players[chosen]->SetActive(true);
  } else {
    Log::Error("GameModeSelection: no vehicle " + std::to_string(chosen) + " under the parent truck");
  }
  // This goes by VehicleType, not by the index used above. The two agree when VehicleType is
  // CurrentVehicle + 1; otherwise camera and reset would follow another vehicle than the one
  // switched on.
  SceneObject* target = ActivePlayer();
  // The save-me reset puts back the vehicle driving this run.
  if (auto* reset = FindFirst<ResetPlayer>(true); reset && target) {
    reset->Player = target;
    reset->rb = target->GetComponent<Rigidbody>();
  }
  if (MainCamera) {
    if (auto* follow = MainCamera->GetComponent<CarCamera>()) {
      if (target) follow->playerCar = target->transform();
      follow->set_enabled(true);
    }
    if (auto* manager = MainCamera->GetComponent<CameraManager>()) manager->set_enabled(true);
  }
  // Enabled last, with the ring count and the vehicle already in place, as
  // GamePlayController::OnStart looks the player up by tag.
  if (auto* run = FindFirst<GamePlayController>(true)) run->set_enabled(true);
}

SceneObject* GameModeSelection::ActivePlayer() const {
  // The camera follows the stored vehicle type, which the showroom keeps equal to the chosen one.
  const auto index = static_cast<size_t>(VehicleType - 1);
  // Type 1 is index 0; type 0 wraps to a huge index and gives null, as does an empty list.
  if (index < Players.size()) return Players[index].get();
  return nullptr;
}

void GameModeSelection::OnFrame() {
  if (CoinsLabel) CoinsLabel->text = std::to_string(Prefs::GetInt(keys::EarnedCoins));
}

void GameModeSelection::Inspect(Inspector& in) {
  in.Field("CurrentLevel", CurrentLevel);
  in.Field("VehicleType", VehicleType);
  in.Field("MainCamera", MainCamera);
}

CourseLevelSelection::CourseLevelSelection() {
  // A call whose first argument is missing or not an integer is ignored.
  Bind(kChooseLevel, Operation([this](const OperationArgs& args) {
         if (args.is_array() && !args.empty() && args[0].is_number_integer()) ChooseLevel(args[0].get<int>());
       }));
  Bind(kBack, [] { SceneManager::LoadScene(VehicleSelection::kShowroomScene); });
}

bool CourseLevelSelection::Unlocked(int level) {
  // With 4 stored, levels 1 to 4 are open; with 0 stored, level 1 still is; with 12 stored, level
  // 11 stays closed.
  return level == 1 || (level >= 1 && level <= GameModeSelection::kLevelCount && level <= Prefs::GetInt(keys::UnlockedLevel));
}

void CourseLevelSelection::OnStart() {
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    const bool open = Unlocked(static_cast<int>(i) + 1);
    if (LevelButtons[i]) LevelButtons[i]->set_interactable(open);
    // Locks may be shorter than LevelButtons; the extra buttons then go without a padlock.
    if (i < Locks.size() && Locks[i]) Locks[i]->SetActive(!open);
  }
}

void CourseLevelSelection::OnFrame() {
  if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(VehicleSelection::kShowroomScene);
}

void CourseLevelSelection::ChooseLevel(int level) {
  // Checked again here because the bound operation can pass a level that no enabled button stands
  // for.
  if (!Unlocked(level)) return;
  Prefs::SetInt(keys::level, level);
  Prefs::Save();
  SceneManager::LoadScene(kCourseScene);
}

}  // namespace fh
