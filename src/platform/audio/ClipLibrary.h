#pragma once
// The game's sounds by name. Every built-in clip is synthesised on its first request and kept
// for the rest of the run; content may add clips of its own. Content looks clips up by the
// names below: `source->set_clip(ClipLibrary::Get(ClipLibrary::kAirHorn))`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fh {

class ClipLibrary {
 public:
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
  static constexpr const char* kWheelTick = "wheelTick";      // fortune wheel pin
  static constexpr const char* kTypeTick = "typeTick";        // objective typewriter
  static constexpr const char* kWhistle = "whistle";          // worker's stop signal
  static constexpr const char* kRatchet = "ratchet";          // worker adjusting the settings
  static constexpr const char* kPushScrape = "pushScrape";    // worker pushing the pipe
  static constexpr const char* kMissionChime = "missionChime";
  static constexpr const char* kMusic1 = "music1";
  static constexpr const char* kMusic2 = "music2";
  static constexpr const char* kMusic3 = "music3";

  // The clip of that name, made on first use; an unknown name logs one line and gives null.
  static AudioClipPtr Get(std::string_view name);
  // The same without the log line.
  static AudioClipPtr Find(std::string_view name);
  // Adds (or replaces) a clip under its own name.
  static void Add(AudioClipPtr clip);
  // Every name Get knows: the built-ins and the added clips.
  static std::vector<std::string> Names();
};

}  // namespace fh
