#pragma once
// A material: a shader kind and named properties, as the game sets them: colours ("_Color",
// "_EmissionColor"), floats ("_Exposure", "_Glossiness", "_Cutoff"), textures ("_MainTex",
// "_EmissionMap") each with an offset and a scale. Materials are shared between renderers;
// Renderer::material() makes a renderer its own copy.
//
// Properties read by the back ends, by shader kind:
//   Standard, Cutout, Transparent: _Color, _MainTex, _EmissionColor, _EmissionMap, _Glossiness
//     (0..1, sharpness of the sun's highlight), _Specular (0..1, its strength; 0 turns the
//     highlight off, which also saves its cost per pixel), _Cutoff (Cutout: alpha threshold)
//   Unlit, Additive: _Color, _MainTex
//   Skybox: _SkyTint (zenith), _HorizonColor, _GroundColor, _Exposure (1 is normal brightness),
//     _SunSize (radians across the sun disc), _MainTex (optional panorama: u around, v from
//     ground to zenith, as ProceduralTexture::SkyGradient paints it) with _Tint
// "_MainTex"'s offset and scale apply to the emission map too.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace fh {

class Inspector;

enum class ShaderKind {
  Standard,     // lit: sun diffuse and specular, ambient, emission, fog
  Cutout,       // Standard with alpha test (leaves, fences)
  Transparent,  // Standard, alpha blended, drawn back to front
  Unlit,        // colour x texture, fog
  Additive,     // glows, beams, particles
  Skybox,       // the sky behind everything
};

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Standard, std::string name = "Material");
  static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Standard, std::string name = "Material");
  // A copy with its own properties (what Renderer::material() hands out).
  std::shared_ptr<Material> Clone() const;

  std::string name;
  ShaderKind shader;
  int renderQueue = -1;  // -1: from the shader kind (opaque 2000, cutout 2450, transparent 3000)

  int RenderQueue() const;
  bool IsTransparent() const { return RenderQueue() >= 2500 && shader != ShaderKind::Skybox; }

  bool HasProperty(std::string_view property) const;

  Color GetColor(std::string_view property) const;  // black when absent
  void SetColor(std::string_view property, Color value);
  float GetFloat(std::string_view property) const;  // 0 when absent
  void SetFloat(std::string_view property, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;  // may be null
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 GetTextureScale(std::string_view property) const;  // (1, 1) when never set
  void SetTextureScale(std::string_view property, glm::vec2 scale);

  // The usual shorthands: "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(glm::vec2 o) { SetTextureOffset("_MainTex", o); }
  glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(glm::vec2 s) { SetTextureScale("_MainTex", s); }

  // Offers every property by its name ("_Exposure", "_Color", "_MainTex" as a resource name,
  // "mainTextureOffset", "_MainTex_ST" as scale x, y and offset x, y).
  void Inspect(Inspector& in);

  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, TextureSlot>>& textures() const { return textures_; }
  const TextureSlot* FindTexture(std::string_view property) const;

 private:
  TextureSlot& Slot(std::string_view property);
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, TextureSlot>> textures_;
};

// A record view of a material for inspection fields (null shows no fields).
struct MaterialFields {
  Material* material = nullptr;
  void Inspect(Inspector& in) {
    if (material) material->Inspect(in);
  }
};

}  // namespace fh
