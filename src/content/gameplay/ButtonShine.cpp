/*
 * Adds a masked light stripe and two effect components to an existing button. The button's size is
 * read once, so it must be set before the call.
 */
#include "content/gameplay/ButtonShine.h"

#include "content/menu/MenuWidgets.h"
#include "menu/ButtonEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiRect.h"

namespace fh::content {

constexpr float kShineWidth = 34.0f;
constexpr float kShineInset = 8.0f;  // keeps the stripe clear of the rounded corners

void AddButtonEffects(Button* button) {
  using namespace widgets;
  SceneObject* object = button->sceneObject();
  const glm::vec2 size = UiRect::Of(object)->sizeDelta;
  SceneObject* mask = MakeRect(object->transform(), "ShineMask", kCentre, {0, 0},
                               {size.x - 2 * kShineInset, size.y - 2 * kShineInset});
  mask->AddComponent<RectMask2D>();
  // Far enough out to hide the stripe at rest: for a width of 200 its centre is at -134 and its
  // right edge at -117, beyond the mask's edge at -92.
  const float offset = size.x / 2 + kShineWidth;
  Image* stripe = MakeImage(mask->transform(), "Shine", kCentre, {-offset, 0}, {kShineWidth, size.y},
                            Color(1, 1, 1, 0.35f));
  // Lets touches through to the button beneath.
  stripe->raycastTarget = false;
  auto* shine = object->AddComponent<btnshine>();
  shine->shine = stripe->transform();
  shine->offset = offset;
  object->AddComponent<animate_btn>();
}

}  // namespace fh::content
