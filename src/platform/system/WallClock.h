#pragma once
// The local wall clock: the date and time of day the player's device shows. Tests and
// automation may set it; a set clock runs on from the moment it was set, with real time.
#include <optional>
#include <string>

namespace fh {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day of the month 1..31
  int hour = 0, minute = 0, second = 0;

  // Whole days since 1970-01-01, for comparing dates across months and years.
  long DayNumber() const;
  std::string ToString() const;  // "2026-03-31T23:59:30"
};

class WallClock {
 public:
  static LocalDateTime Now();
  // Sets the clock to `time` from now on; it keeps running with real time.
  static void Set(const LocalDateTime& time);
  static void Reset();  // back to the device's own clock
  // Reads "YYYY-MM-DDTHH:MM:SS" (a space instead of the T also works); nothing when malformed
  // or out of range.
  static std::optional<LocalDateTime> Parse(const std::string& text);
};

}  // namespace fh
