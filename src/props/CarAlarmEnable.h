#pragma once
// A parked car's alarm: a bump from the player's vehicle sets it off, and it sounds for 6 s
// counted from the first hit (a second hit does not restart the count). AlarmLights on the same
// car flash its lamps while the siren sounds.
#include "platform/core/Core.h"

namespace fh {

class AudioSource;

class CarAlarmEnable : public Component {
  FH_COMPONENT(CarAlarmEnable)

 public:
  static constexpr float kAlarmSeconds = 6.0f;

  bool AlarmEnabled = false;
  float time = 0;  // seconds the alarm has sounded

  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Inspect(Inspector& in) override;

  bool sounding() const;

 private:
  Ref<AudioSource> sound_;
};

// Blinks the car's lamps (its children, by the names given) while its alarm sounds.
class AlarmLights : public Component {
  FH_COMPONENT(AlarmLights)

 public:
  static constexpr float kBlinkSeconds = 0.35f;  // on, then off for as long

  std::vector<Ref<SceneObject>> lamps;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Show(bool on);
  Ref<CarAlarmEnable> alarm_;
  float phase_ = 0;
  bool shown_ = true;
};

}  // namespace fh
