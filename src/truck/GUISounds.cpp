/*
 * Exposes the click as a named operation; the audio source is looked up at each click, and without
 * one an error is logged.
 */
#include "truck/GUISounds.h"

#include "platform/core/Inspector.h"

namespace fh {

GUISounds::GUISounds() {
  Bind(kButtonClicked, [this] { ButtonClicked(); });
}

void GUISounds::ButtonClicked() {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) {
    Log::Error(sceneObject()->name + ": GUISounds has no audio source");
    return;
  }
  source->set_clip(ButtonClick);
  source->Play();
}

void GUISounds::Inspect(Inspector& in) { in.Field("ButtonClick", ButtonClick); }

}  // namespace fh
