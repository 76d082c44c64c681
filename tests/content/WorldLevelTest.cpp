// Every level's world, built from its real data file: no error lines, the layout the game looks
// into, colliders under the stops, budgets a software rasteriser can draw, and the same world
// every time.
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LevelTestData.h"
#include "WorldFixture.h"
#include "content/world/FoliageTextures.h"
#include "content/world/LevelWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace fh::content::test {
namespace {

constexpr int kTriangleBudget = 300000;
constexpr int kDrawBudget = 300;
constexpr float kGroundTolerance = 0.35f;  // metres between a parking mark and the surface under it

// A ray from high above straight down onto a spot, as the game would find the ground.
bool GroundUnder(glm::vec3 spot, RaycastHit& hit) {
  return Physics::Raycast(spot + glm::vec3(0, 40, 0), {0, -1, 0}, hit, 80.0f, Physics::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore);
}

class WorldLevelTest : public WorldTest {};

TEST_F(WorldLevelTest, EveryLevelBuildsItsWorldWithinBudget) {
  std::printf("  lvl  triangles draws renderers collider\n");
  for (int i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelData* level = Level(i);
    ASSERT_NE(level, nullptr);
    Engine::Get().Reset();
    Log::TakeLines();
    WorldStats stats;
    SceneObject* world = BuildLevelWorld(*level, stats);
    std::printf("  %3d %10d %5d %9d %8d\n", i, stats.triangles, stats.drawCalls, stats.renderers,
                stats.colliderTriangles);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(ChildNames(world),
              (std::vector<std::string>{"Sun", "Ground", "Vegetation", "Roadside", "Buildings", "Stops", "Zones",
                                        "Hazards"}));
    EXPECT_LT(stats.triangles, kTriangleBudget);
    EXPECT_LT(stats.drawCalls, kDrawBudget);
    EXPECT_EQ(Find(world, "Stops")->transform()->childCount(), level->totalStops());

    SceneObject* road = Find(world, "Ground/RoadCollider");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->GetComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(road->GetComponent<MeshCollider>()->mesh->IsValid());
    ASSERT_NE(Find(world, "Ground/TerrainCollider"), nullptr);

    // The truck stands on the road at its start and at every parking mark.
    std::vector<glm::vec3> spots = {level->start.pos};
    for (const StopData& stop : level->stops) spots.push_back(stop.mark.pos);
    for (const glm::vec3& spot : spots) {
      RaycastHit hit;
      ASSERT_TRUE(GroundUnder(spot, hit)) << "nothing under " << spot.x << ", " << spot.z;
      EXPECT_NEAR(hit.point.y, spot.y, kGroundTolerance) << "at " << spot.x << ", " << spot.z;
      EXPECT_GT(hit.normal.y, 0.95f);
      EXPECT_EQ(hit.collider->sceneObject()->name, "RoadCollider");
    }
  }
}

// Rays that graze the ground meshes' triangles: at points along the edges and just outside
// them, where whether a triangle counts is decided by the mesh tree's boxes. The grids must
// give exactly the hits of the walk over the trees (play depends on every bit of them).
TEST_F(WorldLevelTest, GroundRaysHitTheSameWithAndWithoutTheQueryShortcuts) {
  constexpr size_t kTrianglesPerMesh = 1500;
  const float offsets[] = {0.0f, 1.0e-4f, 3.0e-4f, 1.0e-3f, 5.0e-3f};
  const glm::vec3 downs[] = {{0, -1, 0}, {0.05f, -1, -0.03f}};
  for (int i : {4, 19}) {
    SCOPED_TRACE("level " + std::to_string(i));
    Engine::Get().Reset();
    SceneObject* world = BuildLevelWorld(*Level(i));
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;  // origin, direction
    for (const MeshCollider* c : world->GetComponentsInChildren<MeshCollider>()) {
      const TriangleMesh& mesh = *c->mesh;
      const size_t step = std::max<size_t>(1, mesh.triangleCount() / kTrianglesPerMesh);
      for (size_t t = 0; t < mesh.triangleCount(); t += step) {
        glm::vec3 v[3];
        for (int k = 0; k < 3; ++k) v[k] = c->transform()->TransformPoint(mesh.vertices[mesh.indices[3 * t + k]]);
        for (int k = 0; k < 3; ++k) {
          const glm::vec3 a = v[k], b = v[(k + 1) % 3], centre = (v[0] + v[1] + v[2]) / 3.0f;
          const glm::vec3 edge = (a + b) * 0.5f;
          glm::vec3 out = edge - centre;
          out.y = 0;
          if (glm::length(out) < 1e-6f) continue;
          out = glm::normalize(out);
          for (float d : offsets)
            for (const glm::vec3& down : downs) rays.push_back({edge + out * d + glm::vec3(0, 0.6f, 0), down});
        }
      }
    }
    ASSERT_GT(rays.size(), 10000u);
    std::vector<RaycastHit> viaGrids(rays.size()), viaTrees(rays.size());
    std::vector<bool> hitGrids(rays.size()), hitTrees(rays.size());
    for (size_t r = 0; r < rays.size(); ++r)
      hitGrids[r] = Physics::Raycast(rays[r].first, rays[r].second, viaGrids[r], 1.2f);
    PhysicsWorld::UseQueryShortcuts(false);
    for (size_t r = 0; r < rays.size(); ++r)
      hitTrees[r] = Physics::Raycast(rays[r].first, rays[r].second, viaTrees[r], 1.2f);
    PhysicsWorld::UseQueryShortcuts(true);
    size_t differing = 0, hits = 0;
    for (size_t r = 0; r < rays.size(); ++r) {
      hits += hitTrees[r];
      const RaycastHit &g = viaGrids[r], &t = viaTrees[r];
      const bool same =
          hitGrids[r] == hitTrees[r] && (!hitTrees[r] || (g.collider == t.collider && g.distance == t.distance &&
                                                          g.normal == t.normal && g.point == t.point));
      if (!same && differing++ < 3)
        ADD_FAILURE() << "ray from " << rays[r].first.x << ", " << rays[r].first.y << ", " << rays[r].first.z
                      << ": grids " << hitGrids[r] << " at " << g.distance << ", trees " << hitTrees[r] << " at "
                      << t.distance;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(hits, rays.size() / 2) << "most rays reach the ground";
  }
}

// Boxes dropped on the ground meshes rest and slide on contacts found through the grids, some
// are then thrown up off the ground (their contact points must go as Bullet drops them), and
// cars, one of many parts, drive among them on wheel rays that share their queries while their
// bodies hover over the meshes (the steps that skip Bullet's empty contact pass): all must end
// exactly where Bullet's own walks put them.
TEST_F(WorldLevelTest, BodiesAndACarOnTheGroundMoveTheSameWithAndWithoutTheQueryShortcuts) {
  constexpr int kLevel = 4;  // mountain slopes
  auto run = [&](bool grids) {
    Engine::Get().Reset();
    Physics::Init();
    PhysicsWorld::UseQueryShortcuts(grids);
    const LevelData& level = *Level(kLevel);
    BuildLevelWorld(level);
    std::vector<Transform*> boxes;
    std::vector<glm::vec3> spots = {level.start.pos};
    for (const StopData& stop : level.stops) spots.push_back(stop.mark.pos);
    for (const glm::vec3& spot : spots)
      for (float side : {-6.0f, 0.0f, 9.0f}) {
        SceneObject* box = SceneObject::Create("Box");
        box->transform()->set_position(spot + glm::vec3(side, 1.5f, 0.5f * side));
        box->transform()->set_angles({7.0f * side, 20.0f + side, 3.0f});
        box->AddComponent<BoxCollider>()->size = {1.8f, 0.9f, 3.5f};
        box->AddComponent<Rigidbody>()->mass = 900;
        boxes.push_back(box->transform());
      }
    const size_t thrown = boxes.size();  // the boxes, not the cars
    Transform* lowered = nullptr;        // a part let down onto the ground while driving
    for (const glm::vec3& spot : spots) {
      SceneObject* car = SceneObject::Create("Car");
      car->transform()->set_position(spot + glm::vec3(-3.0f, 0.6f, -8.0f));
      car->AddComponent<BoxCollider>()->center = {0, 1.0f, 0};
      car->GetComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.0f};
      if (&spot == &spots.front() || &spot == &spots.back())  // more than four parts: a compound with a tree
        for (float z : {-1.5f, -0.5f, 0.5f, 1.5f}) {
          SceneObject* part = SceneObject::Create("Part");
          part->transform()->SetParent(car->transform(), false);
          part->transform()->set_localPosition({0, 1.5f, z});
          part->AddComponent<BoxCollider>()->size = {1.6f, 0.4f, 0.8f};
          if (&spot == &spots.back() && !lowered) lowered = part->transform();
        }
      car->AddComponent<Rigidbody>()->mass = 1200;
      for (float x : {-0.8f, 0.8f})
        for (float z : {-1.4f, 1.4f}) {
          SceneObject* wheel = SceneObject::Create("Wheel");
          wheel->transform()->SetParent(car->transform(), false);
          wheel->transform()->set_localPosition({x, 0.8f, z});
          auto* w = wheel->AddComponent<WheelCollider>();
          w->radius = 0.35f;
          w->suspensionDistance = 0.3f;
          w->suspensionSpring.spring = 30000;
          w->suspensionSpring.damper = 3000;
          w->motorTorque = 500;
          w->steerAngle = z > 0 ? 12.0f : 0.0f;
        }
      boxes.push_back(car->transform());
    }
    for (int frame = 0; frame < 180; ++frame) {
      if (frame == 100)
        for (size_t i = 1; i < thrown; i += 3) boxes[i]->GetComponent<Rigidbody>()->set_velocity({1, 9, 0});
      if (frame == 120) lowered->set_localPosition({0, 0.3f, -1.5f});
      Engine::Get().Frame(1.0 / 60.0);
    }
    std::vector<glm::vec3> poses;
    for (const Transform* t : boxes) poses.insert(poses.end(), {t->position(), t->angles()});
    PhysicsWorld::UseQueryShortcuts(true);
    return poses;
  };
  const std::vector<glm::vec3> viaGrids = run(true), viaTrees = run(false);
  ASSERT_EQ(viaGrids.size(), viaTrees.size());
  for (size_t i = 0; i < viaGrids.size(); ++i) EXPECT_EQ(viaGrids[i], viaTrees[i]) << "box " << i / 2;
  EXPECT_LT(viaTrees[0].y, Level(kLevel)->start.pos.y + 1.0f) << "the first box came down";
  const glm::vec3 carStart = Level(kLevel)->stops.back().mark.pos + glm::vec3(-3.0f, 0.6f, -8.0f);
  EXPECT_GT(glm::distance(viaTrees[viaTrees.size() - 2], carStart), 5.0f) << "the last car drove off";
}

// Order-independent digest of a mesh, to compare two builds.
double Digest(const Mesh& mesh) {
  double sum = 0.0;
  for (const glm::vec3& v : mesh.vertices()) sum += v.x * 1.3 + v.y * 7.1 + v.z * 0.7;
  return sum + static_cast<double>(mesh.triangles().size());
}

double WorldDigest(const SceneObject* world) {
  double sum = 0.0;
  for (const MeshFilter* f : world->GetComponentsInChildren<MeshFilter>(true)) sum += Digest(*f->sharedMesh);
  return sum;
}

TEST_F(WorldLevelTest, TheSameLevelBuildsTheSameWorld) {
  for (int i : {3, 20}) {
    SCOPED_TRACE("level " + std::to_string(i));
    WorldStats first, second;
    const double a = WorldDigest(BuildLevelWorld(*Level(i), first));
    Engine::Get().Reset();
    const double b = WorldDigest(BuildLevelWorld(*Level(i), second));
    EXPECT_EQ(first.triangles, second.triangles);
    EXPECT_EQ(first.colliderTriangles, second.colliderTriangles);
    EXPECT_DOUBLE_EQ(a, b);
  }
}

TEST_F(WorldLevelTest, EachModeHasItsDressing) {
  struct Case {
    int level;
    std::vector<std::string> present;  // paths under the world root
  };
  const Case cases[] = {
      {0, {"Stops/Stop 0 Refinery/refinery", "Stops/Stop 1 FuelPump/fuelStation"}},
      {6, {"Zones/Tunnel 0"}},
      {4, {"Stops/Stop 1 NewFuelPump/docsOffice"}},
      {15, {"Stops/Stop 0 AttachTanker/pickupDepot", "Buildings/BuildingsCollider"}},
      {21, {"Zones/Zone CraneScene crane/Slewing/Trolley/Hook"}},
      {26, {"Stops/Stop 0 RaceFinish/finishGantry", "Stops/Stop 0 RaceFinish/grandstand", "Roadside/RoadsideCollider"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Engine::Get().Reset();
    SceneObject* world = BuildLevelWorld(*Level(c.level));
    for (const std::string& path : c.present) EXPECT_NE(Find(world, path), nullptr) << path;
    EXPECT_GT(Find(world, "Vegetation")->transform()->childCount(), 0);
  }
}

TEST_F(WorldLevelTest, PlantsAndRoadsideFarOffAreDrawnWithSimplerShapes) {
  struct Sums {
    int near = 0, far = 0, nearSmallBushes = 0, farSmallBushes = 0;
  };
  // Every chunk under `group` has one simpler level, drawn from its distance on.
  auto Chunks = [](Transform* group) {
    Sums sums;
    EXPECT_GT(group->childCount(), 1);
    for (int i = 0; i < group->childCount(); ++i) {
      SceneObject* chunk = group->GetChild(i)->sceneObject();
      const auto* filter = chunk->GetComponent<MeshFilter>();
      if (!filter) continue;  // the roadside's collider
      SCOPED_TRACE(chunk->name);
      EXPECT_EQ(filter->lods.size(), 1u);
      if (filter->lods.size() != 1) continue;
      const Mesh& full = *filter->sharedMesh;
      const Mesh& simple = *filter->lods[0].mesh;
      const auto* renderer = chunk->GetComponent<MeshRenderer>();
      EXPECT_EQ(renderer->MeshAt(0.0f), &full);
      EXPECT_EQ(renderer->MeshAt(filter->lods[0].distance + 1.0f), &simple);
      if (simple.vertexCount() > 0) {
        EXPECT_EQ(simple.subMeshCount(), full.subMeshCount());  // slot i, material i
      }
      sums.near += static_cast<int>(full.triangles().size() / 3);
      sums.far += static_cast<int>(simple.triangles().size() / 3);
      const auto slot = static_cast<size_t>(FoliageKind::SmallBush);
      if (group->sceneObject()->name == "Vegetation" && simple.vertexCount() > 0) {
        sums.nearSmallBushes += static_cast<int>(full.subMeshes()[slot].indexCount);
        sums.farSmallBushes += static_cast<int>(simple.subMeshes()[slot].indexCount);
      }
    }
    return sums;
  };
  SceneObject* world = BuildLevelWorld(*Level(4));  // a mountain level: forests, rails, posts
  const Sums plants = Chunks(Find(world, "Vegetation")->transform());
  EXPECT_LT(plants.far, plants.near / 2);
  EXPECT_GT(plants.nearSmallBushes, 0);
  EXPECT_EQ(plants.farSmallBushes, 0);
  const Sums roadside = Chunks(Find(world, "Roadside")->transform());
  EXPECT_LT(roadside.far, roadside.near / 2);
  std::printf("  plants %d -> %d, roadside %d -> %d triangles\n", plants.near, plants.far, roadside.near, roadside.far);
}

// The highest surface of a set of world-space triangles over a spot, looked up through a grid
// of 10 m squares.
class TopSurface {
 public:
  void Add(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::abs(area) < 1e-4f) return;  // a wall or skirt: nothing stands on it
    const size_t t = tris_.size();
    tris_.push_back({a, b, c});
    const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    for (int x = Cell(lo.x); x <= Cell(hi.x); ++x)
      for (int z = Cell(lo.z); z <= Cell(hi.z); ++z) cells_[Key(x, z)].push_back(t);
  }
  // Height of the top surface at (x, z), or NaN when nothing covers it.
  float At(float x, float z) const {
    float top = NAN;
    const auto it = cells_.find(Key(Cell(x), Cell(z)));
    if (it == cells_.end()) return top;
    for (size_t t : it->second) {
      const auto& [a, b, c] = tris_[t];
      const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
      const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
      const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
      if (u < -1e-4f || v < -1e-4f || u + v > 1.0001f) continue;
      const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
      if (std::isnan(top) || y > top) top = y;
    }
    return top;
  }

 private:
  static int Cell(float v) { return static_cast<int>(std::floor(v / 10.0f)); }
  static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
  std::vector<std::array<glm::vec3, 3>> tris_;
  std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

// Flat-lying triangles' middles: spots something could stand on.
void AddFlatSpots(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::vector<glm::vec3>& spots) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  if (std::abs(n.y) > 0.95f * glm::length(n)) spots.push_back((a + b + c) / 3.0f);
}

// Spots of `reference` where `drawn` has nothing, and where its top is off by more than limit.
std::pair<int, int> HolesAndSteps(const TopSurface& reference, const TopSurface& drawn,
                                  const std::vector<glm::vec3>& spots, float limit) {
  int holes = 0, steps = 0;
  for (const glm::vec3& p : spots) {
    const float want = reference.At(p.x, p.z), got = drawn.At(p.x, p.z);
    if (std::isnan(got)) {
      ++holes;
    } else if (std::abs(got - want) > limit) {
      ++steps;
    }
  }
  return {holes, steps};
}

TEST_F(WorldLevelTest, GroundIsDrawnWithFewerTrianglesThanBuiltWithoutHolesOrSteps) {
  // A mountain level (cliffs, ditches, bends) and a city level (kerbs, crossings, straight streets).
  for (int level : {4, 19}) {
    SCOPED_TRACE("level " + std::to_string(level));
    SceneObject* world = BuildLevelWorld(*Level(level));
    Transform* ground = Find(world, "Ground")->transform();
    TopSurface built, near, far;  // the colliders, the chunks as drawn close by and far off
    std::vector<glm::vec3> builtSpots, nearSpots;
    int builtCount = 0, nearCount = 0, farCount = 0;
    for (int i = 0; i < ground->childCount(); ++i) {
      SceneObject* part = ground->GetChild(i)->sceneObject();
      SCOPED_TRACE(part->name);
      if (const auto* collider = part->GetComponent<MeshCollider>()) {
        const auto& v = collider->mesh->vertices;
        const auto& t = collider->mesh->indices;
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
          built.Add(v[t[k]], v[t[k + 1]], v[t[k + 2]]);
          AddFlatSpots(v[t[k]], v[t[k + 1]], v[t[k + 2]], builtSpots);
        }
        builtCount += static_cast<int>(t.size() / 3);
        continue;
      }
      const auto* filter = part->GetComponent<MeshFilter>();
      ASSERT_NE(filter, nullptr);
      ASSERT_EQ(filter->lods.size(), 1u);
      const Mesh& full = *filter->sharedMesh;
      const Mesh& simple = *filter->lods[0].mesh;
      EXPECT_EQ(simple.subMeshCount(), full.subMeshCount());
      for (const auto& [mesh, surface, count] :
           {std::tuple{&full, &near, &nearCount}, std::tuple{&simple, &far, &farCount}}) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
          surface->Add(v[t[k]], v[t[k + 1]], v[t[k + 2]]);
          if (surface == &near) AddFlatSpots(v[t[k]], v[t[k + 1]], v[t[k + 2]], nearSpots);
        }
        *count += static_cast<int>(t.size() / 3);
      }
    }
    // Close by, the drawn ground is the ground driven on, to the centimetre; far off it may
    // lie a little off, but never open.
    const auto [nearHoles, nearSteps] = HolesAndSteps(built, near, builtSpots, 0.03f);
    EXPECT_EQ(nearHoles, 0) << "of " << builtSpots.size() << " spots";
    EXPECT_EQ(nearSteps, 0) << "of " << builtSpots.size() << " spots";
    const auto [farHoles, farSteps] = HolesAndSteps(near, far, nearSpots, 0.35f);
    EXPECT_EQ(farHoles, 0) << "of " << nearSpots.size() << " spots";
    EXPECT_EQ(farSteps, 0) << "of " << nearSpots.size() << " spots";
    EXPECT_LT(farCount, nearCount);
    std::printf("  level %d ground: colliders %d, drawn %d, far off %d triangles\n", level, builtCount, nearCount,
                farCount);
    Engine::Get().Reset();
  }
}

TEST_F(WorldLevelTest, ARouteTooShortForARoadLogsAndStillGivesARoot) {
  LevelData broken = *Level(0);
  broken.route.points.resize(1);
  SceneObject* world = BuildLevelWorld(broken);
  ASSERT_NE(world, nullptr);
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("level0"), std::string::npos);
}

}  // namespace
}  // namespace fh::content::test
