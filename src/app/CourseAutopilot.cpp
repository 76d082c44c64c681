#include "app/CourseAutopilot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "kit/CanvasController.h"
#include "kit/CoursePieces.h"
#include "kit/CourseRun.h"
#include "kit/GameModeSelection.h"
#include "platform/core/Core.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"

namespace fh {
namespace {

constexpr double kDefaultLimit = 300;  // game seconds
constexpr float kCruise = 9.0f;        // m/s between rings
constexpr float kParkSpeed = 3.0f;     // m/s in the last metres before the bay
constexpr float kSlowDistance = 25.0f;  // metres from the bay where it slows down
constexpr double kPanelLook = 1;  // game seconds the panel stays up before the run ends
constexpr double kPanelWait = 6;      // game seconds the level-complete panel may take
constexpr float kSteerDeadband = 0.08f;
constexpr float kSteerGain = 1.6f;  // steering input per radian of heading error

void Press(const Ref<OnScreenInput>& ui, bool on) {
  if (ui) ui->pressing = on;
}

}  // namespace

CourseAutopilot::CourseAutopilot(std::optional<double> limitSeconds) : limit_(limitSeconds.value_or(kDefaultLimit)) {}

void CourseAutopilot::Finish(Result result, const char* why) {
  result_ = result;
  why_ = why;
  endTime_ = Time::time;
  for (VehicleController* vc : FindAll<VehicleController>()) {
    Press(vc->gasPedalUI, false);
    Press(vc->brakePedalUI, true);
    Press(vc->leftArrowUI, false);
    Press(vc->rightArrowUI, false);
  }
}

std::optional<glm::vec3> CourseAutopilot::NextTarget() const {
  for (RingScript* ring : FindAll<RingScript>())
    if (!ring->isReached && ring->IsNext()) return ring->transform()->position();
  for (CompleteCollider* finish : FindAll<CompleteCollider>()) return finish->transform()->position();
  return std::nullopt;
}

void CourseAutopilot::Drive(VehicleController& vc, const glm::vec3& target) {
  Transform* t = vc.transform();
  const glm::vec3 to = target - t->position();
  const glm::vec3 forward = t->forward();
  const float heading = std::atan2(forward.x, forward.z);
  float error = std::atan2(to.x, to.z) - heading;
  while (error > 3.14159f) error -= 2 * 3.14159f;
  while (error < -3.14159f) error += 2 * 3.14159f;
  const float desired = std::clamp(error * kSteerGain, -1.0f, 1.0f);
  const bool toBay = FindAll<RingScript>().empty();
  const float distance = std::sqrt(to.x * to.x + to.z * to.z);
  // Slower while the heading is far off, so a sharp turn is not an orbit round the ring.
  const float turning = std::max(0.3f, std::cos(std::min(std::abs(error), 1.5f)));
  const float target_speed = (toBay && distance < kSlowDistance ? kParkSpeed : kCruise) * turning;
  const float speed = vc.speed / 3.6f;
  Press(vc.gasPedalUI, speed < target_speed);
  Press(vc.brakePedalUI, speed > target_speed + 2.0f);
  Press(vc.rightArrowUI, desired > vc.steerInput + kSteerDeadband);
  Press(vc.leftArrowUI, desired < vc.steerInput - kSteerDeadband);
}

bool CourseAutopilot::Tick() {
  if (result_) return true;
  if (startTime_ < 0) startTime_ = Time::time;
  if (!objectiveClosed_) {
    // The run controller freezes the course when it starts; the card is closed after that.
    if (Time::timeScale != GamePlayController::kFrozenTimeScale) return false;
    if (SceneObject* ok = SceneObject::Find("ObjectiveOkBtn")) {
      if (Button* button = ok->GetComponent<Button>()) {
        button->onClick.Fire();
        objectiveClosed_ = true;
      }
    }
    return false;
  }
  auto* canvas = FindFirst<CanvasController>();
  if (canvas && canvas->IsSuccess) {
    // Won; the run ends once the level-complete panel is up, as a player would see it.
    for (VehicleController* vc : FindAll<VehicleController>()) Press(vc->gasPedalUI, false);
    if (wonAt_ < 0) wonAt_ = Time::time;
    const bool panel = canvas->LevelCompleteDialogue && canvas->LevelCompleteDialogue->activeInHierarchy();
    if (panel && panelAt_ < 0) panelAt_ = Time::time;
    if ((panel && Time::time - panelAt_ > kPanelLook) || Time::time - wonAt_ > kPanelWait) {
      Finish(Result::Won, panel ? "level complete" : "level complete, no panel");
      return true;
    }
    return false;
  }
  if (GamePlayController::isFailed) {
    Finish(Result::Lost, "run failed");
    return true;
  }
  if (Time::time - startTime_ > limit_) {
    Finish(Result::Lost, "autopilot limit");
    return true;
  }
  VehicleController* vc = nullptr;
  for (VehicleController* candidate : FindAll<VehicleController>()) vc = candidate;
  const std::optional<glm::vec3> target = NextTarget();
  if (!vc || !target) return false;
  Drive(*vc, *target);
  return false;
}

std::string CourseAutopilot::ResultJson() const {
  nlohmann::json j;
  j["scene"] = CourseLevelSelection::kCourseScene;
  j["level"] = Prefs::GetInt(keys::level, 1);
  j["result"] = result_ == Result::Won ? "won" : "lost";
  j["rings"] = GamePlayController::TargetsReached;
  j["unlocked_level"] = Prefs::GetInt(keys::UnlockedLevel);
  j["game_time"] = (result_ ? endTime_ : Time::time) - std::max(0.0, startTime_);
  j["why"] = result_ ? why_ : "not finished";
  return j.dump();
}

}  // namespace fh
