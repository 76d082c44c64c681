#pragma once
// The desktop settings as stored: display and volumes. Values out of range are reset to their
// default with one log line.
#include "platform/system/Display.h"

namespace fh::progress {

inline constexpr int kFullVolume = 100;

DisplaySettings LoadDisplaySettings();
void SaveDisplaySettings(const DisplaySettings& settings);

int MusicVolume();    // 0..100
int EffectsVolume();  // 0..100
void SetMusicVolume(int percent);
void SetEffectsVolume(int percent);
// Puts the stored volumes on the mixer.
void ApplyVolumes();

}  // namespace fh::progress
