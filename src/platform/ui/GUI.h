#pragma once
// The immediate-mode GUI, for behaviours' OnDrawGui(): labels, buttons and textures drawn in
// screen pixels with a top-left origin, through GUI::matrix (rotations and scales about a
// pivot with GUIUtility). The UI system calls OnDrawGui once per frame on every active enabled
// behaviour, after the canvases; GUI::matrix and GUI::color are reset before each call.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextTypes.h"

namespace fh {

class Texture2D;
struct UiDrawList;

struct GUIStyleState {
  Color textColor = Color::White();
  const Texture2D* background = nullptr;  // null: the style's flat colour box, if any
};

struct GUIStyle {
  GUIStyleState normal;
  GUIStyleState active;  // while pressed
  int fontSize = 0;      // pixels; 0: 14
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color boxColor = Color::Clear();  // flat background drawn behind the content
  float cornerRadius = 0;           // pixels
};

struct GUISkin {
  GUIStyle label;
  GUIStyle button;
  GUIStyle box;
  GUISkin();
};

class GUI {
 public:
  static inline glm::mat4 matrix{1.0f};        // GUI space -> screen pixels (both top-left origin)
  static inline Color color = Color::White();  // multiplies everything drawn
  static inline bool enabled = true;           // false: buttons draw disabled and never click
  static GUISkin skin;

  static void Label(const Rect& position, std::string_view text);
  static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
  static void Box(const Rect& position, std::string_view text);
  // True in the frame a pointer that went down on the button goes up on it.
  static bool Button(const Rect& position, std::string_view text);
  static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
  static bool Button(const Rect& position, const Texture2D* image);
  // Stretches the picture over the rect.
  static void DrawTexture(const Rect& position, const Texture2D* image);
  static void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& image) {
    DrawTexture(position, image.get());
  }

  // The UI system's side: one pass per frame.
  static void BeginPass(UiDrawList* out);
  static void BeginComponent();  // resets matrix and colour
  static void EndPass();
  static void ResetState();  // the engine was reset
};

class GUIUtility {
 public:
  // Rotates what follows by `angle` degrees (clockwise on screen) about a GUI-space point.
  static void RotateAroundPivot(float angle, glm::vec2 pivot);
  static void ScaleAroundPivot(glm::vec2 scale, glm::vec2 pivot);
  // The control that a pointer holds down, 0 when none.
  static int hotControl();
};

}  // namespace fh
