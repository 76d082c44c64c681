#pragma once
// Running water: the renderer's "_MainTex" slides along v by elapsed game time x scrollSpeed.
#include "platform/core/Core.h"
#include "platform/render/Renderer.h"

namespace fh {

class fountain : public Component {
  FH_COMPONENT(fountain)

 public:
  float scrollSpeed = 0.5f;  // texture lengths per second
  Ref<Renderer> rend;

  void OnCreate() override;
  void OnFrame() override;
  void Inspect(Inspector& in) override;
};

}  // namespace fh
