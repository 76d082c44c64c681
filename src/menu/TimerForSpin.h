#pragma once
// The fortune wheel's free-spin countdown: 30 minutes from a stored start time, shown as
// "Next Free Spin: H:MM:SS". When it runs out the countdown starts its time again and hides
// itself (what it covered is then usable). The start time is stored as "TIMER_KEY" when the app
// is paused, and also when the countdown is hidden or its scene ends, so a later visit goes on
// counting where this one stopped instead of starting over.
#include <string>

#include "platform/core/Core.h"
#include "platform/system/WallClock.h"
#include "platform/ui/Text.h"

namespace fh::Brightvane {

class TimerForSpin : public Component {
  FH_COMPONENT(TimerForSpin)

 public:
  static constexpr long long kNextFreeTurnSeconds = 30 * 60;
  static constexpr const char* kRestart = "Restart";

  Ref<Text> timerText;
  LocalDateTime timeStamp;  // when the current countdown started
  long long remainingTime = 0;  // seconds

  TimerForSpin();
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;
  void Inspect(Inspector& in) override;

  // A free spin was taken: the countdown starts again from now and shows.
  void Restart();

  // "Next Free Spin: 0:29:59" for a remaining time in seconds (hours, minutes and seconds parts).
  static std::string Format(long long remainingSeconds);
  // Seconds from `from` to `to`.
  static long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

 private:
  void StoreTimeStamp();
};

}  // namespace fh::Brightvane
