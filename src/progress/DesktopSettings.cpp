/*
 * Keeps the display options and the two volumes in Prefs and passes the volumes to the audio
 * mixer. Loading goes through one range check, so a bad stored value ends as its default. A volume
 * setter must store before it applies, because applying reads both volumes back from the store.
 */
#include "progress/DesktopSettings.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::progress {
namespace {

// The stored int, or `fallback` when absent; a value outside lo..hi is removed with a line.
int Checked(std::string_view key, int lo, int hi, int fallback) {
  if (!Prefs::HasKey(key)) return fallback;
  const int v = Prefs::GetInt(key);
  if (v >= lo && v <= hi) return v;
  Log::Warning("settings: " + std::string(key) + " = " + std::to_string(v) + " is out of range " +
               std::to_string(lo) + ".." + std::to_string(hi) + "; the default is used");
  // With the key gone, the next read takes the absent path above and the warning is not repeated.
  Prefs::DeleteKey(key);
  return fallback;
}

// The bounds 0 and 1 mean that a stored 2 is dropped and the fallback used.
bool CheckedFlag(std::string_view key, bool fallback) { return Checked(key, 0, 1, fallback ? 1 : 0) == 1; }

}  // namespace

DisplaySettings LoadDisplaySettings() {
  DisplaySettings s;
  s.fullscreen = CheckedFlag(keys::Fullscreen, false);
  s.vsync = CheckedFlag(keys::Vsync, true);
  const int fov = Checked(keys::FieldOfView, 0, static_cast<int>(Display::kMaxFieldOfView), 0);
  // Zero stands for the camera's own angle, so the check above has to admit it; a value above 0
  // but under kMinFieldOfView loads as 0 too.
  s.fieldOfView = fov == 0 || fov >= Display::kMinFieldOfView ? static_cast<float>(fov) : 0.0f;
  s.pauseOnFocusLoss = CheckedFlag(keys::PauseOnFocusLoss, true);
  return s;
}

void SaveDisplaySettings(const DisplaySettings& s) {
  Prefs::SetInt(keys::Fullscreen, s.fullscreen ? 1 : 0);
  Prefs::SetInt(keys::Vsync, s.vsync ? 1 : 0);
  Prefs::SetInt(keys::FieldOfView, static_cast<int>(s.fieldOfView));
  Prefs::SetInt(keys::PauseOnFocusLoss, s.pauseOnFocusLoss ? 1 : 0);
}

int MusicVolume() { return Checked(keys::MusicVolume, 0, kFullVolume, kFullVolume); }
int EffectsVolume() { return Checked(keys::EffectsVolume, 0, kFullVolume, kFullVolume); }
void SetMusicVolume(int percent) {
  Prefs::SetInt(keys::MusicVolume, std::clamp(percent, 0, kFullVolume));
  ApplyVolumes();
}

void SetEffectsVolume(int percent) {
  Prefs::SetInt(keys::EffectsVolume, std::clamp(percent, 0, kFullVolume));
  ApplyVolumes();
}

void ApplyVolumes() {
  // Turns a percentage into a gain: a stored 40 becomes 0.4.
  constexpr float kPercent = 0.01f;
  AudioListener::SetGroupVolumes(static_cast<float>(MusicVolume()) * kPercent,
                                 static_cast<float>(EffectsVolume()) * kPercent);
}

}  // namespace fh::progress
