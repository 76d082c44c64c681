/*
 * Holds the race's computer trucks on the line by making their bodies kinematic, and frees the
 * same ones later because OnStart and ReleaseTrucks both count through TrucksIn.
 */
#include "traffic/RacingLavel.h"

#include <algorithm>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {
namespace {

void SetKinematic(SceneObject* car, bool kinematic) {
  if (Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

int RacingLavel::TrucksIn(int levelIndex) {
  if (!level::IsRace(levelIndex)) return 0;
  // The first race level is 26, so level 28 gives 28 - 25 = 3 trucks, and the cap keeps the index
  // within Car1 to Car4.
  return std::min(levelIndex - (level::kFirstRaceLevel - 1), kMaxTrucks);
}

SceneObject* RacingLavel::Car(int i) const {
  switch (i) {
    case 0:
      return Car1.get();
    case 1:
      return Car2.get();
    case 2:
      return Car3.get();
    case 3:
      return Car4.get();
    default:
      return nullptr;
  }
}

void RacingLavel::OnStart() {
  const int L = GameManager::instance ? GameManager::instance->currentLevel : Prefs::GetInt(keys::LeveltoLoad);
  for (int i = 0; i < TrucksIn(L); ++i) {
    SceneObject* car = Car(i);
    if (!car) {
      Log::Error("RacingLavel: level " + std::to_string(L) + " has no Car" + std::to_string(i + 1));
      // A missing car is logged and skipped, so the remaining trucks are still shown and frozen.
      continue;
    }
    car->SetActive(true);
    SetKinematic(car, true);
  }
}

void RacingLavel::Inspect(Inspector& in) {
  in.Field("Car1", Car1);
  in.Field("Car2", Car2);
  in.Field("Car3", Car3);
  in.Field("Car4", Car4);
}

void RacingLavel::ReleaseTrucks(int levelIndex) {
  for (int i = 0; i < TrucksIn(levelIndex); ++i) SetKinematic(Car(i), false);
}

}  // namespace fh
