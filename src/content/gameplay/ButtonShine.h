#pragma once
// The light sweep and the pulse on a call-to-action button.
namespace fh {
class Button;
}

namespace fh::content {

void AddButtonEffects(Button* button);

}  // namespace fh::content
