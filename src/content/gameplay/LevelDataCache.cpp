/*
 * Serves level data in two ways. Full loads go through a static map, so a level's file is parsed
 * on first request and the result, good or bad, is then handed out by reference. The start peek
 * bypasses that map: a streaming JSON reader tracks its place in the document, collects the start
 * pose and leading route points, and breaks off as soon as it has enough.
 */
#include "content/gameplay/LevelDataCache.h"

#include <fstream>
#include <map>
#include <string>

#include <glm/geometric.hpp>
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
  // A failed load is stored too, so a broken file is not tried again until the cache is cleared.
  // Map entries stay put when others are added, so references handed out earlier hold until
  // ClearLevelCache.
  if (it == Cache().end()) it = Cache().emplace(key, LoadLevelData(index)).first;
  return it->second;
}

void ClearLevelCache() { Cache().clear(); }

namespace {

// Reads "start" and the route's "width", "closed" and first points as the parser meets them,
// and stops the parse once it has them: the rest of the file (the rest of the route, streets,
// stops, zones) is not even read.
class StartReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit StartReader(float routeMetres) : routeMetres_(routeMetres) {}

  LevelStartPeek peek;
  // Width and closed are not waited for: they are filled only if they come before the parse stops.
  bool done() const { return haveStart_ && haveYaw_ && havePoints_; }
  bool failed() const { return failed_; }

  bool null() override { return Scalar(); }
  bool boolean(bool v) override {
    if (At({"route", "closed"})) peek.route.closed = v;
    return Scalar();
  }
  bool number_integer(number_integer_t v) override { return Number(static_cast<float>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<float>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Number(static_cast<float>(v)); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (At({"route", "points"}) && path_.size() == 2) peek.route.points.clear();
    return Open();
  }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    path_.back() = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed_ = true;
    return false;
  }

 private:
  // Matches only the leading keys, so callers also check the depth: 2 is the key's own value, 3 an
  // element of its array, 4 a coordinate inside a route point.
  bool At(std::initializer_list<const char*> keys) const {
    if (path_.size() < keys.size()) return false;
    size_t i = 0;
    for (const char* k : keys)
      if (path_[i++] != k) return false;
    return true;
  }
  bool Open() {
    path_.emplace_back();
    index_.push_back(0);
    return true;
  }
  // After the pops the path names the closed container's place in its parent: under the route's
  // points, depth 2 means the whole list ended, depth 3 that one point did. A list shorter than
  // `routeMetres` still counts as complete.
  bool Close() {
    path_.pop_back();
    index_.pop_back();
    if (At({"route", "points"}) && path_.size() == 2) havePoints_ = true;
    if (At({"route", "points"}) && path_.size() == 3) CountPoint();
    Advance();
    return !done();
  }
  bool Scalar() {
    Advance();
    return !done();
  }
  void Advance() {
    if (!index_.empty()) ++index_.back();
  }
  bool Number(float v) {
    if (At({"start", "yaw"}) && path_.size() == 2) {
      peek.start.yaw = v;
      haveYaw_ = true;
    } else if (At({"start", "pos"}) && path_.size() == 3 && index_.back() < 3) {
      peek.start.pos[static_cast<int>(index_.back())] = v;
      haveStart_ = index_.back() == 2 || haveStart_;
    } else if (At({"route", "width"}) && path_.size() == 2) {
      peek.route.width = v;
    } else if (At({"route", "points"}) && path_.size() == 4 && index_.back() < 3) {
      if (index_.back() == 0) peek.route.points.emplace_back(0.0f);
      peek.route.points.back()[static_cast<int>(index_.back())] = v;
    }
    return Scalar();
  }

  // With `routeMetres` 50 and points 30 m apart the sums are 30 and 60, so the third point is
  // enough; with 0 the second is.
  void CountPoint() {
    const auto& points = peek.route.points;
    if (points.size() >= 2) covered_ += glm::distance(points[points.size() - 2], points.back());
    if (points.size() >= 2 && covered_ >= routeMetres_) havePoints_ = true;
  }

  float routeMetres_;
  float covered_ = 0;
  std::vector<std::string> path_;  // the key at each object level ("" inside arrays)
  std::vector<size_t> index_;      // the element index at each level
  bool haveStart_ = false, haveYaw_ = false, havePoints_ = false, failed_ = false;
};

}  // namespace

std::optional<LevelStartPeek> PeekLevelStart(int index, float routeMetres) {
  std::ifstream in(LevelFilePath(index), std::ios::binary);
  if (!in) return std::nullopt;
  StartReader reader(routeMetres);
  nlohmann::json::sax_parse(in, &reader);
  // Stopping early makes sax_parse return false as well, so success is judged by the reader's
  // flags instead.
  if (reader.failed() || !reader.done() || reader.peek.route.points.size() < 2) return std::nullopt;
  return std::move(reader.peek);
}

}  // namespace fh::content
