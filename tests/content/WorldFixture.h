/*
 * Gives each world test a reset engine with no render backend, initialised physics and a drained
 * log, then lets it look into a built scene by child name or slash-separated path; teardown resets
 * the engine again.
 */
#pragma once
// A clean engine per world test, the log emptied, and helpers to look into a built world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

namespace fh::content::test {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    RenderSystem::Get().SetBackend(nullptr);
    Physics::Init();
    Log::TakeLines();
  }
  void TearDown() override { Engine::Get().Reset(); }

  // Drains the log as it filters, so a second call sees only errors logged since the first.
  static std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (std::string& line : Log::TakeLines())
      if (line.rfind("error: ", 0) == 0) errors.push_back(std::move(line));
    return errors;
  }
  static std::vector<std::string> ChildNames(const SceneObject* object) {
    std::vector<std::string> names;
    for (const Transform* child : object->transform()->children()) names.push_back(child->sceneObject()->name);
    return names;
  }
  static SceneObject* Find(const SceneObject* root, const std::string& path) {
    // A path that isn't there gives null, but root itself must exist.
    Transform* t = root->transform()->Find(path);
    return t ? t->sceneObject() : nullptr;
  }
};

}  // namespace fh::content::test
