#pragma once
// One garage vehicle (a truck or a trailer in the showroom): its price, its four stats and
// its paints. The garage draws the stats as bars of engine / 3500, accleration / 30,
// handling / 50 and brakes / 2000.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fh {

class CarsValues : public Component {
  FH_COMPONENT(CarsValues)

 public:
  static constexpr float kEngineScale = 3500;
  static constexpr float kAcclerationScale = 30;
  static constexpr float kHandlingScale = 50;
  static constexpr float kBrakesScale = 2000;
  static constexpr int kPaintCount = 5;

  static constexpr const char* kBlackTex = "BlackTex";
  static constexpr const char* kBlueTex = "blueTex";
  static constexpr const char* kYellowTex = "yellowTex";
  static constexpr const char* kWhiteTex = "whiteTex";
  static constexpr const char* kRedTex = "redTex";

  std::string carName;  // shown on the garage panel
  float price = 0;      // coins
  float engine = 0, accleration = 0, handling = 0, brakes = 0;
  std::vector<std::shared_ptr<Texture>> tex;  // paint textures 0..4
  Ref<Renderer> rend;                         // the body
  bool jeep01 = false;                        // paint CarMat by colour
  bool jeep02 = false;                        // paint rend's second material by colour
  std::shared_ptr<Material> CarMat;

  CarsValues();
  void Inspect(Inspector& in) override;

  // The stats as the garage's bars show them, 0..1 for stats within the scales.
  float EngineBar() const { return engine / kEngineScale; }
  float AcclerationBar() const { return accleration / kAcclerationScale; }
  float HandlingBar() const { return handling / kHandlingScale; }
  float BrakesBar() const { return brakes / kBrakesScale; }

  void BlackTex();
  void blueTex();
  void yellowTex();
  void whiteTex();
  void redTex();

 private:
  void Paint(int textureIndex, Color color);
  void PaintTexture(int textureIndex);
};

}  // namespace fh
