/*
 * Turns a table of sky looks into skybox materials, each built on the first request for its kind
 * and then kept in a static array.
 */
#include "content/gameplay/Skies.h"

#include <array>

#include "level/LevelNames.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralTexture.h"

namespace fh::content {
namespace {

struct SkyLook {
  const char* name;
  Color zenith, horizon, ground;
  float clouds;
};

// Rows stand in the order of SkyKind, whose value is the index: SkyKind::Snow is 3 and picks
// "SnowSky".
constexpr SkyLook kSkies[] = {
    {"Sky", Color::Rgb(70, 130, 205), Color::Rgb(200, 220, 235), Color::Rgb(90, 96, 90), 0.45f},
    {"SunnySky", Color::Rgb(50, 120, 215), Color::Rgb(215, 232, 245), Color::Rgb(96, 100, 92), 0.25f},
    {"RainSky", Color::Rgb(88, 98, 112), Color::Rgb(150, 158, 168), Color::Rgb(70, 74, 76), 0.9f},
    {"SnowSky", Color::Rgb(160, 172, 190), Color::Rgb(222, 228, 236), Color::Rgb(200, 204, 210), 0.75f},
    {"ClearSky", Color::Rgb(64, 128, 210), Color::Rgb(205, 224, 240), Color::Rgb(92, 98, 90), 0.4f},
    {"RaceSky", Color::Rgb(40, 100, 200), Color::Rgb(240, 210, 170), Color::Rgb(100, 96, 86), 0.3f},
};

// The three colours go into both the shader's properties and the gradient texture; the cloud
// amount reaches only the texture.
std::shared_ptr<Material> Make(const SkyLook& look) {
  auto sky = Material::Create(ShaderKind::Skybox, look.name);
  sky->SetColor("_SkyTint", look.zenith);
  sky->SetColor("_HorizonColor", look.horizon);
  sky->SetColor("_GroundColor", look.ground);
  sky->SetFloat(levelparts::kSkyExposure, 1.0f);
  sky->SetFloat("_SunSize", 0.04f);
  sky->set_mainTexture(ProceduralTexture::SkyGradient(look.zenith, look.horizon, look.ground, look.clouds));
  return sky;
}

}  // namespace

// Callers asking for the same kind share one material, so a change made through one pointer shows
// for all.
std::shared_ptr<Material> SkyMaterial(SkyKind kind) {
  static std::array<std::shared_ptr<Material>, std::size(kSkies)> made;
  auto& sky = made[static_cast<size_t>(kind)];
  if (!sky) sky = Make(kSkies[static_cast<size_t>(kind)]);
  return sky;
}

}  // namespace fh::content
