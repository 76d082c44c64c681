#pragma once
// A polyline drawn as a ribbon facing the camera (or lying in the object's XY plane with
// Alignment::TransformZ), with widths and colours blended from start to end. The route line
// draws the path to the truck with one of these.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace fh {

enum class LineAlignment { View, TransformZ };
enum class LineTextureMode { Stretch, Tile };

class LineRenderer final : public Renderer {
  FH_COMPONENT(LineRenderer)

 public:
  float startWidth = 1.0f;  // metres
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;
  LineAlignment alignment = LineAlignment::View;
  LineTextureMode textureMode = LineTextureMode::Stretch;  // Tile: u repeats once per width of length

  LineRenderer() { castShadows = false; }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void set_positionCount(int n);
  // Out-of-range indices log one line and change nothing (or read the origin).
  void SetPosition(int index, glm::vec3 p);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points);
  const std::vector<glm::vec3>& positions() const { return positions_; }
  // The points in world space.
  std::vector<glm::vec3> WorldPositions() const;

  RendererKind kind() const override { return RendererKind::Line; }
  Bounds bounds() const override;
  void Inspect(Inspector& in) override;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace fh
