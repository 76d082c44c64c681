#pragma once
// The sound manager's parts the level start uses: the background music source and the
// truck-sound setting. The sound manager arrives with the gameplay loop; until then both read
// as absent and the steps that need them are skipped.
#include <optional>

namespace fh {
class AudioSource;
}

namespace fh::level {

// SoundManager.instance.BGM, or null.
AudioSource* BackgroundMusic();
// SoundManager.instance.Race_TruckSound, or nullopt without a sound manager.
std::optional<bool> RaceTruckSound();

}  // namespace fh::level
