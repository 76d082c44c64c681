#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Inspector.h"
#include "platform/core/Transform.h"

namespace fh {

UiRect* UiRect::Of(SceneObject* object) {
  if (auto* rt = object->GetComponent<UiRect>()) return rt;
  return object->AddComponent<UiRect>();
}

glm::vec2 UiRect::anchoredPosition() const {
  const glm::vec3 local = transform()->localPosition();
  if (glm::vec2(local) != lastLocal_) return glm::vec2(local) - lastAnchorRef_;
  return anchoredPosition_;
}

void UiRect::set_anchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  lastLocal_ = lastAnchorRef_ + position;
  layoutKnown_ = false;
  const glm::vec3 local = transform()->localPosition();
  transform()->set_localPosition({lastLocal_, local.z});
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

void UiRect::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1});
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * inset, -2 * inset};
  set_anchoredPosition({0, 0});
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SetAnchors(anchor, anchor);
  pivot = anchor;
  sizeDelta = size;
  set_anchoredPosition(position);
}

namespace {
uint64_t gResultSerials = 0;
}

void UiRect::NewResults() { resultSerial_ = ++gResultSerials; }

void UiRect::ApplyLayout(const Rect& parentRect, const glm::mat4& parentToScreen, float screenHeight,
                         uint64_t parentSerial) {
  // Most rects sit still: with the same inputs as last pass the result is the same. The quick
  // check proves that from counters and nine floats; when it cannot (a pose was set again, or
  // no parent rect's results came in), the full inputs are compared.
  const Transform* t = transform();
  if (StandsStill(parentSerial, t->version(), screenHeight)) return;
  const QuickInputs quick{parentSerial, t->version(), screenHeight, anchorMin, anchorMax, pivot, sizeDelta};
  static_assert(sizeof(QuickInputs) == 2 * sizeof(uint64_t) + 10 * sizeof(float), "no padding inside");
  LayoutInputs in{parentRect, parentToScreen, screenHeight, anchorMin, anchorMax, pivot, sizeDelta,
                  t->localPosition(), t->localRotation(), t->localScale()};
  // Compared as bytes, far cheaper than member by member: every member is a float, so the bytes
  // differ only where a value did (or a zero changed its sign, which just lays it out again).
  static_assert(sizeof(LayoutInputs) == 39 * sizeof(float), "LayoutInputs holds floats only");
  if (layoutKnown_ && std::memcmp(&in, &lastInputs_, sizeof in) == 0) {
    lastQuick_ = quick;
    return;
  }
  const glm::vec2 span = anchorMax - anchorMin;
  const glm::vec2 size = parentRect.size() * span + sizeDelta;
  const glm::vec2 anchorRef = parentRect.min() + parentRect.size() * (anchorMin + span * pivot);
  const glm::vec3 local = transform()->localPosition();
  if (glm::vec2(local) != lastLocal_) anchoredPosition_ = glm::vec2(local) - lastAnchorRef_;  // moved by game code
  const glm::vec2 placed = anchorRef + anchoredPosition_;
  if (glm::vec2(local) != placed) transform()->set_localPosition({placed, local.z});
  lastLocal_ = placed;
  lastAnchorRef_ = anchorRef;
  rect_ = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
  CacheMatrix(parentToScreen, screenHeight);
  NewResults();
  in.localPosition = t->localPosition();
  lastInputs_ = in;
  layoutKnown_ = true;
  lastQuick_ = quick;
  lastQuick_.transformVersion = t->version();  // after this pass's own move
}

void UiRect::ApplyRoot(const Rect& rootRect, const glm::mat4& toScreen, float screenHeight) {
  anchorMin = anchorMax = pivot = {0.5f, 0.5f};
  sizeDelta = rootRect.size();
  layoutKnown_ = false;
  // New results only when they differ, so the rects below can tell they stood still.
  const bool same = resultSerial_ != 0 && laidOut_ && std::memcmp(&rect_, &rootRect, sizeof rect_) == 0 &&
                    std::memcmp(&matrix_, &toScreen, sizeof matrix_) == 0 &&
                    std::memcmp(&screenHeight_, &screenHeight, sizeof screenHeight) == 0;
  rect_ = rootRect;
  matrix_ = toScreen;
  screenHeight_ = screenHeight;
  laidOut_ = true;
  if (same) return;
  inverseStale_ = true;
  NewResults();
}

void UiRect::CacheMatrix(const glm::mat4& parentToScreen, float screenHeight) {
  const Transform* t = transform();
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition());
  local *= glm::mat4_cast(t->localRotation());
  local = glm::scale(local, t->localScale());
  matrix_ = parentToScreen * local;
  inverseStale_ = true;  // every rect is laid out each frame, few are hit-tested
  screenHeight_ = screenHeight;
  laidOut_ = true;
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
  const glm::vec2 local[4] = {rect_.min(), {rect_.x, rect_.yMax()}, rect_.max(), {rect_.xMax(), rect_.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = matrix_ * glm::vec4(local[i], 0, 1);
    out[i] = {p.x, screenHeight_ - p.y};
  }
  return out;
}

Rect UiRect::ScreenRect() const {
  const auto corners = ScreenCorners();
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiRect::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2* local) const {
  if (!laidOut_) return false;
  if (inverseStale_) {
    inverse_ = glm::inverse(matrix_);
    inverseStale_ = false;
  }
  const glm::vec4 p = inverse_ * glm::vec4(screenPoint.x, screenHeight_ - screenPoint.y, 0, 1);
  if (!(p.w != 0)) return false;
  *local = glm::vec2(p) / p.w;
  return true;
}

bool UiRect::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocal(screenPoint, &local) && rect_.Contains(local);
}

void UiRect::Inspect(Inspector& in) {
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
