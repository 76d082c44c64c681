#pragma once
// The automation protocol: one JSON command a line in, one JSON answer a line out.
// Answers are {"ok":true,...} or {"ok":false,"error":"..."}. A malformed line gets an error
// answer and the game goes on. Commands are handlers registered by name ("op"), so the
// desktop front end and the autopilot can add theirs.
#include <functional>
#include <istream>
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
  // Limits on what a line may be; beyond them the line is refused whole.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  static constexpr int kMaxDepth = 32;  // nested arrays and objects
  // The most one command may run: an hour of game, far beyond any test's needs.
  static constexpr double kMaxAdvanceSeconds = 3600;
  static constexpr long long kMaxFrames = 216000;

  using Handler = std::function<Json(const Json& command)>;
  // Runs n frames of the game (the loop decides how long each frame is).
  using FrameRunner = std::function<void(int frames)>;
  // Runs the frames that cover this many seconds of real time.
  using SecondsRunner = std::function<void(double seconds)>;

  Automation(FrameRunner runFrames, SecondsRunner runSeconds);

  void Register(std::string op, Handler handler);
  // One line in, one line out (no newline).
  std::string HandleLine(std::string_view line);
  // The answer to a line that was too long to keep.
  static std::string TooLongAnswer();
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
// A whole number in [min, max], or an error naming the field; never wraps.
long long RequireInt(const Json& command, const char* field, long long min, long long max);
// A finite number in [min, max].
double RequireNumber(const Json& command, const char* field, double min, double max);

// Why a line is refused before parsing (invalid UTF-8, too long, nested too deep); empty if fine.
std::string CheckLine(std::string_view line);
// Reads one line of at most Automation::kMaxLineBytes; a longer one is read to its end and
// comes back truncated with *tooLong set. False at the end of input.
bool ReadLine(std::istream& in, std::string& line, bool* tooLong);

}  // namespace fh
