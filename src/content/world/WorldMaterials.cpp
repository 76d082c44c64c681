/*
 * Creates and owns the world's shared materials and textures, and switches the eight environment
 * and vegetation materials between texture sets. Painting runs once in the background through
 * PaintedTextures; Lib waits for it on first use, then builds the materials around the result.
 * Those eight start without a texture, so the accessors that hand them out first apply the current
 * set if none is there. Prop materials are complete as soon as Lib returns.
 */
#include "content/world/WorldMaterials.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "content/world/FoliageTextures.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/Resources.h"

namespace fh::content {
namespace {

// Counts on BlueLamp being the last enumerator; a kind added after it would fall outside the props
// array and the name table.
constexpr int kPropCount = static_cast<int>(PropMaterial::BlueLamp) + 1;

// Names are looked up by index, so this table follows EnvMaterial and the next one TreeMaterial.
const char* const kEnvNames[4] = {"World/Cliff", "World/Ground", "World/Road", "World/Block"};
const char* const kTreeNames[4] = {"World/BigBush", "World/PineTree", "World/OakTree", "World/SmallBush"};
// Same order as WorldTextureLists::List, because registration pairs the two by index.
const char* const kListNames[8] = {"Clif_texture", "Ground_texture", "Road_texture", "Block_texture",
                                   "bigBush",      "pineTree",       "oakTree",      "smallBush"};
const char* const kPropNames[kPropCount] = {"World/Paint",   "World/Metal",  "World/Glass",   "World/Lamp",
                                            "World/Bark",    "World/Rubber", "World/Facade",  "World/Kerb",
                                            "World/Checker", "World/Amber",  "World/RedLamp", "World/BlueLamp"};

// Texture sizes in pixels: the road needs crisp markings, the rest are seen at a distance.
constexpr int kRoadSize = 128, kEnvSize = 128, kFoliageSize = 64;

// The one store behind every accessor here; currentSet is the set applied when a material is asked
// for before any ApplyTextureSet.
struct Library {
  WorldTextureLists textures;
  std::array<std::shared_ptr<Material>, 4> env;
  std::array<std::shared_ptr<Material>, 4> tree;
  std::array<std::shared_ptr<Material>, kPropCount> props;
  int currentSet = 2;
};

// Leaves the main texture unset; EnvMat and TreeMat rely on that to tell whether a set has been
// applied yet.
std::shared_ptr<Material> Lit(const char* name, Color color, float gloss, float specular) {
  auto m = Material::Create(ShaderKind::Standard, name);
  m->set_color(color);
  m->SetFloat("_Glossiness", gloss);
  m->SetFloat("_Specular", specular);
  return m;
}

std::shared_ptr<Material> Glowing(const char* name, Color color, Color emission) {
  auto m = Lit(name, color, 0.6f, 0.4f);
  m->SetColor("_EmissionColor", emission);
  return m;
}

// Fills all 32 textures: 16 foliage ones shared out as jobs, 16 ground ones painted by the calling
// thread itself. It returns only after every helper has been joined.
void MakeTextures(WorldTextureLists& t) {
  // The leaves are painted on worker threads while this one paints the ground: the textures
  // are made here (asset ids come from one counter), only their pixels are filled elsewhere.
  const FoliageKind kinds[4] = {FoliageKind::BigBush, FoliageKind::Pine, FoliageKind::Oak, FoliageKind::SmallBush};
  TextureSet* lists[4] = {&t.bigBush, &t.pineTree, &t.oakTree, &t.smallBush};
  static const char* const kKindNames[4] = {"bigBush", "pineTree", "oakTree", "smallBush"};
  // The raw pointers stay valid because the lists in t hold the owning references for the whole
  // run.
  std::vector<std::pair<Texture2D*, std::pair<FoliageKind, int>>> jobs;
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s < kTextureSetCount; ++s) {
      auto tex = Texture2D::Create(kFoliageSize, kFoliageSize);
      tex->name = std::string(kKindNames[k]) + " " + std::to_string(s);
      (*lists[k])[static_cast<size_t>(s)] = tex;
      jobs.push_back({tex.get(), {kinds[k], s}});
    }
  // Shared job counter: each next++ hands a different index to exactly one thread, so no two
  // threads paint the same texture and no lock is needed.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t j = next++; j < jobs.size(); j = next++)
      PaintFoliageInto(*jobs[j].first, jobs[j].second.first, jobs[j].second.second);
  };
  std::vector<std::thread> helpers;
  // One core is left for the calling thread, with at most three helpers: 8 cores give min(3, 7) =
  // 3. hardware_concurrency may return 0, which the inner max turns into 1, giving no helpers
  // instead of an unsigned wrap-around.
  const unsigned count = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1u);
  for (unsigned i = 0; i < count; ++i) helpers.emplace_back(work);
  for (int s = 0; s < kTextureSetCount; ++s) {
    const auto i = static_cast<size_t>(s);
    t.Clif_texture[i] = ProceduralTexture::Cliff(s, kEnvSize);
    t.Ground_texture[i] = ProceduralTexture::Grass(s, kEnvSize);
    t.Road_texture[i] = ProceduralTexture::Road(s, kRoadSize);
    t.Block_texture[i] = ProceduralTexture::Block(s, kEnvSize);
  }
  // The calling thread takes whatever foliage jobs remain; with no helpers it does all 16 here.
  work();
  for (std::thread& h : helpers) h.join();
  // Applied only after the joins, when no thread can still be writing pixels.
  for (auto& [tex, what] : jobs) tex->Apply();
}

void MakeProps(std::array<std::shared_ptr<Material>, kPropCount>& p) {
  // Returns a reference into the array, so assigning to at(...) stores the material in the slot
  // that PropMat later reads by the same enum value.
  auto at = [&](PropMaterial m) -> std::shared_ptr<Material>& { return p[static_cast<size_t>(m)]; };
  at(PropMaterial::Paint) = Lit(kPropNames[0], Color::White(), 0.25f, 0.1f);
  at(PropMaterial::Metal) = Lit(kPropNames[1], Color::White(), 0.75f, 0.6f);
  at(PropMaterial::Glass) = Lit(kPropNames[2], Color::Rgb(60, 80, 104), 0.92f, 0.9f);
  at(PropMaterial::Lamp) = Glowing(kPropNames[3], Color::Rgb(255, 246, 220), Color::Rgb(230, 214, 170));
  at(PropMaterial::Bark) = Lit(kPropNames[4], Color::Rgb(112, 84, 60), 0.1f, 0.0f);
  at(PropMaterial::Rubber) = Lit(kPropNames[5], Color::Rgb(30, 30, 32), 0.2f, 0.1f);
  at(PropMaterial::Facade) = Lit(kPropNames[6], Color::White(), 0.4f, 0.25f);
  at(PropMaterial::Facade)->set_mainTexture(PaintFacade());
  at(PropMaterial::Kerb) = Lit(kPropNames[7], Color::White(), 0.3f, 0.2f);
  at(PropMaterial::Kerb)->set_mainTexture(PaintKerb());
  at(PropMaterial::Checker) = Lit(kPropNames[8], Color::White(), 0.2f, 0.1f);
  auto checker = ProceduralTexture::Checker(64, 8, Color::Rgb(20, 20, 22), Color::Rgb(244, 244, 244));
  // Point filtering keeps the edges between the squares hard instead of blending them.
  checker->filterMode = FilterMode::Point;
  at(PropMaterial::Checker)->set_mainTexture(checker);
  at(PropMaterial::Amber) = Glowing(kPropNames[9], Color::Rgb(255, 170, 40), Color::Rgb(200, 110, 10));
  at(PropMaterial::RedLamp) = Glowing(kPropNames[10], Color::Rgb(220, 30, 24), Color::Rgb(170, 16, 10));
  at(PropMaterial::BlueLamp) = Glowing(kPropNames[11], Color::Rgb(40, 90, 255), Color::Rgb(20, 50, 200));
}

// The texture sets, painted once per process on a worker thread from the first call on.
std::shared_future<std::shared_ptr<const WorldTextureLists>>& PaintedTextures() {
  // The static initialiser runs once even if several threads arrive together, and launch::async
  // makes the work start at once rather than at the first get().
  static std::shared_future<std::shared_ptr<const WorldTextureLists>> painted =
      std::async(std::launch::async, [] {
        auto lists = std::make_shared<WorldTextureLists>();
        MakeTextures(*lists);
        return std::shared_ptr<const WorldTextureLists>(std::move(lists));
      }).share();
  return painted;
}

// Built on first use and never deleted, so the reference stays valid until the process ends. The
// first call can block while textures are still being painted.
Library& Lib() {
  static Library* lib = [] {
    auto* l = new Library;
    // Copies the lists but not the images: both copies share the same Texture2D objects.
    l->textures = *PaintedTextures().get();
    for (int i = 0; i < 4; ++i) {
      l->env[static_cast<size_t>(i)] =
          Lit(kEnvNames[i], Color::White(), i == 2 ? 0.35f : 0.15f, i == 2 ? 0.15f : 0.05f);
      l->tree[static_cast<size_t>(i)] = Lit(kTreeNames[i], Color::White(), 0.15f, 0.05f);
    }
    MakeProps(l->props);
    return l;
  }();
  return *lib;
}

// Indexes without a check, so set must already be 0..3. For set 1 and i = 2 the road takes
// List(2)[1] and the oak takes List(6)[1].
void SetMainTextures(Library& lib, int set) {
  const auto s = static_cast<size_t>(set);
  for (int i = 0; i < 4; ++i) {
    lib.env[static_cast<size_t>(i)]->set_mainTexture(lib.textures.List(i)[s]);
    lib.tree[static_cast<size_t>(i)]->set_mainTexture(lib.textures.List(4 + i)[s]);
  }
  lib.currentSet = set;
}

}  // namespace

const TextureSet& WorldTextureLists::List(int i) const {
  assert(i >= 0 && i < 8 && "WorldTextureLists::List: index 0..7");
  const TextureSet* lists[8] = {&Clif_texture, &Ground_texture, &Road_texture, &Block_texture,
                                &bigBush,      &pineTree,       &oakTree,      &smallBush};
  // In builds without asserts a bad index falls back to the nearest list, for example 9 to
  // smallBush.
  return *lists[std::clamp(i, 0, 7)];
}


const WorldTextureLists& WorldTextures() { return Lib().textures; }

void PrepareWorldTextures() { PaintedTextures(); }

std::shared_ptr<Material> EnvMat(EnvMaterial m) {
  Library& lib = Lib();
  // Testing one material is enough, as SetMainTextures fills all eight together. A texture that is
  // already there is left alone, so one set directly by the game survives this call.
  if (!lib.env[0]->mainTexture()) SetMainTextures(lib, lib.currentSet);
  return lib.env[static_cast<size_t>(m)];
}

std::shared_ptr<Material> TreeMat(TreeMaterial m) {
  Library& lib = Lib();
  if (!lib.env[0]->mainTexture()) SetMainTextures(lib, lib.currentSet);
  return lib.tree[static_cast<size_t>(m)];
}

std::array<std::shared_ptr<Material>, 4> EnvMats() {
  return {EnvMat(EnvMaterial::Cliff), EnvMat(EnvMaterial::Ground), EnvMat(EnvMaterial::Road),
          EnvMat(EnvMaterial::Block)};
}

std::array<std::shared_ptr<Material>, 4> TreeMats() {
  return {TreeMat(TreeMaterial::BigBush), TreeMat(TreeMaterial::Pine), TreeMat(TreeMaterial::Oak),
          TreeMat(TreeMaterial::SmallBush)};
}

// Out-of-range sets are clamped before they can index the lists: 7 becomes 3 and -1 becomes 0.
void ApplyTextureSet(int set) { SetMainTextures(Lib(), std::clamp(set, 0, kTextureSetCount - 1)); }

// Knows only of sets applied through SetMainTextures; textures put on the materials directly do
// not change it.
int CurrentTextureSet() { return Lib().currentSet; }

std::shared_ptr<Material> PropMat(PropMaterial m) { return Lib().props[static_cast<size_t>(m)]; }

void RegisterWorldResources() {
  Library& lib = Lib();
  if (!lib.env[0]->mainTexture()) SetMainTextures(lib, lib.currentSet);
  auto put = [](const std::string& name, const auto& asset) {
    // A name already present keeps its asset, so calling this again for each level is harmless.
    if (!Resources::Contains(name)) Resources::Register(name, asset);
  };
  for (int i = 0; i < 4; ++i) {
    put(kEnvNames[i], lib.env[static_cast<size_t>(i)]);
    put(kTreeNames[i], lib.tree[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < kPropCount; ++i) put(kPropNames[i], lib.props[static_cast<size_t>(i)]);
  for (int list = 0; list < 8; ++list)
    for (int s = 0; s < kTextureSetCount; ++s)
      put(std::string("World/") + kListNames[list] + " " + std::to_string(s),
          lib.textures.List(list)[static_cast<size_t>(s)]);
}

}  // namespace fh::content
