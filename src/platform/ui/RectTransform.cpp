/*
 * Computes a UI object's rect from its parent's rect, anchors, pivot and size, and converts
 * between its local units and screen pixels. ApplyLayout or ApplyRoot stores the rect and its
 * matrix; the corner, rect and hit queries then read that result, so parents must be laid out
 * before children. The position lives both here and in the Transform, and the local position seen
 * last tells which of the two changed.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {

RectTransform* RectTransform::Of(GameObject* object) {
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3 local = transform()->localPosition();
  // A local position other than the last one stored means that the Transform was moved directly,
  // so the offset is derived from it instead of the stale field.
  if (glm::vec2(local) != lastLocal_) return glm::vec2(local) - lastAnchorRef_;
  return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  // Updates the remembered position together with the Transform, so this change is not mistaken
  // for an outside move. The anchor reference is that of the last layout; the next one places the
  // object again.
  lastLocal_ = lastAnchorRef_ + position;
  const glm::vec3 local = transform()->localPosition();
  transform()->set_localPosition({lastLocal_, local.z});
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1});
  pivot = {0.5f, 0.5f};
  // The size adds to the full parent size: an inset of 10 gives -20, so a parent of 200 by 100
  // leaves 180 by 80.
  sizeDelta = {-2 * inset, -2 * inset};
  set_anchoredPosition({0, 0});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, the offset runs between matching points: anchor (1, 1) and
  // position (-10, -10) put the top-right corner 10 units inside the parent's.
  pivot = anchor;
  sizeDelta = size;
  set_anchoredPosition(position);
}

void RectTransform::ApplyLayout(const Rect& parentRect, const glm::mat4& parentToScreen, float screenHeight) {
  const glm::vec2 span = anchorMax - anchorMin;
  const glm::vec2 size = parentRect.size() * span + sizeDelta;
  // The point that the pivot is measured from. For a parent at (-100, -50) sized 200 by 100,
  // anchors 0 to 1 and a centred pivot, it is (0, 0).
  const glm::vec2 anchorRef = parentRect.min() + parentRect.size() * (anchorMin + span * pivot);
  // An outside move must be measured against the old anchor reference, so this comes before that
  // field is overwritten below.
  const glm::vec3 local = transform()->localPosition();
  if (glm::vec2(local) != lastLocal_) anchoredPosition_ = glm::vec2(local) - lastAnchorRef_;  // moved by game code
  const glm::vec2 placed = anchorRef + anchoredPosition_;
  if (glm::vec2(local) != placed) transform()->set_localPosition({placed, local.z});
  lastLocal_ = placed;
  lastAnchorRef_ = anchorRef;
  // The rect is relative to the pivot, which is the local origin: 100 by 40 with pivot (0.5, 0)
  // gives x -50, y 0.
  rect_ = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
  // Has to follow the position update, since the matrix is built from the Transform's local
  // position.
  CacheMatrix(parentToScreen, screenHeight);
}

// A root takes its rect and matrix as given and leaves the Transform alone; its anchors, pivot and
// size are overwritten on each call.
void RectTransform::ApplyRoot(const Rect& rootRect, const glm::mat4& toScreen, float screenHeight) {
  anchorMin = anchorMax = pivot = {0.5f, 0.5f};
  sizeDelta = rootRect.size();
  rect_ = rootRect;
  matrix_ = toScreen;
  inverseStale_ = true;
  screenHeight_ = screenHeight;
  laidOut_ = true;
}

void RectTransform::CacheMatrix(const glm::mat4& parentToScreen, float screenHeight) {
  const Transform* t = transform();
  // Points are scaled first, then rotated, then moved, and finally taken through the parent's
  // matrix.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition());
  local *= glm::mat4_cast(t->localRotation());
  local = glm::scale(local, t->localScale());
  matrix_ = parentToScreen * local;
  inverseStale_ = true;  // every rect is laid out each frame, few are hit-tested
  screenHeight_ = screenHeight;
  laidOut_ = true;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  // Order is bottom-left, top-left, top-right, bottom-right, with y up.
  const glm::vec2 local[4] = {rect_.min(), {rect_.x, rect_.yMax()}, rect_.max(), {rect_.xMax(), rect_.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = matrix_ * glm::vec4(local[i], 0, 1);
    // Flips y to a top-left origin: at a screen height of 1080, y = 1000 becomes 80.
    out[i] = {p.x, screenHeight_ - p.y};
  }
  return out;
}

Rect RectTransform::ScreenRect() const {
  const auto corners = ScreenCorners();
  // The box around all four corners, so a 100 by 100 square turned by 45 degrees reports about 141
  // by 141.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2* local) const {
  if (!laidOut_) return false;
  // The inverse is computed on the first query after a layout and reused until the next.
  if (inverseStale_) {
    inverse_ = glm::inverse(matrix_);
    inverseStale_ = false;
  }
  const glm::vec4 p = inverse_ * glm::vec4(screenPoint.x, screenHeight_ - screenPoint.y, 0, 1);
  // A zero w cannot be divided by; the caller gets false and its output is left untouched.
  if (!(p.w != 0)) return false;
  *local = glm::vec2(p) / p.w;
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  // The short circuit keeps the unset local point from being read when the conversion fails, as it
  // does before the first layout.
  return ScreenPointToLocal(screenPoint, &local) && rect_.Contains(local);
}

void RectTransform::Inspect(Inspector& in) {
  in.Field("anchorMin", anchorMin);
  in.Field("anchorMax", anchorMax);
  in.Field("pivot", pivot);
  in.Field("sizeDelta", sizeDelta);
  in.Property(
      "anchoredPosition", [this] { return anchoredPosition(); }, [this](glm::vec2 v) { set_anchoredPosition(v); });
  const Rect r = ScreenRect();
  in.ReadOnly("screenRect", glm::vec4(r.x, r.y, r.width, r.height));
}

}  // namespace fh
