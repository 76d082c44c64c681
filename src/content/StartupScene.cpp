/*
 * Builds the title screen and the objects that work behind it. One root object carries both
 * StartingAsync, which runs the start-up, and StartupProgress, which gets the slider and the
 * loading label to drive. The two are tied together by the hand-over time they share.
 */
#include "content/StartupScene.h"

#include "content/AdsSetup.h"
#include "content/world/WorldMaterials.h"
#include "menu/StartingAsync.h"
#include "menu/StartupProgress.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace fh::content {

void BuildStartupScene() {
  PrepareWorldTextures();  // painted while the start-up screen shows
  BuildAdsManager();
  ui::CreateEventSystem();  // the consent dialog may be answered here already
  SceneObject* root = SceneObject::Create("StartingAsync");
  auto* starting = root->AddComponent<StartingAsync>();
  starting->logs = true;

  SceneObject* cameraObject = SceneObject::Create("StartupCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // There is no world to draw here, so the camera just clears to a plain colour behind the canvas.
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Rgb(16, 28, 54);

  SceneObject* canvas = ui::CreateCanvas("StartupCanvas", 0);
  ui::CreatePanel(canvas->transform(), "Background", Color::Rgb(24, 44, 86));
  ui::CreateImage(canvas->transform(), "Road", {0.5f, 0.0f}, {0, 120}, {1280, 16}, Color::Rgb(250, 190, 40));
  // CreateText takes a parent but no position, so each text gets a fully transparent box that
  // places it. The box is then looked up by name, so the name in Find must match the one given
  // here.
  ui::CreateImage(canvas->transform(), "TitleBox", {0.5f, 0.5f}, {0, 70}, {1000, 150}, Color::Clear());
  Text* title = ui::CreateText(canvas->transform()->Find("TitleBox"), "Title", "FUELHAUL", 110);
  title->color = Color::Rgb(255, 200, 40);
  title->fontStyle = FontStyle::Bold;
  ui::CreateImage(canvas->transform(), "SubtitleBox", {0.5f, 0.5f}, {0, -40}, {800, 60}, Color::Clear());
  Text* subtitle =
      ui::CreateText(canvas->transform()->Find("SubtitleBox"), "Subtitle", "TRUCK & TANKER", 36);
  subtitle->color = Color::Rgb(180, 200, 235);
  ui::CreateImage(canvas->transform(), "LoadingBox", {0.5f, 0.0f}, {0, 230}, {600, 50}, Color::Clear());
  Text* loading = ui::CreateText(canvas->transform()->Find("LoadingBox"), "Loading", "LOADING...", 34);
  Slider* bar = ui::CreateSlider(canvas->transform(), "Progress", {0.5f, 0.0f}, {0, 180}, {560, 22},
                                 Color::Rgb(255, 150, 20));
  // The slider is used as a progress display, so the player must not be able to drag it.
  bar->set_interactable(false);
  // The handle is hidden for the same reason; the check lets a slider built without one pass.
  if (Transform* handle = bar->transform()->Find("Handle Slide Area")) handle->sceneObject()->SetActive(false);
  auto* progress = root->AddComponent<StartupProgress>();
  progress->bar = bar;
  progress->label = loading;
  // Taken from StartingAsync's own constant, so a change to the hand-over time also changes the
  // time the bar takes to fill.
  progress->fillSeconds = StartingAsync::kHandOverSeconds;
}

}  // namespace fh::content
