/*
 * Ends a race intro and hands the game to the player. OnStart schedules the search for the intro
 * camera, and the bound AnimationEnd later undoes the intro's state in one go. The trucks, held by
 * RacingLavel, are freed as the last step.
 */
#include "traffic/RaceAnimation.h"

#include "level/GameManager.h"
#include "level/Objective_panel.h"
#include "level/SceneLookup.h"
#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "traffic/RacingLavel.h"

namespace fh {

RaceAnimation::RaceAnimation() {
  Bind(kAnimationEnd, [this] { AnimationEnd(); });
  Bind(kTakeIntroCamera, [this] { TakeIntroCamera(); });
}

void RaceAnimation::OnStart() {
  if (!RaceAnimationObject) RaceAnimationObject = sceneObject();
  CallLater(kTakeIntroCamera, kIntroCameraDelay);
}

void RaceAnimation::Inspect(Inspector& in) {
  in.Field("RaceAnimationObject", RaceAnimationObject);
  in.Field("AnimationCam", AnimationCam);
}

void RaceAnimation::TakeIntroCamera() {
  const GameManager* gm = GameManager::instance;
  if (gm) AnimationCam = level::ChildAt(gm->EnvObj.get(), kIntroCameraChild);
}

void RaceAnimation::AnimationEnd() {
  GameManager* gm = GameManager::instance;
  // Everything below needs the manager, so without it the method logs and leaves the intro panel,
  // time scale and trucks as they are.
  if (!gm) {
    Log::Error("RaceAnimation: no GameManager; the race cannot start");
    return;
  }
  if (SceneObject* screen = gm->UI_Panels.classicObjective.get()) {
    if (auto* objective = screen->GetComponent<Objective_panel>()) objective->isObjectiveDone = true;
  }
  if (AdsManager* ads = AdsManager::Instance) ads->HideRectBannerAd();
  Time::timeScale = 1.0f;

  if (SceneObject* main = gm->mainCamera.get()) {
    if (Camera* camera = main->GetComponentInChildren<Camera>(true)) camera->set_enabled(true);
  }
  level::SetActive(AnimationCam.get(), false);
  SceneObject* panel = RaceAnimationObject ? RaceAnimationObject.get() : sceneObject();
  level::SetPanel(panel, false);
  level::SetEnabled<Animator>(panel, false);
  set_enabled(false);
  level::SetActive(gm->UI_Elements.HUD.get(), true);

  // The environment may carry no RacingLavel, and then there is nothing to free. The level passed
  // decides how many trucks are released.
  if (RacingLavel* racing = gm->EnvObj ? gm->EnvObj->GetComponent<RacingLavel>() : nullptr) {
    racing->ReleaseTrucks(gm->currentLevel);
  }
}

}  // namespace fh
