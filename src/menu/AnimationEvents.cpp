/*
 * Small components driven by timers and animation events. One drains a respawn offer and reports
 * game over, one reveals an opponent in delayed steps, and one maps named operations to sounds and
 * tank refilling. Delayed calls and events find their code by name, so the bindings are made in
 * the constructors, before anything can be called.
 */
#include "menu/AnimationEvents.h"

#include "kit/CanvasController.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Inspector.h"
#include "platform/ui/Image.h"
#include "truck/SoundManager.h"

namespace fh {

// ---- fade_out -----------------------------------------------------------------------------

void fade_out::OnEnable() {
  img = GetComponent<Image>();
  // Refilled on every enable, so an offer shown again starts full instead of where the last one
  // ended.
  fill_amount = 1;
  if (img) img->set_fillAmount(1);
  StartSequence(_Update());
}

// Drains a step a frame, whatever the frame rate; empty means the respawn offer has run out.
Sequence fade_out::_Update() {
  while (fill_amount > 0) {
    co_await NextFrame();
    // The last step may take the value below 0, which still ends the loop. If kStep were 0.25, the
    // bar would empty after four frames.
    fill_amount -= kStep;
    if (img) img->set_fillAmount(fill_amount);
  }
  // Reached only when the bar has run out; without a canvas the drain ends with no further effect.
  if (MainCanvas) MainCanvas->OnGameOverDailog();
  StopAllSequences();
}

void fade_out::Inspect(Inspector& in) {
  in.Field("fill_amount", fill_amount);
  in.Field("MainCanvas", MainCanvas);
}

// ---- alloponents --------------------------------------------------------------------------

alloponents::alloponents() {
  // Ends the shuffle by stopping the dots and this object's animator, then queues the two reveals:
  // v and s with no delay, vs after kJoinSeconds.
  Bind(kRandomSelectOpponent, [this] {
    if (dots) dots->set_enabled(false);
    if (auto* own = GetComponent<Animator>()) own->set_enabled(false);
    CallLater(kVandS, 0);
    CallLater(kVS, kJoinSeconds);
  });
  Bind(kVandS, [this] {
    if (v) v->SetActive(true);
    if (s) s->SetActive(true);
  });
  Bind(kVS, [this] {
    if (vs) vs->SetActive(true);
  });
}

// The shuffle runs for kShuffleSeconds before the opponent is settled.
void alloponents::OnStart() { CallLater(kRandomSelectOpponent, kShuffleSeconds); }

void alloponents::Inspect(Inspector& in) {
  in.Field("v", v);
  in.Field("s", s);
  in.Field("vs", vs);
}

// ---- AnimationFuntions --------------------------------------------------------------------

namespace {
void PlaySound(AudioSource* source) {
  if (source) source->Play();
}
void StopSound(AudioSource* source) {
  if (source) source->Stop();
}
SoundManager* Sounds() { return SoundManager::instance; }
}  // namespace

AnimationFuntions::AnimationFuntions() {
  Bind(kStartRefil, [this] { StartRefil(); });
  Bind(kStopSoundStart, [this] { StopSoundStart(); });
  Bind(kStopSoundEnd, [this] { StopSoundEnd(); });
  Bind(kSettingsSound, [this](const OperationArgs& args) {
    // The arguments are checked before reading, so a malformed event is ignored. [1] reaches
    // SettingsSound as 1, while [] or ["1"] does nothing.
    if (args.is_array() && !args.empty() && args[0].is_number_integer()) SettingsSound(args[0].get<int>());
  });
  Bind(kPushingSound, [this] { PushingSound(); });
  Bind(kLifterSoundPlay, [this] { LifterSoundPlay(); });
  Bind(kLifterSoundStop, [this] { LifterSoundStop(); });
}

void AnimationFuntions::StartRefil() {
  // The animation decides when refilling begins; without a GameManager the event is dropped.
  if (GameManager::instance) GameManager::instance->StartRefillingTank();
}

void AnimationFuntions::StopSoundStart() {
  if (Sounds()) PlaySound(Sounds()->workerStop.get());
}

void AnimationFuntions::SettingsSound(int status) {
  if (!Sounds()) return;
  // 0 stops the sound and 1 plays it; other values leave it as it is.
  if (status == 0) StopSound(Sounds()->settingsSound.get());
  if (status == 1) PlaySound(Sounds()->settingsSound.get());
}

// The pushing loop is started once; a later event leaves it running as it is.
void AnimationFuntions::PushingSound() {
  // The flag is set only once a sound manager exists, so an event that arrives without one does
  // not use up the single start.
  if (isSoundActive || !Sounds()) return;
  isSoundActive = true;
  PlaySound(Sounds()->pushingSound.get());
}

void AnimationFuntions::LifterSoundPlay() {
  // Plays the same machineSound source that LifterSounds controls, so a stop from either component
  // silences it for both.
  if (Sounds()) PlaySound(Sounds()->machineSound.get());
}

void AnimationFuntions::LifterSoundStop() {
  if (Sounds()) StopSound(Sounds()->machineSound.get());
}

void AnimationFuntions::Inspect(Inspector& in) { in.Field("isSoundActive", isSoundActive); }

}  // namespace fh
