#pragma once
// The autopilot of `--autopilot`: plays one level as a player would. It clicks the objective
// screen's play button, then drives along the level's road centre line towards the active stop
// through the truck's on-screen pedals and arrow buttons (pure pursuit on a look-ahead point,
// a speed target that slows for bends and for the stop), waits while a stop's sequence holds the
// truck, backs up when stuck, and ends on a win, the level clock running out or its own limit.
// Tick runs before every headless frame; missing objects are logged once and polled again.
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "content/levels/LevelData.h"
#include "content/levels/RoutePath.h"

namespace fh {

class GameManager;
class SceneObject;
class VehicleController;

class Autopilot {
 public:
  // `limitSeconds`: game seconds after which the run ends as lost; unset: the level's clock + 60
  // (a race: its laps at a slow average + 60). `skipScenes`: press the skip button of each
  // cut-scene as soon as it shows, instead of watching. `pace` (0 < pace <= 1) scales the target speed.
  Autopilot(int level, std::optional<double> limitSeconds, bool skipScenes = false, float pace = 1.0f);

  // Reads the scene and sets the pedals for the next frame. True once the run has ended.
  bool Tick();

  bool finished() const { return result_.has_value(); }
  bool won() const { return result_ == Result::Won; }
  // The objective screen is closed (or there was none): the level is being played.
  bool driving() const { return phase_ != Phase::Objective; }
  int ExitStatus() const { return won() ? 0 : 1; }
  // {"level":N,"result":"won"|"lost","coins":C,"clock_left":S,"game_time":T,...,"popup_title":"..."}
  std::string ResultJson() const;

 private:
  enum class Result { Won, Lost };
  enum class Phase { Objective, Driving, Reversing };

  struct Pedals {
    bool gas = false, brake = false, left = false, right = false, handbrake = false;
  };

  void Finish(Result result, const char* why);
  bool CheckOutcome(GameManager& gm);
  bool ResultPanelSeen();
  void CloseObjective(GameManager& gm);
  void NotePopupTitle(const SceneObject* popup);
  void Drive(GameManager& gm, VehicleController& vc);
  Pedals Follow(VehicleController& vc, const glm::vec3& stopPos);
  Pedals Reverse(VehicleController& vc);
  float TargetSpeed(float s, float distanceToStop) const;  // m/s
  void TrackProgress(const glm::vec3& truckPos);
  static void Apply(VehicleController& vc, const Pedals& p);
  static float SteerTowards(float desired, float current, bool& left, bool& right);
  void LogOnce(const std::string& what);
  void DismissResultPanel(GameManager& gm);
  void PressSkip(GameManager& gm);
  void TakeOffers(GameManager& gm);
  void CountCompletions(GameManager& gm);

  int level_;
  std::string loadError_;  // the message of a level that could not be loaded
  std::optional<double> limit_;  // game seconds
  bool skipScenes_ = false;
  int skipsPressed_ = 0;
  float pace_ = 1.0f;
  float cruise_ = 0, lateralAccel_ = 0;  // m/s and m/s^2 for this level's mode
  std::optional<content::LevelData> data_;
  content::RoutePath route_;
  std::optional<Result> result_;
  Phase phase_ = Phase::Objective;
  std::string lastLog_;
  std::string popupTitle_;  // the last result popup's title seen

  double startTime_ = -1;  // game time of the first tick
  float startCoins_ = 0;
  float clockLeft_ = 0;
  bool clockSeen_ = false;
  bool clockStopped_ = false;  // the level clock was last seen stopped (a stop or a scene holds the truck)
  double wonAt_ = -1;       // game time the level was won; the coins are recorded a little later
  double panelShownAt_ = -1;  // real time the result panel opened; it stays up a moment before leaving
  double endTime_ = -1;       // game time the result panel opened
  int stopsReached_ = 0;
  std::optional<glm::vec3> lastPos_;
  double distanceDriven_ = 0;    // metres
  float closestToStop0_ = 1e9f;  // metres
  double stuckSince_ = -1;       // game time the truck stopped while it should move
  double reverseUntil_ = 0;
  double stop0Time_ = -1;  // game time the truck first came near stop 0
  double nextTrace_ = 0;
  float routeS_ = 0;  // arc length of the truck's nearest route point
  int missionsTaken_ = 0;  // free driving: offers accepted
  int missionsCompleted_ = 0;
  bool starsShown_ = false;  // the mission-complete stars were up last tick
};

}  // namespace fh
