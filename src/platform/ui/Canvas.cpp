/*
 * Registers each canvas with UiSystem for its lifetime and answers scale, visibility and input
 * questions by walking up the chain of enclosing canvases.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiSystem.h"

namespace fh {

Canvas::Canvas() { UiSystem::Get().RegisterCanvas(this); }
Canvas::~Canvas() { UiSystem::Get().UnregisterCanvas(this); }

Canvas* Canvas::parentCanvas() const {
  Transform* p = transform()->parent();
  // The search starts at the parent object, so a canvas does not find itself.
  return p ? p->sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->parentCanvas()) c = up;
  return c;
}

float Canvas::scaleFactor() const {
  const Canvas* c = this;
  while (const Canvas* up = c->parentCanvas()) c = up;
  // The root's value applies to the whole tree; one set on a nested canvas is not used.
  return c->scaleFactor_;
}

bool Canvas::IsVisible() const {
  for (const Canvas* c = this; c; c = c->parentCanvas())
    if (!c->isActiveAndEnabled()) return false;
  return true;
}

GraphicRaycaster* Canvas::raycaster() const { return GetComponent<GraphicRaycaster>(); }

bool Canvas::IsRaycastable() const {
  // A canvas without a raycaster takes no pointer input.
  const GraphicRaycaster* r = raycaster();
  return IsVisible() && r && r->enabled();
}

void Canvas::Inspect(Inspector& in) {
  in.Field("sortingOrder", sortingOrder);
  in.Field("overrideSorting", overrideSorting);
  in.ReadOnly("scaleFactor", scaleFactor());
}

}  // namespace fh
