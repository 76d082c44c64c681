/*
 * Keeps two tables by name, recipes and finished clips. Find prefers a finished clip, otherwise
 * runs the recipe and stores what it made; Get adds the error line.
 */
#include "platform/audio/ClipLibrary.h"

#include <map>
#include <set>

#include "platform/core/Log.h"

namespace fh {
namespace {

// Built on first use, so registration works even during static initialisation. std::less<> allows
// lookup by string_view without building a string.
std::map<std::string, ClipLibrary::Recipe, std::less<>>& Recipes() {
  static std::map<std::string, ClipLibrary::Recipe, std::less<>> recipes;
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
  if (recipe == recipes.end() || !recipe->second) return nullptr;
  AudioClipPtr clip = recipe->second(name);
  // A null result is not stored, so the recipe runs again on the next request.
  if (clip) made.emplace(std::string(name), clip);
  return clip;
}

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  AudioClipPtr clip = Find(name);
  if (!clip) Log::Error("ClipLibrary: no sound named '" + std::string(name) + "'");
  return clip;
}

void ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  // std::move is only a cast here; the pointer is emptied inside the assignment, after clip->name
  // has served as the key.
  Made()[clip->name] = std::move(clip);
}

void ClipLibrary::AddRecipe(std::string name, Recipe recipe) { Recipes()[std::move(name)] = std::move(recipe); }

std::vector<std::string> ClipLibrary::Names() {
  std::set<std::string> all;
  for (const auto& [name, recipe] : Recipes()) all.insert(name);
  for (const auto& [name, clip] : Made()) all.insert(name);
  return {all.begin(), all.end()};
}

}  // namespace fh
