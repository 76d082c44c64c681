/*
 * Keeps one steering choice in step across the class-wide fields, the stored preference, the mode
 * label and the handbrake button's place. OnStart reads the preference and writes nothing back;
 * later changes come in through the two bound operations and end in Select, which stores the
 * choice, moves the button and refreshes the label. Modes count from 1, so the name tables are
 * indexed with the mode minus one.
 */
#include "truck/ChangeSteerType.h"

#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh {

namespace {

constexpr int kSteering = 1, kButtons = 2, kTilt = 3;
constexpr const char* kModes[] = {"Steering", "Buttons", "Tilt"};
// The stored spelling differs from the shown one: mode 2 reads "Buttons" on the label but "button"
// in the preference.
constexpr const char* kStored[] = {"steering", "button", "tilt"};

}  // namespace

ChangeSteerType::ChangeSteerType() {
  RegisterStatics();
  Bind(kChangeControls, [this] { ChangeControls(); });
  Bind(kPauseChangeControls, [this](const OperationArgs& args) {
    if (args.is_array() && !args.empty() && args[0].is_number_integer()) {
      PauseChangeControls(args[0].get<int>());
    } else {
      Log::Error("ChangeSteerType: PauseChangeControls needs a whole-number type");
    }
  });
}

void ChangeSteerType::RegisterStatics() {
  Inspection::RegisterStatic("ChangeSteerType", [](Inspector& in) {
    in.Field("ControlType", ControlType);
    in.Field("Type", Type);
  });
}

void ChangeSteerType::OnStart() {
  // These fields are static and outlive the scene, so without this reset an unknown stored value
  // would leave the previous mode in place.
  ControlType = kModes[kSteering - 1];
  Type = kSteering;
  const std::string stored = Prefs::GetString(keys::controltype);
  if (stored == kStored[kTilt - 1]) {
    ControlType = kModes[kTilt - 1];
    Type = kTilt;
    StartSequence(PlaceAfterLayout());
  } else if (stored == kStored[kButtons - 1]) {
    ControlType = kModes[kButtons - 1];
    Type = kButtons;
  }
  ShowMode();
}

// A Type below 0 only counts up: the table has no mode for it.
void ChangeSteerType::ChangeControls() {
  if (Type < 0) {
    ++Type;
    return;
  }
  // From 1 the cycle runs 2, 3 and back to 1; a Type of 0 also lands on 1.
  Type = Type == kSteering ? kButtons : Type == kButtons ? kTilt : kSteering;
  Select(Type, true);
}

void ChangeSteerType::PauseChangeControls(int type) {
  // Select uses type - 1 as a table index, so anything outside 1 to 3 must stop here.
  if (type < kSteering || type > kTilt) return;
  Select(type, true);
}

void ChangeSteerType::Select(int type, bool store) {
  ControlType = kModes[type - 1];
  if (store) Prefs::SetString(keys::controltype, kStored[type - 1]);
  PlaceHandBrake(type == kTilt);
  ShowMode();
}

void ChangeSteerType::PlaceHandBrake(bool tilt) {
  if (!HandBrake) return;
  if (tilt && HandBrake1) HandBrake->transform()->set_position(HandBrake1->transform()->position());
  if (!tilt && handBrakePos) HandBrake->transform()->set_position(handBrakePos->position());
}

// The HUD lays its controls out on their first shown frame; the tilt place is known after it.
Sequence ChangeSteerType::PlaceAfterLayout() {
  PlaceHandBrake(true);
  co_await NextFrame();
  // Type is read again because the mode may have changed during the wait; if it is no longer tilt,
  // the button goes back.
  PlaceHandBrake(Type == kTilt);
}

void ChangeSteerType::ShowMode() {
  if (modeLabel) modeLabel->text = ControlType;
}

void ChangeSteerType::Inspect(Inspector& in) {
  in.Field("HandBrake", HandBrake);
  in.Field("HandBrake1", HandBrake1);
  in.Field("handBrakePos", handBrakePos);
  in.Field("modeLabel", modeLabel);
}

}  // namespace fh
