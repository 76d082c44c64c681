/*
 * Prefixes each line with its severity, optionally echoes it to stderr, and keeps it until
 * TakeLines collects it. One mutex guards the kept lines.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace fh {

Debug::Logger Debug::unityLogger;
bool Debug::echoToStderr = false;
std::mutex Debug::mutex_;
std::vector<std::string> Debug::kept_;

void Debug::Log(std::string_view line) { Write("", line); }
void Debug::LogWarning(std::string_view line) { Write("warning: ", line); }
void Debug::LogError(std::string_view line) { Write("error: ", line); }

std::vector<std::string> Debug::TakeLines() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(kept_);
  return out;
}

void Debug::Write(std::string_view prefix, std::string_view line) {
  if (!unityLogger.logEnabled) return;
  std::string text;
  text.reserve(prefix.size() + line.size());
  text.append(prefix).append(line);
  std::lock_guard lock(mutex_);
  if (echoToStderr) std::fprintf(stderr, "%s\n", text.c_str());
  if (kept_.size() >= kMaxKeptLines) kept_.erase(kept_.begin(), kept_.begin() + kMaxKeptLines / 2);
  kept_.push_back(std::move(text));
}

}  // namespace fh
