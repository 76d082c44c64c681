/*
 * Lets two named operations start and stop one audio source, taken from the object itself when
 * none is set.
 */
#include "truck/SOund2.h"

#include "platform/core/Inspector.h"

namespace fh {

SOund2::SOund2() {
  Bind(kSoundOn, [this] { soundon(); });
  Bind(kSoundOff, [this] { soundoff(); });
}

void SOund2::OnCreate() {
  if (!source) source = GetComponent<AudioSource>();
}

void SOund2::soundon() {
  if (HasSource()) source->Play();
}

void SOund2::soundoff() {
  if (HasSource()) source->Stop();
}

// Logs on each failed request, so both operations can simply skip.
bool SOund2::HasSource() const {
  if (source) return true;
  Log::Error(sceneObject()->name + ": SOund2 has no audio source");
  return false;
}

void SOund2::Inspect(Inspector& in) { in.Field("source", source); }

}  // namespace fh
