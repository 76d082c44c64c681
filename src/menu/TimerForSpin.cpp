/*
 * Counts down from a stored wall-clock start, so time spent away from the wheel or outside the app
 * counts too. Enabling reads the start from the prefs, frames compare it with the present time,
 * and disabling or pausing writes it back. The stored text and timeStamp therefore have to agree
 * before the object is switched on or off.
 */
#include "menu/TimerForSpin.h"

#include <cstdio>

#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::Brightvane {
namespace {

// Widened before the product: a present-day day number times 86400 is over 60 billion, too much
// for 32 bits.
long long CivilSeconds(const LocalDateTime& t) {
  return static_cast<long long>(t.DayNumber()) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

TimerForSpin::TimerForSpin() { Bind(kRestart, [this] { Restart(); }); }

long long TimerForSpin::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return CivilSeconds(to) - CivilSeconds(from);
}

std::string TimerForSpin::Format(long long remainingSeconds) {
  // The parts of a time span: whole hours, then minutes and seconds of the hour.
  const long long h = remainingSeconds / 3600;
  // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 1:02:05.
  const long long m = remainingSeconds / 60 % 60;
  const long long s = remainingSeconds % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "Next Free Spin: %lld:%02lld:%02lld", h, m, s);
  return buf;
}

void TimerForSpin::OnEnable() {
  const std::string stored =
      Prefs::HasKey(keys::TIMER_KEY) ? Prefs::GetString(keys::TIMER_KEY) : WallClock::Now().ToString();
  // Text that cannot be read leaves the earliest date, so the countdown has run out.
  timeStamp = WallClock::Parse(stored).value_or(LocalDateTime{1, 1, 1, 0, 0, 0});
}

void TimerForSpin::OnFrame() {
  const LocalDateTime now = WallClock::Now();
  remainingTime = kNextFreeTurnSeconds - SecondsBetween(timeStamp, now);
  if (remainingTime > 0) {
    if (timerText) timerText->text = Format(remainingTime);
    return;
  }
  // Set before the object is hidden, because OnDisable stores whatever timeStamp holds at that
  // moment.
  timeStamp = now;
  sceneObject()->SetActive(false);
}

void TimerForSpin::OnDisable() { StoreTimeStamp(); }

void TimerForSpin::OnAppPause(bool paused) {
  if (paused) StoreTimeStamp();
}

void TimerForSpin::Restart() {
  timeStamp = WallClock::Now();
  // Stored before the object is shown, because OnEnable replaces timeStamp with the stored text
  // and would bring the old start back.
  StoreTimeStamp();
  sceneObject()->SetActive(true);
}

void TimerForSpin::StoreTimeStamp() {
  Prefs::SetString(keys::TIMER_KEY, timeStamp.ToString());
  Prefs::Save();
}

void TimerForSpin::Inspect(Inspector& in) {
  in.Field("timerText", timerText);
  in.Property(
      "timeStamp", [this] { return timeStamp.ToString(); },
      [this](const std::string& text) {
        // Text that does not parse leaves the running countdown as it is.
        if (auto parsed = WallClock::Parse(text)) timeStamp = *parsed;
      });
  in.ReadOnly("remainingTime", remainingTime);
}

}  // namespace fh::Brightvane
