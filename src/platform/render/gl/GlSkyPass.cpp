/*
 * Paints the sky with a single triangle, coloured from the RenderSettings material. Init must
 * succeed first, since Draw uses its programs and vertex array. Draw takes the panorama program
 * when the material has a main texture, else the gradient one, and leaves fixed depth and culling
 * settings behind rather than the ones it found.
 */
#include "platform/render/gl/GlSkyPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlResourceCache.h"
#include "platform/render/gl/GlShaders.h"

namespace fh::gl {
namespace {

void SetColor(GlProgram& p, const char* uniform, const Material& m, const char* property, Color fallback) {
  const Color c = m.HasProperty(property) ? m.GetColor(property) : fallback;
  glUniform4f(p.Uniform(uniform), c.r, c.g, c.b, c.a);
}

}  // namespace

bool GlSkyPass::Init(std::string* error) {
  gradient_ = GlProgram::Create(shaders::kSkyVertex, shaders::kSkyFragment, "", error);
  panorama_ = GlProgram::Create(shaders::kSkyVertex, shaders::kSkyFragment, "#define PANORAMA\n", error);
  if (!gradient_ || !panorama_) return false;
  panorama_->Use();
  // glUniform1i writes to the program in use, hence the Use before it. Unit 0 is where Draw binds
  // the texture.
  glUniform1i(panorama_->Uniform("uPanorama"), 0);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

GlSkyPass::~GlSkyPass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlSkyPass::Draw(const CameraView& view, GlResourceCache& cache, DrawStats& stats) {
  const Material* sky = RenderSettings::skybox.get();
  if (!sky || view.camera->clearFlags != CameraClearFlags::Skybox) return;
  const auto panorama = sky->mainTexture();
  GlProgram& p = panorama ? *panorama_ : *gradient_;
  p.Use();
  const glm::mat4 inverse = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(p.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
  SetColor(p, "uZenith", *sky, "_SkyTint", Color::Rgb(92, 140, 214));
  SetColor(p, "uHorizon", *sky, "_HorizonColor", Color::Rgb(196, 214, 232));
  SetColor(p, "uGround", *sky, "_GroundColor", Color::Rgb(108, 112, 104));
  SetColor(p, "uTint", *sky, "_Tint", Color::White());
  // Brightness follows "_Exposure" on a gentle curve: the game sets values as low as 0.2 for a
  // dim sky, which a straight multiply would turn into a black one.
  const float rawExposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
  // 0.2 becomes about 0.48 and 1 stays 1. The clamp matters because a negative base would give
  // NaN.
  const float exposure = std::pow(std::max(rawExposure, 0.0f), 0.45f);
  // A size of 0.04 gives a radius of 0.02; the floor keeps the angles below from collapsing to
  // zero, where both cosines would be 1.
  const float discRadius = std::max(sky->GetFloat("_SunSize"), 0.001f) * 0.5f;  // radians
  const float haze = 1.0f - RenderSettings::FogFactor(view.camera->farClipPlane * 0.5f);
  glUniform4f(p.Uniform("uSky"), exposure, std::cos(discRadius * 1.6f), std::cos(discRadius), haze);
  cache.BindTexture(panorama.get(), 0);
  // Sky at the far plane ties with a depth buffer cleared to 1, and GL_LESS would reject the tie.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // A core profile context needs a bound vertex array even for a draw without attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace fh::gl
