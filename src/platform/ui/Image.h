#pragma once
// A picture or a flat colour filling its rect. Filled images show only a part of it:
// horizontal or vertical from one edge, or a radial sweep around the centre; fillAmount is
// the shown fraction, 0..1. cornerRadius rounds the corners of panels (canvas units).
#include <memory>

#include "platform/ui/Graphic.h"

namespace fh {

class Texture2D;

class Image : public Graphic {
  FH_COMPONENT(Image)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  std::shared_ptr<Texture2D> sprite;  // null: flat colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;         // one of the Origin enums above, as int
  bool fillClockwise = true;  // Radial360 only
  float cornerRadius = 0;     // canvas units

  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);  // clamped to 0..1

  void Populate(UiDrawList& out, const UiDrawContext& context) const override;
  void Inspect(Inspector& in) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace fh
