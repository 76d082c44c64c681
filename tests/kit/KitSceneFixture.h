/*
 * Loads scenes by name from the build list and steps the engine by hand, so a test can look
 * objects up, click their buttons and check what is shown. SetUp readies the physics world, the
 * preferences and the build list, which Load depends on, and TearDown puts the static selection
 * state back. Load returns the error lines logged while it ran, so a load without errors compares
 * equal to an empty vector.
 */
#pragma once
// The kit's real scenes, built headless from the game's build list with a physics world.
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "kit/CourseRun.h"
#include "kit/VehicleSelection.h"
#include "platform/core/Core.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "truck/DriveButtons.h"

namespace fh::test {

class KitSceneTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Prefs::Use(nullptr);
    SceneManager::SetBuildList(content::BuildList());
    Log::TakeLines();
    Time::timeScale = 1;
  }
  void TearDown() override {
    Time::timeScale = 1;
    // These values are static and would otherwise carry a choice over into the next test.
    VehicleSelection::CurrentVehicle = 0;
    DriveButtons::ControlType.clear();
    DriveButtons::LocalType = DriveButtons::kForward;
    PhysicsTest::TearDown();
  }
  // Loads a scene and runs its first frames; the error lines logged meanwhile.
  static std::vector<std::string> Load(const char* scene, int frames = 3) {
    SceneManager::LoadSceneNow(SceneManager::BuildIndexOf(scene));
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0 / 60);
    std::vector<std::string> errors;
    // Leaving out the first letter lets both "Error" and "error" match.
    for (const auto& line : Log::TakeLines())
      if (line.find("rror") != std::string::npos) errors.push_back(line);
    return errors;
  }
  static SceneObject* Object(const char* name) {
    SceneObject* object = SceneObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
  static SceneObject* Under(SceneObject* parent, const char* name) {
    Transform* t = parent ? parent->transform()->FindDescendant(name) : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return t ? t->sceneObject() : nullptr;
  }
  static void Click(SceneObject* button) {
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->onClick.Fire();
    Engine::Get().Frame(1.0 / 60);
  }
  // Null counts as not shown, so the result of a failed lookup can be passed in.
  static bool Shown(SceneObject* object) { return object && object->activeInHierarchy(); }
};

}  // namespace fh::test
