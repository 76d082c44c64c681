#pragma once
// The menu's pictures, painted in code and kept for the run: a padlock, a coin, a round dot,
// a vertical gradient and a chequered flag. Glyphs of the UI font (the tick, the star, the
// arrows) cover the rest.
#include <memory>

#include "platform/core/Color.h"

namespace fh {
class Texture2D;
}

namespace fh::content::widgets {

std::shared_ptr<Texture2D> LockIcon();
std::shared_ptr<Texture2D> CoinIcon();
std::shared_ptr<Texture2D> DotIcon();
// Top colour at the top row, bottom colour at the bottom row.
std::shared_ptr<Texture2D> VerticalGradient(Color top, Color bottom);
std::shared_ptr<Texture2D> RaceFlag();

// The glyphs the menu uses.
inline constexpr const char* kTickGlyph = "\u2713";
inline constexpr const char* kStarGlyph = "\u2605";
inline constexpr const char* kPreviousGlyph = "\u25C0";
inline constexpr const char* kNextGlyph = "\u25B6";

}  // namespace fh::content::widgets
