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

}  // namespace fh::test
