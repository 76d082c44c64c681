/*
 * Gives each render test a blank start by resetting the engine, backend and resources before and
 * after it, so that shared state from one test cannot reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Resources.h"

namespace fh::test {

// A clean engine and render state per test; frames of 1/60 s.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    RenderSystem::Get().SetBackend(nullptr);
    Resources::Clear();
    Log::TakeLines();
  }
  void TearDown() override {
    Engine::Get().Reset();
    RenderSystem::Get().SetBackend(nullptr);
    Resources::Clear();
  }
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  // Each call takes the pending lines, match or not, so a later call sees only what was logged
  // since.
  static bool LogContains(const std::string& part) {
    for (const auto& line : Log::TakeLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace fh::test
