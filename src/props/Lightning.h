#pragma once
// Thunder and lightning, repeating while the object is enabled: a quiet spell of offMin..offMax
// seconds, a short flash (scene, fog and sky lit up by a bright cold light), 0.25..1 s
// later the thunder (a random clip of Thunder on the object's audio source, over whatever it
// plays), then onMin..onMax seconds before the next quiet spell.
//
// For scripted scenes: Strike() flashes and thunders at once, outside the schedule.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Color.h"

namespace fh {

class Lightning : public Component {
  FH_COMPONENT(Lightning)

 public:
  static constexpr const char* kStrike = "Strike";  // named operation
  static constexpr float kThunderDelayMin = 0.25f;  // s from the flash to the thunder
  static constexpr float kThunderDelayMax = 1.0f;
  static constexpr float kFlashSeconds = 0.3f;
  static constexpr float kFlashAmbient = 3.0f;
  static constexpr float kFlashSkyExposure = 2.5f;  // times the sky's own      // ambient light intensity while flashing
  static constexpr Color kFlashFog = Color::Rgb(190, 200, 225);

  float offMin = 5.0f, offMax = 30.0f;  // s between strikes
  float onMin = 0.05f, onMax = 0.1f;    // s after the thunder before the next quiet spell
  std::vector<AudioClipPtr> Thunder;

  int strikes = 0;  // thunder claps played since the object was enabled

  Lightning();
  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& in) override;

  void Strike();
  bool flashing() const { return flashing_; }

 private:
  Sequence Schedule();
  Sequence Flash(float seconds);
  void PlayThunder();
  void SetFlash(bool on);
  bool flashing_ = false;
  float keptAmbient_ = 1.0f;
  Color keptFog_;
  float keptExposure_ = 1.0f;
};

}  // namespace fh
