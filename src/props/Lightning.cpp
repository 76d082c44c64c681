/*
 * Runs the storm as timed sequences: Schedule loops while the object is enabled and, for each
 * bolt, starts Flash beside itself and then plays the thunder. Strike takes the same two steps
 * with no delay between them. Both reach the lighting through SetFlash, which saves the global
 * render settings when a flash begins and writes them back when it ends.
 */
#include "props/Lightning.h"

#include "level/LevelNames.h"
#include "platform/core/Inspector.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"

namespace fh {

Lightning::Lightning() {
  Bind(kStrike, [this] { Strike(); });
}

void Lightning::OnEnable() {
  strikes = 0;
  StartSequence(Schedule());
}

// Sequences are stopped first. One cut off mid-flash never reaches its own switch-off, so the
// render settings have to be restored here.
void Lightning::OnDisable() {
  StopAllSequences();
  SetFlash(false);
}

Sequence Lightning::Schedule() {
  while (true) {
    co_await Wait(Random::Range(offMin, offMax));
    // Not awaited, so the thunder delay counts from the start of the flash: a delay of 0.25 s puts
    // the clap inside the 0.3 s flash.
    StartSequence(Flash(kFlashSeconds));
    co_await Wait(Random::Range(kThunderDelayMin, kThunderDelayMax));
    PlayThunder();
    co_await Wait(Random::Range(onMin, onMax));
  }
}

void Lightning::Strike() {
  StartSequence(Flash(kFlashSeconds));
  PlayThunder();
}

// A bolt flickers: a flash, a short dark gap, a second flash.
Sequence Lightning::Flash(float seconds) {
  SetFlash(true);
  co_await Wait(seconds * 0.4f);
  SetFlash(false);
  co_await Wait(seconds * 0.2f);
  SetFlash(true);
  co_await Wait(seconds * 0.4f);
  SetFlash(false);
}

void Lightning::PlayThunder() {
  ++strikes;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source || Thunder.empty()) {
    Log::Error(sceneObject()->name + ": Lightning has no audio source or no Thunder clips");
    return;
  }
  const int pick = Random::Range(0, static_cast<int>(Thunder.size()));
  source->PlayOneShot(Thunder[static_cast<size_t>(pick)]);
}

void Lightning::SetFlash(bool on) {
  // Without this return, a Strike during another flash would save the lit values as the ones to
  // restore.
  if (on == flashing_) return;
  flashing_ = on;
  if (on) {
    keptAmbient_ = RenderSettings::ambientIntensity;
    keptFog_ = RenderSettings::fogColor;
    RenderSettings::ambientIntensity = kFlashAmbient;
    RenderSettings::fogColor = kFlashFog;
    if (RenderSettings::skybox) {
      keptExposure_ = RenderSettings::skybox->GetFloat(levelparts::kSkyExposure);
      RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, keptExposure_ * kFlashSkyExposure);
    }
  } else {
    RenderSettings::ambientIntensity = keptAmbient_;
    RenderSettings::fogColor = keptFog_;
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat(levelparts::kSkyExposure, keptExposure_);
  }
}

void Lightning::Inspect(Inspector& in) {
  in.Field("offMin", offMin);
  in.Field("offMax", offMax);
  in.Field("onMin", onMin);
  in.Field("onMax", onMax);
  in.Field("Thunder", Thunder);
  in.ReadOnly("strikes", strikes);
  in.ReadOnly("flashing", flashing_);
}

}  // namespace fh
