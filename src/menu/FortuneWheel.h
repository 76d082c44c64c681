#pragma once
// The fortune wheel of the main menu: prize segments under a fixed pointer, a ring of lights
// and pins on the rim. A spin is paid for with a rewarded video (or the free spin once its
// countdown has run out): the wheel turns a set number of full turns plus a random number of
// segments, easing out along the configured curve, and the segment the pointer is over when it
// stops is the prize. A number is added to "TotalScore" and to the coin balance, with a burst
// of confetti for 2.5 s; "Try Again" closes the wheel at once. Then the main menu returns.
//
// Lights: a standing blink and sweep while the wheel stands, three running pairs while it turns.
// The light show lives in FortuneWheelLights.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menu/WheelPieces.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fh {
class Texture2D;
}

namespace fh::Brightvane {

class TimerForSpin;

class FortuneWheel : public Component {
  FH_COMPONENT(FortuneWheel)

 public:
  // ---- operations ----
  static constexpr const char* kOnClickSpinNow = "onClickSpinNow";
  static constexpr const char* kStartSpin = "StartSpin";
  static constexpr const char* kPlayHitClip = "PlayHitClip";
  static constexpr const char* kFreeSpin = "FreeSpin";

  // ---- rules of the wheel ----
  static constexpr int kSpinAward = 5;  // the ad manager's outcome: spin the wheel
  static constexpr int kCoinsDefault = 3000;
  static constexpr int kTickVoices = 5;
  static constexpr int kLightGapAfter = 7;  // the ring's gap of seven steps comes after light 7
  static constexpr int kLightGapSteps = 7;
  static constexpr float kWinSeconds = 2.5f;
  static constexpr float kBlinkSeconds = 0.2f;
  static constexpr float kSweepSeconds = 0.05f;
  static constexpr float kChaserGapSeconds = 0.05f;
  static constexpr float kChaserLitSeconds = 0.1f;
  static constexpr int kBlinksMin = 10, kBlinksMaxExclusive = 30;
  static constexpr std::array<int, 3> kChaserStarts = {0, 10, 20};

  // Found in the scene on first use (also while its panel is inactive).
  static FortuneWheel* Instance();

  Ref<Animator> anim;
  Ref<Button> spinButton;
  Ref<SceneObject> SpinButton;
  Ref<Text> coinsText, selectedText;
  Ref<Transform> wheelToRotate;
  Ref<Transform> wheelPartsParent, lightsParent;
  Ref<SceneObject> winParticles;
  Ref<Text> winText;          // the prize's line over the confetti
  Ref<Text> totalScoreText;   // the wheel's winnings so far ("TotalScore")
  Ref<WheelPointer> pointer;  // what reads the segment and hears the pins
  Ref<TimerForSpin> timer;    // the free-spin countdown

  int _selectReward = 0;
  int _coins = 0;
  int count = 0;
  std::vector<Ref<AudioSource>> audSource;
  std::vector<Ref<WheelPart>> wheelParts;
  std::vector<Ref<DotLight>> lightObjs;
  std::array<std::shared_ptr<Texture2D>, 2> dots;
  bool spinning = false;
  float anglePerReward = 0;
  float anglePerLight = 0;

  FortuneWheel();
  void OnCreate() override;
  void OnAppPause(bool paused) override;
  void Inspect(Inspector& in) override;

  int rewardCount() const;
  int lightCount() const { return static_cast<int>(lightObjs.size()); }
  int Coins() const { return _coins; }
  void set_Coins(int value);
  int SelectedReward() const { return _selectReward; }
  void set_SelectedReward(int value);

  void onClickSpinNow();
  void StartSpin();
  void PlayHitClip();
  // The free spin: only once the countdown has run out; it starts the countdown again.
  void FreeSpin();

  // Where light k of a ring of `lights` stands: its step on the circle cut into lights + 7.
  static int LightStep(int k);

 private:
  Sequence Rotate(float time, float target);
  Sequence Result();
  void GivePrize(const std::string& prize);
  void SetWheelAngle(float degrees);
  void SensePointer();
  std::string Prize(int index) const;
  void ShowTotalScore();
  void ReturnToMenu();

  // Light shows (FortuneWheelLights.cpp).
  void AnimateWheel(bool playAnim);
  void ShowAllLights(int face);
  void ShowLight(int index, const std::shared_ptr<Texture2D>& face);
  Sequence StandingLights();
  Sequence Chaser(int index);

  std::vector<DotForSound*> pins_;
  static inline Ref<FortuneWheel> _instance;
};

}  // namespace fh::Brightvane
