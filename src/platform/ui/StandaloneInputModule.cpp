/*
 * Translates the mouse and touches of the current frame into pointer records, flipping y on the
 * way. The enabled module registers itself in the static active pointer, and Poll appends to the
 * caller's list without clearing it. Poll is meant to run once per frame, since mouse movement is
 * found by comparing with the position of the previous call.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiSystem.h"

namespace fh {

void StandaloneInputModule::OnEnable() { active = this; }

void StandaloneInputModule::OnDisable() {
  // A module enabled later may have taken over, and must stay registered.
  if (active == this) active = nullptr;
}

void StandaloneInputModule::Poll(std::vector<PointerRecord>& out, float screenHeight) {
  // Input reports y up from the bottom; pointers use y down from the top.
  auto flip = [screenHeight](glm::vec2 p) { return glm::vec2(p.x, screenHeight - p.y); };
  const glm::vec2 mouse = flip(glm::vec2(Input::mousePosition()));
  constexpr int kMouse = PointerEventData::kMouse;
  // A press carries its own position, so no move is added beside it. The release is tested
  // separately, so a click within one frame yields Down and then Up.
  if (Input::GetMouseButtonDown(0))
    out.push_back({kMouse, PointerPhase::Down, mouse});
  else if (Input::GetMouseButton(0) && mouse != lastMouse_)
    out.push_back({kMouse, PointerPhase::Move, mouse});
  if (Input::GetMouseButtonUp(0)) out.push_back({kMouse, PointerPhase::Up, mouse});
  // Updated with the button up as well, so a later hold is compared with the latest position.
  lastMouse_ = mouse;
  for (const Touch& t : Input::touches()) {
    const glm::vec2 p = flip(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        out.push_back({t.fingerId, PointerPhase::Down, p});
        break;
      case TouchPhase::Moved:
        out.push_back({t.fingerId, PointerPhase::Move, p});
        break;
      case TouchPhase::Ended:
        out.push_back({t.fingerId, PointerPhase::Up, p});
        break;
      case TouchPhase::Canceled:
        out.push_back({t.fingerId, PointerPhase::Cancel, p});
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

}  // namespace fh
