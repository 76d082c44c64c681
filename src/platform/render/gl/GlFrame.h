#pragma once
// The per-camera uniform block every program reads (std140, binding 0), and how it is filled
// from the camera, the sun, the ambient light, the fog and the nearest pixel lights.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace fh {
struct CameraView;
}

namespace fh::gl {

constexpr int kMaxPixelLights = 4;

struct FrameBlock {
  glm::mat4 viewProj{1.0f};
  glm::mat4 view{1.0f};
  glm::vec4 cameraPos{0.0f};     // xyz; w: far plane
  glm::vec4 sunDir{0, 1, 0, 0};  // xyz towards the sun; w: 1 when there is a sun
  glm::vec4 sunColor{0.0f};      // rgb: colour x intensity
  glm::vec4 ambientSky{0.0f};    // rgb, already x ambientIntensity
  glm::vec4 ambientGround{0.0f};
  glm::vec4 fogColor{0.0f};
  glm::vec4 fogParams{0.0f};                // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
  glm::vec4 lightPos[kMaxPixelLights]{};    // xyz, w range
  glm::vec4 lightColor[kMaxPixelLights]{};  // rgb x intensity, w type (1 point, 2 spot)
  glm::vec4 lightDir[kMaxPixelLights]{};    // xyz spot axis, w cos of the half angle
  glm::vec4 counts{0.0f};                   // x pixel light count
};

// Fills the block for a camera from RenderSettings, QualitySettings and the lights.
FrameBlock MakeFrameBlock(const CameraView& view);

}  // namespace fh::gl
