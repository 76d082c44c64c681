// The fortune wheel's light shows: the standing blink and sweep, and the running pairs of a spin.
#include "menu/FortuneWheel.h"
#include "platform/ui/Image.h"

namespace fh::Brightvane {

void FortuneWheel::AnimateWheel(bool playAnim) {
  StopAllSequences();
  ShowAllLights(0);
  if (playAnim) {
    StartSequence(StandingLights());
    return;
  }
  for (int start : kChaserStarts) StartSequence(Chaser(start));
}

void FortuneWheel::ShowLight(int index, const std::shared_ptr<Texture2D>& face) {
  if (index < 0 || index >= lightCount() || !lightObjs[index]) return;
  if (Image* image = lightObjs[index]->spRend.get()) image->sprite = face;
}

void FortuneWheel::ShowAllLights(int face) {
  for (int k = 0; k < lightCount(); ++k) ShowLight(k, dots[face]);
}

// Lights blink odd against even a random 10..29 times, then one lit light runs once around
// the ring, and the blinking starts over.
Sequence FortuneWheel::StandingLights() {
  std::shared_ptr<Texture2D> first = dots[0], second = dots[1];
  while (true) {
    co_await Wait(kBlinkSeconds);
    ++count;
    for (int k = 0; k < lightCount(); ++k) ShowLight(k, k % 2 == 0 ? first : second);
    if (count < Random::Range(kBlinksMin, kBlinksMaxExclusive)) {
      std::swap(first, second);
      continue;
    }
    for (int index = 0; index < lightCount(); ++index) {
      ShowLight(index, dots[1]);
      co_await Wait(kSweepSeconds);
      ShowLight(index, dots[0]);
      co_await NextFrame();
    }
    count = 0;
    first = dots[0];
    second = dots[1];
  }
}

// A lit pair steps two lights at a time around the ring, and starts again at light 0.
Sequence FortuneWheel::Chaser(int index) {
  while (true) {
    co_await Wait(kChaserGapSeconds);
    if (index >= lightCount() - 1) {
      index = 0;
      continue;
    }
    ShowLight(index, dots[1]);
    ShowLight(index + 1, dots[1]);
    co_await Wait(kChaserLitSeconds);
    ShowLight(index, dots[0]);
    ShowLight(index + 1, dots[0]);
    index += 2;
  }
}

}  // namespace fh::Brightvane
