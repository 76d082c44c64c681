/*
 * Draws a text label at a world object's place on the screen. The start handler finds the tagged
 * camera and sets the style from the screen width at that moment; the GUI pass then projects the
 * object's position again on each draw. Without a camera it logs once and draws nothing.
 */
#include "menu/CaptionScript.h"

#include "kit/CanvasController.h"
#include "platform/core/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/ui/UiSystem.h"

namespace fh {

void CaptionScript::OnStart() {
  Myfont = Resources::Load<Font>(kFontPath);
  SceneObject* eye = SceneObject::FindTagged(kMainCameraTag);
  MainCamera = eye ? eye->GetComponent<Camera>() : nullptr;
  if (!MainCamera) Log::Error("CaptionScript: no camera tagged MainCamera for " + Name);
  const float width = static_cast<float>(UiSystem::Get().screenSize().x);
  Label.fontSize = static_cast<int>(width * kFontShare);
  Label.normal.textColor = Color(0, 1, 0, 1);
  Label.fontStyle = FontStyle::Bold;  // the GUI draws its bold face: the display font's stand-in
}

void CaptionScript::OnDrawGui() {
  if (!CanvasController::GamePlayEnabled || !MainCamera) return;
  const Renderer* shown = GetComponent<Renderer>();
  if (!shown || !shown->isVisible()) return;
  const glm::vec2 screen = UiSystem::Get().screenSize();
  screenPositionV3 = MainCamera->WorldToScreenPoint(transform()->position());
  // The projected y grows upwards and the GUI's y downwards, hence the flip: on a screen 1000
  // high, y 600 becomes 1000 - 600 - 60 = 340.
  screenPositionV2 = {screenPositionV3.x, screen.y - screenPositionV3.y - kDrop * screen.y};
  GUI::Label({screenPositionV2.x, screenPositionV2.y, kWidthShare * screen.x, kHeightShare * screen.x}, Name, Label);
}

void CaptionScript::Inspect(Inspector& in) {
  in.Field("Name", Name);
  in.ReadOnly("screenPositionV2", screenPositionV2);
}

}  // namespace fh
