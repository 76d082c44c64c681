#include "content/gameplay/MinimapRig.h"

#include "content/world/WorldMaterials.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "truck/MinimapCameras.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::content {
namespace {

constexpr float kIconHeight = 30;  // metres above the truck: over trees and bridges, under the camera
constexpr float kIconLength = 14;  // metres: readable on a 180 m map
constexpr float kMarkerRadius = 7;

SceneObject* Child(SceneObject* parent, const char* name, glm::vec3 position = glm::vec3(0.0f)) {
  SceneObject* go = SceneObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(position);
  return go;
}

SceneObject* MapShape(SceneObject* parent, const char* name, std::shared_ptr<Mesh> mesh, PropMaterial material,
                      glm::vec3 position, glm::vec3 angles) {
  SceneObject* go = Child(parent, name, position);
  go->transform()->set_localAngles(angles);
  go->layer = kMinimapLayer;
  // The map's own marks throw no shadow on the world: the sun would smear them across the map.
  MeshRenderer::AddTo(go, std::move(mesh), PropMat(material))->castShadows = false;
  return go;
}

}  // namespace

Camera* BuildMinimapRig(SceneObject* minimap, const Pose& start, float height, float halfSize) {
  // The rig keeps the truck's heading (an unturned MiniMapTransform): the truck's way is up.
  SceneObject* rig = Child(minimap, "MinimapRig", start.pos);
  rig->transform()->set_angles({0, start.yaw, 0});
  SceneObject* heading = Child(minimap, "MiniMapTransform");
  auto* follow = rig->AddComponent<MiniMapCameraFollow>();
  follow->MiniMapTransform = heading;

  SceneObject* eye = Child(rig, TruckInteractionPoints::kMinimapCamera, {0, height, 0});
  eye->transform()->set_localAngles({90, 0, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = halfSize;
  camera->farClipPlane = height * 2;

  // The truck's arrow: a flat cone pointing the truck's way. Unturned: the truck takes it with
  // its local rotation kept, so any turn here would stay between the arrow and the truck.
  SceneObject* icon = Child(minimap, "MapIcon", start.pos);
  icon->tag = kMapIconTag;
  MapShape(icon, "Arrow", ProceduralMesh::Cone(kIconLength * 0.4f, kIconLength, 3), PropMaterial::Amber,
           {0, kIconHeight, 0}, {90, 0, 0});

  // A glowing disc under the arrow so the truck stands out on the map; it hangs below the truck
  // (MiniMapPlayer), so the disc itself is lifted to just under the arrow.
  SceneObject* halo = Child(minimap, "PlayerHalo", start.pos + MiniMapPlayer::kUnderTruck);
  halo->AddComponent<MiniMapPlayer>();
  MapShape(halo, "Disc", ProceduralMesh::Cylinder(kIconLength * 0.7f, 0.2f, 24), PropMaterial::Lamp,
           {0, kIconHeight - 1.0f - MiniMapPlayer::kUnderTruck.y, 0}, glm::vec3(0.0f));

  SceneObject* stop = Child(minimap, "NextStop");
  stop->AddComponent<MiniMapStopMarker>()->rimRadius = halfSize * 0.88f;
  MapShape(stop, "Marker", ProceduralMesh::Sphere(kMarkerRadius), PropMaterial::BlueLamp, glm::vec3(0.0f),
           glm::vec3(0.0f));
  return camera;
}

}  // namespace fh::content
