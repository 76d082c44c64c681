// Effect recipes. Each sound is built from a few physical ideas (a struck resonance, a noise
// burst through a band-pass, a band-limited oscillator through a low-pass) and rendered once.
// Loops are built periodic: integer frequencies over whole seconds, events written with
// wrap-around, filters settled around the loop, noise beds folded at the seam.
#include "content/sound/SoundBank.h"

#include <algorithm>
#include <string>

#include "platform/audio/Synth.h"

namespace fh::content::sounds {
namespace {

using namespace synth;

// Wraps a finished wave as a one-channel clip. The wave is taken by value so that callers can move
// their buffer in without a copy.
AudioClipPtr Mono(std::string_view name, Wave wave) {
  return AudioClip::FromFloat(std::string(name), kRate, 1, std::move(wave));
}

float Seconds(int64_t frame) { return static_cast<float>(frame) / kRate; }

// A struck object: a ping at `hz` (and a fifth above) with a noise transient; `decay` in s.
void Click(Wave& w, double at, float hz, float decay, float gain, Rng& rng) {
  const int64_t start = Frames(at);
  OnePole hp;
  hp.SetLowpass(2000);
  for (int64_t j = 0; j < Frames(decay * 6); ++j) {
    const float t = Seconds(j);
    const float noise = hp.High(rng.Bipolar()) * Decay(t, 0.0015f);
    const float ping = Sine(hz * t) * Decay(t, decay) + 0.4f * Sine(hz * 1.5f * t) * Decay(t, decay * 0.5f);
    AddWrapped(w, start + j, gain * (0.7f * noise + 0.6f * ping));
  }
}

// Brass-like note: saw and pulse through a low-pass that opens with the envelope.
void BrassNote(Wave& w, double at, float hold, float midi, float gain, float vibrato) {
  const int64_t start = Frames(at);
  const float hz = MidiToHz(midi);
  const float release = 0.25f;
  OnePole lp;
  float phase = 0;
  for (int64_t j = 0; j < Frames(hold + release); ++j) {
    const float t = Seconds(j);
    const float env = Adsr(t, hold, 0.03f, 0.12f, 0.8f, release);
    const float vib = 1.0f + vibrato * std::min(1.0f, t / 0.3f) * Sine(5.5f * t);
    const float dt = hz * vib / kRate;
    phase += dt;
    // Retuned every sample: the cutoff runs from 600 Hz at silence to 4000 Hz at full envelope, so
    // louder also means brighter.
    lp.SetLowpass(600.0f + 3400.0f * env);
    const float s = 0.6f * Saw(phase, dt) + 0.4f * Pulse(phase, dt, 0.3f);
    AddWrapped(w, start + j, gain * env * lp.Low(s));
  }
}

// Band-passed noise with an exponential decay.
void NoiseBurst(Wave& w, double at, float centerHz, float q, float decay, float gain, Rng& rng) {
  const int64_t start = Frames(at);
  Biquad bp;
  bp.SetBandpass(centerHz, q);
  for (int64_t j = 0; j < Frames(decay * 6); ++j)
    AddWrapped(w, start + j, gain * bp.Process(rng.Bipolar()) * Decay(Seconds(j), decay));
}

}  // namespace

// Thirty irregular thumps over a bed of steady tones, made as a seamless 1 s loop.
AudioClipPtr EngineHum(std::string_view name) {
  constexpr int kFiringsPerLoop = 30;  // firing pulses per second at idle; the loop is 1 s
  Wave w(static_cast<size_t>(Frames(1.0)), 0.0f);
  Rng rng(11);
  for (int k = 0; k < kFiringsPerLoop; ++k) {
    const int64_t start = Frames(static_cast<double>(k) / kFiringsPerLoop);
    // Each firing gets its own strength, 0.8 to 1, and its own resonance, 170 to 220 Hz. Identical
    // pulses would fuse into a plain buzz.
    const float amp = 0.8f + 0.2f * rng.Uniform();
    Biquad bp;
    bp.SetBandpass(170.0f + 50.0f * rng.Uniform(), 1.8f);
    for (int64_t j = 0; j < Frames(0.09); ++j) {
      const float t = Seconds(j);
      const float thump = Sine(62.0f * t) * Decay(t, 0.03f);
      const float rasp = bp.Process(rng.Bipolar()) * Decay(t, 0.018f);
      // The last pulse starts at about 0.967 s and lasts 0.09 s, so it runs over the end and
      // continues at the start of the loop.
      AddWrapped(w, start + j, amp * (0.7f * thump + 1.6f * rasp));
    }
  }
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = Seconds(static_cast<int64_t>(i));
    // Whole frequencies complete whole cycles in the 1 s loop, so these tones meet themselves at
    // the seam whatever their phase offsets. 30 Hz is also the firing rate.
    w[i] += 0.25f * Sine(30.0f * t) + 0.18f * Sine(60.0f * t + 0.1f) + 0.1f * Sine(90.0f * t + 0.3f) +
            0.05f * Sine(150.0f * t + 0.7f);
  }
  // Both filters work around the loop, because an ordinary filter starting from rest would leave a
  // step at the seam. Normalising comes last since filtering changes the peak.
  LowpassLoop(w, 900);
  HighpassLoop(w, 25);
  Normalize(w, 0.7f);
  return Mono(name, std::move(w));
}

AudioClipPtr AirHorn(std::string_view name) {
  constexpr float kTones[] = {185.0f, 233.0f, 277.0f};  // whole hertz: the 1 s loop is periodic
  constexpr float kVibratoHz = 5.0f;
  constexpr float kVibratoDepth = 1.5f;  // hertz
  const int n = Frames(1.0);
  Wave w(static_cast<size_t>(n), 0.0f);
  for (int tone = 0; tone < 3; ++tone) {
    const float hz = kTones[tone];
    const double offset = tone / 3.0;  // the three saws never reset together
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The vibrato term is the integral of the frequency swing, so the phase is exact at any t
      // and returns to its start after 1 s. It is kept in double and reduced to a fraction before
      // the cast, to save float precision.
      const double phase = offset + hz * t + kVibratoDepth / (kTwoPi * kVibratoHz) * std::sin(kTwoPi * kVibratoHz * t);
      // The momentary frequency per sample, the derivative of the phase above; the oscillator
      // needs it to match the phase it is given.
      const float dt = (hz + kVibratoDepth * std::cos(kTwoPi * kVibratoHz * static_cast<float>(t))) / kRate;
      w[static_cast<size_t>(i)] += Saw(static_cast<float>(phase - std::floor(phase)), dt) / 3.0f;
    }
  }
  // The result goes to a second buffer so that both filter passes read the same unfiltered input.
  Wave body = w;
  Biquad lp, formant;
  lp.SetLowpass(2600, 0.7f);
  formant.SetBandpass(1100, 1.5f);
  for (int pass = 0; pass < 2; ++pass) {  // the first pass settles the filters around the loop
    for (size_t i = 0; i < w.size(); ++i) {
      const float x = w[i];
      const float y = 0.65f * lp.Process(x) + 0.5f * formant.Process(x);
      // The soft clipping adds the horn's harsh edge. It has no memory, so it cannot disturb the
      // loop.
      if (pass == 1) body[i] = std::tanh(1.8f * y);
    }
  }
  Normalize(body, 0.8f);
  return Mono(name, std::move(body));
}

// Tick and tock sit half a buffer apart, so repeating the 0.8 s clip keeps an even beat of 0.4 s.
// The second is lower and quieter.
AudioClipPtr IndicatorTick(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.8)), 0.0f);
  Rng rng(21);
  Click(w, 0.0, 2600, 0.008f, 1.0f, rng);
  Click(w, 0.4, 1900, 0.008f, 0.75f, rng);
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr ReverseBeeper(std::string_view name) {
  constexpr float kHz = 1100;
  const int n = Frames(1.0);
  const int beep = Frames(0.5);
  const int ramp = Frames(0.004);
  Wave w(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < beep; ++i) {
    const float t = Seconds(i);
    // Ramps of 4 ms at both ends of the beep; a tone switched on or off at once would click. The
    // second half of the buffer stays silent as the pause.
    const float edge = std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(beep - i) / ramp});
    w[static_cast<size_t>(i)] = edge * (Sine(kHz * t) + 0.3f * Sine(3 * kHz * t));
  }
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr HeadlightClick(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.09)), 0.0f);
  Rng rng(31);
  Click(w, 0.0, 3200, 0.004f, 1.0f, rng);
  Click(w, 0.018, 1500, 0.006f, 0.6f, rng);
  FadeEdges(w, 0, Frames(0.01));
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr HandbrakeHiss(std::string_view name) {
  const int n = Frames(1.4);
  Wave w(static_cast<size_t>(n), 0.0f);
  Rng rng(41);
  Biquad high, low;
  high.SetBandpass(4500, 0.8f);
  low.SetBandpass(2500, 1.0f);
  for (int i = 0; i < n; ++i) {
    const float t = Seconds(i);
    // A 10 ms rise, a long decay and a 1.5 times stronger first 60 ms, for the initial burst of
    // air.
    const float level = std::min(1.0f, t / 0.01f) * Decay(t, 0.45f) * (t < 0.06f ? 1.5f : 1.0f);
    const float x = rng.Bipolar();
    const float valve = Sine(120.0f * t) * Decay(t, 0.02f);
    // Both band-passes hear the same noise sample, so the two bands belong to one hiss.
    w[static_cast<size_t>(i)] = level * (0.8f * high.Process(x) + 0.5f * low.Process(x)) + 0.6f * valve;
  }
  // After 1.4 s the hiss is still slightly audible, only about three decay times in, so the end is
  // faded to avoid a cut.
  FadeEdges(w, 0, Frames(0.05));
  Normalize(w, 0.7f);
  return Mono(name, std::move(w));
}

AudioClipPtr CoinCounter(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.36)), 0.0f);
  constexpr float kDetune[] = {1.0f, 1.03f, 0.98f};
  for (int k = 0; k < 3; ++k) {
    // Strikes every 0.12 s, each 0.11 s long: the last ends at 0.35 s, just inside the 0.36 s
    // buffer, so nothing wraps to the start.
    const int64_t start = Frames(0.12 * k);
    for (int64_t j = 0; j < Frames(0.11); ++j) {
      const float t = Seconds(j);
      const float d = kDetune[k];
      AddWrapped(w, start + j,
                 Sine(2400 * d * t) * Decay(t, 0.04f) + 0.6f * Sine(3636 * d * t) * Decay(t, 0.025f) +
                     0.35f * Sine(5200 * d * t) * Decay(t, 0.015f));
    }
  }
  Normalize(w, 0.5f);
  return Mono(name, std::move(w));
}

AudioClipPtr WinFanfare(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(3.0)), 0.0f);
  Rng rng(51);
  constexpr float kRise[] = {67, 72, 76};  // G4 C5 E5, triplet pick-up
  for (int k = 0; k < 3; ++k) BrassNote(w, 0.12 * k, 0.09f, kRise[k], 0.5f, 0);
  // The chord enters at 0.38 s, after pick-up notes at 0, 0.12 and 0.24 s. With hold and release
  // it ends at 2.33 s, well within the 3 s buffer.
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) BrassNote(w, 0.38, 1.7f, note, 0.4f, 0.006f);
  BrassNote(w, 0.38, 1.2f, 48, 0.5f, 0);  // low C underneath
  // Cymbal: a short swell into a crash on the chord.
  Biquad bp;
  bp.SetBandpass(7000, 0.5f);
  for (int64_t j = 0; j < Frames(2.4); ++j) {
    const float t = Seconds(j) + 0.2f;
    // Here t is the time in the clip, which starts the cymbal at 0.2 s. The level climbs to 0.3 by
    // 0.38 s, then jumps to the full crash together with the chord; at 0.29 s it is 0.15.
    const float level = t < 0.38f ? (t - 0.2f) / 0.18f * 0.3f : Decay(t - 0.38f, 0.6f);
    AddWrapped(w, Frames(0.2) + j, 0.25f * level * bp.Process(rng.Bipolar()));
  }
  FadeEdges(w, 0, Frames(0.2));
  Normalize(w, 0.8f);
  return Mono(name, std::move(w));
}

AudioClipPtr FailSting(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(2.3)), 0.0f);
  constexpr float kNotes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4: the sad trombone
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    // Notes start every 0.32 s, and their 0.2 s release overlaps the next one. The last is held
    // for 0.95 s and ends at 2.11 s, inside the 2.3 s buffer.
    const float hold = last ? 0.95f : 0.26f;
    const int64_t start = Frames(0.32 * k);
    const float hz = MidiToHz(kNotes[k]);
    OnePole lp;
    float phase = 0;
    for (int64_t j = 0; j < Frames(hold + 0.2); ++j) {
      const float t = Seconds(j);
      const float env = Adsr(t, hold, 0.03f, 0.1f, 0.85f, 0.2f);
      const float vib = last ? 1.0f + 0.012f * std::min(1.0f, t / 0.4f) * Sine(6.0f * t) : 1.0f;
      const float dt = hz * vib / kRate;
      phase += dt;
      // Half a sine over the note moves the cutoff from 400 Hz up to 1900 Hz and back. The min
      // holds the angle at half a turn during the release; beyond it the sine would turn negative
      // and push the cutoff below 400 Hz.
      lp.SetLowpass(400.0f + 1500.0f * std::sin(3.14159f * std::min(1.0f, t / (hold + 0.05f))));  // the "wah"
      AddWrapped(w, start + j, 0.6f * env * lp.Low(Saw(phase, dt)));
    }
  }
  FadeEdges(w, 0, Frames(0.1));
  Normalize(w, 0.75f);
  return Mono(name, std::move(w));
}

AudioClipPtr Footsteps(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(1.0)), 0.0f);
  Rng rng(61);
  // Two steps half a second apart in a 1 s buffer, so the pace stays even when it repeats.
  for (double at : {0.05, 0.55}) {
    const int64_t start = Frames(at);
    OnePole thudNoise;
    thudNoise.SetLowpass(300);
    Biquad crunch;
    crunch.SetBandpass(1800.0f + 600.0f * rng.Uniform(), 0.7f);
    for (int64_t j = 0; j < Frames(0.2); ++j) {
      const float t = Seconds(j);
      const float thud = Sine(70.0f * t) * Decay(t, 0.04f) + 2.0f * thudNoise.Low(rng.Bipolar()) * Decay(t, 0.03f);
      const float grain = rng.Uniform() < 0.3f ? rng.Bipolar() : 0.0f;  // gravel: sparse grains
      // The gravel starts 10 ms after the heel. Before that the time passed to Decay is negative,
      // so the last factor mutes it, while the filter keeps running on the grains.
      const float gravel = crunch.Process(grain) * Decay(t - 0.01f, 0.03f) * (t > 0.01f ? 1.0f : 0.0f);
      AddWrapped(w, start + j, 0.8f * thud + 1.2f * gravel);
    }
  }
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr PipeClank(std::string_view name) {
  struct Partial {
    float hz, amp, decay;
  };
  // The frequencies are not whole multiples of the lowest (1120 / 430 is about 2.6), which makes
  // it sound like metal rather than a musical note. Higher partials die away sooner.
  constexpr Partial kPartials[] = {{430, 1.0f, 0.35f}, {1120, 0.7f, 0.22f}, {1897, 0.5f, 0.15f},
                                   {2730, 0.35f, 0.1f}, {3890, 0.25f, 0.06f}};
  Wave w(static_cast<size_t>(Frames(1.1)), 0.0f);
  Rng rng(71);
  // The main blow and a weaker bounce 90 ms later. Both stop at 1 s in the clip, since the bounce
  // runs for the shorter 1.0 - at.
  for (auto [at, gain] : {std::pair{0.0, 1.0f}, std::pair{0.09, 0.4f}}) {
    const int64_t start = Frames(at);
    for (int64_t j = 0; j < Frames(1.0 - at); ++j) {
      const float t = Seconds(j);
      float s = 0.8f * rng.Bipolar() * Decay(t, 0.002f);
      for (const auto& p : kPartials) s += p.amp * Sine(p.hz * t) * Decay(t, p.decay);
      AddWrapped(w, start + j, gain * s);
    }
  }
  FadeEdges(w, 0, Frames(0.05));
  Normalize(w, 0.7f);
  return Mono(name, std::move(w));
}

AudioClipPtr LifterWhine(std::string_view name) {
  const int n = Frames(2.0);
  const int fade = Frames(0.2);
  // The extra 0.2 s is material for the fold at the seam. The tones repeat exactly after 2 s, but
  // the noise does not and needs it.
  Wave w(static_cast<size_t>(n + fade), 0.0f);
  Rng rng(81);
  for (int i = 0; i < n + fade; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double motorPhase = 120.0 * t;
    // Whine wanders 30 Hz around 1240 Hz every 2 s (phase form keeps the loop periodic).
    const double whinePhase = 1240.0 * t - 30.0 / (kTwoPi * 0.5) * std::cos(kTwoPi * 0.5 * t);
    const float ripple = 1.0f + 0.15f * std::sin(kTwoPi * 8.0f * static_cast<float>(t));
    const float motor = Saw(static_cast<float>(motorPhase - std::floor(motorPhase)), 120.0f / kRate);
    const float whine = std::sin(kTwoPi * static_cast<float>(whinePhase - std::floor(whinePhase)));
    w[static_cast<size_t>(i)] = ripple * (0.35f * motor + 0.3f * whine) + 0.08f * rng.Bipolar();
  }
  // The fold must come before the loop filter, which treats the end of the buffer as joined to its
  // start.
  FoldTail(w, fade);
  LowpassLoop(w, 3500);
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

// Variant 0 is a close strike: shorter, faster to rise, brighter and with a crack at the front.
// Every other value gives a distant roll, each with its own noise seed.
AudioClipPtr Thunder(std::string_view name, int variant) {
  const bool close = variant == 0;
  const int n = Frames(close ? 5.0 : 6.0);
  Wave w(static_cast<size_t>(n), 0.0f);
  Rng rng(91 + static_cast<uint64_t>(variant));
  struct Bump {
    float at, width, gain;
  };
  std::vector<Bump> bumps;
  // Four later swells make the thunder roll. Values inside braces are evaluated left to right, so
  // the random draws keep a fixed order and the result is repeatable.
  for (int k = 0; k < 4; ++k) bumps.push_back({rng.Range(0.2f, 2.5f), rng.Range(0.15f, 0.5f), rng.Range(0.5f, 1.0f)});
  float brown = 0;
  OnePole rumble, crack;
  rumble.SetLowpass(close ? 200.0f : 120.0f);
  crack.SetLowpass(1500);
  for (int i = 0; i < n; ++i) {
    const float t = Seconds(i);
    // Summed noise gives the deep rumble; the factor 0.995 lets old values leak away, so the sum
    // cannot wander off without limit.
    brown = 0.995f * brown + 0.05f * rng.Bipolar();
    float level = std::min(1.0f, t / (close ? 0.1f : 0.6f)) * Decay(t, 1.6f);
    // Each swell is a bell curve around its time. At the centre it adds 0.6 times its gain, and
    // one width away about 0.61 of that.
    for (const auto& b : bumps) level += b.gain * std::exp(-0.5f * ((t - b.at) / b.width) * ((t - b.at) / b.width)) * 0.6f;
    float s = 3.0f * level * rumble.Low(brown);
    if (close) s += crack.High(rng.Bipolar()) * Decay(t, 0.08f);
    w[static_cast<size_t>(i)] = s;
  }
  HighpassLoop(w, 20);
  // Comes after the high-pass, which wraps around the buffer and could leave the first samples
  // away from zero.
  FadeEdges(w, Frames(0.005), Frames(0.5));
  Normalize(w, 0.9f);
  return Mono(name, std::move(w));
}

AudioClipPtr RainLoop(std::string_view name) {
  const int n = Frames(4.0);
  const int fade = Frames(0.25);
  Wave w(static_cast<size_t>(n + fade), 0.0f);
  Rng rng(101);
  OnePole hp, lp;
  hp.SetLowpass(400);
  lp.SetLowpass(6000);
  // A high-pass at 400 Hz and a low-pass at 6000 Hz leave the steady hiss under the drops.
  for (int i = 0; i < n + fade; ++i) w[static_cast<size_t>(i)] = 0.5f * lp.Low(hp.High(rng.Bipolar()));
  for (int drop = 0; drop < 1600; ++drop) {  // 400 drops a second
    // Drops start within the first 4 s only. One that begins just before the end runs into the
    // extra tail, and the fold carries it round to the start of the loop.
    const int64_t start = static_cast<int64_t>(rng.Uniform() * static_cast<float>(n));
    const float hz = rng.Range(2000, 5000);
    const float gain = rng.Range(0.05f, 0.3f);
    for (int64_t j = 0; j < Frames(0.015); ++j) {
      const float t = Seconds(j);
      AddWrapped(w, start + j, gain * Sine(hz * t) * Decay(t, 0.003f));
    }
  }
  FoldTail(w, fade);
  Normalize(w, 0.5f);
  return Mono(name, std::move(w));
}

AudioClipPtr ButtonClick(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.06)), 0.0f);
  Rng rng(111);
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = Seconds(static_cast<int64_t>(i));
    w[i] = Sine(1800 * t) * Decay(t, 0.008f) + 0.5f * Sine(900 * t) * Decay(t, 0.012f) +
           0.4f * rng.Bipolar() * Decay(t, 0.001f);
  }
  FadeEdges(w, 0, Frames(0.01));
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr Ding(std::string_view name) {
  struct Partial {
    float ratio, amp, decay;
  };
  constexpr Partial kBell[] = {{1.0f, 1.0f, 1.2f}, {2.0f, 0.6f, 0.8f}, {2.76f, 0.4f, 0.5f}, {5.4f, 0.25f, 0.25f},
                               {8.93f, 0.15f, 0.12f}};
  constexpr float kBase = 880;
  Wave w(static_cast<size_t>(Frames(1.5)), 0.0f);
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = Seconds(static_cast<int64_t>(i));
    // The upper partials fade faster than the base tone, so the bell begins bright and ends almost
    // pure. The highest lies at 880 * 8.93, about 7858 Hz.
    for (const auto& p : kBell) w[i] += p.amp * Sine(kBase * p.ratio * t) * Decay(t, p.decay);
  }
  // The base tone, with a decay of 1.2 s, is still ringing at 1.5 s, so the last 0.1 s is faded
  // out.
  FadeEdges(w, Frames(0.001), Frames(0.1));
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr WheelTick(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.035)), 0.0f);
  Rng rng(121);
  Click(w, 0.0, 3500, 0.004f, 1.0f, rng);
  FadeEdges(w, 0, Frames(0.005));
  Normalize(w, 0.5f);
  return Mono(name, std::move(w));
}

AudioClipPtr TypeTick(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.04)), 0.0f);
  Rng rng(131);
  NoiseBurst(w, 0.0, 3000, 2.0f, 0.005f, 1.0f, rng);
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = Seconds(static_cast<int64_t>(i));
    w[i] += 0.5f * Sine(200 * t) * Decay(t, 0.008f);
  }
  FadeEdges(w, 0, Frames(0.005));
  Normalize(w, 0.5f);
  return Mono(name, std::move(w));
}

AudioClipPtr Whistle(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.7)), 0.0f);
  Rng rng(141);
  Biquad breath;
  breath.SetBandpass(2800, 4.0f);
  float phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = Seconds(static_cast<int64_t>(i));
    const bool blowing = (t > 0.0f && t < 0.25f) || (t > 0.35f && t < 0.65f);
    const float local = t < 0.3f ? t : t - 0.35f;
    const float env = blowing ? std::min({1.0f, local / 0.01f, (0.25f - local) / 0.02f}) : 0.0f;
    const float trill = 1.0f + 0.05f * Sine(40.0f * t);  // the pea rattling in the whistle
    // The trill swings the pitch between 2660 and 2940 Hz forty times a second. The phase is
    // summed because multiplying a changing frequency by t would make the swing grow with time.
    phase += 2800.0f * trill / kRate;
    w[i] = env * (Sine(phase) + 0.3f * breath.Process(rng.Bipolar()));
  }
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr Ratchet(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.9)), 0.0f);
  Rng rng(151);
  for (int k = 0; k < 12; ++k) {
    // Twelve clicks at 14 a second: the last starts at about 0.786 s and is over before the 0.9 s
    // buffer ends. Their pitch cycles through 1500, 1560 and 1620 Hz so that they do not sound
    // copied.
    const double at = k / 14.0;
    NoiseBurst(w, at, 2200, 3.0f, 0.006f, 1.0f, rng);
    Click(w, at, 1500.0f + 60.0f * static_cast<float>(k % 3), 0.01f, 0.5f, rng);
  }
  FadeEdges(w, 0, Frames(0.05));
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

AudioClipPtr PushScrape(std::string_view name) {
  const int n = Frames(1.0);
  const int fade = Frames(0.15);
  Wave w(static_cast<size_t>(n + fade), 0.0f);
  Rng rng(161);
  Biquad bp;
  bp.SetBandpass(900, 1.2f);
  for (int i = 0; i < n + fade; ++i) {
    const float t = Seconds(i);
    // Two whole cycles fit the 1 s loop, so the tail has the same push level as the start it is
    // folded onto.
    const float push = 0.6f + 0.4f * Sine(2.0f * t);  // two shoves a second
    // About half of the samples have full strength and the rest a fifth of it, which makes the
    // noise rougher than an even hiss.
    const float grit = rng.Uniform() < 0.5f ? rng.Bipolar() : 0.2f * rng.Bipolar();
    w[static_cast<size_t>(i)] = push * bp.Process(grit);
  }
  FoldTail(w, fade);
  Normalize(w, 0.5f);
  return Mono(name, std::move(w));
}

AudioClipPtr MissionChime(std::string_view name) {
  Wave w(static_cast<size_t>(Frames(0.9)), 0.0f);
  for (auto [at, hz] : {std::pair{0.0, 1046.5f}, std::pair{0.15, 1568.0f}}) {
    const int64_t start = Frames(at);
    // Both notes ring until the end of the buffer, the second for 0.75 s, so neither wraps and the
    // closing fade covers both.
    for (int64_t j = 0; j < Frames(0.9 - at); ++j) {
      const float t = Seconds(j);
      AddWrapped(w, start + j, (Sine(hz * t) + 0.3f * Triangle(hz * 2 * t)) * Decay(t, 0.25f));
    }
  }
  FadeEdges(w, Frames(0.002), Frames(0.1));
  Normalize(w, 0.6f);
  return Mono(name, std::move(w));
}

}  // namespace fh::content::sounds
