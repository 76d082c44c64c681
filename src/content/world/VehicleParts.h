#pragma once
// Pieces shared by the vehicle models: wheels (a separate child per wheel, its origin at the
// wheel centre, axle along local X, so a controller can spin and steer it), lamps (small
// glowing children), paint materials whose colour sits in "_MainTex" (the garage swaps that
// texture), and the object helpers.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/world/MeshBuilder.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"

namespace fh {
class SceneObject;
class Transform;
}  // namespace fh

namespace fh::content {

// A wheel of a model: its child's name and its centre in the model's frame.
struct WheelAnchor {
  std::string name;
  glm::vec3 position{0.0f};
  bool steered = false;
  bool left = false;  // on the -X side
};

// Material slots of vehicle meshes.
enum VehicleSlot { kVPaint, kVMetal, kVGlass, kVRubber, kVSlotCount };
std::vector<std::shared_ptr<Material>> VehicleMaterials();

// A body paint: white _Color, the colour as a 1x1 "_MainTex" (and "_EmissionMap" stays unset).
std::shared_ptr<Material> PaintMaterial(const std::string& name, Color paint, float gloss = 0.7f);

SceneObject* Part(Transform* parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f));
// Emits a builder as the mesh of `object` (renderers share the given materials).
void SetMesh(SceneObject* object, MeshBuilder& builder, const std::vector<std::shared_ptr<Material>>& materials);

// A wheel child: tyre of `radius` and `width`, a hub in `hub` colour; `dual` adds a second
// tyre inboard (truck rear axles). Returns the child.
SceneObject* AddWheel(Transform* parent, const WheelAnchor& wheel, float radius, float width, Color hub, bool dual);

enum class LampKind { Head, Indicator, Tail, Marker, Police };
// A glowing lamp child, a flat box `size` facing `facing` (+Z front, -Z back).
SceneObject* AddLamp(Transform* parent, const std::string& name, LampKind kind, glm::vec3 position, glm::vec3 size,
                    Color color = Color::White());
// A headlight beam: an inactive child holding a spot Light aimed along +Z, for the headlight
// switch of the drive panel to activate.
SceneObject* AddBeam(Transform* parent, const std::string& name, glm::vec3 position);

}  // namespace fh::content
