#include "kit/ShowroomPieces.h"

namespace fh {

void SelectionRotateScript::OnFrame() {
  glm::vec3 angles = transform()->localAngles();
  angles.y += kDegreesPerFrame;
  transform()->set_localAngles(angles);
}

}  // namespace fh
