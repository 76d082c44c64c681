/*
 * Keeps the race standings and writes them to the level's board. OnStart collects the computer
 * trucks and maps the board's rows; SelectionSort then runs after each counted trigger, reading
 * every racer's counter, ordering the racers and refreshing names, colours and the player's place.
 * Order is ascending throughout: index 0 is last place and the highest index leads.
 */
#include "traffic/AiPositionCounter.h"

#include <utility>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"
#include "traffic/AI_CarPosition.h"
#include "traffic/CarPosition.h"
#include "traffic/RacingLavel.h"
#include "traffic/TrafficNames.h"

namespace fh {
namespace {

constexpr Color kPlayerRow{0, 1, 0, 1};
constexpr Color kOtherRow{1, 0, 0, 1};

// Falls back to the stored level number while there is no game manager.
int LevelIndex() {
  return GameManager::instance ? GameManager::instance->currentLevel : Prefs::GetInt(keys::LeveltoLoad);
}

Text* RowText(const SceneObject* board, int child) {
  if (!board || child < 0 || child >= board->transform()->childCount()) return nullptr;
  return board->transform()->GetChild(child)->sceneObject()->GetComponent<Text>();
}

}  // namespace

// Runs before the level start appends the player's truck after the computer trucks.
void AiPositionCounter::OnStart() {
  const int L = LevelIndex();
  if (!level::IsRace(L) || L - level::kFirstRaceLevel >= kBoards) return;
  // The first race level has one computer truck, the next has two, and so on.
  const int trucks = L - (level::kFirstRaceLevel - 1);
  const SceneObject* board = PosParent[static_cast<size_t>(L - level::kFirstRaceLevel)].get();
  const RacingLavel* racing = GetComponent<RacingLavel>();
  if (!racing) Log::Error("AiPositionCounter on '" + sceneObject()->name + "': no RacingLavel beside it");
  for (int i = 0; racing && i < trucks; ++i) {
    SceneObject* car = racing->Car(i);
    AI_CarPosition* racer = car ? car->GetComponent<AI_CarPosition>() : nullptr;
    if (racer)
      positionCounters.emplace_back(racer);
    else
      Log::Error("AiPositionCounter: computer truck Car" + std::to_string(i + 1) + " has no AI_CarPosition");
  }
  positions.assign(static_cast<size_t>(trucks + 1), Ref<Text>());
  for (int i = 0; i <= trucks; ++i) {
    // Rows are mapped in reverse to match the ascending sort: with 2 trucks, positions[0] is child
    // 2 and positions[2] is child 0.
    Text* row = RowText(board, trucks - i);  // the board's child 0 is the leader's row
    if (!row)
      Log::Error("AiPositionCounter: board of level " + std::to_string(L) + " has no row " +
                 std::to_string(trucks - i));
    // A missing row is stored as null to keep the later indices aligned; SelectionSort skips it.
    positions[static_cast<size_t>(i)] = row;
  }
  // One more than the computer trucks, to include the player's.
  level = trucks + 1;
}

void AiPositionCounter::Inspect(Inspector& in) {
  in.Field("positionCounters", positionCounters);
  in.Field("nums", nums);
  in.Field("positions", positions);
  in.Field("PosParent", PosParent);
  in.Field("level", level);
}

void AiPositionCounter::SelectionSort() {
  const size_t n = static_cast<size_t>(level);
  if (n == 0) return;
  // OnStart sizes only `positions`, so `nums` and the player's entry must be in place before a
  // sort can run.
  if (positionCounters.size() < n || nums.size() < n || positions.size() < n) {
    Log::Error("AiPositionCounter: the race set-up has not sized the standings for " + std::to_string(n) + " racers");
    return;
  }
  // An empty entry counts as 0 and so sinks towards last place; its row gets a blank name.
  for (size_t i = 0; i < n; ++i) nums[i] = positionCounters[i] ? positionCounters[i]->counter : 0;
  for (size_t i = 0; i < n; ++i) {
    size_t smallest = i;
    for (size_t j = i; j < nums.size(); ++j) {
      if (nums[j] < nums[smallest]) smallest = j;
    }
    // Counters and racers are swapped together so that an index keeps meaning the same truck.
    // Counters 5, 2, 4 become 2, 4, 5, and the truck with 5 takes the leader's row.
    if (smallest != i) {
      std::swap(nums[i], nums[smallest]);
      std::swap(positionCounters[i], positionCounters[smallest]);
    }
    Text* row = positions[i].get();
    if (!row) continue;
    row->text = positionCounters[i] ? positionCounters[i]->name : std::string();
    row->color = row->text == traffic::kPlayerName ? kPlayerRow : kOtherRow;
  }
  // Has to follow the sort, because the place is read from the player's index.
  if (CarPosition* figure = GetComponent<CarPosition>()) figure->MyNum = PlayerPlace();
}

void AiPositionCounter::ShowBoard(int levelIndex) {
  const int k = levelIndex - level::kFirstRaceLevel;
  // A level without a board, before the first race or past the last board, is ignored.
  if (k < 0 || k >= kBoards || !PosParent[static_cast<size_t>(k)]) return;
  PosParent[static_cast<size_t>(k)]->SetActive(true);
}

int AiPositionCounter::PlayerPlace() const {
  const int n = static_cast<int>(positionCounters.size());
  for (int i = 0; i < n; ++i) {
    const AI_CarPosition* racer = positionCounters[static_cast<size_t>(i)].get();
    // With 3 racers, index 2 is place 1 and index 0 is place 3. A result of 0 means the player has
    // no entry.
    if (racer && racer->name == traffic::kPlayerName) return n - i;
  }
  return 0;
}

}  // namespace fh
