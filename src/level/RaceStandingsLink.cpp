#include "level/RaceStandingsLink.h"

#include <string>

#include "level/LateBound.h"
#include "platform/core/Core.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Text.h"

namespace fh::level {
namespace {

constexpr const char* kRacerPosition = "AI_CarPosition";
constexpr const char* kStandings = "AiPositionCounter";

// A racer's board name: a plain string, or a text label holding it.
std::string RacerName(Component* racer) {
  const auto name = late::Get(racer, "name");
  if (!name) return {};
  if (name->is_string()) return name->get<std::string>();
  const SceneObject* label = name->is_null() ? nullptr : ResolveObjectPath(*name);
  const Text* text = label ? label->GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

}  // namespace

void JoinRaceStandings(SceneObject* environment, SceneObject* truck) {
  Component* mine = late::Find(truck, kRacerPosition);
  Component* board = late::Find(environment, kStandings);
  if (!mine || !board) return;
  late::Json racers = late::Get(board, "positionCounters").value_or(late::Json::array());
  if (!racers.is_array()) return;
  racers.push_back(PathOf(truck));
  late::Set(board, "positionCounters", racers);
  late::Set(board, "nums", late::Json(std::vector<int>(racers.size(), 0)));
  for (size_t i = 0; i < racers.size(); ++i) {
    SceneObject* row = late::GetObject(board, "positions." + std::to_string(i));
    Text* label = row ? row->GetComponent<Text>() : nullptr;
    SceneObject* racer = racers[i].is_null() ? nullptr : ResolveObjectPath(racers[i]);
    if (label && racer) label->text = RacerName(late::Find(racer, kRacerPosition));
  }
}

}  // namespace fh::level
