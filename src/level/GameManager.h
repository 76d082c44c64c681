#pragma once
// The gameplay scene's controller. It builds the chosen level in six timed steps, spawns the
// chosen truck at the level's start and hitches the chosen trailer, opens the objective screen
// or the race intro, dresses the level for its index and puts the camera in the stored view.
// Every other gameplay class reaches it through GameManager::instance.
//
// Files: GameManager.h (fields and records), GameManagerStart.cpp (scene start, BuildLevel,
// Enable, StartGame), GameManagerDressing.cpp (gates, events, textures, cut-scene references,
// camera and audio set-up), GameManagerMissions.cpp (the stops' sequences, trailer switch, next
// stop and hand-back), GameManagerCutScenes.cpp (falling rocks and tree, animals crossing),
// GameManagerSkips.cpp (skip and fast-forward), GameManagerOutcome.cpp (win, loss and the
// completion record), GameManagerInspect.cpp (the inspectable fields, named operations).
//
// Templates named "…Address" and the truck templates are builder functions: nothing is built
// until the level start instantiates the one it needs.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "traffic/TrafficNames.h"

namespace fh {

class CameraShake;
class DriveButtons;

// Panels and popups, found by child index.
struct UIPanels {
  Ref<SceneObject> pausedPanel, completedPanel, failedPanel, loadingPanel, classicObjective, RaceAnimation;
  Ref<SceneObject> congratulationsPanel, firstCompletionPopUp, blackScreen, blackScreenCmp, failedPopUP;
  void Inspect(Inspector& in);
};

// Parts of the environment's game canvas, found by child index.
struct UIElements {
  Ref<SceneObject> gameCanvas, Popups, HUD, addingFuel, deliveringFuel, fastFwdBtn, OpeningGate, CheckDocs;
  void Inspect(Inspector& in);
};

struct PlayerSettings {
  static inline PlayerSettings* instanceplayer = nullptr;

  Ref<SceneObject> player;             // the truck in play
  Ref<SceneObject> playerTanker;       // the trailer in use
  std::vector<Template> objectToSelect;  // truck templates, by "CarSelected"
  std::vector<Template> TankerToSelect;  // not used
  Ref<SceneObject> worker;             // the level's worker, from the level data

  void start() { instanceplayer = this; }
  void Inspect(Inspector& in);
};

class GameManager : public Component {
  FH_COMPONENT(GameManager)

 public:
  // ---- named operations and delayed calls ----
  static constexpr const char* kBuildLevel = "BuildLevel";
  static constexpr const char* kEnable = "Enable";
  static constexpr const char* kStartGame = "StartGame";
  static constexpr const char* kOpenGate = "OpenGate";
  static constexpr const char* kSharpTurns = "sharp_Turns";
  static constexpr const char* kStartEvents = "StartEvents";
  static constexpr const char* kEnvTxt = "Env_Txt";
  static constexpr const char* kCutSceneRef = "Cut_Scene_Ref";
  static constexpr const char* kSetCam = "set_Cam";
  static constexpr const char* kSetCameraDefault = "SetCameraDefault";
  static constexpr const char* kSkybox = "skybox";
  static constexpr const char* kAudioCheck = "AudioCheck";
  static constexpr const char* kLevelStatus = "levelStatus";
  // The city gate's animator int: 1 keeps it shut while the truck is held, 0 opens it.
  static constexpr const char* kGateClose = "gateclose";

  // ---- rules of the level start ----
  static constexpr float kBuildStepSeconds = 0.5f;
  static constexpr int kBuildSteps = 6;
  static constexpr float kAudioCheckDelay = 0.1f;
  static constexpr float kSetCamDelay = 1.0f;
  static constexpr float kObjectiveTimeScale = 0.1f;
  static constexpr float kRaceIntroTimeScale = 0.5f;
  static constexpr int kTrafficMemoryMb = 2000;  // traffic only above this much system memory
  static constexpr int kWaypointsPerTrafficVehicle = 8;
  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kSkyExposureBase = 0.2f;
  static constexpr float kSkyExposurePerSecond = 1.5f;  // times the last frame's duration
  static constexpr int kTextureSets = 4;

  static inline GameManager* instance = nullptr;
  static inline bool fromGP = false;

  // ---- fields, in the game's declaration order ----
  std::vector<Template> PreLoaders;
  std::vector<Template> EnvAddress;        // 0 free driving, 1 city, 2 mountain, 3 race
  std::vector<Template> LevelAddress;      // one per level index
  std::vector<Template> UIAddress;         // 0: the panels canvas
  std::vector<Template> PlayerPosAddress;  // 0: one start point per level index
  Ref<SceneObject> FreeModeWayPoint;        // level 25's waypoint root (its instance)
  Ref<SceneObject> EnvObj, LevelObj, UIObj, PlayerPosObj;
  std::vector<Template> Levels;            // city blocks, entry i for level 15 + i
  int level_to_turn = 0;
  Ref<SceneObject> level;                   // the city block's instance
  PlayerSettings playerSettings;
  UIElements UI_Elements;
  UIPanels UI_Panels;
  int currentLevel = 0;
  Ref<SceneObject> levelsParent;            // parent of the level instance (its instance)
  std::vector<Ref<SceneObject>> levelspositioin;  // start points by level index
  Ref<SceneObject> finishLine, mainCamera, rotatingCamera, victoryCam;
  float timerLoading = 4;
  Ref<Text> countdownText;
  float tempTimerforCP = 0;
  Ref<SceneObject> vehicleSounds;
  bool isLevelCompleted = false;
  Ref<Transform> respawnPoint;
  bool isTimerStop = false;
  Ref<SceneObject> protocolObj;
  Ref<SceneObject> lifterForPump;
  Ref<Light> DirectionalLight;
  Ref<SceneObject> levelCmpltStars;         // its instance
  Ref<Text> counterTxt;
  Ref<Slider> AddingFuleBar;
  std::shared_ptr<Material> SunnyFor3;
  Ref<SceneObject> AnimatedWorker;
  Ref<SceneObject> TruckTanker;
  bool collision = false;
  Ref<Text> distanceToStop;
  int lastLevel = 24;
  Ref<SceneObject> InnerCam, minimap;
  Template ChaseCameraTemplate;
  Ref<SceneObject> Gateopen, PoliceGard, PoliceStopPos, PoliceCar, city, CheckPointPos, truckstoper;
  bool RandomRainON = false, RandomRainOFF = false;
  Ref<SceneObject> drawCube, arrows;
  std::vector<std::shared_ptr<Material>> envMat;  // cliff, ground, road, block
  std::vector<std::shared_ptr<Texture>> Clif_texture, Ground_texture, Road_texture, Block_texture;
  std::vector<std::shared_ptr<Material>> treeMat;  // big bush, pine, oak, small bush
  std::vector<std::shared_ptr<Texture>> bigBush, pineTree, oakTree, smallBush;
  Ref<SceneObject> CutScene, Cutscene_Collider, Moving_Obj, Move_Towords, Animal_CameraPosition;
  float Move_speed = 0;
  bool AnimalCutSceneStarted = false;
  Ref<SceneObject> StonesFall, StonesOnRoad;
  Ref<class CameraShake> CameraShake;  // the trailer camera's shake
  Ref<SceneObject> FallTree, strom, Arrows, NewPosCam, smoke, After;
  bool Crane_skip_CutScene = false;
  Ref<SceneObject> craneSceneCamera, craneObject;
  bool Animal_skip_CutScene = false, Tree_skip_CutScene = false, Rock_skip_CutScene = false,
       Traffic_skip_CutScene = false;
  int currentEnvTex = 0;
  int Spawn_trigger_num = 0;
  bool check = false;
  Ref<DriveButtons> UIButtons;
  bool tempCompleteCheck = false;
  bool adBool = true;
  std::vector<Ref<SceneObject>> stones;
  bool addingFuelPoint_lastPoint = false;
  int totalStops = 0, stopsCounter = 0;
  std::vector<Ref<SceneObject>> stops;
  int RaceCounter = 0;
  Ref<SceneObject> loadingAd, FakeLoadingText;
  bool iscomplete = false;
  int oddCounter = 0;
  Ref<SceneObject> MainPlayer;
  Ref<Text> UI_Text;

  // Scene sources of the fields that are replaced by their instances at scene start.
  Template freeModeWayPointTemplate, levelsParentTemplate, levelCmpltStarsTemplate;

  GameManager();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  // ---- level start ----
  // Steps 1 to 4 of the scene start: instance, preloaders, time scale, the level to build.
  void PrepareScene();
  Sequence BuildLevel();
  // The work of build step 0..5 without its wait (benchmarks, tools); false when the level
  // cannot be built further.
  bool RunBuildStep(int step);
  void Enable();
  void StartGame();

  // ---- level dressing and camera ----
  void OpenGate();
  void sharp_Turns();
  void StartEvents();
  void Env_Txt();
  void Cut_Scene_Ref();
  void set_Cam();
  void SetCameraDefault(int cameraIndex);
  void skybox();
  void AudioCheck();

  // ---- mission events (GameManagerMissions.cpp) ----
  static constexpr const char* kStartRefillingTank = "StartRefillingTank";
  static constexpr const char* kStartFillingPump = "StartFillingPump";
  static constexpr const char* kNewcheckpoint = "Newcheckpoint";
  static constexpr const char* kAttachOilTanker = "AttachOilTanker";
  static constexpr const char* kOpenGateCut = "OpenGateCut";
  static constexpr const char* kChecklevels = "checklevels";
  static constexpr const char* kPlayerswitching = "playerswitching";
  static constexpr const char* kLoadAd = "LoadAd";
  static constexpr float kLoadAdDelay = 3.0f;  // s behind the loading cover before the interstitial
  static constexpr float kCounterStepSeconds = 0.045f;
  static constexpr int kCounterTop = 100;
  static constexpr float kGuardReach = 0.5f;  // units between the guard and his target
  static constexpr const char* kSharpTurnText = "Sharp turn ahead, Drive carefully";
  static constexpr const char* kSecurityPassText = "Receiving Security Pass";

  void StartRefillingTank();
  void StartFillingPump();
  void Newcheckpoint();
  void AttachOilTanker();
  void OpenGateCut();
  void checklevels();
  // The trailer switch after a trailer swap: truck released, minimap and route line follow it.
  void playerswitching();
  // Requests the interstitial behind the loading cover and takes the cover down.
  void LoadAd();
  Sequence FuelingTrailer();
  Sequence FuelingPump();
  Sequence counter();
  Sequence Race_Finish();
  Sequence checkpoint();
  Sequence TankerAttach();
  Sequence OpenGateAtCity();
  Sequence SharpTurn();
  Sequence OpenGateAndLevelComplete();
  // Gives the held truck back to the player.
  void HandBack();

  // ---- level outcome (GameManagerOutcome.cpp) ----
  static constexpr const char* kLevelCompleteRecord = "LevelCompleteRecord";
  static constexpr float kWinDrag = 5.0f;
  static constexpr float kLossDrag = 10.0f;
  static constexpr const char* kRaceWonTitle = "Congratulations You Win";
  static constexpr const char* kRaceLostTitle = "Race Ended , You Lose";

  // 1 wins the level, 0 loses it.
  void levelStatus(int status);
  Sequence LevelCompleted();
  Sequence LevelFailed();
  void LevelCompleteRecord();
  // Binds the mission and outcome operations by name; the constructor's binding calls it.
  void BindMissionOperations();

  // ---- cut-scenes (GameManagerCutScenes.cpp) ----
  static constexpr const char* kAnimaleCut = "AnimaleCut";
  static constexpr const char* kTreeFall = "TreeFall";
  static constexpr const char* kRocksCut = "RocksCut";
  static constexpr const char* kStonesTag = traffic::kStonesTag;  // the falling stones
  static constexpr const char* kTreeFallParam = "TreeFall";  // animator int on FallTree: 1 fells it
  static constexpr const char* kIsWalkParam = "IsWalk";      // animator int on the animals: 1 walking
  static constexpr float kAnimalReach = 2.5f;  // units between the animal and its target
  static constexpr float kCarReach = 1.5f;     // units between the level-16 car and its target
  static constexpr float kCrashCarSpeed = 25.0f;
  static constexpr float kRockShakeSeconds = 5.0f;
  static constexpr float kRockShakeMagnitude = 0.1f;
  static constexpr const char* kRoadClosedText = "Road Closed, use alternative way";
  static constexpr const char* kArriveLateText = "Its good to arrive late then never";

  // Entry operations of the truck's cut-scene zone: levels 0, 4, 17; 2, 16; 1, 5, 18.
  void AnimaleCut();
  void TreeFall();
  void RocksCut();
  Sequence AnimalCut();
  Sequence Treefall();
  Sequence RockCut();
  // Sets the message popup's text (UI_Text).
  void SetPopupText(const char* text);
  // Binds the cut-scene operations by name; the constructor's binding calls it.
  void BindCutSceneOperations();
  void WarnWithoutTrafficController() const;

  // ---- cut-scene skips (GameManagerSkips.cpp) ----
  static constexpr const char* kSkipFastForword = "SkipFastForword";
  static constexpr const char* kSkipButton = "SkipButton";  // the game canvas's child

  // Shows the skip button while it is offered.
  void OnLateFrame() override;
  // The skip button: the first skip flag set picks the cut-scene to cut short; with none set,
  // the refinery worker's scene.
  void SkipFastForword();
  Sequence CraneSkip();
  Sequence AnimalSkip();
  Sequence TreeSkip();
  Sequence RockSkip();
  Sequence RockHandBack();
  Sequence TrafficSkip();
  // A cut-scene or the worker's scene holds the truck and the skip button has not been used.
  bool SkipOffered() const;

  // The level data component's first frame has run (stops filled, stop 0 active).
  bool levelReady() const { return check; }

 private:
  void BindOperations();
  // Build steps.
  void FillPanels();
  void BuildEnvironment();
  void FindCanvasParts();
  bool BuildLevelObject();
  void PlaceLevelObject();
  // Enable steps.
  bool SpawnTruck();
  void HitchTrailer();
  void OpenObjectiveOrRaceIntro();
  void OpenRaceIntro();
  void OpenObjectiveScreen();
  // StartGame steps.
  void SpawnChaseCamera();
  void StartTraffic();
  // Dressing helpers.
  int ChooseTextureSet() const;
  void ApplyTextureSet(int set);
  void FindCutSceneParts();
  void ShowTankerPickup();
  void SetChaseCamera(bool active, float height, float distance);
  void SetDashboard(bool shown);

  // Mission helpers.
  enum class NextStopKind { Checklevels, FuelingTrailer, FuelingPump, Checkpoint, TankerAttach };
  void NextStop(NextStopKind kind);
  void StopSignals();
  void SetHeld(bool held);
  // The truck's cinematic and orbit cameras, or null without a truck.
  static SceneObject* TrailerCam();
  static SceneObject* RotatingCam();
  Sequence GuardWalk(Ref<SceneObject> target);
  Sequence GateSequence(bool sharpTurn);
  std::string EventName(const char* outcome) const;

  // Skip helpers.
  void SkipWorkerScene();
  bool WorkerSceneRunning() const;
  bool skipUsed_ = false;  // the skip button was pressed since the truck was last handed back

  SceneObject* TruckChild(const char* childName) const;
  SceneObject* Truck() const { return playerSettings.player.get(); }
};

}  // namespace fh
