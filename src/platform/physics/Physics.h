#pragma once
// The physics world, as the game sees it: gravity, ray casts with layer masks, the layer
// collision matrix. The world itself (physics/PhysicsWorld.h) is created by Init() or by the
// first body or collider that becomes active, and steps with the engine's fixed step.
//
// Layer masks are bit sets over SceneObject::layer (bit n = layer n).
#include <glm/vec3.hpp>
#include <limits>

namespace fh {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the ray's origin side
  float distance = 0;      // m from the origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  // Whether ray casts hit trigger colliders when a query does not say.
  static inline bool queriesHitTriggers = true;

  // Creates the world now (it is otherwise created on first use); the world registers the
  // "Physics" class-wide fields (gravity, queriesHitTriggers) for inspection.
  static void Init();

  static glm::vec3 gravity();  // m/s²
  static void set_gravity(glm::vec3 g);

  // The first collider hit along the ray within maxDistance, on a layer in layerMask.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders on layers a and b pass through each other (triggers included) while set.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Applies transform changes made since the last step to the world now (queries do this too).
  static void SyncTransforms();
};

}  // namespace fh
