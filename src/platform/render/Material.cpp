/*
 * Keeps a material's colours, floats and textures in three separate lists of name and value pairs,
 * searched from the front by name. Getters return a default for an absent name and add nothing,
 * while setters overwrite the entry or append one. The constructor fills in defaults for the
 * shader kind, and the draw order is worked out from that kind on request unless overridden.
 * Inspect walks the same lists, so it offers just the properties present at that moment.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/Inspector.h"
#include "platform/render/Resources.h"
#include "platform/render/Texture2D.h"

namespace fh {
namespace {

// Returns a pointer into the list itself, or null when the key is absent. Appending to the list
// may move its entries, so use the pointer before anything is added.
template <class V>
V* Find(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
  for (auto& [k, v] : list)
    if (k == key) return &v;
  return nullptr;
}
template <class V>
const V* Find(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
  for (const auto& [k, v] : list)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

// Unlit and Additive take the default branch too, so they also hold _Glossiness and _Specular.
// Assigning `shader` later does not run this again, so the new kind's defaults are not added.
Material::Material(ShaderKind s, std::string n) : name(std::move(n)), shader(s) {
  switch (s) {
    case ShaderKind::Skybox:
      SetColor("_SkyTint", Color::Rgb(92, 140, 214));
      SetColor("_HorizonColor", Color::Rgb(196, 214, 232));
      SetColor("_GroundColor", Color::Rgb(108, 112, 104));
      SetFloat("_Exposure", 1.0f);
      SetFloat("_SunSize", 0.04f);
      break;
    case ShaderKind::Cutout:
      SetFloat("_Cutoff", 0.5f);
      [[fallthrough]];
    default:
      SetColor("_Color", Color::White());
      SetColor("_EmissionColor", Color::Black());
      SetFloat("_Glossiness", 0.3f);
      SetFloat("_Specular", 0.2f);
      break;
  }
}

std::shared_ptr<Material> Material::Create(ShaderKind s, std::string n) {
  return std::make_shared<Material>(s, std::move(n));
}

// Copies the property lists by value but shares the textures, as the slots hold shared pointers.
// The suffix is added once: "Rock" becomes "Rock (Instance)", and a clone of that keeps the name.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  if (copy->name.find(" (Instance)") == std::string::npos) copy->name += " (Instance)";
  return copy;
}

// An override of 0 or more wins for any kind. IsTransparent tests this result against 2500, so
// Cutout at 2450 counts as opaque, while a Standard material overridden to 2500 counts as
// transparent.
int Material::RenderQueue() const {
  if (renderQueue >= 0) return renderQueue;
  switch (shader) {
    case ShaderKind::Cutout:
      return 2450;
    case ShaderKind::Transparent:
    case ShaderKind::Additive:
      return 3000;
    case ShaderKind::Skybox:
      return 1000;
    default:
      return 2000;
  }
}

// A texture slot counts even when its texture is null, for example after only an offset was set.
bool Material::HasProperty(std::string_view p) const {
  return Find(colors_, p) || Find(floats_, p) || Find(textures_, p);
}

Color Material::GetColor(std::string_view p) const {
  const Color* c = Find(colors_, p);
  return c ? *c : Color::Black();
}
void Material::SetColor(std::string_view p, Color value) {
  if (Color* c = Find(colors_, p))
    *c = value;
  else
    colors_.emplace_back(std::string(p), value);
}
float Material::GetFloat(std::string_view p) const {
  const float* f = Find(floats_, p);
  return f ? *f : 0.0f;
}
void Material::SetFloat(std::string_view p, float value) {
  if (float* f = Find(floats_, p))
    *f = value;
  else
    floats_.emplace_back(std::string(p), value);
}

// Creates the slot when absent, with no texture, offset 0 and scale 1, so offset, scale and
// texture can be set in any order. The reference holds until another slot is appended.
Material::TextureSlot& Material::Slot(std::string_view p) {
  if (TextureSlot* s = Find(textures_, p)) return *s;
  textures_.emplace_back(std::string(p), TextureSlot{});
  return textures_.back().second;
}
const Material::TextureSlot* Material::FindTexture(std::string_view p) const { return Find(textures_, p); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
  const TextureSlot* s = FindTexture(p);
  return s ? s->texture : nullptr;
}
void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> t) { Slot(p).texture = std::move(t); }
glm::vec2 Material::GetTextureOffset(std::string_view p) const {
  const TextureSlot* s = FindTexture(p);
  return s ? s->offset : glm::vec2(0.0f);
}
void Material::SetTextureOffset(std::string_view p, glm::vec2 o) { Slot(p).offset = o; }
glm::vec2 Material::GetTextureScale(std::string_view p) const {
  const TextureSlot* s = FindTexture(p);
  return s ? s->scale : glm::vec2(1.0f);
}
void Material::SetTextureScale(std::string_view p, glm::vec2 s) { Slot(p).scale = s; }

void Material::Inspect(Inspector& in) {
  in.ReadOnly("name", name);
  in.Property(
      "mainTextureOffset", [this] { return mainTextureOffset(); }, [this](glm::vec2 v) { set_mainTextureOffset(v); });
  for (auto& [key, value] : colors_) in.Field(key, value);
  for (auto& [key, value] : floats_) in.Field(key, value);
  for (auto& [key, slot] : textures_) {
    // Points into textures_, so the callbacks are valid only while no slot is added.
    TextureSlot* s = &slot;
    in.Property(
        key, [s] { return s->texture ? s->texture->name : std::string(); },
        [s](const std::string& resource) {
          // An empty name clears the texture; a name that does not load leaves the current one in
          // place.
          if (resource.empty())
            s->texture = nullptr;
          else if (auto t = Resources::Load<Texture2D>(resource))
            s->texture = t;
        });
    // Scale (2, 2) with offset (0.5, 0) reads as (2, 2, 0.5, 0), and writing splits it the same
    // way.
    in.Property(
        key + "_ST", [s] { return glm::vec4(s->scale, s->offset); },
        [s](glm::vec4 st) {
          s->scale = {st.x, st.y};
          s->offset = {st.z, st.w};
        });
  }
}

}  // namespace fh
