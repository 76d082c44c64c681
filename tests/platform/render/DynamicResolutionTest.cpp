#include "platform/render/DynamicResolution.h"

#include <gtest/gtest.h>

namespace fh {
namespace {

// A fake clock: presents `frames` frames of `ms` each.
struct FakeScreen {
  DynamicResolution& resolution;
  double now = 0.0;
  void Present(int frames, double ms) {
    for (int i = 0; i < frames; ++i) {
      now += ms / 1000.0;
      resolution.FramePresented(now);
    }
  }
};

DynamicResolution::Settings Typical() {
  DynamicResolution::Settings s;
  s.budgetMs = 16.7;
  s.floor = 0.6f;
  s.step = 0.1f;
  s.windowFrames = 10;
  return s;
}

TEST(DynamicResolution, StepsDownOverBudgetAndNeverBelowItsFloor) {
  DynamicResolution r(Typical());
  FakeScreen screen{r};
  screen.Present(1, 40);  // the first present only starts the clock
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
  screen.Present(10, 40);
  EXPECT_NEAR(r.scale(), 0.9f, 1e-4);
  screen.Present(10, 40);
  EXPECT_NEAR(r.scale(), 0.8f, 1e-4);
  screen.Present(200, 40);
  EXPECT_NEAR(r.scale(), 0.6f, 1e-4);
  EXPECT_EQ(r.changes(), 4);
}

TEST(DynamicResolution, StepsBackUpUnderBudgetAndSettlesBetweenTwoSteps) {
  DynamicResolution r(Typical());
  FakeScreen screen{r};
  screen.Present(31, 30);  // three windows over budget: 0.7
  EXPECT_NEAR(r.scale(), 0.7f, 1e-4);
  // 0.8 was over budget a moment ago: it is not tried again before the retry wait (4 s)...
  screen.Present(300, 8);
  EXPECT_NEAR(r.scale(), 0.7f, 1e-4);
  // ...then, well under budget, it climbs back to the ceiling.
  screen.Present(300, 8);
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
  EXPECT_EQ(r.changes(), 6);

  // A machine where 0.8 costs 20 ms and 0.7 costs 12 ms: 0.8 is retried after 4 s, then
  // after 8 s, so the scale spends most of its time at 0.7 and the failures grow rarer.
  DynamicResolution m(Typical());
  FakeScreen slow{m};
  auto costAt = [](float scale) { return scale > 0.75f ? 20.0 : 12.0; };
  slow.Present(1, 12);
  int atHigh = 0, windows = 0;
  for (; windows < 300; ++windows) {
    slow.Present(10, costAt(m.scale()));
    atHigh += m.scale() > 0.75f ? 1 : 0;
  }
  EXPECT_GE(m.scale(), 0.7f - 1e-4);
  EXPECT_LT(atHigh, 30);  // of 300 windows (about 36 s): a few retries, not a swing every window
  EXPECT_LT(m.changes(), 20);
}

TEST(DynamicResolution, FixedScaleAndStallsDoNotMoveIt) {
  DynamicResolution r(Typical());
  FakeScreen screen{r};
  r.SetFixed(0.75f);
  screen.Present(100, 50);
  EXPECT_FLOAT_EQ(r.scale(), 0.75f);
  r.SetFixed(0.1f);
  EXPECT_FLOAT_EQ(r.scale(), 0.25f);  // clamped

  r.SetAuto(true);
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
  // A scene load between fast frames: one long interval is a stall, not a slow window.
  screen.Present(5, 10);
  screen.Present(1, 2000);
  screen.Present(5, 10);
  screen.Present(9, 10);
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
  EXPECT_EQ(r.changes(), 0);
}

}  // namespace
}  // namespace fh
