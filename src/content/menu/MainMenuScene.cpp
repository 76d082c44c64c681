/*
 * Assembles the menu in a fixed order: the controller component comes first, builders store what
 * they make in its fields, and later steps read those fields back. The camera and audio objects
 * must exist before the screens, because the play button copies the camera reference while it is
 * built and the click pass looks up the sound object. The screens then become children of one
 * canvas, and a last walk over that canvas gives its buttons their click sound.
 */
#include "content/menu/MainMenuScene.h"

#include "content/menu/GarageShowroom.h"
#include "content/menu/MenuScreens.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "content/sound/GameSounds.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiBuild.h"

namespace fh::content {
namespace {

void BuildCamera(MainMenuManager& menu) {
  SceneObject* object = SceneObject::Create("Maincamera");
  object->tag = Camera::kMainCameraTag;
  object->transform()->set_localPosition({0, 3, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Rgb(14, 27, 51);
  object->AddComponent<AudioListener>();
  menu.Maincamera = object;
}

void BuildAudio(MainMenuManager& menu) {
  SceneObject* music = SceneObject::Create("MenuMusic");
  auto* track = music->AddComponent<AudioSource>();
  track->set_clip(GameSounds::Get(GameSounds::kMusic1));
  track->set_loop(true);
  track->ignoreListenerPause = true;
  track->set_music(true);
  menu.musicObj = music;

  SceneObject* sounds = SceneObject::Create("MenuSounds");
  auto* clicks = sounds->AddComponent<AudioSource>();
  clicks->set_clip(GameSounds::Get(GameSounds::kButtonClick));
  // Clicks are played on demand by the button listeners, so the source must not start by itself
  // with the scene.
  clicks->playOnAwake = false;
  clicks->ignoreListenerPause = true;
  menu.SoundObj = sounds;
}

Transform* BuildCanvas() {
  SceneObject* root = SceneObject::Create("Canvas");
  UiRect::Of(root);
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaling>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<GraphicRaycaster>();
  return root->transform();
}

// Every button clicks while the menu's sounds are on (SoundObj active).
void AddClickSounds(Transform* canvas, MainMenuManager& menu) {
  // Without a sound object or its source the buttons stay silent but still work.
  AudioSource* clicks = menu.SoundObj ? menu.SoundObj->GetComponent<AudioSource>() : nullptr;
  if (!clicks) return;
  const Ref<AudioSource> source(clicks);
  // Passing true includes inactive objects: the main menu's entries are already switched off here
  // and would otherwise get no sound. A button created after this pass gets none.
  for (Button* button : canvas->sceneObject()->GetComponentsInChildren<Button>(true))
    button->onClick.AddListener([source] {
      // The source is looked up and tested at each click, so switching SoundObj off or on takes
      // effect without touching the listeners.
      if (AudioSource* s = source.get(); s && s->isActiveAndEnabled()) s->PlayOneShot(s->clip());
    });
}

}  // namespace

void BuildMainMenuScene() {
  RenderSettings::fog = false;
  ui::CreateEventSystem();
  auto* menu = SceneObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
  BuildCamera(*menu);
  BuildAudio(*menu);
  BuildGarageShowroom(*menu);

  Transform* canvas = BuildCanvas();
  BuildMainMenuScreen(canvas, *menu);
  BuildGarageScreen(canvas, *menu);
  BuildModesScreen(canvas, *menu);
  BuildLevelListScreens(canvas, *menu);
  BuildSettingsScreen(canvas, *menu);
  BuildSideScreens(canvas, *menu);
  BuildLoadingScreens(canvas, *menu);
  AddClickSounds(canvas, *menu);
}

}  // namespace fh::content
