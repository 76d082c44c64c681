// The drive panel's per-frame HUD: level clock and fuel gauge, stops or laps counter, cruise
// hold and cruise button, speed readout.
#include <cstdio>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/Objective_panel.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/OnScreenInput.h"
#include "platform/vehicle/VehicleController.h"
#include "truck/DriveButtons.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

namespace {

// A missing panel or component counts as not closed, so the level clock stays still.
bool ObjectiveClosed(const GameManager& gm) {
  SceneObject* panel = gm.UI_Panels.classicObjective.get();
  auto* objective = panel ? panel->GetComponent<Objective_panel>() : nullptr;
  return objective && objective->isObjectiveDone;
}

}  // namespace

std::string DriveButtons::FormatClock(float seconds) {
  // Fractions are cut off, not rounded: 125.9 becomes 125 and prints as "2:05".
  const int whole = static_cast<int>(seconds);
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

void DriveButtons::OnFrame() {
  UpdateClock();
  UpdateCounter();
  UpdateCruise();
}

void DriveButtons::UpdateClock() {
  GameManager* gm = GameManager::instance;
  // The clock waits until the objective panel is done, and race-list levels do not run it at all.
  if (!gm || gm->isTimerStop || level::IsRaceListLevel(LeveltoLoad) || !ObjectiveClosed(*gm)) return;
  if (levelTimer > 0) {
    // The last step may go slightly below zero, which still prints as "0:00"; the next frame then
    // takes the branch below.
    levelTimer -= Time::frameTime;
    timer += Time::frameTime;
    if (fule) fule->set_value(fule->value() - Time::frameTime);
    if (levelTimerText) levelTimerText->text = FormatClock(levelTimer);
  } else if (!EOnce) {
    // Set before levelStatus is called, so running out of time is reported once and not on each
    // later frame.
    EOnce = true;
    if (!gm->iscomplete) gm->levelStatus(0);
  }
}

void DriveButtons::UpdateCounter() {
  GameManager* gm = GameManager::instance;
  if (!gm || !levelNumber) return;
  int done = gm->stopsCounter, total = UI_totalStops;
  // Races count through the interaction points and the race total; other levels count stops.
  if (level::IsRace(LeveltoLoad)) {
    done = TruckInteractionPoints::instance ? TruckInteractionPoints::instance->Race_counter : 0;
    total = gm->RaceCounter;
  }
  levelNumber->text = std::to_string(done) + " / " + std::to_string(total);
}

void DriveButtons::UpdateCruise() {
  VehicleController* controller = Controller();
  if (!controller) return;
  DashboardInputs* dashboard = Dashboard();
  const float rpm = dashboard ? dashboard->RPM : controller->engineRPM;
  if (Curise) {
    // The held speed is rewritten each frame, while the rpm decides what happens to the gas. An
    // rpm that meets neither test leaves the pedal alone.
    controller->speed = OnSpeedBtnPressed;
    if (rpm < kCruiseGasBelowRpm) {
      if (OnScreenInput* gas = GasInput()) gas->pressing = true;
    } else if (rpm >= kCruiseEaseFromRpm && controller->gasPedalUI) {
      controller->gasPedalUI->input = kCruiseEasedGas;
    }
  }
  if (CuriseObject) {
    const bool offered = controller->speed > kCruiseMinSpeed && level::OffersCruise(LeveltoLoad);
    // Compared first, so the button's object is switched only when the offer changes.
    if (CuriseObject->activeSelf() != offered) CuriseObject->SetActive(offered);
  }
  if (KMH) KMH->text = std::to_string(static_cast<int>(dashboard ? dashboard->KMH : controller->speed));
}

}  // namespace fh
