#pragma once
// Clips by name for the whole run. Content adds finished clips, or recipes that make a clip the
// first time its name is asked for (synthesis costs time, and a run needs only some sounds);
// either way every later request gets the same clip.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fh {

class ClipLibrary {
 public:
  using Recipe = std::function<AudioClipPtr(std::string_view name)>;

  // The clip of that name, made on first use; an unknown name logs one line and gives null.
  static AudioClipPtr Get(std::string_view name);
  // The same without the log line.
  static AudioClipPtr Find(std::string_view name);
  // Adds (or replaces) a clip under its own name.
  static void Add(AudioClipPtr clip);
  // Adds a recipe for a clip of that name, called on the first Get or Find of it. A clip
  // already made under the name is kept.
  static void AddRecipe(std::string name, Recipe recipe);
  // Every name Get knows: the recipes and the added clips.
  static std::vector<std::string> Names();
};

}  // namespace fh
