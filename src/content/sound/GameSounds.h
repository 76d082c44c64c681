#pragma once
// The game's own effects and music by name. Get adds the recipes (SoundBank.cpp, MusicSynth.cpp)
// to the engine's clip library the first time it is called; each clip is synthesised the first
// time it is asked for. Builders give sources their clips through it:
// `source->set_clip(GameSounds::Get(GameSounds::kAirHorn))`.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace fh::content {

struct GameSounds {
  // Loops (seamless when the source loops): engine, horn, indicator, reverse beeper, coin
  // counter, footsteps, lifter, rain, scrape and the music.
  static constexpr const char* kEngineHum = "engineHum";
  static constexpr const char* kAirHorn = "airHorn";
  static constexpr const char* kIndicatorTick = "indicatorTick";
  static constexpr const char* kReverseBeeper = "reverseBeeper";
  static constexpr const char* kHeadlightClick = "headlightClick";
  static constexpr const char* kHandbrakeHiss = "handbrakeHiss";
  static constexpr const char* kCoinCounter = "coinCounter";
  static constexpr const char* kWinFanfare = "winFanfare";
  static constexpr const char* kFailSting = "failSting";
  static constexpr const char* kFootsteps = "footsteps";
  static constexpr const char* kPipeClank = "pipeClank";
  static constexpr const char* kLifterWhine = "lifterWhine";
  static constexpr const char* kThunder1 = "thunder1";  // close crack and roll
  static constexpr const char* kThunder2 = "thunder2";  // distant rumble
  static constexpr const char* kRainLoop = "rainLoop";
  static constexpr const char* kButtonClick = "buttonClick";
  static constexpr const char* kDing = "ding";
  static constexpr const char* kWheelTick = "wheelTick";    // fortune wheel pin
  static constexpr const char* kTypeTick = "typeTick";      // objective typewriter
  static constexpr const char* kWhistle = "whistle";        // worker's stop signal
  static constexpr const char* kRatchet = "ratchet";        // worker adjusting the settings
  static constexpr const char* kPushScrape = "pushScrape";  // worker pushing the pipe
  static constexpr const char* kMissionChime = "missionChime";
  static constexpr const char* kMusic1 = "music1";
  static constexpr const char* kMusic2 = "music2";
  static constexpr const char* kMusic3 = "music3";

  // Adds every recipe above to the clip library; later calls do nothing.
  static void Register();
  // The clip of that name from the clip library, after Register(); logs an unknown name.
  static AudioClipPtr Get(std::string_view name);
};

}  // namespace fh::content
