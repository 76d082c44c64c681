/*
 * Sorts trigger entries by tag into finish-line crossings and numbered counting triggers. An
 * accepted counting trigger raises `counter` and has the AiPositionCounter on the manager's EnvObj
 * re-sort the standings. Finish crossings count laps for computer trucks only, with `finishCheck`
 * blocking repeats.
 */
#include "traffic/AI_CarPosition.h"

#include <charconv>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collider.h"
#include "traffic/AiPositionCounter.h"
#include "traffic/TrafficNames.h"

namespace fh {
namespace {

// A trigger's name as its number; nullopt (with one log line) when it is not a decimal integer.
std::optional<int> TriggerNumber(const SceneObject& trigger) {
  int value = 0;
  const std::string& text = trigger.name;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole name must be digits with at most a leading minus: "12a" parses as 12 but stops
  // early, so it is refused.
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Error("AI_CarPosition: counting trigger '" + text + "' is not named by a number; not counted");
    return std::nullopt;
  }
  return value;
}

}  // namespace

AI_CarPosition::AI_CarPosition() {
  Bind(kFinishCheck, [this] { FinishCheck(); });
}

void AI_CarPosition::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.sceneObject()->tag;
  if (tag == traffic::kRaceFinishTag && !finishCheck) {
    FinishLine();
  } else if (tag == traffic::kCounterTag) {
    CountingTrigger(other);
  }
}

void AI_CarPosition::Inspect(Inspector& in) {
  in.Field("name", name);
  in.Field("counter", counter);
  in.Field("detectionCollider", detectionCollider);
  in.Field("Collider_Name", Collider_Name);
  in.Field("Race_counter", Race_counter);
  in.Field("finishCheck", finishCheck);
  in.Field("once", once);
}

void AI_CarPosition::FinishCheck() { finishCheck = false; }

bool AI_CarPosition::IsPlayer() const { return name == traffic::kPlayerName; }

// The player's own laps and win belong to the truck's zones; here only a computer truck's.
void AI_CarPosition::FinishLine() {
  if (!IsPlayer()) {
    GameManager* gm = GameManager::instance;
    // Compared before counting: with a RaceCounter of 2, the first two crossings raise
    // Race_counter to 2 and the third ends the race.
    if (gm && Race_counter == gm->RaceCounter) {
      Log::Info("AI_CarPosition: " + name + " finished the race first");
      gm->levelStatus(0);
    } else {
      ++Race_counter;
      CallLater(kFinishCheck, kFinishHoldSeconds);
    }
  }
  // Blocks further finish triggers. A release is scheduled above only for a counted crossing, not
  // for the player's truck or after the final one.
  finishCheck = true;
}

void AI_CarPosition::CountingTrigger(Collider& trigger) {
  if (detectionCollider.get() == &trigger) return;
  const std::optional<int> number = TriggerNumber(*trigger.sceneObject());
  if (!number) return;
  Collider_Name = *number;
  // Remembered before the order check, so a refused trigger is also ignored if it is entered again
  // straight away.
  detectionCollider = &trigger;
  // With `counter` at 3, trigger 3 is counted and trigger 5 is refused. Lower numbers still pass,
  // since `counter` is not reset here.
  if (counter < *number) {
    Log::Info("Wrong way........");
    return;
  }
  counterManagement();
}

void AI_CarPosition::counterManagement() {
  // Raised before the sort, so the new order already includes this trigger.
  ++counter;
  GameManager* gm = GameManager::instance;
  AiPositionCounter* standings = gm && gm->EnvObj ? gm->EnvObj->GetComponent<AiPositionCounter>() : nullptr;
  if (standings) standings->SelectionSort();
  // The board is switched on once, after the sort has filled its rows.
  if (IsPlayer() && !once) {
    if (standings && gm) standings->ShowBoard(gm->currentLevel);
    once = true;
  }
}

}  // namespace fh
