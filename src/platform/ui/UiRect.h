#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle: anchors (fractions of
// the parent's rectangle), a pivot (fraction of its own), the pivot's offset from the anchors
// (anchoredPosition) and the size beyond the anchors' span (sizeDelta). Units are canvas
// units: pixels of the 1280x720 reference screen, y up.
//
// The object's Transform stays the truth for its local position, rotation and scale, so game
// code may move, scale or tween UI objects through the Transform; anchoredPosition is kept in
// step with it by the layout pass. World positions of UI objects are screen pixels (origin
// bottom left), like those of any overlay canvas.
#include <array>
#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace fh {

class UiRect final : public Component {
  FH_COMPONENT(UiRect)

 public:
  UiRect() : Component(DataOnly{}) {}
  // The object's UiRect, added when it has none.
  static UiRect* Of(SceneObject* object);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};  // canvas units

  glm::vec2 anchoredPosition() const;
  void set_anchoredPosition(glm::vec2 position);

  // Shorthands for the common layouts.
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Fills the parent, inset by `inset` canvas units on every side.
  void Stretch(float inset = 0);
  // Anchored at one point of the parent (0..1 each axis), with the pivot there too.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // Results of the last layout pass.
  Rect rect() const { return rect_; }                         // local units, pivot at the origin
  const glm::mat4& localToScreen() const { return matrix_; }  // local -> screen px, y up
  // Corners in screen pixels with a top-left origin: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // Bounding box of the corners, screen pixels, top-left origin.
  Rect ScreenRect() const;
  // A screen point (top-left origin) in local units; false when the mapping is degenerate.
  bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2* local) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  bool laidOut() const { return laidOut_; }

  void Inspect(Inspector& in) override;

  // Layout pass (UiSystem): places this rect in the parent's and caches the matrices.
  // parentSerial is the parent rect's resultSerial() when parentRect and parentToScreen are
  // that rect's results, else 0.
  void ApplyLayout(const Rect& parentRect, const glm::mat4& parentToScreen, float screenHeight,
                   uint64_t parentSerial = 0);
  // Root canvases: the rect is the whole screen in canvas units.
  void ApplyRoot(const Rect& rootRect, const glm::mat4& toScreen, float screenHeight);
  // Changes (to a number no rect had before) whenever rect() or localToScreen() may have
  // changed; 0 before the first layout.
  uint64_t resultSerial() const { return resultSerial_; }
  // True when ApplyLayout with a parent rect's results of this serial, a transform of this
  // version and this screen height would change nothing, as far as counters and fields tell
  // (false when they cannot tell). The layout walk asks before it calls ApplyLayout.
  bool StandsStill(uint64_t parentSerial, uint64_t transformVersion, float screenHeight) const {
    if (!layoutKnown_ || parentSerial == 0) return false;
    const QuickInputs quick{parentSerial, transformVersion, screenHeight, anchorMin, anchorMax, pivot, sizeDelta};
    return std::memcmp(&quick, &lastQuick_, kQuickBytes) == 0;
  }

 private:
  void CacheMatrix(const glm::mat4& parentToScreen, float screenHeight);
  void NewResults();

  struct LayoutInputs {
    Rect parentRect;
    glm::mat4 parentToScreen;
    float screenHeight;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
    glm::vec3 localPosition;
    glm::quat localRotation;
    glm::vec3 localScale;
    bool operator==(const LayoutInputs&) const = default;
  };
  LayoutInputs lastInputs_{};
  bool layoutKnown_ = false;
  // The quick check before the full one: the same parent results, no change to the pose (the
  // transform's version) and the same fields, bit for bit, mean the same inputs.
  struct QuickInputs {
    uint64_t parentSerial, transformVersion;
    float screenHeight;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  static constexpr size_t kQuickBytes = 2 * sizeof(uint64_t) + 9 * sizeof(float);  // without the tail padding
  QuickInputs lastQuick_{};
  uint64_t resultSerial_ = 0;

  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 lastAnchorRef_{0.0f};  // the parent-local point the anchors gave in the last pass
  glm::vec2 lastLocal_{0.0f};      // the local position this rect last wrote to the Transform
  Rect rect_;
  glm::mat4 matrix_{1.0f};
  mutable glm::mat4 inverse_{1.0f};  // of matrix_, made when a hit test first needs it
  mutable bool inverseStale_ = true;
  float screenHeight_ = 0;
  bool laidOut_ = false;
};

}  // namespace fh
