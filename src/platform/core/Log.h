#pragma once
// The engine log: plain progress lines. Lines go to stderr when echo is on (--log) and are
// kept for the automation's "log" command; the start-up scene can switch logging off for the
// whole run (enabled).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class Log {
 public:
  // Writes one line; does nothing while logging is disabled.
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);

  // Lines written since the last call (for the automation), oldest first.
  static std::vector<std::string> TakeLines();

  static inline bool enabled = true;  // the on/off switch of the whole run
  static inline bool echoToStderr = false;  // --log
  static constexpr size_t kMaxKeptLines = 10000;

 private:
  static void Write(std::string_view prefix, std::string_view line);
  static std::mutex mutex_;
  static std::vector<std::string> kept_;
};

}  // namespace fh
