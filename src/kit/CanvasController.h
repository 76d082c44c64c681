#pragma once
// The stunt course's canvas: pause, respawn, game-over and level-complete panels, the fuel
// gauge, the kit's stored progress and its analytics.
#include "platform/core/Core.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "props/PropTags.h"

namespace fh {

class CanvasController : public Component {
  FH_COMPONENT(CanvasController)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kOnPause = "OnPause";
  static constexpr const char* kOnResume = "OnResume";
  static constexpr const char* kOnRetry = "OnRetry";
  static constexpr const char* kOnMainMenu = "OnMainMenu";
  static constexpr const char* kOnLevelChange = "OnLevelChange";
  static constexpr const char* kRateus = "Rateus";
  static constexpr const char* kRespawnButtonfun = "RespawnButtonfun";
  static constexpr const char* kWatchVideoButtonfun = "WatchVideoButtonfun";
  static constexpr const char* kOnGameOverDailog = "OnGameOverDailog";
  static constexpr const char* kOnGameOver = props::kOnGameOver;  // what the hazards call
  static constexpr const char* kOnLevelComplete = "OnLevelComplete";
  static constexpr const char* kTimeScaleToZero = "TimeScaleToZero";

  static constexpr float kPauseFreezeDelay = 0.6f;
  static constexpr float kDialogFreezeDelay = 1.0f;
  static constexpr float kFrozenTimeScale = 0.1f;   // "to zero" leaves the course barely moving
  static constexpr float kCompleteDelay = 2.5f;
  static constexpr int kLevelCompleteCoins = 200;
  static constexpr int kLastLevel = 10;
  static constexpr int kMenuScene = 1;
  static constexpr float kSlowDrainPerSecond = 0.00003f;  // levels 9 and 10
  static constexpr float kDrainPerSecond = 0.005f;
  static constexpr const char* kVideoNotFound = "Video Not Found!";

  static inline bool isPaused = false, GamePlayEnabled = false, RespawnWatchVideo = false;
  // Store page of the game for Rateus: a setting, opened only as an http(s) link.
  static inline std::string rateLink = "https://fuelhaul.example/store";

  Ref<SceneObject> pauseMenu, GameOverDialogue, LevelCompleteDialogue, RespawnDialogue;
  Ref<SceneObject> RespawnButton, watchvideobutton, respantext, pause_btn;
  Ref<Text> loading_text;
  Ref<SceneObject> GamePlayGraphics;
  Ref<Slider> fuel;
  Ref<SceneObject> RedialImage;
  int CurrentLevel = 1;
  bool IsSuccess = false, islevelcomplete = false;

  CanvasController();
  void OnStart() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;

  void OnPause();
  void OnResume();
  void OnRetry();
  void OnMainMenu();
  void OnLevelChange();
  void Rateus();
  void RespawnButtonfun();
  void WatchVideoButtonfun();
  void OnGameOverDailog();
  void OnGameOver();
  void OnLevelComplete();

  // The loading-text steps of the video button ("Loading" ... "Video Not Found!"): the text a
  // frame of the sequence writes, or null where it writes nothing.
  static const char* LoadingTextAt(int step);

 private:
  void BindOperations();
  void Show(const Ref<SceneObject>& object, bool on);
  void PauseAudioIfMusicOff(bool paused);
  void Respawn();
  Sequence RespawnSequence();
  Sequence GameOverSequence();
  Sequence SuccessSequence();
  Sequence LoadingText();
};

}  // namespace fh
