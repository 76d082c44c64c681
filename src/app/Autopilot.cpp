#include "app/Autopilot.h"

#include "level/LevelLoadError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "truck/DriveButtons.h"

namespace fh {
namespace {

constexpr float kRouteSpacing = 2.0f;  // metres between samples of the smoothed route
constexpr float kCruise = 15.0f;       // m/s (54 km/h): fastest the autopilot drives
constexpr float kCrawl = 2.0f;         // m/s: slowest target while still driving on
constexpr float kLateralAccel = 1.8f;  // m/s^2 allowed in a bend: a loaded tanker
// Races are driven without the tanker, flat out.
constexpr float kRaceCruise = 27.0f;        // m/s (97 km/h)
constexpr float kRaceLateralAccel = 4.0f;   // m/s^2
constexpr float kRaceSlowAverage = 6.0f;    // m/s: a race's time limit allows its laps at this average
constexpr float kDecel = 1.5f;         // m/s^2 planned braking
constexpr float kBendScan = 60.0f;     // metres ahead checked for bends
constexpr float kBendStep = 4.0f;
constexpr float kWheelbase = 5.0f;       // metres, front axle to rear axles
constexpr float kMinLookAhead = 7.0f;    // metres
constexpr float kLookAheadPerMs = 0.8f;  // seconds of travel added to the look-ahead
constexpr float kSteerDeadband = 0.04f;  // steer units
constexpr float kSpeedBand = 0.6f;       // m/s below target before the gas is pressed
constexpr float kBrakeBand = 1.2f;       // m/s above target before the brake is pressed
constexpr float kStopRadius = 3.0f;      // metres: at least this close counts as at the stop
constexpr float kKeepRight = 1.0f;       // metres right of the road's centre line (not in races)
constexpr float kStuckSpeed = 0.5f;      // m/s
constexpr double kStuckSeconds = 5.0;    // game seconds
constexpr double kReverseSeconds = 2.5;  // game seconds
constexpr double kExtraLimit = 60.0;     // game seconds beyond the level clock
constexpr float kMsToKmh = 3.6f;
constexpr float kNearStop = 15.0f;      // metres: reached the first stop for the report
constexpr double kTraceSeconds = 10.0;  // game seconds between progress lines in the log

double Tenths(double v) { return std::round(v * 10.0) / 10.0; }

float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

SceneObject* FindActiveButton(Transform* t) {
  if (!t) return nullptr;
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* c = t->GetChild(i);
    if (!c || !c->sceneObject()->activeInHierarchy()) continue;
    if (c->sceneObject()->GetComponent<Button>()) return c->sceneObject();
    if (SceneObject* found = FindActiveButton(c)) return found;
  }
  return nullptr;
}

// Panels are shown and hidden by their Canvas; an inactive object is hidden too.
bool Shown(const SceneObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return false;
  const Canvas* canvas = panel->GetComponent<Canvas>();
  return !canvas || canvas->enabled();
}

// A pedal a finger can press: there, shown and working.
bool Usable(const Ref<OnScreenInput>& ui) { return ui && ui->enabled() && ui->sceneObject()->activeInHierarchy(); }

void Press(const Ref<OnScreenInput>& ui, bool on) {
  if (ui) ui->pressing = on;
}

}  // namespace

Autopilot::Autopilot(int level, std::optional<double> limitSeconds, bool skipScenes, float pace)
    : level_(level), limit_(limitSeconds), skipScenes_(skipScenes), pace_(std::clamp(pace, 0.01f, 1.0f)) {
  content::LevelLoad load = content::LoadLevelData(level);
  if (!load) {
    Log::Error("Autopilot: no level data for level " + std::to_string(level) + ": " + load.error);
    loadError_ = LevelLoadError::MessageFor(level, load.error);
    return;
  }
  data_ = std::move(load.level);
  route_ = content::RoutePath::Smooth(data_->route, kRouteSpacing);
  const bool race = data_->mode == content::LevelMode::Race;
  cruise_ = race ? kRaceCruise : kCruise;
  lateralAccel_ = race ? kRaceLateralAccel : kLateralAccel;
  if (limit_) return;
  const int laps = race && data_->race ? data_->race->RacestopsCount : 0;
  limit_ = (race ? laps * route_.Length() / kRaceSlowAverage : data_->levelTimer) + kExtraLimit;
}

bool Autopilot::Tick() {
  if (finished()) return true;
  if (startTime_ < 0) {
    startTime_ = Time::time;
    startCoins_ = Prefs::GetFloat(keys::TotalCashEarned);
  }
  if (!data_) {
    Finish(Result::Lost, "no level data");
    return true;
  }
  if (limit_ && Time::time - startTime_ >= *limit_) {
    Finish(Result::Lost, "time limit");
    return true;
  }
  GameManager* gm = GameManager::instance;
  if (!gm) {
    LogOnce("Autopilot: waiting for the GameManager");
    return false;
  }
  if (CheckOutcome(*gm)) return true;
  if (wonAt_ >= 0 || panelShownAt_ >= 0) return false;  // celebrating or on the result panel: hands off
  if (phase_ == Phase::Objective) {
    CloseObjective(*gm);
    return false;
  }
  SceneObject* truck = gm->playerSettings.player.get();
  VehicleController* vc = truck ? truck->GetComponent<VehicleController>() : nullptr;
  if (!vc) {
    LogOnce("Autopilot: no truck with a VehicleController yet");
    return false;
  }
  Drive(*gm, *vc);
  return false;
}

std::string Autopilot::ResultJson() const {
  nlohmann::json j;
  j["level"] = level_;
  j["result"] = won() ? "won" : "lost";
  j["coins"] = std::lround(Prefs::GetFloat(keys::TotalCashEarned) - startCoins_);
  j["clock_left"] = Tenths(clockLeft_);
  j["game_time"] = Tenths((endTime_ >= 0 ? endTime_ : Time::time) - std::max(startTime_, 0.0));
  j["stops_reached"] = stopsReached_;
  if (skipScenes_) j["skips_pressed"] = skipsPressed_;
  if (data_ && data_->mode == content::LevelMode::Free) {
    j["missions_taken"] = missionsTaken_;
    j["missions_completed"] = missionsCompleted_;
  }
  j["distance_driven_m"] = std::lround(distanceDriven_);
  j["closest_to_stop_m"] = Tenths(closestToStop0_);
  j["time_to_stop_s"] = stop0Time_ < 0 ? -1.0 : Tenths(stop0Time_ - startTime_);
  j["popup_title"] = popupTitle_;
  if (!loadError_.empty()) j["error"] = loadError_;
  if (const std::string& problem = Prefs::Current().problem(); !problem.empty())
    j["save_error"] = "progress could not be saved: " + problem;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Autopilot::Finish(Result result, const char* why) {
  result_ = result;
  Log::Info(std::string("Autopilot: level ") + std::to_string(level_) + (result == Result::Won ? " won" : " lost") +
             " (" + why + ")");
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (SceneObject* truck = gm->playerSettings.player.get())
    if (auto* vc = truck->GetComponent<VehicleController>()) Apply(*vc, Pedals{.brake = true, .handbrake = true});
  DriveButtons::LocalType = DriveButtons::kForward;
  DismissResultPanel(*gm);
}

// The result panel stays up for a moment of real time (the failed panel freezes game time), so
// a watcher sees it and its count-up before the autopilot leaves it.
bool Autopilot::ResultPanelSeen() {
  constexpr double kPanelSeconds = 3.0;
  if (panelShownAt_ < 0) {
    panelShownAt_ = Time::realTimeSinceStart;
    endTime_ = Time::time;
  }
  return Time::realTimeSinceStart - panelShownAt_ >= kPanelSeconds;
}

// A win is the level's own verdict; a loss is its fail panel or its clock running out.
bool Autopilot::CheckOutcome(GameManager& gm) {
  NotePopupTitle(gm.UI_Panels.congratulationsPanel.get());
  NotePopupTitle(gm.UI_Panels.failedPopUP.get());
  if (DriveButtons* panel = gm.UIButtons.get()) {
    clockLeft_ = panel->levelTimer;
    if (panel->levelTimer > 0) clockSeen_ = true;
  }
  if (gm.stopsCounter > stopsReached_) {
    stopsReached_ = gm.stopsCounter;
    char line[96];
    std::snprintf(line, sizeof line, "Autopilot: reached stop %d at t=%.1f", stopsReached_, Time::time - startTime_);
    Log::Info(line);
  }
  if (gm.isLevelCompleted) {
    // The win's coins reach the store when the level-complete panel opens (4.5 s later): wait
    // for it, so the result line reports what the win credited.
    constexpr double kRecordWaitSeconds = 10;
    if (wonAt_ < 0) wonAt_ = Time::time;
    if (!Shown(gm.UI_Panels.completedPanel.get()) && Time::time - wonAt_ < kRecordWaitSeconds) return false;
    if (!ResultPanelSeen()) return false;
    Finish(Result::Won, "level completed");
    return true;
  }
  if (Shown(gm.UI_Panels.failedPanel.get())) {
    if (!ResultPanelSeen()) return false;
    Finish(Result::Lost, "level failed");
    return true;
  }
  if (clockSeen_ && clockLeft_ <= 0) {
    Finish(Result::Lost, "level clock ran out");
    return true;
  }
  return false;
}

// The title (child 0) of a result popup on show, for the report.
void Autopilot::NotePopupTitle(const SceneObject* popup) {
  if (!popup || !popup->activeInHierarchy() || popup->transform()->childCount() == 0) return;
  const Text* title = popup->transform()->GetChild(0)->sceneObject()->GetComponent<Text>();
  if (title) popupTitle_ = title->text;
}

void Autopilot::CloseObjective(GameManager& gm) {
  if (!gm.levelReady() || !gm.playerSettings.player) {
    LogOnce("Autopilot: waiting for the level to be built");
    return;
  }
  SceneObject* objective = gm.UI_Panels.classicObjective.get();
  if (!Shown(objective)) {
    phase_ = Phase::Driving;  // race intro or no objective screen: nothing to close
    return;
  }
  Transform* playButton = objective->transform()->FindDescendant("PlayButton");
  SceneObject* play = playButton ? playButton->sceneObject() : nullptr;
  if (!play) {
    LogOnce("Autopilot: the objective screen has no PlayButton");
    return;
  }
  std::string whyNot;
  if (!EventSystem::Click(play, &whyNot)) {
    LogOnce("Autopilot: cannot click PlayButton yet: " + whyNot);
    return;
  }
  Log::Info("Autopilot: closed the objective screen");
  phase_ = Phase::Driving;
}

// The skip button, clicked as a finger would, the moment a cut-scene offers it.
void Autopilot::PressSkip(GameManager& gm) {
  SceneObject* button = gm.UI_Elements.fastFwdBtn.get();
  if (!button || !button->activeInHierarchy()) return;
  std::string whyNot;
  if (!EventSystem::Click(button, &whyNot)) {
    LogOnce("Autopilot: cannot click the skip button yet: " + whyNot);
    return;
  }
  ++skipsPressed_;
  char line[80];
  std::snprintf(line, sizeof line, "Autopilot: pressed skip at t=%.1f", Time::time - startTime_);
  Log::Info(line);
}

void Autopilot::Drive(GameManager& gm, VehicleController& vc) {
  if (skipScenes_) PressSkip(gm);
  const glm::vec3 pos = vc.transform()->position();
  Rigidbody* rb = vc.rigidbody();
  // A truck given back with its controls shown is driven on even while the clock is still
  // stopped (a skipped crane scene keeps it stopped until its own timer ends).
  const bool held = (rb && rb->isKinematic) || !vc.canControl;
  TrackProgress(pos);
  if (gm.isTimerStop != clockStopped_) {
    clockStopped_ = gm.isTimerStop;
    char line[80];
    std::snprintf(line, sizeof line, "Autopilot: the level clock %s at t=%.1f", clockStopped_ ? "stops" : "runs again",
                  Time::time - startTime_);
    Log::Info(line);
  }
  if (!Usable(vc.gasPedalUI)) {
    LogOnce("Autopilot: waiting: the gas pedal is hidden");
    stuckSince_ = -1;
    return;
  }
  if (held) {
    Apply(vc, Pedals{});
    stuckSince_ = -1;
    return;
  }
  if (data_->mode == content::LevelMode::Free) {
    TakeOffers(gm);
    CountCompletions(gm);
  }
  const int index = gm.stopsCounter;
  glm::vec3 stopPos;
  if (data_->mode == content::LevelMode::Free) {
    stopPos = route_.PointAt(routeS_ + route_.Length() * 0.5f);  // the ring is driven round and round
  } else if (index >= 0 && index < static_cast<int>(gm.stops.size()) && gm.stops[index]) {
    stopPos = gm.stops[index]->transform()->position();
  } else if (index >= 0 && index < data_->totalStops()) {
    stopPos = data_->stops[index].mark.pos;
  } else {
    LogOnce("Autopilot: no active stop " + std::to_string(index) + "; holding the truck");
    Apply(vc, Pedals{.brake = true});
    return;
  }
  if (phase_ == Phase::Reversing) {
    if (Time::time < reverseUntil_) {
      Apply(vc, Reverse(vc));
      return;
    }
    DriveButtons::LocalType = DriveButtons::kForward;
    phase_ = Phase::Driving;
    stuckSince_ = -1;
  }
  const Pedals p = Follow(vc, stopPos);
  if (p.gas && std::abs(vc.forwardSpeed) / kMsToKmh < kStuckSpeed) {
    if (stuckSince_ < 0) stuckSince_ = Time::time;
    if (Time::time - stuckSince_ >= kStuckSeconds) {
      Log::Info("Autopilot: stuck, backing up");
      DriveButtons::LocalType = DriveButtons::kReverse;
      phase_ = Phase::Reversing;
      reverseUntil_ = Time::time + kReverseSeconds;
      Apply(vc, Reverse(vc));
      return;
    }
  } else {
    stuckSince_ = -1;
  }
  Apply(vc, p);
}

// Pure pursuit on a point of the route ahead, or on the stop itself once it is that close.
Autopilot::Pedals Autopilot::Follow(VehicleController& vc, const glm::vec3& stopPos) {
  Transform* t = vc.transform();
  const glm::vec3 pos = t->position();
  const float speedMs = std::max(vc.forwardSpeed, 0.0f) / kMsToKmh;
  const content::RouteHit here = route_.Nearest(pos);
  routeS_ = here.s;
  float stopS = route_.Nearest(stopPos).s;
  if (route_.closed() && stopS < routeS_) stopS += route_.Length();
  const float straight = Horizontal(pos, stopPos);
  const float alongRoute = stopS - routeS_;
  // A race's finish line is driven through lap after lap, never stopped at; the free map's
  // zones are all driven through.
  const bool throughStop = data_->mode == content::LevelMode::Race || data_->mode == content::LevelMode::Free;
  const float toStop = throughStop ? 1e9f : alongRoute > 0 ? std::max(alongRoute, straight) : straight;

  Pedals p;
  if (!throughStop && (straight <= kStopRadius || (straight < 2 * kStopRadius && speedMs < kStuckSpeed))) {
    p.brake = true;
    p.handbrake = speedMs < 1.0f;
    return p;
  }
  const float lookAhead = kMinLookAhead + kLookAheadPerMs * speedMs;
  const bool aimAtStop = !throughStop && alongRoute < lookAhead;
  glm::vec3 aim = aimAtStop ? stopPos : route_.PointAt(routeS_ + lookAhead);
  if (!aimAtStop && !throughStop) {
    // Keep right of the centre line, clear of oncoming traffic in the other lane.
    const float yaw = glm::radians(route_.YawAt(routeS_ + lookAhead));
    aim += glm::vec3(std::cos(yaw), 0.0f, -std::sin(yaw)) * kKeepRight;
  }
  const glm::vec3 local = glm::inverse(t->rotation()) * (aim - pos);
  const float distance = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
  const float curvature = 2.0f * local.x / (distance * distance);
  const float wheelDeg = glm::degrees(std::atan(kWheelbase * curvature));
  const float blend = std::clamp(std::abs(vc.forwardSpeed) / std::max(vc.tuning.highSpeedKmh, 1.0f), 0.0f, 1.0f);
  const float lock =
      vc.tuning.lowSpeedSteerAngle + (vc.tuning.highSpeedSteerAngle - vc.tuning.lowSpeedSteerAngle) * blend;
  const float desired = std::clamp(wheelDeg / std::max(lock, 1.0f), -1.0f, 1.0f);
  const float current =
      (vc.rightArrowUI ? vc.rightArrowUI->input : 0.0f) - (vc.leftArrowUI ? vc.leftArrowUI->input : 0.0f);
  SteerTowards(desired, current, p.left, p.right);

  const float target = std::min(TargetSpeed(routeS_, toStop), vc.maxspeed / kMsToKmh);
  if (speedMs < target - kSpeedBand)
    p.gas = true;
  else if (speedMs > target + kBrakeBand)
    p.brake = true;
  return p;
}

// Backs up with the wheels turned the other way, so the next try starts at a new angle.
Autopilot::Pedals Autopilot::Reverse(VehicleController& vc) {
  Pedals p;
  p.gas = true;
  p.left = vc.steerInput > 0;
  p.right = !p.left;
  return p;
}

float Autopilot::TargetSpeed(float s, float distanceToStop) const {
  float v = cruise_;
  for (float d = 0; d <= kBendScan; d += kBendStep) {
    const float radius = route_.TurnRadiusAt(s + d, 6.0f);
    if (!std::isfinite(radius)) continue;
    const float bend = std::sqrt(lateralAccel_ * radius);
    v = std::min(v, std::sqrt(bend * bend + 2.0f * kDecel * d));
  }
  v = std::min(v, std::sqrt(2.0f * kDecel * std::max(distanceToStop - kStopRadius, 0.0f)));
  return std::max(v * pace_, kCrawl);
}

void Autopilot::TrackProgress(const glm::vec3& truckPos) {
  if (lastPos_) distanceDriven_ += Horizontal(truckPos, *lastPos_);
  lastPos_ = truckPos;
  if (data_ && !data_->stops.empty())
    closestToStop0_ = std::min(closestToStop0_, Horizontal(truckPos, data_->stops[0].mark.pos));
  if (stop0Time_ < 0 && closestToStop0_ <= kNearStop) stop0Time_ = Time::time;
  if (Time::time >= nextTrace_) {
    nextTrace_ = Time::time + kTraceSeconds;
    const content::RouteHit hit = route_.Nearest(truckPos);
    char line[160];
    std::snprintf(line, sizeof line, "Autopilot: t=%.0f s=%.0f m, %.1f m off the road centre, %.0f m driven, stop %d",
                  Time::time - startTime_, hit.s, hit.distance, distanceDriven_, stopsReached_);
    Log::Info(line);
  }
}

void Autopilot::Apply(VehicleController& vc, const Pedals& p) {
  Press(vc.gasPedalUI, p.gas);
  Press(vc.brakePedalUI, p.brake);
  Press(vc.leftArrowUI, p.left);
  Press(vc.rightArrowUI, p.right);
  Press(vc.handbrakeUI, p.handbrake);
}

// The arrow buttons ramp their input while held and let it fall back when released: holding
// the one that moves the input towards `desired` keeps it close to any value in between.
float Autopilot::SteerTowards(float desired, float current, bool& left, bool& right) {
  right = desired > current + kSteerDeadband;
  left = desired < current - kSteerDeadband;
  return desired;
}

// Free driving: every offer that pops up is taken with its YES button, as a player would.
// The map's ring road passes offers and ends of several missions, the final delivery last.
void Autopilot::TakeOffers(GameManager& gm) {
  DriveButtons* panel = gm.UIButtons.get();
  if (!panel || !panel->message_Pop || !panel->message_Pop->activeInHierarchy()) return;
  SceneObject* offer = nullptr;
  for (const Ref<SceneObject>& message : panel->messages)
    if (message && message->activeInHierarchy()) offer = message.get();  // the last shown is on top
  Transform* yes = offer ? offer->transform()->Find("Yes") : nullptr;
  if (!yes) {
    LogOnce("Autopilot: the offer pop-up has no YES button");
    return;
  }
  std::string whyNot;
  if (EventSystem::Click(yes->sceneObject(), &whyNot)) {
    ++missionsTaken_;
    Log::Info("Autopilot: took mission " + std::to_string(panel->MissionNum));
  } else {
    LogOnce("Autopilot: cannot click YES yet: " + whyNot);
  }
}

// A completed mission shows its stars once.
void Autopilot::CountCompletions(GameManager& gm) {
  DriveButtons* panel = gm.UIButtons.get();
  const bool stars = panel && panel->MissionCompleteStars && panel->MissionCompleteStars->activeInHierarchy();
  if (stars && !starsShown_) {
    ++missionsCompleted_;
    Log::Info("Autopilot: completed a mission");
  }
  starsShown_ = stars;
}

void Autopilot::LogOnce(const std::string& what) {
  if (what == lastLog_) return;
  lastLog_ = what;
  Log::Info(what);
}

void Autopilot::DismissResultPanel(GameManager& gm) {
  for (SceneObject* panel : {gm.UI_Panels.completedPanel.get(), gm.UI_Panels.failedPanel.get()}) {
    if (!Shown(panel)) continue;
    SceneObject* button = FindActiveButton(panel->transform());
    if (!button) {
      Log::Error("Autopilot: result panel '" + panel->name + "' has no button");
      continue;
    }
    std::string whyNot;
    if (!EventSystem::Click(button, &whyNot))
      Log::Error("Autopilot: cannot click '" + button->name + "': " + whyNot);
  }
}

}  // namespace fh
