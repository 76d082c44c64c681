/*
 * Creates clips from finished samples or from a render function, and converts clip fields to and
 * from JSON by name. FromFloat and FromInt16 clips are ready at once; a Deferred clip starts not
 * ready, and Load fills it on first use. The ready flag is what readers check before touching the
 * samples, so it is set last.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/audio/ClipLibrary.h"

namespace fh {

AudioClip::AudioClip(std::string clipName, int frequency, int channels)
    : name(std::move(clipName)), frequency_(frequency), channels_(channels) {
  assert(frequency > 0 && "AudioClip needs a positive sample rate");
  assert(channels > 0 && "AudioClip needs at least one channel");
}

AudioClipPtr AudioClip::FromFloat(std::string name, int frequency, int channels, std::vector<float> samples) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels));
  clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
  // Cuts off an incomplete last frame: 7 stereo samples make 3 frames, and 6 samples are kept.
  samples.resize(static_cast<size_t>(clip->frames_ * channels));
  clip->float_ = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, int frequency, int channels, std::vector<int16_t> samples) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels));
  clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
  samples.resize(static_cast<size_t>(clip->frames_ * channels));
  clip->pcm16_ = std::move(samples);
  clip->int16_ = true;
  return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, int frequency, int channels, int64_t frames,
                                 std::function<std::vector<int16_t>()> render) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels));
  clip->frames_ = std::max<int64_t>(0, frames);
  // Set before rendering so that isInt16 already answers correctly.
  clip->int16_ = true;
  clip->render_ = std::move(render);
  clip->ready_.store(false, std::memory_order_release);
  return clip;
}

void AudioClip::Load() const {
  std::lock_guard lock(loadMutex_);
  // Checked again under the lock: a thread that waited here while another rendered must not render
  // a second time.
  if (ready_.load(std::memory_order_acquire)) return;
  std::vector<int16_t> samples = render_ ? render_() : std::vector<int16_t>();
  assert(static_cast<int64_t>(samples.size()) == frames_ * channels_ && "a deferred clip rendered another length");
  // Forces the promised length, cutting extra samples or padding with silence, so every in-range
  // frame can be indexed.
  samples.resize(static_cast<size_t>(frames_ * channels_));
  pcm16_ = std::move(samples);
  // Frees whatever the render function captured.
  render_ = nullptr;
  // The release store pairs with the acquire in loaded(), so a thread that sees true also sees the
  // samples.
  ready_.store(true, std::memory_order_release);
}

nlohmann::json Codec<AudioClipPtr>::Encode(const AudioClipPtr& clip) {
  return clip ? nlohmann::json(clip->name) : nlohmann::json(nullptr);
}

bool Codec<AudioClipPtr>::Decode(const nlohmann::json& j, AudioClipPtr& clip) {
  if (j.is_null()) {
    clip = nullptr;
    return true;
  }
  if (!j.is_string()) return false;
  AudioClipPtr found = ClipLibrary::Find(j.get<std::string>());
  // An unknown name fails and leaves the field's current clip in place, whereas JSON null clears
  // it.
  if (!found) return false;
  clip = std::move(found);
  return true;
}

}  // namespace fh
