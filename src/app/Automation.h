#pragma once
// The automation protocol: one JSON command a line in, one JSON answer a line out.
// Answers are {"ok":true,...} or {"ok":false,"error":"..."}. A malformed line gets an error
// answer and the game goes on. Commands are handlers registered by name ("op"), so the
// desktop front end and the autopilot can add theirs.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fh {

using Json = nlohmann::json;

// Thrown by a handler to answer with an error.
struct AutomationError {
  std::string message;
};

class Automation {
 public:
  using Handler = std::function<Json(const Json& command)>;
  // Runs n frames of the game (the loop decides how long each frame is).
  using FrameRunner = std::function<void(int frames)>;
  // Runs the frames that cover this many seconds of real time.
  using SecondsRunner = std::function<void(double seconds)>;

  Automation(FrameRunner runFrames, SecondsRunner runSeconds);

  void Register(std::string op, Handler handler);
  // One line in, one line out (no newline).
  std::string HandleLine(std::string_view line);
  Json Handle(const Json& command);
  bool quitRequested() const { return quit_; }

 private:
  void RegisterCore();
  std::map<std::string, Handler, std::less<>> handlers_;
  FrameRunner runFrames_;
  SecondsRunner runSeconds_;
  bool quit_ = false;
};

// Helpers for handlers: required fields with clear errors.
const Json& Require(const Json& command, const char* field);
std::string RequireString(const Json& command, const char* field);

}  // namespace fh
