#pragma once
// The autopilot of `--autopilot --scene StuntCourse`: plays the stored course level as a player
// would. It closes the objective card with its button, then drives through the on-screen pedals
// towards the next ring in order and at last into the parking bay, and ends when the level is
// complete, the run has failed or its own limit has passed.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace fh {

class VehicleController;

class CourseAutopilot {
 public:
  explicit CourseAutopilot(std::optional<double> limitSeconds);

  // Reads the scene and sets the pedals for the next frame. True once the run has ended.
  bool Tick();
  int ExitStatus() const { return result_ == Result::Won ? 0 : 1; }
  // {"scene":"StuntCourse","level":N,"result":"won"|"lost","rings":R,"unlocked_level":U,"game_time":T,"why":...}
  std::string ResultJson() const;

 private:
  enum class Result { Won, Lost };
  void Finish(Result result, const char* why);
  std::optional<glm::vec3> NextTarget() const;
  void Drive(VehicleController& vc, const glm::vec3& target);

  double limit_;
  double startTime_ = -1;
  bool objectiveClosed_ = false;
  std::optional<Result> result_;
  std::string why_;
  double endTime_ = 0;
  double wonAt_ = -1, panelAt_ = -1;
};

}  // namespace fh
