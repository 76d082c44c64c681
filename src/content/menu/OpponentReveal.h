#pragma once
// The racing picture's opponent reveal: rival names shuffle under blinking dots, then the "V"
// and the "S" drop in and join into the versus badge.
namespace fh {
class Transform;
}

namespace fh::content {

void BuildOpponentReveal(Transform* picture);

}  // namespace fh::content
