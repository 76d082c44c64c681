/*
 * Dresses the streets of a city level with parked cars and billboards. BuildCityBlock takes the
 * route and side streets from the cached level, FurnishStreet walks along each and picks places,
 * and the two Add functions write boxes into the mesh of the ground square at that place. Emit
 * then turns the squares into renderers under the block. Placement follows from the level data
 * alone, so a level gives the same block each time.
 */
#include "content/gameplay/CityBlocks.h"

#include <string>

#include "content/gameplay/LevelDataCache.h"
#include "content/levels/RoutePath.h"
#include "content/world/ChunkedMeshes.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMaterials.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Core.h"
#include "platform/render/MeshRenderer.h"

namespace fh::content {
namespace {

constexpr float kCarSpacing = 64.0f;        // metres between parked cars along a kerb
constexpr float kBillboardSpacing = 170.0f;  // metres between billboards
constexpr float kKerbGap = 1.3f;            // metres from the road edge to a parked car's centre
// Metres per side of the ground squares the street furniture is merged in: one renderer per
// square, so the renderer leaves out the squares out of view or lost in the fog.
constexpr float kChunk = 200.0f;
// The order must match the material list passed to Emit; kSlots is the number of slots.
enum Slot { kPaint, kGlass, kRubber, kSlots };

constexpr Color kCarColors[] = {Color::Rgb(200, 40, 40), Color::Rgb(40, 90, 200), Color::Rgb(235, 235, 235),
                                Color::Rgb(40, 40, 44),  Color::Rgb(240, 190, 40), Color::Rgb(60, 150, 90)};
constexpr Color kBoardColors[] = {Color::Rgb(255, 120, 20), Color::Rgb(30, 150, 230), Color::Rgb(220, 40, 90)};

void AddParkedCar(MeshBuilder& mesh, glm::vec3 at, float yaw, Color paint) {
  mesh.SetTransform(PoseMatrix(at, yaw));
  mesh.SetSlot(kPaint);
  mesh.SetColor(paint);
  // BoxOn is given the underside's height: the body starts at 0.35 and is 0.7 high, so the cabin
  // starts at 1.05.
  mesh.BoxOn({0, 0.35f, 0}, {1.8f, 0.7f, 4.2f});
  mesh.SetSlot(kGlass);
  mesh.SetColor(Color::White());
  mesh.BoxOn({0, 1.05f, -0.2f}, {1.6f, 0.6f, 2.2f});
  mesh.SetSlot(kRubber);
  for (float z : {-1.35f, 1.35f}) mesh.Box({0, 0.32f, z}, {1.86f, 0.6f, 0.6f});  // both wheels of an axle
}

void AddBillboard(MeshBuilder& mesh, glm::vec3 at, float yaw, Color face) {
  mesh.SetTransform(PoseMatrix(at, yaw));
  mesh.SetSlot(kPaint);
  mesh.SetColor(Color::Rgb(80, 84, 92));
  mesh.BoxOn({-2.2f, 0, 0}, {0.25f, 5.0f, 0.25f});
  mesh.BoxOn({2.2f, 0, 0}, {0.25f, 5.0f, 0.25f});
  mesh.SetColor(Color::Rgb(245, 245, 245));
  mesh.BoxOn({0, 5.0f, 0.05f}, {6.2f, 3.2f, 0.2f});
  mesh.SetColor(face);
  // The coloured face lies just in front of the white board, on the negative z side, with its
  // front at -0.105 against the board's -0.05, so the two do not flicker.
  mesh.BoxOn({0, 5.25f, -0.08f}, {5.6f, 2.7f, 0.05f});
}

void FurnishStreet(ChunkedMeshes& chunks, const RoutePolyline& line, int lineIndex) {
  const RoutePath path(line);
  const float kerb = line.width * 0.5f + kKerbGap;
  // Shifts the start by three per line, so neighbouring lines begin with another car colour and on
  // the opposite side.
  int n = lineIndex * 3;
  // Starting at half the spacing keeps cars off the street's ends: 200 metres get cars at 32, 96
  // and 160, and a street of 32 metres or less gets none.
  for (float s = kCarSpacing * 0.5f; s < path.Length(); s += kCarSpacing, ++n) {
    const glm::vec3 along = path.DirectionAt(s);
    // A quarter turn on the ground plane: heading (0, 0, 1) gives (1, 0, 0). Dropping the height
    // and normalizing keeps the kerb distance the same on slopes.
    const glm::vec3 right = glm::normalize(glm::vec3(along.z, 0, -along.x));
    const float side = n % 2 == 0 ? 1.0f : -1.0f;
    const glm::vec3 at = path.PointAt(s) + right * (kerb * side);
    AddParkedCar(chunks.At(at), at, path.YawAt(s), kCarColors[n % std::size(kCarColors)]);
  }
  // n runs on from the cars, so the first board's side and colour depend on how many cars were
  // placed.
  for (float s = kBillboardSpacing * 0.5f; s < path.Length(); s += kBillboardSpacing, ++n) {
    const glm::vec3 along = path.DirectionAt(s);
    const glm::vec3 right = glm::normalize(glm::vec3(along.z, 0, -along.x));
    const float side = n % 2 == 0 ? -1.0f : 1.0f;
    // The board stands back from the pavement and faces the oncoming traffic.
    const glm::vec3 at = path.PointAt(s) + right * ((line.width * 0.5f + 7.0f) * side);
    AddBillboard(chunks.At(at), at, path.YawAt(s), kBoardColors[n % std::size(kBoardColors)]);
  }
}

}  // namespace

SceneObject* BuildCityBlock(int levelIndex) {
  SceneObject* block = SceneObject::Create("CityBlock" + std::to_string(levelIndex - level::kFirstCityLevel));
  const LevelLoad& load = CachedLevel(levelIndex);
  // A level that fails to load still gives a named, empty block, so callers get an object either
  // way.
  if (!load) return block;
  ChunkedMeshes chunks(kChunk, kSlots);
  FurnishStreet(chunks, load.level->route, 0);
  for (size_t i = 0; i < load.level->streets.size(); ++i) FurnishStreet(chunks, load.level->streets[i], static_cast<int>(i) + 1);
  WorldStats stats;
  chunks.Emit(block->transform(), "Street", {PropMat(PropMaterial::Paint), PropMat(PropMaterial::Glass), PropMat(PropMaterial::Rubber)},
              stats);
  return block;
}

std::vector<Template> CityBlockTemplates() {
  std::vector<Template> blocks;
  for (int i = 0; i < level::kCityBlockCount; ++i) {
    const int levelIndex = level::kFirstCityLevel + i;
    // The index is captured by value because the block is built later, when the loop variable is
    // gone.
    blocks.push_back({"CityBlock" + std::to_string(i), [levelIndex] { return BuildCityBlock(levelIndex); }});
  }
  return blocks;
}

}  // namespace fh::content
