#pragma once
// Runs the real fuelhaul binary with a script of automation commands and collects its answers.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fh::test {

struct ProcessResult {
  int exitStatus = -1;
  std::vector<nlohmann::json> answers;  // one per stdout line
  std::string stdoutText;
  std::string stderrText;
};

// Runs `fuelhaul args...` with the given lines on stdin, in a fresh data folder unless the
// args name one. Commands are JSON values or raw strings (sent as they are).
ProcessResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& stdinLines);

// A fresh empty folder under the system temp dir.
std::string FreshDir(const std::string& stem);

// The game as a running child with pipes on stdin and stdout, so a test can talk to it line by
// line, change the world between lines and send it signals. Killed if still running at the end.
class GameChild {
 public:
  explicit GameChild(const std::vector<std::string>& args);
  ~GameChild();
  GameChild(const GameChild&) = delete;
  GameChild& operator=(const GameChild&) = delete;

  void Send(const std::string& line);
  // The next answer line as JSON; null when none comes within the time.
  nlohmann::json Answer(int timeoutSeconds = 60);
  nlohmann::json Ask(const std::string& line, int timeoutSeconds = 60) {
    Send(line);
    return Answer(timeoutSeconds);
  }
  void Signal(int signal);
  // The exit status (1000 + signal when killed), -1 when it has not ended within the time.
  int Wait(int timeoutSeconds);
  std::string StderrText() const;

 private:
  int pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  bool waited_ = false;
  std::string pending_;
  std::string stderrFile_;
};

}  // namespace fh::test
