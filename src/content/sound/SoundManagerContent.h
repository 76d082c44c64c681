#pragma once
// The gameplay scene's sound manager: one object holding the SoundManager, with one child per
// audio source it registers, each carrying its synthesised clip.

namespace fh {
class SoundManager;
class Transform;
}  // namespace fh

namespace fh::content {

// Builds the "SoundManager" object under `parent` (may be null: a scene root) and returns its
// manager, already registered as SoundManager.instance. The engine's source goes under
// `truckSounds` when given (the level's truck sound group, off while a stop holds the truck).
SoundManager* AddSoundManager(Transform* parent, Transform* truckSounds = nullptr);

}  // namespace fh::content
