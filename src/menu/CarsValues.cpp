/*
 * Holds a vehicle's figures and repaints it through five named operations. Each passes a texture
 * index together with a flat colour, and the two jeep flags decide which of them is used and on
 * which material. With neither flag the texture goes on the body; with one flag the colour goes on
 * a material.
 */
#include "menu/CarsValues.h"

#include "platform/core/Inspector.h"

namespace fh {

CarsValues::CarsValues() {
  Bind(kBlackTex, [this] { BlackTex(); });
  Bind(kBlueTex, [this] { blueTex(); });
  Bind(kYellowTex, [this] { yellowTex(); });
  Bind(kWhiteTex, [this] { whiteTex(); });
  Bind(kRedTex, [this] { redTex(); });
}

void CarsValues::BlackTex() { Paint(0, Color(0, 0, 0, 1)); }
void CarsValues::blueTex() { Paint(1, Color(0, 0, 1, 1)); }
void CarsValues::yellowTex() { Paint(2, Color(1, 0.92156863f, 0.015686275f, 1)); }
// The white button paints green: that is the colour this paint has always had.
void CarsValues::whiteTex() { Paint(3, Color(0, 1, 0, 1)); }
void CarsValues::redTex() { Paint(4, Color(1, 0, 0, 1)); }

void CarsValues::Paint(int textureIndex, Color color) {
  // Both flags together select no paint route, so the call changes nothing.
  if (jeep01 && jeep02) return;
  if (!jeep01 && !jeep02) {
    PaintTexture(textureIndex);
    return;
  }
  if (jeep01) {
    if (CarMat)
      CarMat->set_color(color);
    else
      Log::Error(sceneObject()->name + ": CarsValues has no CarMat to paint");
    return;
  }
  Renderer* r = rend.get();
  // The colour goes to the material at index 1, so a renderer with fewer than two would be read
  // out of bounds.
  if (!r || r->sharedMaterials().size() < 2) {
    Log::Error(sceneObject()->name + ": CarsValues needs a renderer with two materials to paint");
    return;
  }
  r->materials()[1]->set_color(color);
}

void CarsValues::PaintTexture(int textureIndex) {
  Renderer* r = rend.get();
  if (!r || !r->material()) {
    Log::Error(sceneObject()->name + ": CarsValues has no body renderer to paint");
    return;
  }
  // The list is filled from outside and may be short or hold empty entries, so both are checked
  // before the texture is used.
  if (textureIndex >= static_cast<int>(tex.size()) || !tex[static_cast<size_t>(textureIndex)]) {
    Log::Error(sceneObject()->name + ": CarsValues has no paint texture " + std::to_string(textureIndex));
    return;
  }
  const auto& texture = tex[static_cast<size_t>(textureIndex)];
  r->material()->set_mainTexture(texture);
  // The emission map gets the same texture, otherwise the glow would keep the previous paint's
  // pattern.
  r->material()->SetTexture("_EmissionMap", texture);
}

void CarsValues::Inspect(Inspector& in) {
  in.Field("carName", carName);
  in.Field("price", price);
  in.Field("engine", engine);
  in.Field("accleration", accleration);
  in.Field("handling", handling);
  in.Field("brakes", brakes);
  in.ReadOnly("texCount", static_cast<int>(tex.size()));
  in.Field("rend", rend);
  in.Field("jeep01", jeep01);
  in.Field("jeep02", jeep02);
  MaterialFields carMat{CarMat.get()};
  in.Field("CarMat", carMat);
}

}  // namespace fh
