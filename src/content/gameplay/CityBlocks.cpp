#include "content/gameplay/CityBlocks.h"

#include <string>

#include "content/gameplay/LevelDataCache.h"
#include "content/levels/RoutePath.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMaterials.h"
#include "level/LevelCatalogue.h"
#include "platform/core/Core.h"
#include "platform/render/MeshRenderer.h"

namespace fh::content {
namespace {

constexpr float kLampSpacing = 45.0f;  // metres along a street
constexpr float kKerbGap = 1.2f;       // metres beyond the road edge
constexpr float kPostHeight = 7.0f;
enum Slot { kPosts, kLamps, kSlots };

void AddLamp(MeshBuilder& mesh, glm::vec3 foot, glm::vec3 towardsRoad) {
  mesh.SetSlot(kPosts);
  mesh.SetColor(Color::Rgb(70, 74, 82));
  mesh.Cylinder(foot, 0.12f, kPostHeight, 6, false, true);
  const glm::vec3 top = foot + glm::vec3(0, kPostHeight, 0);
  mesh.Pipe(top, top + towardsRoad * 1.6f, 0.07f, 5, false);
  mesh.SetSlot(kLamps);
  mesh.SetColor(Color::White());
  mesh.Box(top + towardsRoad * 1.7f - glm::vec3(0, 0.12f, 0), {0.5f, 0.18f, 0.5f});
}

void LineLamps(MeshBuilder& mesh, const RoutePolyline& line) {
  const RoutePath path(line);
  const float offset = line.width * 0.5f + kKerbGap;
  for (float s = kLampSpacing * 0.5f; s < path.Length(); s += kLampSpacing) {
    const glm::vec3 centre = path.PointAt(s);
    const glm::vec3 along = path.DirectionAt(s);
    const glm::vec3 right = glm::normalize(glm::vec3(along.z, 0, -along.x));
    AddLamp(mesh, centre + right * offset, -right);
    AddLamp(mesh, centre - right * offset, right);
  }
}

}  // namespace

GameObject* BuildCityBlock(int levelIndex) {
  GameObject* block = GameObject::Create("CityBlock" + std::to_string(levelIndex - level::kFirstCityLevel));
  const LevelLoad& load = CachedLevel(levelIndex);
  if (!load) return block;
  MeshBuilder mesh(kSlots);
  LineLamps(mesh, load.level->route);
  for (const RoutePolyline& street : load.level->streets) LineLamps(mesh, street);
  if (mesh.empty()) return block;
  MeshRenderer* renderer = MeshRenderer::AddTo(block, mesh.ToMesh(block->name), PropMat(PropMaterial::Metal));
  renderer->set_sharedMaterials({PropMat(PropMaterial::Metal), PropMat(PropMaterial::Lamp)});
  renderer->castShadows = false;
  return block;
}

std::vector<Template> CityBlockTemplates() {
  std::vector<Template> blocks;
  for (int i = 0; i < level::kCityBlockCount; ++i) {
    const int levelIndex = level::kFirstCityLevel + i;
    blocks.push_back({"CityBlock" + std::to_string(i), [levelIndex] { return BuildCityBlock(levelIndex); }});
  }
  return blocks;
}

}  // namespace fh::content
