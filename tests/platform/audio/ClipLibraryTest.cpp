/*
 * Fills the clip library with finished clips and a recipe, then checks lookup by name, the log
 * line for an unknown name and that a recipe runs once, on first request. The library is shared,
 * so each test uses names of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioFixture.h"
#include "platform/audio/ClipLibrary.h"

namespace fh::test {
namespace {

TEST(ClipLibrary, UnknownNamesLogAndAddedClipsAreFound) {
  // Drops lines left by earlier tests, since exactly one is expected below.
  Log::TakeLines();
  EXPECT_FALSE(ClipLibrary::Get("noSuchSound"));
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchSound"), std::string::npos);
  ClipLibrary::Add(SineClip(0.1, 441, 44100, "contentBeep"));
  EXPECT_TRUE(ClipLibrary::Find("contentBeep"));
}

TEST(ClipLibrary, ARecipeIsMadeOnceOnItsFirstRequest) {
  int made = 0;
  ClipLibrary::AddRecipe("lazyTone", [&made](std::string_view name) {
    ++made;
    return SineClip(0.2, 441, 44100, std::string(name));
  });
  EXPECT_EQ(made, 0) << "a recipe waits until its clip is asked for";
  const auto names = ClipLibrary::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "lazyTone"), names.end());
  AudioClipPtr first = ClipLibrary::Get("lazyTone");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "lazyTone");
  EXPECT_EQ(ClipLibrary::Find("lazyTone"), first);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace fh::test
