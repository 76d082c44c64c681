/*
 * Translates SDL events into calls on the engine's Input. Handle deals with keys, mouse, touches
 * and the pad as events arrive, while UpdateTilt works from the current input state once a frame.
 * At most one controller is open at a time; the device events open and close it, and the axis and
 * rumble code depends on it. Rumble runs the other way, from the game to the pad.
 */
#include "app/SdlInput.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace fh {
namespace {

// The range cases need KeyCode to number its letters, digits and function keys consecutively, as
// SDL does: SDLK_c is 2 past SDLK_a and so becomes KeyCode::A + 2. Reordering that enum would
// silently remap keys.
KeyCode FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    // The back key of Android devices acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // None tells Handle to drop the key.
    default: return KeyCode::None;
  }
}

// Writes *out only when it returns true. Handle passes an uninitialised button, so the result must
// be tested before the button is used.
bool FromSdl(Uint8 b, GamepadButton* out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: *out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: *out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: *out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: *out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: *out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: *out = GamepadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: *out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: *out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: *out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: *out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: *out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

// Sticks have a little play; below this they read as centred.
float Deadzone(float v) { return std::abs(v) < 0.12f ? 0.0f : v; }
// SDL's sticks span -32768..32767 and its triggers 0..32767, so the result is about -1..1 or 0..1.
// The dead zone cuts without rescaling: a raw 3000 is about 0.09 and reads 0, while 16384 stays
// about 0.5.
float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return Deadzone(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f);
}

void LoadControllerMappings() {
  // Players' own mappings first, then the database file Debian's packages may ship.
  if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"))
    if (SDL_GameControllerAddMappingsFromFile(file) < 0) Log::Warning(std::string("gamepad mappings: ") + SDL_GetError());
  // The first file that opens is used and the search stops there.
  for (const char* path : {"/usr/share/sdl2/gamecontrollerdb.txt", "/usr/local/share/sdl2/gamecontrollerdb.txt"})
    if (SDL_RWops* rw = SDL_RWFromFile(path, "rb")) {
      // The final 1 has SDL close the stream, so it must not be closed again here.
      SDL_GameControllerAddMappingsFromRW(rw, 1);
      break;
    }
}

}  // namespace

SdlInput::SdlInput() {
  // Fingers arrive as touches; SDL's mouse copies of them would press every control twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("no game controller support: ") + SDL_GetError());
    return;
  }
  // Mappings have to be in place before a pad is opened, because SDL_IsGameController accepts only
  // devices that have one.
  LoadControllerMappings();
  Input::Install();
}

SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
}

void SdlInput::OpenController(int deviceIndex) {
  // The first pad wins: another one plugged in while it is open is ignored.
  if (controller_ || !SDL_IsGameController(deviceIndex)) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) return;
  // SDL announces a new device by its index but a removed one by its instance id, so the id is
  // kept for CloseController to compare.
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  const char* name = SDL_GameControllerName(controller_);
  Input::FeedGamepadConnected(true, name ? name : "gamepad");
  Log::Info(std::string("gamepad connected: ") + (name ? name : "?"));
}

void SdlInput::CloseController(SDL_JoystickID id) {
  // The removal of some other pad must not close the one in use.
  if (!controller_ || id != controllerId_) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerId_ = -1;
  Input::FeedGamepadConnected(false);
}

void SdlInput::Handle(const SDL_Event& e, int windowW, int windowH) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats key-down events while a key is held; dropping them keeps one press as one
      // press.
      if (e.key.repeat) break;
      if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
      Input::FeedMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Left is 0 and right is 1; the middle button and any side buttons all become 2.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      // The position goes first so that the press lands where this event happened, even with no
      // motion event before it.
      Input::FeedMousePosition({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      Input::FeedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.25 across a 1280-wide window is x
      // = 320.
      const glm::vec2 p{e.tfinger.x * static_cast<float>(windowW), e.tfinger.y * static_cast<float>(windowH)};
      // SDL's finger id has 64 bits. Keeping the low 31 gives a non-negative int that is the same
      // for the down, move and up events of one finger.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) Input::FeedTouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION) Input::FeedTouchMove(id, p);
      else Input::FeedTouchUp(id, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (FromSdl(e.cbutton.button, &b)) Input::FeedGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (!controller_) break;
      // The event names a single axis, but Input takes both sticks whole, so all axes are read
      // afresh. SDL's y grows downwards and is negated to make up positive, which the menu
      // navigation counts on.
      Input::FeedGamepadSticks({Axis(controller_, SDL_CONTROLLER_AXIS_LEFTX), -Axis(controller_, SDL_CONTROLLER_AXIS_LEFTY)},
                               {Axis(controller_, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(controller_, SDL_CONTROLLER_AXIS_RIGHTY)});
      Input::FeedGamepadTriggers(Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                                 Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
      break;
    default: break;
  }
}

void SdlInput::UpdateTilt() {
  // A desktop has no tilt sensor: the stick, else the steering keys, stand in for it.
  float x = Input::gamepad().connected ? Input::gamepad().leftStick.x : 0.0f;
  // The dead zone makes a resting stick exactly 0, so the comparison is reliable and the keys
  // still steer with a pad connected. Holding both directions cancels out to 0.
  if (x == 0.0f) {
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) x -= 0.6f;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) x += 0.6f;
  }
  // Only x carries steering; y and z are constants. FrontEnd::BeforeFrame calls this each frame,
  // so letting go brings x back to 0.
  Input::FeedAcceleration({x, -0.8f, -0.5f});
}

bool SdlInput::Rumble(float seconds) {
  if (!controller_) return false;
  // SDL takes milliseconds, so 0.3 s becomes 300, and motor strengths out of 0xFFFF. It returns
  // nonzero for a pad that cannot rumble, which the caller sees as false, just as with no pad at
  // all.
  return SDL_GameControllerRumble(controller_, 0x9000, 0xC000, static_cast<Uint32>(seconds * 1000)) == 0;
}

}  // namespace fh
