#pragma once
// Text placement choices shared by Text, GUI styles and the text layout.
#include "platform/render/TextAnchor.h"

namespace fh {

enum class FontStyle { Normal, Bold };

}  // namespace fh
