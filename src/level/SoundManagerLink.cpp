#include "level/SoundManagerLink.h"

#include "level/LateBound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh::level {
namespace {

constexpr const char* kSoundManager = "SoundManager";

AudioSource* SourceField(const char* field) {
  SceneObject* holder = late::GetObject(late::Instance(kSoundManager), field);
  return holder ? holder->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

bool HasSoundManager() { return late::Instance(kSoundManager) != nullptr; }

AudioSource* BackgroundMusic() { return SourceField("BGM"); }

AudioSource* RaceTruckSound() { return SourceField("Race_TruckSound"); }

}  // namespace fh::level
