#pragma once
// Leaf textures of the four vegetation kinds in the four sets (0 wet, 1 snow, 2 summer,
// 3 dry/autumn), painted in code and tileable. Opaque: the trees are solid low-poly shapes.
#include <cstdint>
#include <memory>

#include "platform/render/Texture2D.h"

namespace fh::content {

enum class FoliageKind { BigBush, Pine, Oak, SmallBush };

std::shared_ptr<Texture2D> PaintFoliage(FoliageKind kind, int set, int size = 64);
// Paints into an existing texture (any size) without Apply(), so textures made on one thread
// can be painted on others.
void PaintFoliageInto(Texture2D& texture, FoliageKind kind, int set);

// City facades: rows of windows on a light wall, tinted by the building's vertex colour. One
// repeat covers four window columns and four floors.
std::shared_ptr<Texture2D> PaintFacade(int size = 128);
// Race kerb: red and white blocks along v.
std::shared_ptr<Texture2D> PaintKerb(int size = 32);

}  // namespace fh::content
