#include "truck/TruckInteractionPoints.h"

#include "level/GameManager.h"
#include "platform/core/Inspector.h"
#include "truck/DriveButtons.h"

namespace fh {

TruckInteractionPoints::TruckInteractionPoints() { RegisterStatics(); }

void TruckInteractionPoints::RegisterStatics() {
  Inspection::RegisterInstance("TruckInteractionPoints",
                               [] { return instance ? instance->gameObject() : nullptr; });
}

void TruckInteractionPoints::Awake() {
  instance = this;
  if (rain) rain->SetActive(false);
  if (snowfall) snowfall->SetActive(false);
  GatePos = FindChild(kGatePos);
  camOrignalPos = FindChild(kCamOrignalPos);
}

void TruckInteractionPoints::OnEnable() {
  if (GameManager::instance) GameManager::instance->lifterForPump = lifterForPump;
}

void TruckInteractionPoints::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Ref<GameObject> TruckInteractionPoints::FindChild(const char* childName) const {
  Transform* found = transform()->Find(childName);
  if (!found) {
    Debug::LogError("TruckInteractionPoints: truck " + gameObject()->name + " has no child \"" + childName + "\"");
    return nullptr;
  }
  return found->gameObject();
}

void TruckInteractionPoints::Inspect(Inspector& in) {
  in.Field("Trucks", Trucks);
  in.Field("trailerPos", trailerPos);
  in.Field("trailerCam", trailerCam);
  in.Field("rotatingCamera", rotatingCamera);
  in.Field("dashBoard", dashBoard);
  in.Field("AnicamPos", AnicamPos);
  in.Field("lifterGO", lifterGO);
  in.Field("lifterForPump", lifterForPump);
  in.Field("lighting", lighting);
  in.Field("traileroff", traileroff);
  in.Field("IndR", IndR);
  in.Field("IndL", IndL);
  in.Field("Vipers", Vipers);
  in.Field("Light_RT", Light_RT);
  in.Field("Light_LT", Light_LT);
  in.Field("curiseON", curiseON);
  in.Field("curiseOff", curiseOff);
  in.Field("backCam", backCam);
  in.Field("RacingObj", RacingObj);
  in.Field("rain", rain);
  in.Field("snowfall", snowfall);
  MaterialFields skyRain{SkyBoxRain.get()}, skySnow{SkyBoxSnow.get()}, skyDefault{Default.get()},
      skyRacing{RacingSkyBox.get()};
  in.Field("SkyBoxRain", skyRain);
  in.Field("SkyBoxSnow", skySnow);
  in.Field("Default", skyDefault);
  in.Field("RacingSkyBox", skyRacing);
  in.Field("camOrignalPos", camOrignalPos);
  in.Field("GatePos", GatePos);
  in.Field("UIButtons", UIButtons);
  in.Field("trailer", trailer);
  in.Field("finishPoint", finishPoint);
  in.Field("RunningLevel", RunningLevel);
  in.Field("camChnaged", camChnaged);
  in.Field("Race_counter", Race_counter);
  in.Field("Race_WrongCounter", Race_WrongCounter);
  in.Field("counterCheck", counterCheck);
  in.Field("MessageTxt", MessageTxt);
  in.Field("MessageIndex", MessageIndex);
  in.Field("Mission_Once", Mission_Once);
  in.Field("sp", sp);
  in.Field("LightOn", LightOn);
}

}  // namespace fh
