// The SETTINGS screen in the real main menu: its volume sliders scale the mixer's output at
// once and are stored.
#include <algorithm>
#include <cmath>
#include <vector>

#include "menu/MenuFixture.h"
#include "menu/OptionsMenu.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "progress/DesktopSettings.h"

namespace fh::testing {
namespace {

// The loudest sample of the next `seconds` of the mix.
float MixPeak(double seconds) {
  // Two floats per frame, so 0.1 s asks for 4410 frames and a buffer of 8820; Mix is given the
  // frame count, half the size.
  std::vector<float> out(static_cast<size_t>(seconds * 44100) * 2);
  AudioSystem::Get().mixer().Mix(out.data(), static_cast<int>(out.size() / 2));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  return peak;
}

AudioClipPtr Tone() {
  std::vector<float> samples(44100);
  // 0.0627 radians a sample makes a cycle of about 100 samples, near 440 Hz. A 0.1 s window then
  // holds some 44 cycles, so its peak is close to the true amplitude wherever it starts.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(static_cast<float>(i) * 0.0627f);
  return AudioClip::FromFloat("tone", 44100, 1, std::move(samples));
}

TEST_F(MenuScene, TheVolumeSlidersScaleTheMixAtOnceAndAreStored) {
  NotFirstStart();
  LoadMenu();
  OptionsMenu* options = FindFirst<OptionsMenu>();
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->effectsVolume && options->musicVolume);
  // Silences whatever the menu is playing; its sound would add to the peaks measured below.
  AudioSystem::Get().mixer().StopAll();

  auto* effect = SceneObject::Create("Effect")->AddComponent<AudioSource>();
  effect->set_clip(Tone());
  effect->set_loop(true);
  effect->Play();
  // This peak is the yardstick for the later ones, so the test needs no assumption about the
  // mixer's own gain.
  const float full = MixPeak(0.1);
  ASSERT_GT(full, 0.5f);

  options->effectsVolume->set_value(50);
  EXPECT_NEAR(MixPeak(0.1), full * 0.5f, 0.02f);
  EXPECT_EQ(Prefs::GetInt(keys::EffectsVolume), 50);
  options->musicVolume->set_value(0);
  EXPECT_NEAR(MixPeak(0.1), full * 0.5f, 0.02f) << "the music volume leaves effects alone";
  effect->set_music(true);
  EXPECT_NEAR(MixPeak(0.1), 0.0f, 1e-4f) << "a music source follows the music volume";
  EXPECT_EQ(Prefs::GetInt(keys::MusicVolume), 0);
}

}  // namespace
}  // namespace fh::testing
