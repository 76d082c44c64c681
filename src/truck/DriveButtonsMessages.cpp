// The drive panel's missions and messages: the free-driving offers (accept, decline, the
// mission-complete sequence), the wrong-way banner, the pause sequence, the cut-scene skip,
// the star flash after a coin reward and the pop-up close.
#include <string>

#include "level/GameManager.h"
#include "level/LevelCatalogue.h"
#include "level/SceneLookup.h"
#include "ads/AdsManager.h"
#include "menu/Pause_Panel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "progress/Coins.h"
#include "truck/DriveButtons.h"

#include "ads/AdsManager.h"
#include "truck/SoundManager.h"
#include "truck/checkAnimation.h"
#include "truck/TruckInteractionPoints.h"

namespace fh {

using level::SetActive;

namespace {

constexpr int kPanelAnimationChild = 1;  // the pause panel's child whose animator opens it
constexpr int kNoPendingAward = 2;       // the ad manager's AwardIndex: no rewarded outcome

template <class T>
void SetShown(const Ref<T>& graphic, bool shown) {
  if (graphic) graphic->sceneObject()->SetActive(shown);
}

void ChangePendingOffers(int delta) {
  if (TruckInteractionPoints* points = TruckInteractionPoints::instance) points->MessageTxt += delta;
}

}  // namespace

void DriveButtons::BindMessageOperations() {
  Bind(kPauseBtn, [this] { PauseBtn(); });
  Bind(kStartMission, [this] { StartMission(); });
  Bind(kNOMission, [this] { NOMission(); });
  Bind(kCloseAllTriggers, [this] { CloseAllTriggers(); });
  Bind(kOpenAllTriggers, [this] { OpenAllTriggers(); });
  Bind(kStartMission_WrongMessage, [this](const OperationArgs& args) {
    if (args.is_array() && !args.empty() && args[0].is_string()) {
      StartMission_WrongMessage(args[0].get<std::string>());
    } else {
      Log::Error("DriveButtons: StartMission_WrongMessage needs a message type");
    }
  });
  Bind(kCoinAddition, [this] { coinAddition(); });
  Bind(kMissionCompleted, [this] { MissionCompleted(); });
  Bind(kRewardAd, [this] { RewardAd(); });
  Bind(kSkipBtn, [this] { skipBtn(); });
  Bind(kClosePopup, [this] { closePopup(); });
  Bind(kRespawnFuntion, [this] { respawnFuntion(); });
  Bind(kArmRespawnGroup, [this] { ArmRespawnGroup(); });
  Bind(kResetcar, [this] { resetcar(); });
}

// ---- pause --------------------------------------------------------------------------------

// One pause at a time: a second press while the first waits for its panel would start a second
// sequence, whose freeze would stop the game again after Resume had closed the panel.
void DriveButtons::PauseBtn() {
  if (pausing_ > 0) return;
  StartSequence(GamePause());
}

Sequence DriveButtons::GamePause() {
  ++pausing_;
  struct Done {
    int& count;
    ~Done() { --count; }  // also when the sequence is stopped part way
  } done{pausing_};
  if (AdsManager* ads = AdsManager::Instance) {
    ads->ShowInterstitialAd();
    ads->AwardIndex = kNoPendingAward;
    ads->ShowRectBannerAd();
  }
  co_await Wait(kPauseAdSeconds);
  CruiseRelease();
  ShowPausePanel();
  if (GameManager* gm = GameManager::instance) SetActive(gm->FakeLoadingText, false);
  AudioListener::set_pause(true);
  co_await Wait(kPauseFreezeSeconds);
  Time::timeScale = 0.0f;
}

// Pause_Panel.resume undoes this: panel hidden, time scale 1, audio running again.
void DriveButtons::ShowPausePanel() {
  SceneObject* panel = GameManager::instance ? GameManager::instance->UI_Panels.pausedPanel.get() : nullptr;
  if (!panel) {
    Log::Error("DriveButtons: the level has no pause panel (UI_Panels.pausedPanel)");
    return;
  }
  panel->SetActive(true);
  level::SetPanel(panel, true);
  level::SetEnabled<Animator>(level::ChildAt(panel, kPanelAnimationChild), true);
  level::SetEnabled<Pause_Panel>(panel, true);
}

// ---- free-driving missions ----------------------------------------------------------------

void DriveButtons::StartMission() {
  SetActive(MissionBtn, false);
  Time::timeScale = 1.0f;
  if (SoundManager* sounds = SoundManager::instance) {
    sounds->changeBGM();
    SoundManager::Play(&SoundManager::MissionStart);
  }
  if (MissionNum >= 0 && MissionNum < static_cast<int>(FreeModeMissions.size())) {
    SetActive(FreeModeMissions[static_cast<size_t>(MissionNum)], true);
    acceptedMission_ = MissionNum;
  } else {
    Log::Error("DriveButtons: no free-mode mission " + std::to_string(MissionNum) + " among " +
                    std::to_string(FreeModeMissions.size()) + " (FreeModeMissions)");
  }
  SetActive(message_Pop, false);
  ChangePendingOffers(-1);
  CloseAllTriggers();
  StartSequence(MapBanner());
}

void DriveButtons::NOMission() {
  SetActive(MissionBtn, false);
  Time::timeScale = 1.0f;
  SetActive(message_Pop, false);
  ChangePendingOffers(-1);
  StartSequence(OfferPause());
}

void DriveButtons::CloseAllTriggers() { SetTriggers(false); }
void DriveButtons::OpenAllTriggers() { SetTriggers(true); }

void DriveButtons::SetTriggers(bool active) {
  for (const Ref<SceneObject>& trigger : FreeModeTriggers) SetActive(trigger, active);
}

Sequence DriveButtons::MapBanner() {
  SetShown(MissionMessage, true);
  co_await Wait(kMapBannerSeconds);
  SetShown(MissionMessage, false);
}

Sequence DriveButtons::OfferPause() {
  CloseAllTriggers();
  co_await Wait(kOfferPauseSeconds);
  OpenAllTriggers();
}

void DriveButtons::StartMission_WrongMessage(const std::string& type) {
  if (type == kMissionCompleteMessage) {
    StartSequence(MissionComplete());
  } else if (type == kWrongWayMessage) {
    StartSequence(WrongWayBanner());
  }
}

void DriveButtons::coinAddition() { StartSequence(MissionComplete()); }

Sequence DriveButtons::MissionComplete() {
  GameManager* gm = GameManager::instance;
  if (gm) SetActive(gm->levelCmpltStars, true);
  SoundManager::Play(&SoundManager::levelComplete);
  SetActive(MissionCompleteStars, true);
  co_await Wait(1.0);
  SetActive(MissionCompleteStars, false);
  co_await Wait(2.0);
  if (GameManager::instance) SetActive(GameManager::instance->levelCmpltStars, false);
  // The mission's coins go through the ad manager's first daily grant (100) when it runs, else
  // straight to the stored balance; either way coins stored since are kept.
  if (AdsManager* ads = AdsManager::Instance) {
    ads->DailyReward(kMissionRewardDay);
  } else {
    progress::AddStoredCoins(kMissionReward);
  }
  MissionCompleted();
  FinishMission();
  co_await NextFrame();
}

// The last mission of the free map is its final delivery: completing it wins the level.
void DriveButtons::FinishMission() {
  const bool finalDelivery = !FreeModeMissions.empty() && acceptedMission_ == static_cast<int>(FreeModeMissions.size()) - 1;
  acceptedMission_ = -1;
  GameManager* gm = GameManager::instance;
  if (finalDelivery && gm && !gm->isLevelCompleted) gm->levelStatus(1);
}

// The end zone hid the level's first stop, which on the free map is the hub holding every
// offer, mission and respawn trigger: it is shown again, or no offer could ever come back.
void DriveButtons::MissionCompleted() {
  if (SoundManager* sounds = SoundManager::instance) sounds->SetMusicClip(sounds->BGM3);
  GameManager* gm = GameManager::instance;
  if (gm && gm->currentLevel == level::kFreeDrivingLevel && !gm->stops.empty()) SetActive(gm->stops.front(), true);
  for (const Ref<SceneObject>& mission : FreeModeMissions) SetActive(mission, false);
  for (const Ref<SceneObject>& message : messages) SetActive(message, false);
  if (TruckInteractionPoints* points = TruckInteractionPoints::instance) points->MessageTxt = points->MessageIndex = -1;
  OpenAllTriggers();
}

// ---- banners ------------------------------------------------------------------------------

// Three flashes of half a second; a banner started during another blinks alongside it.
Sequence DriveButtons::WrongWayBanner() {
  for (int flash = 0; flash < kWrongWayFlashes; ++flash) {
    if (flash > 0) {
      SetShown(WrongWayMessage, false);
      co_await Wait(kWrongWayBlinkSeconds);
    }
    SetShown(WrongWayMessage, true);
    co_await Wait(kWrongWayBlinkSeconds);
  }
  SetShown(WrongWayMessage, false);
  co_await NextFrame();
}

void DriveButtons::RewardAd() { StartSequence(StarFlash()); }

Sequence DriveButtons::StarFlash() {
  if (GameManager::instance) SetActive(GameManager::instance->levelCmpltStars, true);
  SetActive(MissionCompleteStars, true);
  co_await Wait(kStarFlashSeconds);
  if (GameManager::instance) SetActive(GameManager::instance->levelCmpltStars, false);
  SetActive(MissionCompleteStars, false);
}

// ---- skip and pop-up ----------------------------------------------------------------------

void DriveButtons::skipBtn() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->CallOperation(GameManager::kSkipFastForword)) {
    Log::Error("DriveButtons: the level controller has no SkipFastForword; nothing skipped");
  }
}

void DriveButtons::closePopup() {
  if (popup) popup->SetBool(checkAnimation::kPopupBool, true);
  if (checkAnimation* closer = checkAnimation::instance) closer->checkAni();
}

}  // namespace fh
