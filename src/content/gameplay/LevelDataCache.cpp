#include "content/gameplay/LevelDataCache.h"

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace fh::content {
namespace {

// Keyed by the file's path, so a test that points the data root elsewhere reads its own files.
std::map<std::string, LevelLoad>& Cache() {
  static std::map<std::string, LevelLoad> cache;
  return cache;
}

}  // namespace

const LevelLoad& CachedLevel(int index) {
  const std::string key = LevelFilePath(index).string();
  auto it = Cache().find(key);
  if (it == Cache().end()) it = Cache().emplace(key, LoadLevelData(index)).first;
  return it->second;
}

void ClearLevelCache() { Cache().clear(); }

namespace {

std::optional<glm::vec3> Vec3(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 3) return std::nullopt;
  for (const auto& c : v)
    if (!c.is_number()) return std::nullopt;
  return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

}  // namespace

std::optional<LevelStartPeek> PeekLevelStart(int index) {
  std::ifstream in(LevelFilePath(index));
  if (!in) return std::nullopt;
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  const nlohmann::json start = root.value("start", nlohmann::json());
  const nlohmann::json route = root.value("route", nlohmann::json());
  if (!start.is_object() || !route.is_object() || !start.value("yaw", nlohmann::json()).is_number()) return std::nullopt;
  LevelStartPeek peek;
  const std::optional<glm::vec3> pos = Vec3(start.value("pos", nlohmann::json()));
  if (!pos) return std::nullopt;
  peek.start = {*pos, start["yaw"].get<float>()};
  peek.route.closed = route.value("closed", false);
  peek.route.width = route.value("width", 0.0f);
  for (const auto& point : route.value("points", nlohmann::json::array())) {
    const std::optional<glm::vec3> p = Vec3(point);
    if (!p) return std::nullopt;
    peek.route.points.push_back(*p);
  }
  return peek;
}

}  // namespace fh::content
