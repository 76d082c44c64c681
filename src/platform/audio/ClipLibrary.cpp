#include "platform/audio/ClipLibrary.h"

#include <functional>
#include <map>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace fh {
namespace {

using Recipe = std::function<AudioClipPtr(std::string_view)>;

const std::map<std::string, Recipe, std::less<>>& Recipes() {
  using namespace sounds;
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {ClipLibrary::kEngineHum, EngineHum},
      {ClipLibrary::kAirHorn, AirHorn},
      {ClipLibrary::kIndicatorTick, IndicatorTick},
      {ClipLibrary::kReverseBeeper, ReverseBeeper},
      {ClipLibrary::kHeadlightClick, HeadlightClick},
      {ClipLibrary::kHandbrakeHiss, HandbrakeHiss},
      {ClipLibrary::kCoinCounter, CoinCounter},
      {ClipLibrary::kWinFanfare, WinFanfare},
      {ClipLibrary::kFailSting, FailSting},
      {ClipLibrary::kFootsteps, Footsteps},
      {ClipLibrary::kPipeClank, PipeClank},
      {ClipLibrary::kLifterWhine, LifterWhine},
      {ClipLibrary::kThunder1, [](std::string_view n) { return Thunder(n, 0); }},
      {ClipLibrary::kThunder2, [](std::string_view n) { return Thunder(n, 1); }},
      {ClipLibrary::kRainLoop, RainLoop},
      {ClipLibrary::kButtonClick, ButtonClick},
      {ClipLibrary::kDing, Ding},
      {ClipLibrary::kWheelTick, WheelTick},
      {ClipLibrary::kTypeTick, TypeTick},
      {ClipLibrary::kWhistle, Whistle},
      {ClipLibrary::kRatchet, Ratchet},
      {ClipLibrary::kPushScrape, PushScrape},
      {ClipLibrary::kMissionChime, MissionChime},
      {ClipLibrary::kMusic1, [](std::string_view n) { return Music(n, 0); }},
      {ClipLibrary::kMusic2, [](std::string_view n) { return Music(n, 1); }},
      {ClipLibrary::kMusic3, [](std::string_view n) { return Music(n, 2); }},
  };
  return recipes;
}

std::map<std::string, AudioClipPtr, std::less<>>& Made() {
  static std::map<std::string, AudioClipPtr, std::less<>> made;
  return made;
}

}  // namespace

AudioClipPtr ClipLibrary::Find(std::string_view name) {
  auto& made = Made();
  if (auto it = made.find(name); it != made.end()) return it->second;
  const auto& recipes = Recipes();
  auto recipe = recipes.find(name);
  if (recipe == recipes.end()) return nullptr;
  AudioClipPtr clip = recipe->second(name);
  made.emplace(std::string(name), clip);
  return clip;
}

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  AudioClipPtr clip = Find(name);
  if (!clip) Log::Error("ClipLibrary: no sound named '" + std::string(name) + "'");
  return clip;
}

void ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  Made()[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() {
  std::map<std::string, bool, std::less<>> all;
  for (const auto& [name, recipe] : Recipes()) all[name] = true;
  for (const auto& [name, clip] : Made()) all[name] = true;
  std::vector<std::string> names;
  for (const auto& [name, unused] : all) names.push_back(name);
  return names;
}

}  // namespace fh
