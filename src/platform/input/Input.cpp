/*
 * Collects raw input events into one shared state and answers per-frame questions about it. The
 * Feed functions record key, mouse, touch and gamepad changes between frame ends; the queries read
 * them without using them up, so several callers in a frame see the same press. EndFrame, called
 * by the engine through InputSystem, then drops what belongs to that frame only: down and up
 * flags, movement deltas and finished touches. Feeding installs that system on first use. Pointer
 * positions arrive with a top-left origin and are stored with a bottom-left one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/common.hpp>

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Inspector.h"
#include "platform/core/Time.h"

namespace fh {
namespace {

constexpr int kMouseButtons = 3;
constexpr float kMouseAxisScale = 0.1f;    // "Mouse X"/"Mouse Y" per pixel of movement
constexpr float kKeyAxisSensitivity = 3;   // units per second towards a held key's direction
constexpr float kKeyAxisGravity = 3;       // units per second back to 0 when no key is held
constexpr float kStickDeadZone = 0.19f;

// Indexed by the KeyCode value, so the order must follow the enum. A missing entry would compile
// and shift the names after it.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7",
    "Digit8", "Digit9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Escape", "Return",
    "Backspace", "Tab", "Delete", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

struct Edge {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame

  // Repeats of the current state are ignored, so a key's auto-repeat does not raise down again. A
  // press and release within one frame leaves both down and up set with held false, so a quick tap
  // is still seen.
  void Feed(bool pressed) {
    if (pressed == held) return;
    held = pressed;
    (pressed ? down : up) = true;
  }
  void EndFrame() { down = up = false; }
};

// Holds what the public Touch does not show: an end that has to wait a frame, and whether it will
// be a cancel.
struct TouchRecord {
  Touch touch;
  bool endPending = false;  // lifted before any frame saw it begin: ends next frame
  bool canceled = false;
};

struct State {
  std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys;
  std::array<Edge, kMouseButtons> mouse;
  std::array<Edge, static_cast<size_t>(GamepadButton::Count)> pad;
  glm::vec2 mousePosition{0.0f};  // bottom-left origin
  glm::vec2 mouseDelta{0.0f};     // y up
  glm::vec2 scroll{0.0f};
  bool mousePresent = false;
  std::vector<TouchRecord> touchRecords;
  // Must be refreshed with RebuildTouchView after any change to touchRecords.
  std::vector<Touch> touches;     // the public view of touchRecords
  glm::vec3 acceleration{0.0f};
  GamepadState gamepad;
  float horizontal = 0;           // smoothed key axes
  float vertical = 0;
  // Frame the key axes were last stepped in; -1 matches no real frame, so frame 0 is stepped too.
  int64_t axesFrame = -1;
  glm::ivec2 screen{1280, 720};
  // Names already reported, so that an axis polled each frame logs one error and not a stream of
  // them.
  std::set<std::string, std::less<>> unknownAxes;
};

State& S() {
  static State state;
  return state;
}

// Ties the input state to the engine's loop; without its EndOfFrame call, down and up flags would
// stay set.
class InputSystem final : public EngineSystem {
 public:
  void EndOfFrame() override { Input::EndFrame(); }
  void OnEngineReset() override { Input::Reset(); }
};

// An out-of-range key reads as an edge that is never held, down or up, so queries need no checks
// of their own. The mouse and pad versions do the same.
const Edge& KeyEdge(KeyCode key) {
  static const Edge kNone;
  const auto i = static_cast<size_t>(key);
  return i < S().keys.size() ? S().keys[i] : kNone;
}

const Edge& MouseEdge(int button) {
  static const Edge kNone;
  return button >= 0 && button < kMouseButtons ? S().mouse[static_cast<size_t>(button)] : kNone;
}

const Edge& PadEdge(GamepadButton button) {
  static const Edge kNone;
  const auto i = static_cast<size_t>(button);
  return i < S().pad.size() ? S().pad[i] : kNone;
}

// With a screen height of 720, a y of 100 from the top becomes 620 from the bottom.
glm::vec2 FlipY(glm::vec2 topLeft) { return {topLeft.x, static_cast<float>(S().screen.y) - topLeft.y}; }

// Gives -1, 0 or 1. Opposite keys cancel out, and two keys for the same direction count once.
float KeyDirection(KeyCode negative1, KeyCode negative2, KeyCode positive1, KeyCode positive2) {
  const bool neg = KeyEdge(negative1).held || KeyEdge(negative2).held;
  const bool pos = KeyEdge(positive1).held || KeyEdge(positive2).held;
  return static_cast<float>(pos) - static_cast<float>(neg);
}
float HorizontalKeys() { return KeyDirection(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D); }
float VerticalKeys() { return KeyDirection(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W); }

float MoveTowards(float value, float target, float maxStep) {
  // Lands exactly on the target when it is within one step, so the value never overshoots and
  // swings around it.
  if (std::fabs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}

// One frame of a keyboard axis: towards the held direction (snapping through 0 when it
// reverses), or back to 0 when nothing is held.
float StepKeyAxis(float value, float target, float dt) {
  if (target == 0) return MoveTowards(value, 0, kKeyAxisGravity * dt);
  // With 0.1 s frames a step is 0.3: a held key gives 0.3, 0.6, 0.9, 1. Reversing at 0.9 drops to
  // 0 and reaches -0.3 in the same frame.
  if (value != 0 && (value > 0) != (target > 0)) value = 0;
  return MoveTowards(value, target, kKeyAxisSensitivity * dt);
}

// The first caller in a frame does the step and later ones reuse it; otherwise each extra GetAxis
// call would speed the axis up.
void StepAxesOncePerFrame() {
  State& s = S();
  if (s.axesFrame == Time::frameCount) return;
  s.axesFrame = Time::frameCount;
  // Real time, so the axes still respond when timeScale is 0.
  const float dt = Time::realFrameTime;
  s.horizontal = StepKeyAxis(s.horizontal, HorizontalKeys(), dt);
  s.vertical = StepKeyAxis(s.vertical, VerticalKeys(), dt);
}

// Values past the dead zone are kept as they are, not rescaled: 0.18 gives 0 and 0.2 stays 0.2.
float DeadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }
// Compares sizes without sign and keeps the sign of the winner; a tie goes to the first, which is
// the keyboard value in both axis queries.
float Larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// The pointer is good only until a record is added or removed.
TouchRecord* FindTouch(int fingerId) {
  for (auto& r : S().touchRecords)
    if (r.touch.fingerId == fingerId) return &r;
  return nullptr;
}

void RebuildTouchView() {
  State& s = S();
  s.touches.clear();
  for (const auto& r : s.touchRecords) s.touches.push_back(r.touch);
}

void RegisterInspection() {
  Inspection::RegisterStatic("Input", [](Inspector& in) {
    in.ReadOnly("mousePosition", Input::mousePosition());
    in.ReadOnly("touchCount", Input::touchCount());
    in.ReadOnly("Horizontal", Input::GetAxis("Horizontal"));
    in.ReadOnly("Vertical", Input::GetAxis("Vertical"));
    in.Property("acceleration", [] { return Input::acceleration(); }, [](glm::vec3 g) { Input::FeedAcceleration(g); });
    in.ReadOnly("gamepadConnected", Input::gamepad().connected);
  });
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// Needs an exact match, including case. The search starts at 1 because None is already the answer
// for an unknown name.
KeyCode KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// ---- queries ---------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return KeyEdge(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyEdge(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyEdge(key).up; }

// Covers keys and mouse buttons, but not the gamepad or touches.
bool Input::anyKey() {
  const State& s = S();
  return std::any_of(s.keys.begin(), s.keys.end(), [](const Edge& e) { return e.held; }) ||
         std::any_of(s.mouse.begin(), s.mouse.end(), [](const Edge& e) { return e.held; });
}

bool Input::anyKeyDown() {
  const State& s = S();
  return std::any_of(s.keys.begin(), s.keys.end(), [](const Edge& e) { return e.down; }) ||
         std::any_of(s.mouse.begin(), s.mouse.end(), [](const Edge& e) { return e.down; });
}

bool Input::GetMouseButton(int button) { return MouseEdge(button).held; }
bool Input::GetMouseButtonDown(int button) { return MouseEdge(button).down; }
bool Input::GetMouseButtonUp(int button) { return MouseEdge(button).up; }
glm::vec3 Input::mousePosition() { return {S().mousePosition, 0.0f}; }
glm::vec2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// A bad index logs an error and returns a default Touch, so check touchCount first.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                    std::to_string(touchCount()) + " touches)");
    return {};
  }
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::touchSupported() { return true; }

// Smoothed keyboard value or stick, whichever is larger. The mouse axes and unknown names fall
// through to GetAxisRaw, as they have no smoothing.
float Input::GetAxis(std::string_view axisName) {
  StepAxesOncePerFrame();
  const State& s = S();
  if (axisName == "Horizontal") return Larger(s.horizontal, DeadZone(s.gamepad.leftStick.x));
  if (axisName == "Vertical") return Larger(s.vertical, DeadZone(s.gamepad.leftStick.y));
  return GetAxisRaw(axisName);
}

float Input::GetAxisRaw(std::string_view axisName) {
  State& s = S();
  // Movement summed over the frame: 25 pixels to the right reads as 2.5.
  if (axisName == "Mouse X") return s.mouseDelta.x * kMouseAxisScale;
  if (axisName == "Mouse Y") return s.mouseDelta.y * kMouseAxisScale;
  if (axisName == "Mouse ScrollWheel") return s.scroll.y * kMouseAxisScale;
  if (axisName == "Horizontal") return Larger(HorizontalKeys(), DeadZone(s.gamepad.leftStick.x));
  if (axisName == "Vertical") return Larger(VerticalKeys(), DeadZone(s.gamepad.leftStick.y));
  if (s.unknownAxes.insert(std::string(axisName)).second)
    Log::Error("Input axis '" + std::string(axisName) + "' is not set up");
  return 0;
}

glm::vec3 Input::acceleration() { return S().acceleration; }
const GamepadState& Input::gamepad() { return S().gamepad; }
bool Input::GetGamepadButton(GamepadButton button) { return PadEdge(button).held; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return PadEdge(button).down; }
bool Input::GetGamepadButtonUp(GamepadButton button) { return PadEdge(button).up; }

// ---- feeding ---------------------------------------------------------------------------

void Input::Install() {
  static InputSystem* system = nullptr;
  if (system) return;
  system = new InputSystem();  // lives for the whole run, like the engine
  Engine::Get().AddSystem(system);
  RegisterInspection();
}

// Sets the height FlipY uses. Positions already stored are not converted again. Sizes below 1 are
// raised to 1.
void Input::SetScreenSize(int width, int height) { S().screen = {std::max(1, width), std::max(1, height)}; }

void Input::FeedKey(KeyCode key, bool down) {
  Install();
  const auto i = static_cast<size_t>(key);
  if (key == KeyCode::None || i >= S().keys.size()) return;
  S().keys[i].Feed(down);
}

void Input::FeedMouseButton(int button, bool down) {
  Install();
  if (button < 0 || button >= kMouseButtons) return;
  S().mouse[static_cast<size_t>(button)].Feed(down);
  S().mousePresent = true;
}

void Input::FeedMousePosition(glm::vec2 topLeftPixels) {
  Install();
  State& s = S();
  const glm::vec2 p = FlipY(topLeftPixels);
  // Moves add up until the frame ends, so 10 and then 5 pixels give 15. Before the mouse is
  // present there is no earlier position to measure from.
  if (s.mousePresent) s.mouseDelta += p - s.mousePosition;
  s.mousePosition = p;
  s.mousePresent = true;
}

// Adds movement without touching mousePosition. It shares mouseDelta with FeedMousePosition, so
// feeding one movement through both counts it twice.
void Input::FeedMouseMotion(glm::vec2 deltaPixels) {
  Install();
  S().mouseDelta += glm::vec2(deltaPixels.x, -deltaPixels.y);
}

void Input::FeedMouseWheel(glm::vec2 clicks) {
  Install();
  S().scroll += clicks;
}

void Input::FeedTouchDown(int fingerId, glm::vec2 topLeftPixels) {
  Install();
  // A finger that already has a record is treated as moved, which keeps fingerId unique in the
  // list.
  if (FindTouch(fingerId)) {
    FeedTouchMove(fingerId, topLeftPixels);
    return;
  }
  TouchRecord r;
  r.touch.fingerId = fingerId;
  r.touch.position = FlipY(topLeftPixels);
  r.touch.phase = TouchPhase::Began;
  S().touchRecords.push_back(r);
  RebuildTouchView();
}

void Input::FeedTouchMove(int fingerId, glm::vec2 topLeftPixels) {
  Install();
  TouchRecord* r = FindTouch(fingerId);
  if (!r || r->endPending) return;
  const glm::vec2 p = FlipY(topLeftPixels);
  r->touch.deltaPosition += p - r->touch.position;
  r->touch.position = p;
  // A touch that began this frame stays Began even if it moves, so the game does not miss its
  // start.
  if (r->touch.phase == TouchPhase::Stationary) r->touch.phase = TouchPhase::Moved;
  RebuildTouchView();
}

void Input::FeedTouchUp(int fingerId, glm::vec2 topLeftPixels, bool canceled) {
  Install();
  TouchRecord* r = FindTouch(fingerId);
  if (!r || r->endPending) return;
  FeedTouchMove(fingerId, topLeftPixels);
  r->canceled = canceled;
  // Still Began means no frame has ended since the touch landed. Ending it now would hide the
  // start, so the frame shows Began and EndFrame turns it into Ended or Canceled for the next one.
  if (r->touch.phase == TouchPhase::Began) r->endPending = true;
  else r->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  RebuildTouchView();
}

void Input::FeedAcceleration(glm::vec3 g) {
  Install();
  S().acceleration = g;
}

void Input::FeedGamepadConnected(bool connected, std::string name) {
  Install();
  GamepadState& pad = S().gamepad;
  if (!connected) {
    // Releases the buttons one by one so that held ones raise their up flag; clearing the
    // GamepadState alone would leave the edges in pad held.
    for (size_t i = 0; i < pad.buttons.size(); ++i) FeedGamepadButton(static_cast<GamepadButton>(i), false);
    pad = GamepadState{};
    return;
  }
  pad.connected = true;
  pad.name = std::move(name);
}

void Input::FeedGamepadButton(GamepadButton button, bool down) {
  Install();
  const auto i = static_cast<size_t>(button);
  if (i >= S().pad.size()) return;
  // The edge serves the button queries and the flag below serves readers of gamepad(); both have
  // to change together.
  S().pad[i].Feed(down);
  S().gamepad.buttons[i] = down;
}

void Input::FeedGamepadSticks(glm::vec2 left, glm::vec2 right) {
  Install();
  // Each axis is limited on its own, so a diagonal of (1, 1) passes unchanged.
  S().gamepad.leftStick = glm::clamp(left, glm::vec2(-1.0f), glm::vec2(1.0f));
  S().gamepad.rightStick = glm::clamp(right, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::FeedGamepadTriggers(float left, float right) {
  Install();
  S().gamepad.leftTrigger = std::clamp(left, 0.0f, 1.0f);
  S().gamepad.rightTrigger = std::clamp(right, 0.0f, 1.0f);
}

// ---- frames ----------------------------------------------------------------------------

void Input::EndFrame() {
  State& s = S();
  // Steps the axes even in a frame where nobody asked for them, so a released key still eases back
  // to 0.
  StepAxesOncePerFrame();
  for (auto& e : s.keys) e.EndFrame();
  for (auto& e : s.mouse) e.EndFrame();
  for (auto& e : s.pad) e.EndFrame();
  s.mouseDelta = glm::vec2(0.0f);
  s.scroll = glm::vec2(0.0f);
  auto& records = s.touchRecords;
  // Removal comes before the loop below. The other way round, a touch switched to Ended there
  // would be erased before any frame saw it.
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const TouchRecord& r) {
                                 return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
                               }),
                records.end());
  for (auto& r : records) {
    r.touch.deltaPosition = glm::vec2(0.0f);
    if (r.endPending) {
      r.endPending = false;
      r.touch.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else {
      r.touch.phase = TouchPhase::Stationary;
    }
  }
  RebuildTouchView();
}

// Forgets held keys and touches without raising up flags. The screen size is kept because it
// describes the window, and FlipY needs it for the next event.
void Input::Reset() {
  State& s = S();
  const glm::ivec2 screen = s.screen;
  s = State{};
  s.screen = screen;
}

}  // namespace fh
