#pragma once
// What the UI draws this frame, in order (later on top), independent of any graphics API: a
// back end (the GL renderer, or nothing when headless) turns it into pixels. Positions are
// screen pixels with a top-left origin.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextTypes.h"

namespace fh {

class Texture2D;
class RenderTexture;

enum class UiFill { None, Horizontal, Vertical, Radial360 };

// The rectangle a command covers: corners in the element's local order bottom-left,
// top-left, top-right, bottom-right (so a rotated or mirrored element stays one quad).
using UiCorners = std::array<glm::vec2, 4>;

struct UiClip {
  bool enabled = false;
  Rect rect;  // screen pixels, top-left origin
};

struct UiQuad {
  UiCorners corners{};
  glm::vec4 uv{0, 0, 1, 1};  // u, v at the local bottom-left and at the top-right (v up)
  Color color = Color::White();
  const Texture2D* texture = nullptr;  // null: flat colour
  const RenderTexture* renderTexture = nullptr;
  UiFill fill = UiFill::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                       // Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  float cornerRadius = 0;  // screen pixels
  UiClip clip;
};

struct UiText {
  std::string text;
  UiCorners corners{};
  float pixelSize = 14;  // font size in screen pixels
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  Color color = Color::White();
  UiClip clip;
};

using UiDrawCommand = std::variant<UiQuad, UiText>;

struct UiDrawList {
  std::vector<UiDrawCommand> commands;
  int screenWidth = 0, screenHeight = 0;

  void Clear() { commands.clear(); }
  void Add(UiQuad q) { commands.emplace_back(std::move(q)); }
  void Add(UiText t) { commands.emplace_back(std::move(t)); }
};

// Where the graphic being populated sits this frame.
struct UiDrawContext {
  Rect localRect;           // canvas units
  UiCorners corners{};      // screen pixels of the rect's corners
  float pixelsPerUnit = 1;  // screen pixels per canvas unit
  UiClip clip;
};

}  // namespace fh
