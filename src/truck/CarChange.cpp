/*
 * Runs a car showcase that alternates between a select view and a drive. Both components fill a
 * list of cars, park them and take the chase camera; while selectScreen is set, OnFrame flies that
 * camera to the active car. CarMove clears the flag and gives car and camera to the vehicle
 * package, and CarStop takes them back. CarChange2 binds its actions by name and ends a drive by
 * timer, while CarChange draws its own buttons.
 */
#include "truck/CarChange.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace fh {
namespace {

constexpr int kCameraManagerDrive = 5;   // the package's camera for a showcase drive
constexpr int kCameraManagerSelect = 10;  // and back for the select view

VehicleController* ControllerOf(const Ref<SceneObject>& car) {
  return car ? car->GetComponent<VehicleController>() : nullptr;
}

// The cars stand parked: no input, no engine, not started by themselves.
void Park(const std::vector<Ref<SceneObject>>& cars) {
  for (const Ref<SceneObject>& car : cars)
    if (VehicleController* vc = ControllerOf(car)) vc->canControl = vc->runEngineAtAwake = vc->engineRunning = false;
}

void PutNamedCars(std::vector<Ref<SceneObject>>& objects) {
  // Slots 0 and 1 belong to the two named cars, replacing anything there; a car not found leaves
  // an empty slot, which the helpers skip.
  if (objects.size() < 2) objects.resize(2);
  objects[0] = SceneObject::Find(showcase::kOdi);
  objects[1] = SceneObject::Find(showcase::kSports);
  if (!objects[0] || !objects[1]) Log::Error("CarChange: the showcase lacks Player_odi or Player_Sports");
}

Camera* ChaseCameraView() {
  CarCamera* chase = FindFirst<CarCamera>(true);
  Camera* view = chase ? chase->GetComponent<Camera>() : nullptr;
  if (!view) Log::Error("CarChange: no chase camera with a camera");
  return view;
}

int Wrapped(int index, size_t count) {
  const int n = static_cast<int>(count);
  // C++ keeps the sign of the remainder, so n is added before the second one: -1 of 2 gives (-1 +
  // 2) % 2 = 1. An empty list gives 0, which is no valid index, so callers test for empty before
  // indexing.
  return n == 0 ? 0 : ((index % n) + n) % n;
}

// Flies the camera `k` of the way to `distance` in front of the car, along its own view.
void FlyTo(Camera* camera, const Ref<SceneObject>& car, float rate, float distance, glm::vec3 lift,
           glm::vec3 angles) {
  if (!camera || !car) return;
  Transform* eye = camera->transform();
  // With a rate of 5, a 0.02 s frame covers 0.1 of the remaining way, so the camera slows as it
  // nears; the clamp stops it overshooting on a long frame.
  const float k = std::clamp(Time::frameTime * rate, 0.0f, 1.0f);
  // Stepping back along the camera's own forward axis keeps the car in the middle of the view,
  // apart from the lift.
  const glm::vec3 goal = car->transform()->position() - distance * eye->forward() + lift;
  eye->set_position(glm::mix(eye->position(), goal, k));
  // Set last, so new angles shape the goal only from the next call.
  eye->set_angles(angles);
}

void SetCameraManager(int count) {
  CameraManager* manager = FindFirst<CameraManager>(true);
  if (!manager) return;
  manager->cameraChangeCount = count;
  manager->ChangeCamera();
}

// The car drives with the package's cameras following it.
void StartDrive(const Ref<SceneObject>& car) {
  if (VehicleController* vc = ControllerOf(car)) {
    vc->canControl = true;
    // Park and EndDrive leave engineRunning false, so this call normally meets a stopped engine.
    vc->KillOrStartEngine();
  }
  if (CameraManager* manager = FindFirst<CameraManager>(true)) manager->set_enabled(true);
  // Our camera manager switches camera objects only, so the chase behaviour is switched on here.
  if (CarCamera* chase = FindFirst<CarCamera>(true)) {
    // The target is set before the chase is enabled, so it does not start out following the
    // previous car.
    chase->playerCar = car ? car->transform() : nullptr;
    chase->set_enabled(true);
  }
  SetCameraManager(kCameraManagerDrive);
}

// The car stops and the package's cameras let go; the camera takes the select view's angle.
void EndDrive(const Ref<SceneObject>& car, Camera* camera, glm::vec3 angles, float fieldOfView) {
  if (VehicleController* vc = ControllerOf(car)) vc->canControl = vc->engineRunning = false;
  // The manager switches back to the select count while still enabled; then it, the chase and the
  // orbit are disabled so that they do not compete with FlyTo for the camera.
  SetCameraManager(kCameraManagerSelect);
  if (CameraManager* manager = FindFirst<CameraManager>(true)) manager->set_enabled(false);
  if (CarCamera* chase = FindFirst<CarCamera>(true)) chase->set_enabled(false);
  if (OrbitCamera* orbit = FindFirst<OrbitCamera>(true)) orbit->set_enabled(false);
  if (!camera) return;
  camera->transform()->set_angles(angles);
  camera->fieldOfView = fieldOfView;
}

void InspectShowcase(Inspector& in, int& activeObjectIdx, Ref<Camera>& mainCamera, glm::vec3& cameraOffset) {
  in.Field("activeObjectIdx", activeObjectIdx);
  in.Field("mainCamera", mainCamera);
  in.Field("cameraOffset", cameraOffset);
}

}  // namespace

// ---- CarChange2 ---------------------------------------------------------------------------

CarChange2::CarChange2() {
  selectScreen = true;  // a new showcase scene starts on the select view, whatever the last one left
  Bind(kRight, [this] { Right(); });
  Bind(kLeft, [this] { Left(); });
  Bind(kCarMove, [this] { CarMove(); });
  Bind(kCarStop, [this] { CarStop(); });
  Inspection::RegisterStatic("CarChange2", [](Inspector& in) { in.Field("selectScreen", selectScreen); });
}

void CarChange2::OnStart() {
  PutNamedCars(objects);
  Park(objects);
  mainCamera = ChaseCameraView();
}

void CarChange2::OnFrame() {
  if (!selectScreen || objects.empty()) return;
  activeObjectIdx = Wrapped(activeObjectIdx, objects.size());
  FlyTo(mainCamera.get(), objects[activeObjectIdx], kFollowRate, kDistance, {0, 0.2f, 0}, cameraOffset);
  if (Camera* own = GetComponent<Camera>()) own->fieldOfView = kFieldOfView;
}

void CarChange2::Inspect(Inspector& in) { InspectShowcase(in, activeObjectIdx, mainCamera, cameraOffset); }

void CarChange2::Right() { activeObjectIdx = Wrapped(activeObjectIdx + 1, objects.size()); }

void CarChange2::Left() { activeObjectIdx = Wrapped(activeObjectIdx - 1, objects.size()); }

void CarChange2::CarMove() {
  if (objects.empty()) return;
  selectScreen = false;
  StartDrive(objects[Wrapped(activeObjectIdx, objects.size())]);
  CallLater(kCarStop, kDriveSeconds);
}

void CarChange2::CarStop() {
  selectScreen = true;
  // An empty list still restores the cameras; only the car's part is skipped.
  EndDrive(objects.empty() ? Ref<SceneObject>() : objects[Wrapped(activeObjectIdx, objects.size())], mainCamera.get(),
           cameraOffset, kFieldOfView);
}

// ---- CarChange ----------------------------------------------------------------------------

CarChange::CarChange() {
  Bind(CarChange2::kRight, [this] { Right(); });
  Bind(CarChange2::kLeft, [this] { Left(); });
}

void CarChange::OnStart() {
  objects.clear();
  // The list is rebuilt from the vehicles in the scene before the named cars take the first two
  // slots and all are parked.
  for (VehicleController* vc : FindAll<VehicleController>()) objects.emplace_back(vc->sceneObject());
  PutNamedCars(objects);
  Park(objects);
  mainCamera = ChaseCameraView();
}

void CarChange::OnFrame() {
  if (!selectScreen || objects.empty()) return;
  activeObjectIdx = Wrapped(activeObjectIdx, objects.size());
  FlyTo(mainCamera.get(), objects[activeObjectIdx], kFollowRate, kDistance, kLift, cameraOffset);
  if (Camera* own = GetComponent<Camera>()) own->fieldOfView = CarChange2::kFieldOfView;
}

void CarChange::OnDrawGui() {
  const glm::vec2 screen = UiSystem::Get().screenSize();
  const float w = screen.x, h = screen.y;
  GUIStyle style = GUI::skin.button;
  style.alignment = TextAnchor::MiddleCenter;
  // Positions and sizes are fractions of the screen: at 1000 by 800 each button is 175 by 140.
  const glm::vec2 size{0.175f * w, 0.175f * h};
  if (!selectScreen) {
    if (GUI::Button({0.4f * w, 0.175f * h, size.x, size.y}, kSelectScreen, style)) CarStop();
    // The select buttons wait for the next GUI call, even when CarStop has just set the flag.
    return;
  }
  if (GUI::Button({0.12f * w, 0.12f * h, size.x, size.y}, kPrevious, style)) Left();
  if (GUI::Button({0.4f * w, 0.12f * h, size.x, size.y}, kSelect, style)) {
    CarMove();
    // The dashboard buttons are checked after StartDrive, so they see the car's new state.
    for (DashboardButton* button : FindAll<DashboardButton>()) button->Check();
  }
  if (GUI::Button({0.75f * w, 0.12f * h, size.x, size.y}, kNext, style)) Right();
}

void CarChange::Inspect(Inspector& in) {
  InspectShowcase(in, activeObjectIdx, mainCamera, cameraOffset);
  in.Field("selectScreen", selectScreen);
}

void CarChange::Right() { activeObjectIdx = Wrapped(activeObjectIdx + 1, objects.size()); }

void CarChange::Left() { activeObjectIdx = Wrapped(activeObjectIdx - 1, objects.size()); }

// No timer is set here, unlike in CarChange2: the drive lasts until the button in OnDrawGui calls
// CarStop.
void CarChange::CarMove() {
  if (objects.empty()) return;
  selectScreen = false;
  StartDrive(objects[Wrapped(activeObjectIdx, objects.size())]);
}

void CarChange::CarStop() {
  selectScreen = true;
  EndDrive(objects.empty() ? Ref<SceneObject>() : objects[Wrapped(activeObjectIdx, objects.size())], mainCamera.get(),
           cameraOffset, CarChange2::kFieldOfView);
}

}  // namespace fh
