#pragma once
// The recipes of the game's synthesised sounds (effects in SoundBank.cpp, music in
// MusicSynth.cpp). Each call renders a fresh clip; GameSounds hands them to the clip library.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace fh::content::sounds {

// Effects, mono 44.1 kHz. "Loop" ones join seamlessly when their source loops.
AudioClipPtr EngineHum(std::string_view name);       // loop, 1 s; diesel idle; pitch follows RPM
AudioClipPtr AirHorn(std::string_view name);         // loop, 1 s; three-tone chord
AudioClipPtr IndicatorTick(std::string_view name);   // loop, 0.8 s; relay tick and tock
AudioClipPtr ReverseBeeper(std::string_view name);   // loop, 1 s; 0.5 s beep, 0.5 s silence
AudioClipPtr HeadlightClick(std::string_view name);
AudioClipPtr HandbrakeHiss(std::string_view name);
AudioClipPtr CoinCounter(std::string_view name);     // loop, 0.36 s; three coin ticks
AudioClipPtr WinFanfare(std::string_view name);
AudioClipPtr FailSting(std::string_view name);
AudioClipPtr Footsteps(std::string_view name);       // loop, 1 s; two steps on gravel
AudioClipPtr PipeClank(std::string_view name);
AudioClipPtr LifterWhine(std::string_view name);     // loop, 2 s; hydraulic pump
AudioClipPtr Thunder(std::string_view name, int variant);  // variant 0 close crack, 1 distant roll
AudioClipPtr RainLoop(std::string_view name);        // loop, 4 s
AudioClipPtr ButtonClick(std::string_view name);
AudioClipPtr Ding(std::string_view name);
AudioClipPtr WheelTick(std::string_view name);
AudioClipPtr TypeTick(std::string_view name);
AudioClipPtr Whistle(std::string_view name);
AudioClipPtr Ratchet(std::string_view name);
AudioClipPtr PushScrape(std::string_view name);      // loop, 1 s
AudioClipPtr MissionChime(std::string_view name);

// Background music, stereo int16 44.1 kHz, each a seamless loop of 30 to 34 s.
AudioClipPtr Music(std::string_view name, int track);  // track 0, 1 or 2

}  // namespace fh::content::sounds
