/*
 * Mixes the voices of all sources into one stereo buffer, or only moves them along when no samples
 * are wanted. Control calls change a source's parameters and voices under mutex_; Mix or Advance
 * later walks the same sources under that lock. Both move voices through Step, so looping and
 * ending follow one rule. A stopped voice goes to the source's stopping list, where Mix fades it
 * out, while queries already treat it as gone.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace fh {
namespace {

constexpr double kEndTolerance = 1e-6;  // clip frames; absorbs rounding of summed steps

}  // namespace

// At least 1, because MixVoice divides by the rate.
Mixer::Mixer(int outputRate) : outputRate_(std::max(1, outputRate)) {}

int Mixer::outputRate() const {
  std::lock_guard lock(mutex_);
  return outputRate_;
}

void Mixer::SetOutputRate(int framesPerSecond) {
  std::lock_guard lock(mutex_);
  outputRate_ = std::max(1, framesPerSecond);
}

// The caller must already hold mutex_ and keep it while using the pointer. Locking here would
// deadlock, as the mutex is not recursive.
Mixer::Source* Mixer::Find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const Mixer::Source* Mixer::Find(SourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

Mixer::SourceId Mixer::AddSource() {
  std::lock_guard lock(mutex_);
  const SourceId id = nextId_++;
  sources_[id] = Source{};
  return id;
}

void Mixer::RemoveSource(SourceId id) {
  std::lock_guard lock(mutex_);
  sources_.erase(id);
}

void Mixer::SetParams(SourceId id, const SourceParams& params) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->params = params;
}

void Mixer::Play(SourceId id, AudioClipPtr clip, double fromSeconds) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s || !clip || clip->samples() <= 0) return;
  // Seconds become clip frames: 0.5 s of a 44100 Hz clip starts at frame 22050. A start outside
  // the clip is moved to its nearer end.
  const double start = std::clamp(fromSeconds * clip->frequency(), 0.0, static_cast<double>(clip->samples()));
  // Must come before paused is cleared: FadeOut reads the flag, and a paused voice would otherwise
  // be heard again for the length of its fade.
  if (s->main) FadeOut(*s, std::move(*s->main));
  s->main = Voice{std::move(clip), start, 1.0f};
  s->paused = false;
}

void Mixer::PlayOneShot(SourceId id, AudioClipPtr clip, float volumeScale) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s || !clip || clip->samples() <= 0) return;
  s->oneShots.push_back(Voice{std::move(clip), 0.0, volumeScale});
}

void Mixer::FadeOut(Source& s, Voice v) {
  if (s.paused) return;  // silent already
  v.stopping = true;
  // Copied because the source's loop setting may change while this voice is still fading.
  v.loop = s.params.loop;
  s.stopping.push_back(std::move(v));
}

void Mixer::Stop(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s) return;
  if (s->main) FadeOut(*s, std::move(*s->main));
  for (auto& v : s->oneShots) FadeOut(*s, std::move(v));
  // Moving the voice out leaves the optional engaged, so only the reset makes the source report no
  // main voice.
  s->main.reset();
  s->oneShots.clear();
  s->paused = false;
}

void Mixer::StopMain(SourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s || !s->main) return;
  FadeOut(*s, std::move(*s->main));
  s->main.reset();
}

void Mixer::SetPaused(SourceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->paused = paused;
}

bool Mixer::IsPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && !s->paused && (s->main || !s->oneShots.empty());
}

bool Mixer::IsPaused(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->paused;
}

bool Mixer::HasMainVoice(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  return s && s->main.has_value();
}

double Mixer::Time(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = Find(id);
  if (!s || !s->main) return 0;
  return s->main->position / s->main->clip->frequency();
}

void Mixer::Seek(SourceId id, double seconds) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s || !s->main) return;
  const auto& clip = *s->main->clip;
  s->main->position = std::clamp(seconds * clip.frequency(), 0.0, static_cast<double>(clip.samples()));
}

void Mixer::SetListener(bool paused, float volume) {
  std::lock_guard lock(mutex_);
  listenerPaused_ = paused;
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::listenerPaused() const {
  std::lock_guard lock(mutex_);
  return listenerPaused_;
}

float Mixer::listenerVolume() const {
  std::lock_guard lock(mutex_);
  return listenerVolume_;
}

void Mixer::SetEffectsOff(bool off) {
  std::lock_guard lock(mutex_);
  effectsOff_ = off;
}

bool Mixer::effectsOff() const {
  std::lock_guard lock(mutex_);
  return effectsOff_;
}

void Mixer::SetGroupVolumes(float music, float effects) {
  std::lock_guard lock(mutex_);
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

float Mixer::musicVolume() const {
  std::lock_guard lock(mutex_);
  return musicVolume_;
}

float Mixer::effectsVolume() const {
  std::lock_guard lock(mutex_);
  return effectsVolume_;
}

// Cuts voices without a fade but keeps the sources and their parameters, so ids held elsewhere
// stay valid.
void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (auto& [id, s] : sources_) {
    s.main.reset();
    s.oneShots.clear();
    s.stopping.clear();
    s.paused = false;
  }
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& [id, s] : sources_) count += (s.main ? 1 : 0) + static_cast<int>(s.oneShots.size());
  return count;
}

// ---- time --------------------------------------------------------------------------------

bool Mixer::Audible(const Source& s) const { return !s.paused && (!listenerPaused_ || s.params.ignoreListenerPause); }

bool Mixer::Step(Voice& v, double clipFrames, bool loop) {
  const double length = static_cast<double>(v.clip->samples());
  v.position += clipFrames;
  if (v.position < length - kEndTolerance) return true;
  if (!loop) return false;
  // fmod keeps the overshoot, so loops do not drift: in a 1000-frame clip, 998 plus 5 gives 3. It
  // also copes with steps longer than the clip.
  v.position = std::fmod(v.position, length);
  // A position a hair below the end passes through fmod unchanged; it is taken as the start.
  if (v.position > length - kEndTolerance) v.position = 0;
  return true;
}

void Mixer::Advance(double seconds) {
  if (seconds <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& [id, s] : sources_) {
    // Fades exist only to be heard, so without output they end at once.
    s.stopping.clear();
    if (!Audible(s)) continue;
    // Pitch scales time: 0.5 s at pitch 2 moves a 44100 Hz clip by 44100 frames.
    const double rate = seconds * std::max(0.0f, s.params.pitch);
    if (s.main && !Step(*s.main, rate * s.main->clip->frequency(), s.params.loop)) s.main.reset();
    std::erase_if(s.oneShots, [&](Voice& v) { return !Step(v, rate * v.clip->frequency(), false); });
  }
}

// ---- mixing ------------------------------------------------------------------------------

void Mixer::MixVoice(Voice& v, const Source& s, bool loop, float* stereo, int frames, bool& alive) const {
  const AudioClip& clip = *v.clip;
  const int64_t length = clip.samples();
  const int channels = clip.channels();
  // Clip frames per output frame: a 22050 Hz clip at 44100 output and pitch 1 steps by 0.5.
  const double step = static_cast<double>(clip.frequency()) / outputRate_ * std::max(0.0f, s.params.pitch);
  const bool silent = s.params.mute || (effectsOff_ && !s.params.music);
  const float group = s.params.music ? musicVolume_ : effectsVolume_;
  // Silence is a gain of 0 rather than an early return, so the voice still moves and ends on time.
  const float gain = silent ? 0.0f : s.params.volume * v.volumeScale * listenerVolume_ * group;
  // At 44100 the ramp lasts about 88 frames, so each adds or takes about 0.011.
  const float fadeStep = static_cast<float>(1.0 / (kDeclickSeconds * outputRate_)) * (v.stopping ? -1.0f : 1.0f);
  for (int f = 0; f < frames; ++f) {
    v.fade = std::clamp(v.fade + fadeStep, 0.0f, 1.0f);
    if (v.stopping && v.fade <= 0) {
      alive = false;
      return;
    }
    const auto i0 = static_cast<int64_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i0));
    int64_t i1 = i0 + 1;
    // The last frame blends towards frame 0 when looping, otherwise towards silence, marked by -1.
    if (i1 >= length) i1 = loop ? 0 : -1;
    for (int c = 0; c < 2; ++c) {
      // A mono clip feeds both sides from channel 0.
      const int ch = std::min(c, channels - 1);
      // Play and Seek may leave the position exactly at the clip's length, so the index is held to
      // the last frame.
      const float a = clip.Sample(std::min(i0, length - 1), ch);
      const float b = i1 < 0 ? 0.0f : clip.Sample(i1, ch);
      // Linear interpolation: position 10.25 takes three quarters of frame 10 and one quarter of
      // frame 11.
      stereo[2 * f + c] += (a + (b - a) * frac) * gain * v.fade;
    }
    if (!Step(v, step, loop)) {
      alive = false;
      return;
    }
  }
}

// `stereo` must hold 2 * frames floats. The buffer is cleared before locking, so sources skipped
// as paused leave silence and the lock is held for less time.
void Mixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, s] : sources_) {
    if (!Audible(s)) continue;
    if (s.main) {
      bool alive = true;
      MixVoice(*s.main, s, s.params.loop, stereo, frames, alive);
      if (!alive) s.main.reset();
    }
    // The predicate does the mixing as well as the test; erase_if runs it exactly once per voice,
    // so none is mixed twice.
    std::erase_if(s.oneShots, [&](Voice& v) {
      bool alive = true;
      MixVoice(v, s, false, stereo, frames, alive);
      return !alive;
    });
    std::erase_if(s.stopping, [&](Voice& v) {
      bool alive = true;
      MixVoice(v, s, v.loop, stereo, frames, alive);
      return !alive;
    });
  }
  // Clamped only after summing: two voices at 0.8 give 1.6, which becomes 1.
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace fh
