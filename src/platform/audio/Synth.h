#pragma once
// Small building blocks for the procedurally synthesised sounds: a private random generator
// (never the game's, so making a sound does not change the game's random draws), oscillators,
// envelopes, filters and loop helpers. Everything is deterministic.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace fh::synth {

constexpr int kRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Wave = std::vector<float>;  // mono samples at kRate

inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
  }
  float Uniform() { return static_cast<float>(Next()) * (1.0f / 4294967296.0f); }  // 0..1
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }                                // -1..1
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t state_;
};

// Band-limited (PolyBLEP) oscillators; phase in cycles 0..1, dt = cycles per sample.
float PolyBlep(float t, float dt);
float Saw(float phase, float dt);
float Pulse(float phase, float dt, float duty);  // zero-mean; duty 0..1
inline float Triangle(float phase) { return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f; }
inline float Sine(float phase) { return std::sin(kTwoPi * phase); }

// Attack-decay-sustain-release level at time t (s) of a note held for `hold` seconds.
float Adsr(float t, float hold, float attack, float decay, float sustain, float release);
inline float Decay(float t, float seconds) { return std::exp(-t / seconds); }  // e-folding time

class OnePole {
 public:
  void SetLowpass(float cutoffHz);
  float Low(float x) { return state_ += a_ * (x - state_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 1.0f;
  float state_ = 0;
};

// RBJ biquad band-pass (constant peak gain) and low-pass.
class Biquad {
 public:
  void SetBandpass(float centerHz, float q);
  void SetLowpass(float cutoffHz, float q);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `value` at frame i of a loop of wave.size() frames (wrapping), so tails of events near
// the end continue at the start and the loop has no seam.
inline void AddWrapped(Wave& wave, int64_t i, float value) {
  const auto n = static_cast<int64_t>(wave.size());
  wave[static_cast<size_t>(((i % n) + n) % n)] += value;
}

// Runs a one-pole low-pass around a loop twice (the first pass settles the state) so the
// filtered loop joins without a click.
void LowpassLoop(Wave& wave, float cutoffHz);
void HighpassLoop(Wave& wave, float cutoffHz);
// Cross-fades the `fade` frames past the end into the start and drops them: a noise bed
// rendered fade frames too long becomes a seamless loop of the intended length.
void FoldTail(Wave& wave, int fade);
// Scales to the given peak (no change for silence).
void Normalize(Wave& wave, float peak);
// Short linear fades at both ends of a one-off sound, against clicks.
void FadeEdges(Wave& wave, int inFrames, int outFrames);

}  // namespace fh::synth
