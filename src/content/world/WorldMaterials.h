#pragma once
// The world's shared materials and their texture sets. The four environment materials
// (`envMat`: cliff, ground, road, block) and the four vegetation materials (`treeMat`: big bush,
// pine, oak, small bush) each have four textures, one per set: 0 wet (rain), 1 snow, 2 summer,
// 3 dry (city and racing). A level shows one set on all eight by setting their "_MainTex"
// (ApplyTextureSet, or the game's own Env_Txt from the lists of WorldTextureLists()).
//
// Everything is made once per process and handed out again; the materials are also registered
// with Resources under the names below, so the game and the automation find them by name.
#include <array>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace fh::content {

inline constexpr int kTextureSetCount = 4;

using TextureSet = std::array<std::shared_ptr<Texture2D>, kTextureSetCount>;

// The eight texture lists under the names the level controller uses for them.
struct WorldTextureLists {
  TextureSet Clif_texture, Ground_texture, Road_texture, Block_texture;
  TextureSet bigBush, pineTree, oakTree, smallBush;

  // 0..7 in the order above: the four of `envMat`, then the four of `treeMat`.
  const TextureSet& List(int i) const;
};

// Slots of `envMat` and `treeMat`.
enum class EnvMaterial { Cliff, Ground, Road, Block };
enum class TreeMaterial { BigBush, Pine, Oak, SmallBush };

// Resource names: "World/Cliff", "World/Ground", "World/Road", "World/Block", "World/BigBush",
// "World/PineTree", "World/OakTree", "World/SmallBush"; textures "World/Clif_texture 0" ..
// "World/smallBush 3".

const WorldTextureLists& WorldTextures();
// Starts painting the texture sets on worker threads (about 80 ms of work), so that the first
// level build finds them ready; the first use waits for them if they are not done yet.
void PrepareWorldTextures();
std::shared_ptr<Material> EnvMat(EnvMaterial m);
std::shared_ptr<Material> TreeMat(TreeMaterial m);
std::array<std::shared_ptr<Material>, 4> EnvMats();
std::array<std::shared_ptr<Material>, 4> TreeMats();

// Sets "_MainTex" of the eight materials to set `set` (clamped to 0..3).
void ApplyTextureSet(int set);
// The set last applied (2 before any).
int CurrentTextureSet();

// Materials that never change texture. All are lit and take the mesh's vertex colours.
enum class PropMaterial {
  Paint,     // matte, vertex colour only: walls, roofs, posts, figures
  Metal,     // glossy: tanks, pipes, rails, chrome
  Glass,     // dark, very glossy: windows, windscreens
  Lamp,      // glowing warm white: street lamps, signs, headlamps
  Bark,      // tree trunks
  Rubber,    // tyres
  Facade,    // city buildings: windows over the vertex colour
  Kerb,      // red and white race kerbs
  Checker,   // finish banners
  Amber,     // glowing amber: indicators
  RedLamp,   // glowing red: tail lamps
  BlueLamp,  // glowing blue: police lights
};
std::shared_ptr<Material> PropMat(PropMaterial m);

// Registers every material above with Resources again when it is missing (after a
// Resources::Clear()); BuildLevelWorld calls it.
void RegisterWorldResources();

}  // namespace fh::content
