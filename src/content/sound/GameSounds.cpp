/*
 * Fills the engine's clip library with a table of named sound recipes and fetches clips from it by
 * name. Each fetch goes through the registration first, so callers need no set-up step of their
 * own.
 */
#include "content/sound/GameSounds.h"

#include "content/sound/SoundBank.h"
#include "platform/audio/ClipLibrary.h"

namespace fh::content {

void GameSounds::Register() {
  // A local static is initialised once, even if several threads arrive together, so the table is
  // built and added a single time. The returned value only gives the static something to hold.
  static const bool registered = [] {
    using namespace sounds;
    // A recipe receives nothing but the name, so the variants of thunder and music are wrapped in
    // lambdas that fix their index.
    const std::pair<const char*, ClipLibrary::Recipe> recipes[] = {
        {kEngineHum, EngineHum},
        {kAirHorn, AirHorn},
        {kIndicatorTick, IndicatorTick},
        {kReverseBeeper, ReverseBeeper},
        {kHeadlightClick, HeadlightClick},
        {kHandbrakeHiss, HandbrakeHiss},
        {kCoinCounter, CoinCounter},
        {kWinFanfare, WinFanfare},
        {kFailSting, FailSting},
        {kFootsteps, Footsteps},
        {kPipeClank, PipeClank},
        {kLifterWhine, LifterWhine},
        {kThunder1, [](std::string_view n) { return Thunder(n, 0); }},
        {kThunder2, [](std::string_view n) { return Thunder(n, 1); }},
        {kRainLoop, RainLoop},
        {kButtonClick, ButtonClick},
        {kDing, Ding},
        {kWheelTick, WheelTick},
        {kTypeTick, TypeTick},
        {kWhistle, Whistle},
        {kRatchet, Ratchet},
        {kPushScrape, PushScrape},
        {kMissionChime, MissionChime},
        {kMusic1, [](std::string_view n) { return Music(n, 0); }},
        {kMusic2, [](std::string_view n) { return Music(n, 1); }},
        {kMusic3, [](std::string_view n) { return Music(n, 2); }},
    };
    for (const auto& [name, recipe] : recipes) ClipLibrary::AddRecipe(name, recipe);
    return true;
  }();
  (void)registered;
}

AudioClipPtr GameSounds::Get(std::string_view name) {
  Register();
  return ClipLibrary::Get(name);
}

}  // namespace fh::content
