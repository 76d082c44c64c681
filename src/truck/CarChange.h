#pragma once
// The car showcase: the camera flies to one of the parked cars; a drive lets the chosen car go
// with the vehicle package's cameras and brings the camera back to the select view after.
// `CarChange2` is driven by bound controls and ends its drive by itself after 5.5 s;
// `CarChange` draws its own immediate-mode buttons and the player ends the drive.
#include <vector>

#include "platform/core/Core.h"

namespace fh {

class Camera;

namespace showcase {
inline constexpr const char* kOdi = "Player_odi";
inline constexpr const char* kSports = "Player_Sports";
}  // namespace showcase

class CarChange2 : public Component {
  FH_COMPONENT(CarChange2)

 public:
  static constexpr const char* kRight = "Right";
  static constexpr const char* kLeft = "Left";
  static constexpr const char* kCarMove = "CarMove";
  static constexpr const char* kCarStop = "CarStop";
  static constexpr float kDriveSeconds = 5.5f;
  static constexpr float kFollowRate = 1.5f;  // per second: the share of the way flown each frame
  static constexpr float kDistance = 8.0f;    // metres in front of the car
  static constexpr float kFieldOfView = 50.0f;

  static inline bool selectScreen = true;  // the select view, not a drive

  std::vector<Ref<SceneObject>> objects;  // the cars
  int activeObjectIdx = 0;
  Ref<Camera> mainCamera;
  glm::vec3 cameraOffset{10, -70, 0};  // degrees: the select view's angle

  CarChange2();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void Right();
  void Left();
  void CarMove();
  void CarStop();
};

class CarChange : public Component {
  FH_COMPONENT(CarChange)

 public:
  static constexpr float kFollowRate = 5.0f;
  static constexpr float kDistance = 6.0f;
  static constexpr glm::vec3 kLift{0, 0.5f, 1};
  static constexpr const char* kPrevious = "Previous";
  static constexpr const char* kSelect = "Select";
  static constexpr const char* kNext = "Next";
  static constexpr const char* kSelectScreen = "Select Screen";

  std::vector<Ref<SceneObject>> objects;
  int activeObjectIdx = 0;
  Ref<Camera> mainCamera;
  bool selectScreen = true;
  glm::vec3 cameraOffset{10, -70, 0};

  CarChange();
  void OnStart() override;
  void OnFrame() override;
  void OnDrawGui() override;
  void Inspect(Inspector& in) override;

  void Right();
  void Left();
  void CarMove();  // the drive, ended by the player
  void CarStop();
};

}  // namespace fh
