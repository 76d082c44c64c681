/*
 * Runs a prize wheel from spin request to payout. A spin picks a random segment, and a sequence
 * turns the wheel to it over several frames, letting the pointer sense the parts and pins after
 * each change of angle. When the turn ends, a second sequence reads the selected reward, waits if
 * something was won, pays it out and goes back to the menu. The `spinning` flag is shared by these
 * steps and blocks a second spin until the payout clears it.
 */
#include "menu/FortuneWheel.h"

#include <algorithm>
#include <charconv>

#include "ads/AdsManager.h"
#include "menu/FortuneWheelConfig.h"
#include "menu/MainMenuManager.h"
#include "level/SceneLookup.h"
#include "menu/TimerForSpin.h"
#include "platform/core/Inspector.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::Brightvane {
namespace {

// A prize text as a whole number; false for "Try Again" and anything that is not a number.
bool PrizeValue(const std::string& text, int* value) {
  // The whole text has to be consumed: "500" passes, while "500 coins" stops at the space and is
  // refused. The value may be written even then, so callers use it only on true.
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && last == end;
}

}  // namespace

FortuneWheel* FortuneWheel::Instance() {
  // The search repeats on each call until a wheel is found, then the cached reference is used.
  if (!_instance) _instance = FindFirst<FortuneWheel>(true);
  return _instance.get();
}

FortuneWheel::FortuneWheel() {
  Inspection::RegisterInstance("FortuneWheel", [] {
    FortuneWheel* wheel = Instance();
    return wheel ? wheel->sceneObject() : nullptr;
  });
  Bind(kOnClickSpinNow, [this] { onClickSpinNow(); });
  Bind(kStartSpin, [this] { StartSpin(); });
  Bind(kPlayHitClip, [this] { PlayHitClip(); });
  Bind(kFreeSpin, [this] { FreeSpin(); });
}

// Lights 0 to 6 keep their own step; light 7 jumps to step 14, which leaves the gap open on the
// ring.
int FortuneWheel::LightStep(int k) { return k < kLightGapAfter ? k : k + kLightGapSteps; }

// Lays out the wheel from the configuration. The angles, parts and pins must be ready before the
// pointer is first sensed at the end, because sensing takes all three.
void FortuneWheel::OnCreate() {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  if (!config) {
    Log::Error("FortuneWheel: no FortuneWheelConfig in the scene; the wheel has no prizes");
    return;
  }
  dots = config->illuminatiDots;
  // The key's presence is tested rather than its value, so a stored balance of 0 stays 0 instead
  // of turning into the default.
  set_Coins(Prefs::HasKey(keys::COINS_COUNT) ? Prefs::GetInt(keys::COINS_COUNT) : kCoinsDefault);
  if (spinButton) spinButton->onClick.AddListener([this] { onClickSpinNow(); });
  spinning = false;

  // The number of prizes sets the segment size: 8 prizes give 45 degrees each, so part 2 is placed
  // at -90.
  anglePerReward = rewardCount() > 0 ? static_cast<float>(360 / rewardCount()) : 0;
  wheelParts.clear();
  if (wheelPartsParent)
    for (WheelPart* part : wheelPartsParent->sceneObject()->GetComponentsInChildren<WheelPart>(true))
      wheelParts.emplace_back(part);
  for (size_t i = 0; i < wheelParts.size(); ++i)
    wheelParts[i]->transform()->set_localAngles({0, 0, -anglePerReward * static_cast<float>(i)});

  lightObjs.clear();
  if (lightsParent)
    for (DotLight* light : lightsParent->sceneObject()->GetComponentsInChildren<DotLight>(true))
      lightObjs.emplace_back(light);
  // The gap counts as steps of the circle too: 29 lights make 36 steps of 10 degrees, and light 7
  // stands at step 14, at -140 degrees.
  const int steps = lightCount() + kLightGapSteps;
  anglePerLight = static_cast<float>(360 / steps);
  for (int k = 0; k < lightCount(); ++k)
    lightObjs[k]->transform()->set_localAngles({0, 0, -anglePerLight * static_cast<float>(LightStep(k))});

  if (wheelToRotate) pins_ = wheelToRotate->sceneObject()->GetComponentsInChildren<DotForSound>(true);
  audSource.clear();
  // Several voices let ticks overlap when pins pass faster than the clip plays.
  for (int i = 0; i < kTickVoices; ++i) {
    auto* voice = sceneObject()->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->set_loop(false);
    audSource.emplace_back(voice);
  }
  ShowTotalScore();
  SensePointer();
  AnimateWheel(true);
}

void FortuneWheel::OnAppPause(bool paused) {
  if (!paused) return;
  Prefs::SetInt(keys::COINS_COUNT, _coins);
  Prefs::Save();
}

int FortuneWheel::rewardCount() const {
  const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  return config ? static_cast<int>(config->prizes.size()) : 0;
}

void FortuneWheel::set_Coins(int value) {
  _coins = value;
  if (coinsText) coinsText->text = FortuneWheelConfig::GetValueFormated(value);
}

void FortuneWheel::set_SelectedReward(int value) {
  // The inner max keeps the upper bound at 0 when there are no prizes, so the clamp's range stays
  // valid.
  _selectReward = std::clamp(value, 0, std::max(0, rewardCount() - 1));
  if (!spinning && selectedText) selectedText->text.clear();
}

// ---- spinning -----------------------------------------------------------------------------

void FortuneWheel::onClickSpinNow() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  ads->AwardIndex = kSpinAward;
  ads->ShowRewardedVideoAd();
}

void FortuneWheel::FreeSpin() {
  TimerForSpin* countdown = timer.get();
  // An active countdown object means the wait is still running. A wheel without a countdown may
  // spin whenever it stands still.
  if (spinning || (countdown && countdown->sceneObject()->activeSelf())) return;
  if (countdown) countdown->Restart();
  StartSpin();
}

void FortuneWheel::StartSpin() {
  Log::Info("StartSpin");
  if (spinning || rewardCount() == 0) return;
  level::SetEnabled(anim, true);
  // No second video while the wheel turns: the button comes back when the wheel closes.
  level::SetActive(SpinButton, false);
  // Every segment is equally likely: the random step runs over the segments, whatever their number.
  const int r = Random::Range(0, rewardCount());
  // A reward count above zero has already shown that the configuration exists, so it is used here
  // without a null check.
  const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // With 8 prizes, step 3 and a multiplier of 5, the target is 45 * 3 + 5 * 360 = 1935 degrees.
  const float target = anglePerReward * static_cast<float>(r) + static_cast<float>(config->speedMultiplier) * 360.0f;
  AnimateWheel(false);
  StartSequence(Rotate(static_cast<float>(config->duration), target));
}

Sequence FortuneWheel::Rotate(float time, float target) {
  spinning = true;
  float elapsed = 0;
  const float start = wheelToRotate ? wheelToRotate->localAngles().z : 0;
  // The target is an absolute angle, so the rest angle of the previous spin is taken off: from 135
  // to 1935 the wheel travels 1800 degrees.
  const float travel = target - start;
  const SpinCurve& curve = FortuneWheelConfig::Instance()->animationCurve;
  // The curve maps the elapsed share of the time to a share of the travel. A duration of zero
  // skips the loop, so there is no division by it.
  while (elapsed < time) {
    SetWheelAngle(start + travel * curve.Evaluate(elapsed / time));
    elapsed += Time::frameTime;
    co_await NextFrame();
  }
  // The last frame of the loop falls short of the full time, so the exact end angle is set, and
  // the pointer sensed there, before the result is read.
  SetWheelAngle(start + travel);
  StartSequence(Result());
}

void FortuneWheel::SetWheelAngle(float degrees) {
  if (!wheelToRotate) return;
  wheelToRotate->set_localAngles({0, 0, degrees});
  SensePointer();
}

void FortuneWheel::SensePointer() {
  if (pointer) pointer->Sense(wheelParts, anglePerReward, pins_);
}

std::string FortuneWheel::Prize(int index) const {
  const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // An index outside the prizes counts as "Try Again", so it pays nothing.
  if (!config || index < 0 || index >= static_cast<int>(config->prizes.size())) return FortuneWheelConfig::kTryAgain;
  return config->prizes[index];
}

Sequence FortuneWheel::Result() {
  // The prize comes from the selected reward, not from the random step, and is copied before the
  // wait so a later change of selection cannot alter it.
  const std::string prize = Prize(SelectedReward());
  Log::Info(prize);
  if (prize != FortuneWheelConfig::kTryAgain) {
    if (winText) winText->text = "YOU WON " + prize + "!";
    level::SetActive(winParticles, true);
    co_await Wait(kWinSeconds);
  } else {
    level::SetActive(winParticles, false);
  }
  GivePrize(prize);
}

void FortuneWheel::GivePrize(const std::string& prize) {
  level::SetActive(winParticles, false);
  AnimateWheel(true);
  // Cleared before the selection is reset below, because that setter empties the selection text
  // only while the wheel is not spinning.
  spinning = false;
  int value = 0;
  if (prize != FortuneWheelConfig::kTryAgain) {
    if (PrizeValue(prize, &value)) {
      // The stored total is raised before the menu's text and the wheel's own total are refreshed,
      // as both read it back from the store.
      Prefs::SetInt(keys::TotalScore, Prefs::GetInt(keys::TotalScore) + value);
      // The winnings are coins too: they go to the balance the menu shows.
      AdsManager::GrantCoins(static_cast<float>(value));
    } else {
      Log::Error("FortuneWheel: the prize '" + prize + "' is neither a whole number nor \"Try Again\"");
    }
  }
  MainMenuManager* menuManager = MainMenuManager::instance;
  if (menuManager && menuManager->totalCashEarnedText)
    menuManager->totalCashEarnedText->text = std::to_string(Prefs::GetInt(keys::TotalScore));
  ShowTotalScore();
  set_SelectedReward(0);
  StopAllSequences();
  level::SetActive(SpinButton, true);
  ReturnToMenu();
}

void FortuneWheel::ShowTotalScore() {
  if (totalScoreText) totalScoreText->text = FortuneWheelConfig::GetValueFormated(Prefs::GetInt(keys::TotalScore));
}

void FortuneWheel::ReturnToMenu() {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  MainMenuManager* menuManager = MainMenuManager::instance;
  // The menu's own show brings back its animated entries with its canvas.
  if (menuManager) {
    menuManager->CallOperation(MainMenuManager::kShowMainMenu);
    level::SetActive(menuManager->Maincamera, true);
  } else if (config) {
    level::ShowPanel(config->MENU);
  }
  // The wheel is hidden last, after the menu or its panel has been asked to show.
  if (config) level::SetActive(config->WHEEL, false);
}

void FortuneWheel::PlayHitClip() {
  const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  for (const Ref<AudioSource>& voice : audSource) {
    // The first idle voice takes the tick; when all five are busy the tick is dropped rather than
    // cutting one off.
    if (!voice || voice->isPlaying()) continue;
    voice->set_clip(config ? config->tingSound : nullptr);
    voice->Play();
    return;
  }
}

void FortuneWheel::Inspect(Inspector& in) {
  in.Field("anim", anim);
  in.Field("spinButton", spinButton);
  in.Field("SpinButton", SpinButton);
  in.Field("coinsText", coinsText);
  in.Field("selectedText", selectedText);
  in.Field("wheelToRotate", wheelToRotate);
  in.Field("wheelPartsParent", wheelPartsParent);
  in.Field("lightsParent", lightsParent);
  in.Field("winParticles", winParticles);
  in.Field("winText", winText);
  in.Field("totalScoreText", totalScoreText);
  // Edits go through the setters, so the selection stays clamped and the texts follow the new
  // values.
  in.Property(
      "SelectedReward", [this] { return SelectedReward(); }, [this](int v) { set_SelectedReward(v); });
  in.Property(
      "Coins", [this] { return Coins(); }, [this](int v) { set_Coins(v); });
  in.Field("count", count);
  in.Field("spinning", spinning);
  in.Field("anglePerReward", anglePerReward);
  in.Field("anglePerLight", anglePerLight);
  in.ReadOnly("rewardCount", rewardCount());
  in.ReadOnly("lightCount", lightCount());
}

}  // namespace fh::Brightvane
