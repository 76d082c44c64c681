// The drive panel's respawn side: arming the current stop's "ReSpawn_Triggers" group, filling
// level 25's mission lists from its hub, and the respawn button.
#include <string>

#include "level/CheckpointContainer.h"
#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/Restart.h"
#include "level/SceneLookup.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {

namespace {

// Keeps the children in their scene order, which matters because StartMission uses MissionNum as
// an index into the resulting mission list.
std::vector<Ref<SceneObject>> Children(const SceneObject* parent) {
  std::vector<Ref<SceneObject>> children;
  if (!parent) return children;
  for (int i = 0; i < parent->transform()->childCount(); ++i) children.emplace_back(parent->transform()->GetChild(i)->sceneObject());
  return children;
}

// Gives null for an index outside the list or when no game manager exists, so a counter past the
// last stop is harmless here.
SceneObject* Stop(int index) {
  GameManager* gm = GameManager::instance;
  if (!gm || index < 0 || index >= static_cast<int>(gm->stops.size())) return nullptr;
  return gm->stops[static_cast<size_t>(index)].get();
}

}  // namespace

void DriveButtons::respawnFuntion() {
  // The lists are rebuilt only on the free-driving level, whose first stop is the hub.
  if (Prefs::GetInt(keys::LeveltoLoad) == level::kFreeDrivingLevel) FillFreeModeLists();
  ArmRespawn(UI_stopsCounter);
}

void DriveButtons::ArmRespawnGroup() {
  // Uses the game manager's stop counter, where respawnFuntion uses the panel's own.
  if (GameManager* gm = GameManager::instance) ArmRespawn(gm->stopsCounter);
}

void DriveButtons::FillFreeModeLists() {
  SceneObject* hub = Stop(0);
  FreeModeT = level::NamedChild(hub, kFreeModeTrigers);
  FreeModeM = level::NamedChild(hub, kFreeModeMissions);
  FreeModeTriggers = Children(FreeModeT.get());
  FreeModeMissions = Children(FreeModeM.get());
}

void DriveButtons::ArmRespawn(int stop) {
  SceneObject* group = level::NamedChild(Stop(stop), CheckpointContainer::kGroupName);
  // A stop without a group leaves the earlier one armed, so resetcar still has somewhere to go.
  if (!group) return;
  respawn = group;
  // Rewound before the group is activated, so it starts from its first checkpoint.
  if (auto* container = group->GetComponent<CheckpointContainer>()) container->currentIndex = 0;
  group->SetActive(true);
}

void DriveButtons::resetcar() {
  // An armed group takes precedence; the upright reset serves when there is none.
  if (CheckpointContainer* container = respawn ? respawn->GetComponent<CheckpointContainer>() : nullptr) {
    container->Respawntruck();
  } else if (Restart* upright = Restart::Instance) {
    upright->ResetCar();
  } else {
    Log::Error("DriveButtons: no respawn group and no upright reset in this level; the truck stays where it is");
  }
}

}  // namespace fh
