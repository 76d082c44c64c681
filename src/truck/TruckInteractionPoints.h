#pragma once
// The behaviour on the player's truck that turns driving into mission events: the references
// to the truck's own trailers, cameras, lamps and marks, the creation steps (register the
// instance, find the camera marks, hand the pump lifter to the level controller), and the zone
// dispatch with its parking, gate, cut-scene and race sequences, the free-driving offers, the
// wrong-way check and the trailer swap.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "truck/ZoneTags.h"

namespace fh {

class DriveButtons;

class TruckInteractionPoints : public Component {
  FH_COMPONENT(TruckInteractionPoints)

 public:
  static constexpr const char* kCamOrignalPos = "CamOrignalPos";
  static constexpr const char* kGatePos = "GatePos";
  static constexpr const char* kMinimapCamera = "MinimapCamera";
  static constexpr const char* kRainCollider = zones::kRainStart;  // zone tags of a rain spell
  static constexpr const char* kRaincolliderEnd = zones::kRainEnd;

  // Named operations and delayed calls.
  static constexpr const char* kINC = "INC";
  static constexpr const char* kWaitforsec = "waitforsec";
  static constexpr const char* kBoolShift = "BoolShift";
  static constexpr const char* kRespawnclosed = "Respawnclosed";
  // A rain spell starts or ends as if the truck had entered a rain zone (cut-scenes use them).
  static constexpr const char* kStartRain = "StartRain";
  static constexpr const char* kStopRain = "StopRain";

  // The truck in play; a new truck overwrites it.
  static inline TruckInteractionPoints* instance = nullptr;

  // ---- set on the truck template ----
  std::vector<Ref<SceneObject>> Trucks;  // the trailers of this truck; at least four
  glm::vec3 trailerPos{0.0f};           // the trailer's local position when hitched
  Ref<SceneObject> trailerCam;           // parking, gate and cut-scene camera
  Ref<SceneObject> rotatingCamera;       // orbit camera of the race finish
  Ref<SceneObject> dashBoard;            // cockpit view: "DashboardCamera", "DashboardCamera (1)"
  Ref<SceneObject> AnicamPos;            // trailer camera's pose at fuel pumps
  Ref<SceneObject> lifterGO, lifterForPump;
  std::vector<Ref<Transform>> IPs;      // the refinery worker's marks: walk to, push to, wait at
  Ref<SceneObject> lighting;
  Ref<SceneObject> traileroff;
  Ref<SceneObject> IndR, IndL, Vipers;
  Ref<SceneObject> Light_RT, Light_LT;
  Ref<SceneObject> curiseON, curiseOff;
  Ref<Camera> backCam;
  Ref<SceneObject> RacingObj;
  Ref<SceneObject> rain, snowfall;
  std::shared_ptr<Material> SkyBoxRain, SkyBoxSnow, Default, RacingSkyBox;

  // ---- found at run time ----
  Ref<SceneObject> camOrignalPos;  // the trailer camera's home pose
  Ref<SceneObject> GatePos;        // the trailer camera's pose at gates
  Ref<DriveButtons> UIButtons;
  Ref<SceneObject> trailer;
  Ref<SceneObject> finishPoint;
  Ref<SceneObject> camera;  // the minimap camera, found when a rain spell starts or ends

  // ---- state ----
  int RunningLevel = 0;
  bool camChnaged = false;
  int Race_counter = 0;
  int Race_WrongCounter = 0;
  bool counterCheck = false;
  int MessageTxt = -1;
  int MessageIndex = -1;
  bool Mission_Once = false;
  float sp = 0.5f;
  bool LightOn = false;

  TruckInteractionPoints();
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void Inspect(Inspector& in) override;
  static void RegisterStatics();

  // The zone dispatch for a zone object (what entering its trigger does).
  void EnterZone(SceneObject& zone);

  // ---- operations ----
  // Back from a checkpoint respawn: camera home, camera button shown, outside view restored
  // when a tunnel had forced the cockpit.
  void Respawnclosed();
  // The trailer swap, 1 s after the trailer-garage zone.
  void waitforsec();
  void BoolShift() { Mission_Once = false; }
  void INC() { counterCheck = false; }
  // The trailer picked by a draw of 0..4: truncated, with 4 itself counting as 3.
  static int TrailerIndex(float draw);
  // A zone's name as a decimal integer; nullopt when it is not one.
  static std::optional<int> ZoneNumber(const SceneObject& zone);

  // ---- timed sequences ----
  Sequence ParkTruckProper();
  Sequence ParkNewTruckProper();
  Sequence ParkTruckAtPump();
  Sequence ParkTruckAtNewPump();
  Sequence OpenGate();
  Sequence RaceFinish();
  Sequence UpdateLaps();
  Sequence CutScene();
  Sequence StartRain();
  Sequence StopRain();

  // The level look of the first frame: sun, sky, fog and snowfall or rain.
  void SetLevelLook();

  static constexpr float kParkDrag = 10.0f;
  static constexpr float kLapBannerSeconds = 1.5f;
  static constexpr float kFinishLockSeconds = 15.0f;
  static constexpr float kTrailerSwapDelay = 1.0f;
  static constexpr int kTrailerChoices = 4;  // the swap picks one of Trucks 0..3
  static constexpr float kMissionOfferLockSeconds = 5.0f;
  static constexpr float kRainFogDensity = 0.005f;  // exponential squared, per metre
  static constexpr float kSkyFadeRate = 0.5f;       // "_Exposure" per second
  static constexpr float kSkyFadeLow = 0.2f;
  static constexpr float kRainMinimapNear = 0.0f;
  static constexpr float kClearMinimapNear = -16.0f;

 private:
  Ref<SceneObject> FindChild(const char* childName) const;
  static void CopyLocalPose(SceneObject* object, const SceneObject* pose);
  // Common steps of the zones.
  void CruiseRelease();
  void CameraHome();
  void ClockStop();
  void Freeze();
  void ParkAt(const SceneObject* mark);
  void ReverseSoundOff();
  void SetTruckDrag(float drag);
  void SetLookAtPlayer(bool enabled);
  void SetMainCameraAndDashboardOff();
  void HideLighting();
  void ParkingZone(SceneObject& zone, Sequence (TruckInteractionPoints::*park)());
  Sequence ParkAtRefinery(bool dragBeforeMove);
  Sequence ParkAtPump(bool newPump);
  void TunnelStart();
  void TunnelEnd();
  void RaceFinishZone(SceneObject& zone);
  void CutSceneZone();
  void TrailerGarage(SceneObject& zone);
  void MissionOffer(const SceneObject& zone);
  void MissionEnd();
  void WrongWayCheck(SceneObject& zone);
  void ShowMessage(const char* type);
  // Weather.
  void RaceSetUp();
  void EaseFog();
  void FindMinimapCamera(float nearClip);
  Sequence FadeSkyOut();
  Sequence FadeSkyIn();
  void ClickDipper();
  bool HeadlightsReportedOn() const;
};

}  // namespace fh
