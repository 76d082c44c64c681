/*
 * Builds two versions of a small test-drive scene that share the stage, the parked cars, the
 * camera and the camera manager. They differ in the component that runs the show and in the
 * canvas: one binds buttons to its operations, the other adds just a way back. The camera is
 * created before the manager and the select controls because both keep a reference to it. The
 * chase camera and its manager start disabled, leaving the view where it was placed.
 */
#include "content/kit/ShowcaseScene.h"

#include "content/gameplay/TruckTemplates.h"
#include "content/kit/KitParts.h"
#include "content/kit/StuntScenes.h"
#include "content/menu/MenuWidgets.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "truck/CameraBehaviours.h"
#include "truck/CarChange.h"

namespace fh::content {

using namespace widgets;

namespace {

constexpr float kCarSpacing = 14;  // metres between the parked cars

// Fog goes off after the shared sky setup, which switches it on; the other way round the stage
// would be foggy.
void BuildStage() {
  kitparts::BuildSunAndSky(Color::Rgb(30, 40, 64));
  RenderSettings::fog = false;  // the stage is small and seen from close by
  SceneObject* floor = SceneObject::Create("Floor");
  auto paint = Material::Create(ShaderKind::Standard, "ShowcaseFloor");
  paint->set_color(Color::Rgb(70, 78, 92));
  MeshRenderer::AddTo(floor, ProceduralMesh::Plane({600, 600}), paint);
  floor->AddComponent<BoxCollider>()->size = {600, 0.1f, 600};
}

void BuildCars() {
  // The order follows the truck index: truck 0 takes the first name and stands at x = 0, truck 1
  // the second at x = 14. The loop's count must match this list.
  const char* names[] = {showcase::kOdi, showcase::kSports};
  for (int i = 0; i < 2; ++i) {
    SceneObject* car = BuildTruck(i);
    car->name = names[i];
    car->transform()->set_position({kCarSpacing * static_cast<float>(i), 0.3f, 0});
  }
}

// The chase camera the showcase flies and the drive uses; the camera manager switches it.
SceneObject* BuildShowcaseCamera() {
  SceneObject* eye = SceneObject::Create("Main Camera");
  eye->tag = Camera::kMainCameraTag;
  auto* view = eye->AddComponent<Camera>();
  // Taken from the showcase component, so the scene opens with the same field of view that
  // component declares.
  view->fieldOfView = CarChange2::kFieldOfView;
  view->farClipPlane = 800;
  view->backgroundColor = Color::Rgb(30, 40, 64);
  // Looks at the first car from 12 behind and 3 up, the same distance the chase camera is given.
  eye->transform()->set_position({0, 3, -12});
  eye->AddComponent<AudioListener>();
  auto* chase = eye->AddComponent<CarCamera>();
  chase->distance = 12;
  chase->height = 4;
  chase->set_enabled(false);
  return eye;
}

CameraManager* BuildCameraManager(SceneObject* eye) {
  auto* manager = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
  // The list holds the one camera object, which carries both the fixed view and the chase
  // component.
  manager->cameras.emplace_back(eye);
  manager->set_enabled(false);
  return manager;
}

Button* BackButton(Transform* canvas) {
  Button* back = MakeButton(canvas, "BackBtn", "BACK", kTopRight, {-24, -24}, {150, 64}, palette::kStop, 28);
  back->onClick.AddListener([] { SceneManager::LoadScene(kShowroomSceneName); });
  return back;
}

}  // namespace

void BuildCarShowcaseScene() {
  BuildStage();
  BuildCars();
  SceneObject* eye = BuildShowcaseCamera();
  BuildCameraManager(eye);
  auto* show = SceneObject::Create("Showcase")->AddComponent<CarChange2>();

  ui::CreateEventSystem();
  SceneObject* canvasObject = ui::CreateCanvas("ShowcaseCanvas", 5);
  Transform* c = canvasObject->transform();
  MakeText(c, "Title", "TEST DRIVE", kTop, {0, -24}, {900, 80}, {54, TextAnchor::MiddleCenter, palette::kCoin});
  BackButton(c);
  // The select controls: whenever they show, the showcase's camera is the one drawing.
  SceneObject* controls = MakeFill(c, "SelectControls");
  controls->AddComponent<cameraON>()->_Maincamera = eye;
  Transform* s = controls->transform();
  OnClick(MakeButton(s, "LeftBtn", "<", kLeft, {40, 0}, {110, 140}, palette::kInfo, 72), show, CarChange2::kLeft);
  OnClick(MakeButton(s, "RightBtn", ">", kRight, {-40, 0}, {110, 140}, palette::kInfo, 72), show, CarChange2::kRight);
  OnClick(MakeButton(s, "DriveBtn", "DRIVE", kBottom, {0, 40}, {300, 90}, palette::kGo, 40), show, CarChange2::kCarMove);
  Button* classic = MakeButton(c, "ClassicBtn", "CLASSIC VIEW", kTopLeft, {24, -24}, {260, 64}, palette::kInfo, 26);
  classic->onClick.AddListener([] { SceneManager::LoadScene(kCarShowcaseGuiSceneName); });
}

void BuildCarShowcaseGuiScene() {
  BuildStage();
  BuildCars();
  SceneObject* eye = BuildShowcaseCamera();
  BuildCameraManager(eye);
  // This component takes the place of the button-driven one, so no select controls are built here.
  SceneObject::Create("Showcase")->AddComponent<CarChange>();
  ui::CreateEventSystem();
  BackButton(ui::CreateCanvas("ShowcaseCanvas", 5)->transform());
}

}  // namespace fh::content
