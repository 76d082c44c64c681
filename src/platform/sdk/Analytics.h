#pragma once
// The analytics service as the game sees it: named events, kept locally (there is no network
// service behind it) and written to the log. The automation reads what arrived since its
// last look.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class Analytics {
 public:
  static void LogEvent(std::string_view name);
  // Events since the last call, oldest first.
  static std::vector<std::string> TakeEvents();
  static constexpr size_t kMaxKeptEvents = 10000;
};

}  // namespace fh
