#pragma once
// A sound: immutable sample data shared by every source that plays it. Samples are interleaved
// frames of `channels` values, stored as float (-1..1) or int16; the mixer reads both.
// Clips are held through AudioClipPtr so a clip lives as long as any source or voice uses it.
// A deferred clip knows its length at once and renders its samples on first use, so headless
// runs, which only need lengths, never pay for rendering long music.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fh {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static AudioClipPtr FromFloat(std::string name, int frequency, int channels, std::vector<float> samples);
  static AudioClipPtr FromInt16(std::string name, int frequency, int channels, std::vector<int16_t> samples);
  // `render` must give frames * channels interleaved samples; it runs once, on first use.
  static AudioClipPtr Deferred(std::string name, int frequency, int channels, int64_t frames,
                               std::function<std::vector<int16_t>()> render);

  std::string name;

  int frequency() const { return frequency_; }   // sample frames per second
  int channels() const { return channels_; }     // 1 mono, 2 stereo
  int64_t samples() const { return frames_; }    // length in sample frames
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }  // seconds
  bool isInt16() const { return int16_; }
  bool loaded() const { return ready_.load(std::memory_order_acquire); }
  // Renders a deferred clip now. The game thread calls it before a clip plays on the sound
  // device, so the device's thread never waits for rendering.
  void Load() const;

  // One channel of one frame as a float in -1..1; frame and channel must be in range.
  float Sample(int64_t frame, int channel) const {
    if (!loaded()) Load();
    const int64_t i = frame * channels_ + channel;
    return int16_ ? pcm16_[i] * (1.0f / 32768.0f) : float_[i];
  }

 private:
  AudioClip(std::string clipName, int frequency, int channels);

  int frequency_ = 44100;
  int channels_ = 1;
  int64_t frames_ = 0;
  bool int16_ = false;
  std::vector<float> float_;
  mutable std::vector<int16_t> pcm16_;
  mutable std::atomic<bool> ready_{true};
  mutable std::mutex loadMutex_;
  mutable std::function<std::vector<int16_t>()> render_;
};

// Inspection of clip fields: a clip travels as its name; a name is looked up in the ClipLibrary.
template <class T>
struct Codec;
template <>
struct Codec<AudioClipPtr> {
  static nlohmann::json Encode(const AudioClipPtr& clip);
  static bool Decode(const nlohmann::json& j, AudioClipPtr& clip);
};

}  // namespace fh
