#pragma once
// The small parts of the fortune wheel: a prize segment with its label, a rim light, a rim pin
// that ticks against the pointer, the label's draw order, and the pointer that senses which
// segment it is over and which pins pass it.
//
// The wheel is flat UI, so the pointer's contacts are worked out from angles about the wheel's
// centre instead of colliders: a segment is entered when the pointer's direction comes inside
// its span, a pin touches when its direction crosses the pointer's between two looks.
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fh::Brightvane {

class FortuneWheel;

class WheelPart : public Component {
  FH_COMPONENT(WheelPart)

 public:
  Ref<Text> valueText;
  int myIndex = 0;  // sibling index

  void OnStart() override;
  void Inspect(Inspector& in) override;
  // The pointer came inside this segment.
  void OnPointerEnter();

 private:
  friend class WheelPointer;
  bool pointerInside_ = false;
};

class DotLight : public Component {
  FH_COMPONENT(DotLight)

 public:
  Ref<Image> spRend;
  void Inspect(Inspector& in) override;
};

class DotForSound : public Component {
  FH_COMPONENT(DotForSound)

 public:
  Ref<Image> pointSprite;
  void OnStart() override;
  void Inspect(Inspector& in) override;
  // The pin touched the pointer.
  void OnPointerContact();

 private:
  friend class WheelPointer;
  float lastOffset_ = 0;  // degrees from the pointer at the last look
  bool looked_ = false;
};

// Our canvases draw in hierarchy order: the label moves to the end of its siblings, so it draws
// above the rest of its segment. layerID is the sorting order the label asks for.
class SetSortOrder : public Component {
  FH_COMPONENT(SetSortOrder)

 public:
  int layerID = 8;
  void OnStart() override;
  void Inspect(Inspector& in) override;
};

class WheelPointer : public Component {
  FH_COMPONENT(WheelPointer)

 public:
  Ref<Transform> wheelCentre;

  // Looks at the segments and pins in their present place and reports the contacts.
  void Sense(const std::vector<Ref<WheelPart>>& parts, float anglePerReward, const std::vector<DotForSound*>& pins);
  void Inspect(Inspector& in) override;

  // Degrees of the direction from the centre to `point`, counter-clockwise from up.
  static float DirectionAngle(glm::vec3 centre, glm::vec3 point);
  // `degrees` brought into -180..180.
  static float Wrap(float degrees);
};

}  // namespace fh::Brightvane
