// A level file of arbitrary bytes: a level within the world's limits or one message naming the
// file, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/levels/LevelData.h"

namespace {

bool Inside(const glm::vec3& p) {
  using namespace fh::content;
  return std::abs(p.x) <= kWorldHalfExtent && std::abs(p.z) <= kWorldHalfExtent && std::abs(p.y) <= kWorldMaxHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fh::content::LevelLoad load =
      fh::content::ParseLevelJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!load) {
    if (load.error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
    return 0;
  }
  const fh::content::LevelData& level = *load.level;
  if (!Inside(level.start.pos)) __builtin_trap();
  for (const glm::vec3& p : level.route.points)
    if (!Inside(p)) __builtin_trap();
  for (const fh::content::StopData& stop : level.stops)
    if (!Inside(stop.mark.pos)) __builtin_trap();
  return 0;
}
