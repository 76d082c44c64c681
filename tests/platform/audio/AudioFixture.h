#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"

namespace fh::test {

// A clean engine per test on the null back end (no device), frames of 1/60 s.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    AudioSystem::Get().CloseDevice();
    Log::TakeLines();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  static bool Logged(const std::string& fragment) {
    for (const auto& line : Log::TakeLines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
};

// A mono sine of the given length, amplitude 1.
inline AudioClipPtr SineClip(double seconds, float hz = 441.0f, int rate = 44100, std::string name = "sine") {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / rate);
  return AudioClip::FromFloat(std::move(name), rate, 1, std::move(s));
}

}  // namespace fh::test
