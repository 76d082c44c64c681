/*
 * Plays an audio source, either through a named operation or when a frame finds the shared
 * PlayingDing flag raised.
 */
#include "truck/PlayDingSound.h"

#include "platform/core/Inspector.h"

namespace fh {

PlayDingSound::PlayDingSound() {
  Bind(kPlayDingOnce, [this] { PlayDingOnce(); });
  RegisterStatics();
}

void PlayDingSound::RegisterStatics() {
  Inspection::RegisterStatic("PlayDingSound", [](Inspector& in) { in.Field("PlayingDing", PlayingDing); });
}

void PlayDingSound::OnCreate() {
  if (!AudSrc) AudSrc = GetComponent<AudioSource>();
}

// The flag is static, so a request raised before this start is dropped here.
void PlayDingSound::OnStart() { PlayingDing = false; }

void PlayDingSound::OnFrame() {
  if (!PlayingDing) return;
  PlayDingOnce();
  // Lowered after one play, or the ding would restart every frame.
  PlayingDing = false;
}

void PlayDingSound::PlayDingOnce() {
  if (!AudSrc) {
    Log::Error(sceneObject()->name + ": PlayDingSound has no audio source");
    return;
  }
  AudSrc->Play();
}

void PlayDingSound::Inspect(Inspector& in) { in.Field("AudSrc", AudSrc); }

}  // namespace fh
