#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace fh::test {

// A clean engine per test; frames of 1/60 s like a headless run at the default rate.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Get().Reset(); }
  // Journal for Recorders; a member so that the teardown's OnDisable/OnDestroy may still write.
  std::vector<std::string> log;
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  // Runs frames until `seconds` of real time have passed.
  static void Advance(double seconds, double dt = 1.0 / 60.0) {
    const double end = Time::realTimeSinceStart + seconds - 1e-9;
    while (Time::realTimeSinceStart < end) Engine::Get().Frame(dt);
  }
};

// Records every lifecycle moment it sees, with its own name, into a shared journal.
class Recorder : public Component {
  FH_COMPONENT(Recorder)
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnStart() override { Note("OnStart"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnLateFrame() override { Note("OnLateFrame"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace fh::test
