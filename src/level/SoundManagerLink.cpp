#include "level/SoundManagerLink.h"

#include "level/LateBound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace fh::level {
namespace {

constexpr const char* kSoundManager = "SoundManager";

}  // namespace

AudioSource* BackgroundMusic() {
  GameObject* source = late::GetObject(late::Instance(kSoundManager), "BGM");
  return source ? source->GetComponent<AudioSource>() : nullptr;
}

std::optional<bool> RaceTruckSound() {
  const auto value = late::Get(late::Instance(kSoundManager), "Race_TruckSound");
  if (!value || !(value->is_boolean() || value->is_number())) return std::nullopt;
  return value->is_boolean() ? value->get<bool>() : value->get<double>() != 0;
}

}  // namespace fh::level
