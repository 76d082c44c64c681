/*
 * Synthesises three mono effects sample by sample and adds them to the clip library as finished
 * clips. Each generator returns a wave of floats, which is then clamped and turned into a clip.
 * The work is done at registration, not at the first request for a sound.
 */
#include "content/sound/HazardSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

namespace fh::content {
namespace {

using namespace fh::synth;

AudioClipPtr Clip(const char* name, Wave wave) {
  // Layers are summed without a limit, so peaks can pass 1 and are cut here.
  for (float& s : wave) s = std::clamp(s, -1.0f, 1.0f);
  return AudioClip::FromFloat(name, kRate, 1, std::move(wave));
}

// Low, rough noise with knocks of stones hitting each other.
Wave RockRumble() {
  Wave w(static_cast<size_t>(Frames(2.0)), 0.0f);
  // The fixed seed gives the same rumble on every run.
  Rng rng(71);
  OnePole low;
  low.SetLowpass(180.0f);
  for (size_t i = 0; i < w.size(); ++i) w[i] = low.Low(rng.Bipolar()) * 1.6f;
  for (int k = 0; k < 14; ++k) {
    const auto at = static_cast<int64_t>(rng.Range(0, static_cast<float>(w.size())));
    const float pitch = rng.Range(90.0f, 240.0f);
    for (int j = 0; j < Frames(0.12); ++j) {
      const float t = static_cast<float>(j) / kRate;
      // A knock that begins near the end carries on at the start, so the loop has no cut.
      AddWrapped(w, at + j, 0.5f * Decay(t, 0.03f) * Sine(pitch * t));
    }
  }
  LowpassLoop(w, 900.0f);
  return w;
}

// A geared motor rising in pitch, then the clunk of the boom reaching its stop.
Wave BarrierMotor() {
  Wave w(static_cast<size_t>(Frames(1.4)), 0.0f);
  float phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 110.0f + 60.0f * std::min(t, 1.2f);
    // The phase is summed step by step because the pitch changes, from 110 to 182 Hz over 1.2
    // seconds; the floor below keeps it between 0 and 1.
    phase += hz / kRate;
    phase -= std::floor(phase);
    const float env = t < 1.2f ? std::min(t * 10.0f, 1.0f) : 0.0f;
    w[i] = 0.25f * env * Saw(phase, hz / kRate);
  }
  for (int j = 0; j < Frames(0.2); ++j) {
    const float t = static_cast<float>(j) / kRate;
    // The clunk starts where the motor stops, and 1.2 + 0.2 seconds just fills the 1.4 second
    // buffer; a longer one would write past its end.
    w[static_cast<size_t>(Frames(1.2) + j)] += 0.6f * Decay(t, 0.04f) * Sine(70.0f * t);
  }
  return w;
}

// The classic two-tone wail, half a second on each tone.
Wave CarAlarm() {
  Wave w(static_cast<size_t>(Frames(1.0)), 0.0f);
  float phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Half a second holds 440 and 330 whole cycles, so the tones change and the loop closes at a
    // cycle's start.
    const float hz = t < 0.5f ? 880.0f : 660.0f;
    phase += hz / kRate;
    phase -= std::floor(phase);
    w[i] = 0.35f * Pulse(phase, hz / kRate, 0.5f);
  }
  return w;
}

}  // namespace

void RegisterHazardSounds() {
  // The first clip stands for all three, since they are added together.
  if (ClipLibrary::Find(kRockRumble)) return;
  ClipLibrary::Add(Clip(kRockRumble, RockRumble()));
  ClipLibrary::Add(Clip(kBarrierMotor, BarrierMotor()));
  ClipLibrary::Add(Clip(kCarAlarm, CarAlarm()));
}

}  // namespace fh::content
