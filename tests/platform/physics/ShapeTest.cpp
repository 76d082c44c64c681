/*
 * Builds colliders of different shapes and checks the surface that rays and falling boxes meet. A
 * table pairs a builder with the height its top should have, and one ray from above measures it.
 * The mesh tests use a flat square to cover resting contact and meshes that cannot be used as
 * given.
 */
#include <functional>
#include <memory>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace fh::test {
namespace {

// Makes a level square of side 2 * half from two triangles. The index order turns both normals up
// (+y), towards the rays and crates that come from above.
TriangleMeshPtr Quad(float y, float half) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

struct ShapeCase {
  const char* what;
  std::function<void(SceneObject*)> build;
  // Worked out from size, centre and scale, e.g. 2 + 0.5 / 2 = 2.25 for the raised box and 0.3 * 3
  // = 0.9 for the scaled mesh.
  float top;  // world height of the shape's top above the object at y = 0
};

TEST_F(PhysicsTest, ShapesHaveTheirSizeCentreAndScale) {
  const ShapeCase cases[] = {
      {"box",
       [](SceneObject* go) {
         go->AddComponent<BoxCollider>()->size = {2, 2, 2};
       },
       1.0f},
      {"box with centre",
       [](SceneObject* go) {
         auto* b = go->AddComponent<BoxCollider>();
         b->size = {1, 0.5f, 1};
         b->center = {0, 2, 0};
       },
       2.25f},
      {"scaled sphere",
       [](SceneObject* go) {
         go->transform()->set_localScale({2, 2, 2});
         go->AddComponent<SphereCollider>()->radius = 0.5f;
       },
       1.0f},
      {"upright capsule",
       [](SceneObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         // The height includes the round caps, so the top is at 4 / 2 = 2 and the radius adds
         // nothing.
         c->height = 4;
         c->radius = 0.5f;
       },
       2.0f},
      {"lying capsule",
       [](SceneObject* go) {
         auto* c = go->AddComponent<CapsuleCollider>();
         c->height = 4;
         c->radius = 0.5f;
         // Direction 0 lays the long axis flat, leaving only the radius above the centre.
         c->direction = 0;
       },
       0.5f},
      {"mesh", [](SceneObject* go) { go->AddComponent<MeshCollider>()->mesh = Quad(0.3f, 5); }, 0.3f},
      {"scaled mesh",
       [](SceneObject* go) {
         go->transform()->set_localScale({1, 3, 1});
         go->AddComponent<MeshCollider>()->mesh = Quad(0.3f, 5);
       },
       0.9f},
  };
  float x = 0;
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* go = SceneObject::Create(c.what);
    go->transform()->set_position({x, 0, 0});
    c.build(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->sceneObject(), go);
    EXPECT_NEAR(hit.point.y, c.top, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The widest shape reaches 5 m to each side, so at 20 m apart a ray can meet only its own
    // shape.
    x += 20;
  }
}

// The crate's half height of 0.5 is its resting height on the mesh at y = 0. It must also fall
// asleep, which contact jitter would prevent.
TEST_F(PhysicsTest, ABoxComesToRestOnARoadMesh) {
  SceneObject* road = SceneObject::Create("Road");
  road->AddComponent<MeshCollider>()->mesh = Quad(0, 50);
  Rigidbody* crate = DynamicBox("Crate", {0, 3, 0}, {1, 1, 1});
  Advance(3.0);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(crate->IsSleeping());
}

TEST_F(PhysicsTest, BadMeshesAreSkippedWithALogLine) {
  // Drops lines logged earlier, so the names found below come from this test.
  Log::TakeLines();
  // Two cases are skipped: a collider with no mesh, and a non-convex mesh on a moving body. Each
  // must be named in the log so that the object can be found.
  SceneObject* empty = SceneObject::Create("EmptyRoad");
  empty->AddComponent<MeshCollider>();
  SceneObject* moving = SceneObject::Create("Boulder");
  moving->AddComponent<MeshCollider>()->mesh = Quad(0, 1);
  moving->AddComponent<Rigidbody>();
  Advance(0.1);
  bool namedEmpty = false, namedMoving = false;
  for (const std::string& line : Log::TakeLines()) {
    namedEmpty |= line.find("EmptyRoad") != std::string::npos;
    namedMoving |= line.find("Boulder") != std::string::npos;
  }
  EXPECT_TRUE(namedEmpty);
  EXPECT_TRUE(namedMoving);
  // Changing the flag must make the world try the skipped collider again. EmptyRoad still has no
  // shape, so the ray can only hit the boulder.
  moving->GetComponent<MeshCollider>()->convex = true;  // its hull can move
  Advance(0.1);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace fh::test
