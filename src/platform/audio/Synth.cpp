/*
 * Provides the building blocks of synthesis: oscillators with smoothed jumps, an envelope,
 * filters, and passes that finish a whole wave. The oscillators and the envelope keep no state, so
 * the caller supplies phase or time; the filters carry state from sample to sample. The loop
 * passes work in place on a finished wave.
 */
#include "platform/audio/Synth.h"

#include <algorithm>

namespace fh::synth {

// Correction for a jump at the phase wrap, nonzero only within one step dt of it. At phase 0 it
// gives -1, which moves Saw from -1 to 0, the middle of its jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Saw(float phase, float dt) {
  phase -= std::floor(phase);
  return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Pulse(float phase, float dt, float duty) {
  phase -= std::floor(phase);
  float v = phase < duty ? 1.0f : -1.0f;
  v += PolyBlep(phase, dt);
  // Shifts the falling edge at phase == duty onto the wrap, where PolyBlep can smooth it.
  float shifted = phase + (1.0f - duty);
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, dt);
  return v - (2.0f * duty - 1.0f);  // zero mean: no DC thump under the envelope
}

float Adsr(float t, float hold, float attack, float decay, float sustain, float release) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
    return sustain;
  };
  if (t < hold) return held(t);
  const float after = t - hold;
  if (after >= release) return 0;
  // Release starts from the level reached, not from sustain: a hold of 0.05 in an attack of 0.1
  // falls from 0.5.
  return held(hold) * (1.0f - after / release);
}

void OnePole::SetLowpass(float cutoffHz) {
  a_ = 1.0f - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0f, kRate * 0.49f) / kRate);
}

// Dividing by a0 here spares Process the division. The sample history is untouched, so retuning
// mid-signal is possible; q must not be 0.
void Biquad::SetBandpass(float centerHz, float q) {
  const float w = kTwoPi * centerHz / kRate;
  const float alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b1_ = 0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

void Biquad::SetLowpass(float cutoffHz, float q) {
  const float w = kTwoPi * cutoffHz / kRate;
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  const float a0 = 1.0f + alpha;
  b0_ = (1.0f - c) * 0.5f / a0;
  b1_ = (1.0f - c) / a0;
  b2_ = b0_;
  a1_ = -2.0f * c / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample moves first, or both slots would hold the new one.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void LowpassLoop(Wave& wave, float cutoffHz) {
  OnePole f;
  f.SetLowpass(cutoffHz);
  // The first pass only settles the filter on the end of the wave, so the filtered start joins it
  // without a jump.
  for (float x : wave) f.Low(x);
  for (float& x : wave) x = f.Low(x);
}

void HighpassLoop(Wave& wave, float cutoffHz) {
  OnePole f;
  f.SetLowpass(cutoffHz);
  for (float x : wave) f.Low(x);
  for (float& x : wave) x = f.High(x);
}

void FoldTail(Wave& wave, int fade) {
  // With 1000 frames and a fade of 100, n is 900: frame 0 becomes old frame 900, which followed
  // frame 899, now the last.
  const int n = static_cast<int>(wave.size()) - fade;
  if (fade <= 0 || n <= fade) return;
  for (int i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / fade;  // 0 at the seam: the tail continues there
    // Equal-power weights: the noise beds being joined are uncorrelated.
    wave[static_cast<size_t>(i)] = wave[static_cast<size_t>(i)] * std::sqrt(w) +
                                   wave[static_cast<size_t>(n + i)] * std::sqrt(1.0f - w);
  }
  wave.resize(static_cast<size_t>(n));
}

void Normalize(Wave& wave, float peak) {
  float top = 0;
  for (float x : wave) top = std::max(top, std::fabs(x));
  // A silent or empty wave stays as it is, avoiding a division by zero.
  if (top <= 0) return;
  const float k = peak / top;
  for (float& x : wave) x *= k;
}

void FadeEdges(Wave& wave, int inFrames, int outFrames) {
  const int n = static_cast<int>(wave.size());
  // A length of 0 skips the loop and so the division.
  for (int i = 0; i < std::min(inFrames, n); ++i) wave[static_cast<size_t>(i)] *= static_cast<float>(i) / inFrames;
  for (int i = 0; i < std::min(outFrames, n); ++i)
    wave[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / outFrames;
}

}  // namespace fh::synth
