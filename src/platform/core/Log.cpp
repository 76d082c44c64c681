/*
 * Joins each line to its severity prefix and, under one mutex, echoes it if asked and appends it
 * to a bounded buffer that TakeLines empties.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace fh {

std::mutex Log::mutex_;
std::vector<std::string> Log::kept_;

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }

std::vector<std::string> Log::TakeLines() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(kept_);
  return out;
}

void Log::Write(std::string_view prefix, std::string_view line) {
  if (!enabled) return;
  std::string text;
  text.reserve(prefix.size() + line.size());
  text.append(prefix).append(line);
  std::lock_guard lock(mutex_);
  if (echoToStderr) std::fprintf(stderr, "%s\n", text.c_str());
  // With 10000 lines kept, the oldest 5000 go in one erase, so the shifting cost comes once per
  // 5000 writes.
  if (kept_.size() >= kMaxKeptLines) kept_.erase(kept_.begin(), kept_.begin() + kMaxKeptLines / 2);
  kept_.push_back(std::move(text));
}

}  // namespace fh
