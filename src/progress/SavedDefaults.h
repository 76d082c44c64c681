#pragma once
// The reads whose absent case is not plain 0 / "": a default of their own, or absence as a
// case of its own.
#include <optional>
#include <string>

#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::progress {

inline constexpr int kCoinsCountDefault = 3000;  // fortune wheel coins on a first run

inline int CoinsCount() { return Prefs::GetInt(keys::COINS_COUNT, kCoinsCountDefault); }

// Chase camera far (view 0) until the player has picked a view.
inline int CurrentCamera() {
  return Prefs::HasKey(keys::CurrentCamera) ? Prefs::GetInt(keys::CurrentCamera) : 0;
}

// nullopt until a steering input has been chosen; the drive panel then writes "button".
inline std::optional<std::string> ControlType() {
  if (!Prefs::HasKey(keys::controltype)) return std::nullopt;
  return Prefs::GetString(keys::controltype);
}

// True on the very first main-menu start: "NewUser" is written (as 0) only after it.
inline bool IsFirstStart() { return !Prefs::HasKey(keys::NewUser); }

}  // namespace fh::progress
