#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh::test {

// A clean engine per test, frames of 1/60 s.
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Log::TakeLines();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  // Runs frames until `seconds` more of real time have passed.
  static void Advance(double seconds, double dt = 1.0 / 60.0) {
    const double end = Time::realTimeSinceStart + seconds - 1e-9;
    while (Time::realTimeSinceStart < end) Engine::Get().Frame(dt);
  }
};

}  // namespace fh::test
