/*
 * Gathers what is uniform for a whole camera view into one FrameBlock. MakeFrameBlock copies the
 * camera, sun, ambient and fog values, and AddPixelLights then fills the light slots. Anything
 * absent keeps the block's defaults, so a zero in sunDir.w, fogParams.x or counts.x means none.
 */
#include "platform/render/gl/GlFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"

namespace fh::gl {
namespace {

// Alpha is left unscaled.
glm::vec4 Rgb(Color c, float k = 1.0f) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void AddPixelLights(FrameBlock& b, const CameraView& view) {
  const int budget = std::clamp(QualitySettings::pixelLightCount, 0, kMaxPixelLights);
  if (budget == 0) return;
  std::vector<std::pair<float, Light*>> near;
  for (Light* l : Light::allLights()) {
    if (l->type == LightType::Directional || l->intensity <= 0) continue;
    // Distance to the edge of the light's reach, negative inside it. A light 30 m away with range
    // 25 scores 5 and beats one 10 m away with range 2, which scores 8.
    const float d = glm::length(l->transform()->position() - view.position) - l->range;
    near.emplace_back(d, l);
  }
  // Compares distances only, so lights at equal distance have no fixed order.
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int n = 0;
  for (const auto& [distance, l] : near) {
    if (n == budget) break;
    const Transform* t = l->transform();
    b.lightPos[n] = glm::vec4(t->position(), std::max(l->range, 0.01f));
    b.lightColor[n] = glm::vec4(l->color.r, l->color.g, l->color.b, 0) * l->intensity;
    // Set after the colour, because the multiplication by intensity covers w as well.
    b.lightColor[n].w = l->type == LightType::Spot ? 2.0f : 1.0f;
    // A 60 degree spot stores cos(30) = 0.866. Point lights get a value too; w of the colour tells
    // the types apart.
    b.lightDir[n] = glm::vec4(t->forward(), std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)));
    ++n;
  }
  b.counts.x = static_cast<float>(n);
}

}  // namespace

FrameBlock MakeFrameBlock(const CameraView& view) {
  FrameBlock b;
  b.viewProj = view.viewProjection;
  b.view = view.view;
  b.cameraPos = glm::vec4(view.position, view.camera ? view.camera->farClipPlane : 1000.0f);
  if (Light* sun = Light::main()) {
    // The light's forward points away from the sun, so it is negated.
    b.sunDir = glm::vec4(-sun->transform()->forward(), 1.0f);
    b.sunColor = Rgb(sun->color, std::max(sun->intensity, 0.0f));
  }
  const float ambient = std::max(RenderSettings::ambientIntensity, 0.0f);
  b.ambientSky = Rgb(RenderSettings::ambientLight, ambient);
  b.ambientGround = Rgb(RenderSettings::ambientGroundColor, ambient);
  b.fogColor = Rgb(RenderSettings::fogColor);
  if (RenderSettings::fog) {
    const float mode = RenderSettings::fogMode == FogMode::Linear        ? 1.0f
                       : RenderSettings::fogMode == FogMode::Exponential ? 2.0f
                                                                         : 3.0f;
    b.fogParams = {mode, std::max(RenderSettings::fogDensity, 0.0f), RenderSettings::fogStartDistance,
                   RenderSettings::fogEndDistance};
  }
  AddPixelLights(b, view);
  return b;
}

}  // namespace fh::gl
