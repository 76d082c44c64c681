/*
 * Builds the shared pieces of vehicle models as child objects. Each Add function makes its child
 * through Part; wheels and lamps then fill a local MeshBuilder and hand it to SetMesh, which turns
 * it into a renderer, while a beam carries only a light. Slot numbers used while building must
 * match the order of the material list given to SetMesh.
 */
#include "content/world/VehicleParts.h"

#include "content/world/ChunkedMeshes.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace fh::content {

// The order follows VehicleSlot, since a slot number picks the material: kVRubber is 3, so rubber
// has to be the fourth entry.
std::vector<std::shared_ptr<Material>> VehicleMaterials() {
  return {PropMat(PropMaterial::Paint), PropMat(PropMaterial::Metal), PropMat(PropMaterial::Glass),
          PropMat(PropMaterial::Rubber)};
}

// Makes a new material on each call, unlike the shared ones from VehicleMaterials, so swapping its
// texture leaves other paints alone.
std::shared_ptr<Material> PaintMaterial(const std::string& name, Color paint, float gloss) {
  auto m = Material::Create(ShaderKind::Standard, name);
  m->set_color(Color::White());
  m->set_mainTexture(Texture2D::Solid(paint));
  m->SetFloat("_Glossiness", gloss);
  m->SetFloat("_Specular", 0.5f);
  return m;
}

SceneObject* Part(Transform* parent, const std::string& name, glm::vec3 position) {
  SceneObject* g = SceneObject::Create(name);
  g->transform()->SetParent(parent, false);
  g->transform()->set_localPosition(position);
  return g;
}

void SetMesh(SceneObject* object, MeshBuilder& builder, const std::vector<std::shared_ptr<Material>>& materials) {
  WorldStats stats;
  // An empty builder leaves the object without a renderer.
  if (builder.triangleCount() == 0) return;
  auto* renderer =
      MeshRenderer::AddTo(object, builder.TakeMesh(object->name), materials.empty() ? nullptr : materials[0]);
  renderer->set_sharedMaterials(materials);
}

SceneObject* AddWheel(Transform* parent, const WheelAnchor& wheel, float radius, float width, Color hub, bool dual) {
  SceneObject* g = Part(parent, wheel.name, wheel.position);
  MeshBuilder b(kVSlotCount);
  // Outboard is +X on the right wheels and -X on the left ones.
  const float out = wheel.left ? -1.0f : 1.0f;
  // The second tyre sits one width plus 0.04 towards the vehicle's middle: with width 0.25 that is
  // x = -0.29 on a right wheel and +0.29 on a left one.
  const float inboard = dual ? -out * (width + 0.04f) : 0.0f;
  for (float offset : dual ? std::vector<float>{0.0f, inboard} : std::vector<float>{0.0f}) {
    b.SetSlot(kVRubber);
    b.SetColor(Color::White());
    b.Disc({offset, 0, 0}, radius, width, 14);
  }
  b.SetSlot(kVMetal);
  b.SetColor(hub);
  // The hub and the smaller cap below are centred just past the tyre's outer face (0.135 and 0.165
  // for width 0.25), so they show on the outboard side only.
  b.Disc({out * (width * 0.5f + 0.01f), 0, 0}, radius * 0.58f, 0.04f, 10);
  b.SetColor(Color::Rgb(60, 62, 66));
  b.Disc({out * (width * 0.5f + 0.04f), 0, 0}, radius * 0.2f, 0.05f, 6);
  SetMesh(g, b, VehicleMaterials());
  return g;
}

SceneObject* AddLamp(Transform* parent, const std::string& name, LampKind kind, glm::vec3 position, glm::vec3 size,
                    Color color) {
  SceneObject* g = Part(parent, name, position);
  // One slot is enough, because a lamp has a single material chosen by its kind.
  MeshBuilder b(1);
  b.Box({0, 0, 0}, size);
  std::shared_ptr<Material> m;
  switch (kind) {
    case LampKind::Head:
      m = PropMat(PropMaterial::Lamp);
      break;
    case LampKind::Indicator:
    case LampKind::Marker:
      m = PropMat(PropMaterial::Amber);
      break;
    case LampKind::Tail:
      m = PropMat(PropMaterial::RedLamp);
      break;
    case LampKind::Police:
      m = PropMat(PropMaterial::BlueLamp);
      break;
  }
  b.SetColor(color);
  SetMesh(g, b, {m});
  return g;
}

SceneObject* AddBeam(Transform* parent, const std::string& name, glm::vec3 position) {
  SceneObject* g = Part(parent, name, position);
  g->transform()->set_localAngles({6.0f, 0.0f, 0.0f});
  auto* light = g->AddComponent<Light>();
  light->type = LightType::Spot;
  light->color = Color::Rgb(255, 246, 220);
  light->intensity = 1.6f;
  light->range = 45.0f;
  light->spotAngle = 55.0f;
  light->shadows = LightShadows::None;
  light->beam = true;
  g->SetActive(false);
  return g;
}

}  // namespace fh::content
