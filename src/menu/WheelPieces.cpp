/*
 * Works out what the wheel's pointer touches and passes it on to the FortuneWheel singleton.
 * WheelPointer::Sense compares the directions of segments and pins with its own, as angles about
 * the wheel's centre, and calls their contact methods. Segments and pins carry their state from
 * the last look, so a contact is reported on the change and not for as long as it lasts. Without a
 * wheel instance the contacts are dropped.
 */
#include "menu/WheelPieces.h"

#include <cmath>

#include "menu/FortuneWheel.h"
#include "menu/FortuneWheelConfig.h"
#include "platform/core/Inspector.h"

namespace fh::Brightvane {

// ---- WheelPart ----------------------------------------------------------------------------

void WheelPart::OnStart() {
  myIndex = transform()->GetSiblingIndex();
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // A wheel with more segments than prizes keeps the label text of the extra ones and logs them.
  if (!config || myIndex >= static_cast<int>(config->prizes.size())) {
    Log::Error("WheelPart: segment " + std::to_string(myIndex) + " has no prize in FortuneWheelConfig.prizes");
    return;
  }
  if (valueText) valueText->text = config->prizes[myIndex];
}

void WheelPart::OnPointerEnter() {
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->set_SelectedReward(transform()->GetSiblingIndex());
}

void WheelPart::Inspect(Inspector& in) {
  in.Field("valueText", valueText);
  in.Field("myIndex", myIndex);
}

// ---- DotLight, DotForSound, SetSortOrder --------------------------------------------------

void DotLight::Inspect(Inspector& in) { in.Field("spRend", spRend); }

void DotForSound::OnStart() {
  if (!pointSprite) pointSprite = sceneObject()->GetComponent<Image>();
}

void DotForSound::OnPointerContact() {
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->PlayHitClip();
}

void DotForSound::Inspect(Inspector& in) { in.Field("pointSprite", pointSprite); }

// The last place among n siblings is n - 1; an object without a parent gets 0.
void SetSortOrder::OnStart() { transform()->SetSiblingIndex(transform()->parent() ? transform()->parent()->childCount() - 1 : 0); }

void SetSortOrder::Inspect(Inspector& in) { in.Field("layerID", layerID); }

// ---- WheelPointer -------------------------------------------------------------------------

float WheelPointer::DirectionAngle(glm::vec3 centre, glm::vec3 point) {
  const glm::vec3 d = point - centre;
  // With x negated, up is 0, left is 90 and right is -90, which is the sense of a z rotation, so
  // the result can be compared with angles().z.
  return glm::degrees(std::atan2(-d.x, d.y));
}

float WheelPointer::Wrap(float degrees) {
  // 190 becomes 370, then 10, then -170. fmod keeps the sign of its input, so -190 gives -10 and
  // needs the added turn to end at 170. Exactly 180 comes out as -180.
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

void WheelPointer::Sense(const std::vector<Ref<WheelPart>>& parts, float anglePerReward,
                         const std::vector<DotForSound*>& pins) {
  if (!wheelCentre) return;
  const glm::vec3 centre = wheelCentre->position();
  const float pointer = DirectionAngle(centre, transform()->position());
  // A segment's label side faces along its own up: its span is half a segment either way.
  for (const Ref<WheelPart>& part : parts) {
    if (!part) continue;
    const float offset = Wrap(part->transform()->angles().z - pointer);
    // With eight segments of 45 degrees, a segment is inside from -22.5 to 22.5. Both ends count,
    // so on an exact border two neighbours can be inside together.
    const bool inside = std::abs(offset) <= anglePerReward * 0.5f;
    if (inside && !part->pointerInside_) {
      // Marked before the call, so the segment already counts as entered while the wheel handles
      // it.
      part->pointerInside_ = true;
      part->OnPointerEnter();
    }
    part->pointerInside_ = inside;
  }
  for (DotForSound* pin : pins) {
    const float offset = Wrap(DirectionAngle(centre, pin->transform()->position()) - pointer);
    // Reaching or crossing zero (not the far side at 180) between two looks is a touch.
    const float last = pin->lastOffset_;
    // The offset also changes sign on the far side, as from 179 to -179; asking for both looks
    // within 90 degrees keeps that from ticking.
    const bool near = std::abs(offset) < 90 && std::abs(last) < 90;
    // The first look has no earlier offset to compare with, so it records and does not tick. A pin
    // resting on exactly 0 has last equal to 0 and is not reported again when it moves off.
    if (pin->looked_ && near && ((last < 0 && offset >= 0) || (last > 0 && offset <= 0))) pin->OnPointerContact();
    pin->lastOffset_ = offset;
    pin->looked_ = true;
  }
}

void WheelPointer::Inspect(Inspector& in) { in.Field("wheelCentre", wheelCentre); }

}  // namespace fh::Brightvane
