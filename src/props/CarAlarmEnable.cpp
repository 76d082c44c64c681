/*
 * Runs a car alarm from a collision flag and blinks lamps from the same flag. A hit only sets
 * AlarmEnabled; the frame update then switches the audio source on, counts the time and clears
 * both. The lamps poll the flag each frame and keep their own blink phase.
 */
#include "props/CarAlarmEnable.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/physics/Collision.h"
#include "props/PropTags.h"

namespace fh {

void CarAlarmEnable::OnStart() {
  AlarmEnabled = false;
  sound_ = GetComponent<AudioSource>();
  if (!sound_) Log::Error(sceneObject()->name + ": CarAlarmEnable has no audio source; the alarm is silent");
}

void CarAlarmEnable::OnFrame() {
  if (!AlarmEnabled) return;
  if (sound_ && !sound_->enabled()) sound_->set_enabled(true);
  if (time < kAlarmSeconds) {
    time += Time::frameTime;
    return;
  }
  AlarmEnabled = false;
  if (sound_) sound_->set_enabled(false);
  // Cleared here so that the next hit gets the full six seconds.
  time = 0;
}

void CarAlarmEnable::OnCollisionEnter(const Collision& collision) {
  if (!collision.sceneObject) return;
  const std::string& tag = collision.sceneObject->tag;
  if (tag == props::kPlayerColliderTag || tag == props::kPlayerTag) AlarmEnabled = true;
}

bool CarAlarmEnable::sounding() const { return AlarmEnabled && sound_ && sound_->enabled(); }

void CarAlarmEnable::Inspect(Inspector& in) {
  in.Field("AlarmEnabled", AlarmEnabled);
  in.Field("time", time);
}

void AlarmLights::OnStart() {
  alarm_ = GetComponent<CarAlarmEnable>();
  // shown_ starts true, so this first call gets past the early return and really turns the lamps
  // off.
  Show(false);
}

void AlarmLights::OnFrame() {
  if (!alarm_ || !alarm_->AlarmEnabled) {
    phase_ = 0;
    Show(false);
    return;
  }
  phase_ += Time::frameTime;
  // One cycle is 0.7 s with the first half lit: phase 0.5 is dark, phase 0.8 wraps to 0.1 and is
  // lit.
  Show(std::fmod(phase_, 2.0f * kBlinkSeconds) < kBlinkSeconds);
}

void AlarmLights::Show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  for (const Ref<SceneObject>& lamp : lamps)
    if (lamp) lamp->SetActive(on);
}

}  // namespace fh
