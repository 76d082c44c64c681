/*
 * Four independent helpers, each dressing an object its caller already has with a child, a
 * behaviour or both. They only set up shapes, fields and parents; what happens during play is left
 * to the components they add.
 */
#include "content/kit/CourseMarkers.h"

#include "content/menu/MenuWidgets.h"
#include "kit/CanvasController.h"
#include "menu/AnimationEvents.h"
#include "menu/CaptionScript.h"
#include "platform/core/Core.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Resources.h"
#include "platform/ui/Image.h"
#include "truck/MinimapCameras.h"
#include "truck/PlayerCamera.h"

namespace fh::content {

using namespace widgets;

void AddParkingArrow(SceneObject* vehicle, float height) {
  SceneObject* arrow = SceneObject::Create("ParkingArrow");
  arrow->transform()->SetParent(vehicle->transform(), false);
  arrow->transform()->set_localPosition({0, height, 0});
  arrow->AddComponent<IndicatorArrow>();
  // The arrow's tip is its +z, the way the indicator turns it; flat, so the chase camera above
  // and behind sees an arrowhead rather than the cone's round base.
  SceneObject* tip = SceneObject::Create("Tip");
  tip->transform()->SetParent(arrow->transform(), false);
  // The quarter turn lays the cone's axis along z. Scale acts before rotation, so the 0.45 on the
  // tip's own z ends up flattening the arrow vertically.
  tip->transform()->set_localAngles({90, 0, 0});
  tip->transform()->set_localScale({1, 1, 0.45f});
  auto paint = Material::Create(ShaderKind::Unlit, "ParkingArrow");
  paint->set_color(Color::Rgb(255, 210, 40));
  MeshRenderer::AddTo(tip, ProceduralMesh::Cone(1.0f, 2.6f, 12), paint);
}

void AddCaption(SceneObject* object, const std::string& name) {
  // Registers the font only while its path is still free, so later captions reuse the first
  // registration.
  if (!Resources::Contains(CaptionScript::kFontPath)) Resources::Register(CaptionScript::kFontPath, Font::DefaultBold());
  object->AddComponent<CaptionScript>()->Name = name;
}

void AddRespawnRing(Transform* card, CanvasController* canvas) {
  Image* ring = MakeImage(card, "Countdown", kTopRight, {-24, -24}, {72, 72}, palette::kBuy, 36);
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillOrigin = static_cast<int>(Image::Origin360::Top);
  // The ring is display only and must not catch clicks meant for the card.
  ring->raycastTarget = false;
  ring->sceneObject()->AddComponent<fade_out>()->MainCanvas = canvas;
}

void AddFreeLookCamera(SceneObject* camera, SceneObject* vehicle) {
  // The pivot is the vehicle's child and moves with it, while the camera object stays outside the
  // vehicle's hierarchy.
  SceneObject* pivot = SceneObject::Create("CameraPivot");
  pivot->transform()->SetParent(vehicle->transform(), false);
  pivot->transform()->set_localPosition({0, 4, 0});  // over the roof: the wall check starts outside the body
  auto* look = camera->AddComponent<PlayerCamera>();
  look->targetTransform = pivot->transform();
  look->CamOffset = {0, 0, -16};
  look->ZoomOffset = {0, 0, -8};
  // A bit mask, not a layer index: only bit 0 is set.
  look->wallLayer = 1 << 0;
}

}  // namespace fh::content
