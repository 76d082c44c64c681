/*
 * Supplies local date and time, either from the system or from a set time that advances with the
 * steady clock. Set turns a date into seconds on a civil calendar without time zones, and Now adds
 * the elapsed seconds and converts back. One mutex guards the override.
 */
#include "platform/system/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace fh {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Override {
  bool set = false;
  long long epochSeconds = 0;  // the set time, as seconds of a civil calendar from 1970
  SteadyClock::time_point at;
};

std::mutex gMutex;
Override gOverride;

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  // Years run from March here, putting the leap day last; January and February belong to the year
  // before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The offset makes 1970-01-01 day 0: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

LocalDateTime FromCivilSeconds(long long s) {
  long long days = s / 86400, rest = s % 86400;
  // Division truncates toward zero, so -1 gives day 0 and rest -1; this turns it into day -1,
  // 23:59:59.
  if (rest < 0) rest += 86400, days -= 1;
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Leap days are taken out before dividing: day 1460 gives 1459 / 365 = 3, keeping 29 February in
  // its own year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

long long ToCivilSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

long LocalDateTime::DayNumber() const { return static_cast<long>(DaysFromCivil(year, month, day)); }

std::string LocalDateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

LocalDateTime WallClock::Now() {
  {
    const std::lock_guard lock(gMutex);
    if (gOverride.set) {
      // Steady time keeps a set clock unaffected by changes to the system clock.
      const auto ran = std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - gOverride.at);
      return FromCivilSeconds(gOverride.epochSeconds + ran.count());
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return t;
}

void WallClock::Set(const LocalDateTime& time) {
  const std::lock_guard lock(gMutex);
  gOverride = {true, ToCivilSeconds(time), SteadyClock::now()};
}

void WallClock::Reset() {
  const std::lock_guard lock(gMutex);
  gOverride = {};
}

std::optional<LocalDateTime> WallClock::Parse(const std::string& text) {
  LocalDateTime t;
  char sep = 0;
  int used = 0;
  // %n stores the length consumed and is not among the 7 conversions. Comparing it with the text
  // size refuses trailing characters, such as a final Z.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                  &t.second, &used) != 7 ||
      static_cast<size_t>(used) != text.size() || (sep != 'T' && sep != ' '))
    return std::nullopt;
  // The month must be checked before DaysInMonth, which uses it as an array index.
  if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
      t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

}  // namespace fh
