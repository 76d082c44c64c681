#pragma once
// Level data read once per run: a level's file is parsed and checked the first time a builder
// needs it (its level template, its city block), and a broken file is reported once.
#include <optional>

#include "content/levels/LevelData.h"

namespace fh::content {

// The level's data, or the failure (logged the first time, naming the file and the field).
const LevelLoad& CachedLevel(int index);
// Forgets every file read (tests and the benchmark read them afresh).
void ClearLevelCache();
// The start pose and the beginning of the route (its first points, covering at least
// `routeMetres` when the route is that long), read without checking the file and without
// logging; nullopt when the file, its start or its route is unreadable (the level reports it
// when it is played).
struct LevelStartPeek {
  Pose start;
  RoutePolyline route;  // width, closed and the first points
};
std::optional<LevelStartPeek> PeekLevelStart(int index, float routeMetres = 0);

}  // namespace fh::content
