#pragma once
// A text label laid out in its rect: size in canvas units, alignment, colour, bold. Long lines
// wrap at word boundaries; lines beyond the rect still draw (overflow).
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextTypes.h"

namespace fh {

class Text : public Graphic {
  FH_COMPONENT(Text)

 public:
  Text();

  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool wrap = true;

  void Populate(UiDrawList& out, const UiDrawContext& context) const override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
