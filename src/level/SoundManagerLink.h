#pragma once
// The sound manager's parts the level start uses: the background music and the truck's engine
// sound source. Without a sound manager both read as absent and the steps that need them are
// skipped.
namespace fh {
class AudioSource;
}

namespace fh::level {

// Whether a sound manager is in the scene.
bool HasSoundManager();
// SoundManager.instance.BGM's audio source, or null.
AudioSource* BackgroundMusic();
// SoundManager.instance.Race_TruckSound, the source the truck's controller plays its engine on;
// null without a sound manager or when it holds none.
AudioSource* RaceTruckSound();

}  // namespace fh::level
