#pragma once
// The gameplay scene's sky materials, made once per run: the scene's starting sky, the sunny
// sky of the level controller, and the weather's four skies on the trucks (rain, snow, clear,
// race).
#include <memory>

namespace fh {
class Material;
}

namespace fh::content {

enum class SkyKind { Start, Sunny, Rain, Snow, Clear, Race };

std::shared_ptr<Material> SkyMaterial(SkyKind kind);

}  // namespace fh::content
