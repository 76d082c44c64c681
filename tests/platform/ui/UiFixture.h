#pragma once
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

namespace fh::test {

// A clean engine with a 1280x720 screen and an event system; frames of 1/60 s.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    UiSystem::Get().SetScreenSize(1280, 720);
    ui::CreateEventSystem();
  }
  void TearDown() override {
    Engine::Get().Reset();
    UiSystem::Get().SetScreenSize(1280, 720);
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  // A pointer event routed in the next frame, as the desktop loop feeds them.
  static void Pointer(int id, PointerPhase phase, glm::vec2 at) {
    EventSystem::InjectPointer(id, phase, at);
    Frames();
  }
  static glm::vec2 Centre(SceneObject* go) { return EventSystem::ScreenRect(go)->center(); }
};

// Records the pointer events its object receives.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  FH_COMPONENT(PointerProbe)
 public:
  int downs = 0, ups = 0, clicks = 0;
  bool pressing = false;
  void OnPointerDown(const PointerEventData&) override {
    ++downs;
    pressing = true;
  }
  void OnPointerUp(const PointerEventData&) override {
    ++ups;
    pressing = false;
  }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

}  // namespace fh::test
