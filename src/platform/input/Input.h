#pragma once
// What the player presses: keys, mouse, touches, named axes, tilt and a gamepad. The state is
// filled from outside (the desktop app translates SDL events, tests and the automation call the
// same Feed functions) and read by the game through the query functions.
//
// Frames: events fed between two engine frames are what the next frame sees. The "Down" and
// "Up" edges and the mouse movement last exactly one frame: the InputSystem (an EngineSystem,
// registered by Install() or by the first Feed call) clears them at the end of every frame.
// Nothing needs to be called per frame. Named axes step once per frame with its unscaled time.
//
// Coordinates: mousePosition and touch positions are screen pixels with the origin at the
// bottom left (y up), as the game expects. Feed functions take window pixels with the origin
// at the top left (as SDL and the automation give them) and flip them with the screen height.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fh {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// Key names as written in the automation: "A", "Digit1", "Space", "Escape", "F11" ...
std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);  // KeyCode::None when unknown

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, bottom-left origin
  glm::vec2 deltaPosition{0.0f};  // movement during the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

struct GamepadState {
  bool connected = false;
  std::string name;
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
  glm::vec2 leftStick{0.0f};   // -1..1, y up
  glm::vec2 rightStick{0.0f};
  float leftTrigger = 0;       // 0..1
  float rightTrigger = 0;
};

class Input {
 public:
  // ---- queries (the game) ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool anyKey();
  static bool anyKeyDown();

  // Mouse buttons: 0 primary, 1 secondary, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();      // pixels, bottom-left origin, z = 0
  static glm::vec2 mouseScrollDelta();   // wheel clicks this frame
  static bool mousePresent();

  static int touchCount();
  // The touch at index 0..touchCount()-1; an index out of range logs and gives an empty touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();

  // "Mouse X", "Mouse Y" (mouse movement this frame x 0.1), "Mouse ScrollWheel",
  // "Horizontal", "Vertical" (keys A/D, Left/Right and W/S, Up/Down smoothed towards -1..1, or
  // the gamepad's left stick, whichever is larger). An unknown name logs once and reads 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);  // keys without smoothing: -1, 0 or 1

  // Tilt of the device in g; x is the sideways tilt the tilt steering reads. The desktop app
  // feeds it from the gamepad's left stick or the keys.
  static glm::vec3 acceleration();

  static const GamepadState& gamepad();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);

  // ---- feeding (the app, tests, the automation) ----
  // Registers the InputSystem and the "Input" inspection; the Feed functions call it too.
  static void Install();
  static void SetScreenSize(int width, int height);  // window pixels; used to flip y
  static void FeedKey(KeyCode key, bool down);
  static void FeedMouseButton(int button, bool down);
  static void FeedMousePosition(glm::vec2 topLeftPixels);
  static void FeedMouseMotion(glm::vec2 deltaPixels);  // relative motion, y down (SDL's sign)
  static void FeedMouseWheel(glm::vec2 clicks);
  static void FeedTouchDown(int fingerId, glm::vec2 topLeftPixels);
  static void FeedTouchMove(int fingerId, glm::vec2 topLeftPixels);
  static void FeedTouchUp(int fingerId, glm::vec2 topLeftPixels, bool canceled = false);
  static void FeedAcceleration(glm::vec3 g);
  static void FeedGamepadConnected(bool connected, std::string name = {});
  static void FeedGamepadButton(GamepadButton button, bool down);
  static void FeedGamepadSticks(glm::vec2 left, glm::vec2 right);  // -1..1, y up
  static void FeedGamepadTriggers(float left, float right);        // 0..1

  // Ends the frame: clears the edges and the movement, advances touch phases. The InputSystem
  // calls this at the end of every engine frame; call it yourself only without an engine.
  static void EndFrame();
  // Forgets every key, button, touch and axis (the engine reset calls this).
  static void Reset();
};

}  // namespace fh
