/*
 * Draws immediate-mode widgets into a UiDrawList and works out button clicks from the pointer
 * events of the frame. A pass runs BeginPass, then BeginComponent before a component's drawing,
 * then the widget calls, then EndPass. Widgets map their rects through GUI::matrix and append
 * quads or texts to the list of the pass. Buttons are numbered by call order, and a map from
 * pointer to button number carries a press from one frame to the next.
 */
#include "platform/ui/GUI.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace fh {
namespace {

constexpr int kDefaultFontSize = 14;

// The list pointer is set only between BeginPass and EndPass and the numbering restarts with each
// pass, but the hot map has to outlive a pass for a press to last several frames.
struct PassState {
  UiDrawList* out = nullptr;
  int nextControlId = 0;
  std::map<int, int> hot;  // pointer id -> the control it went down on
};
PassState& State() {
  static PassState state;
  return state;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Drops w without dividing, so GUI::matrix is expected to be affine.
glm::vec2 ToScreen(glm::vec2 p) {
  const glm::vec4 s = GUI::matrix * glm::vec4(p, 0, 1);
  return {s.x, s.y};
}

UiCorners CornersOf(const Rect& r) {
  return {ToScreen({r.x, r.yMax()}), ToScreen({r.x, r.y}), ToScreen({r.xMax(), r.y}), ToScreen({r.xMax(), r.yMax()})};
}

// Length of the transformed y axis, used to scale font sizes and corner radii. Rotation leaves it
// at 1; a scale of (3, 2) gives 2, so the vertical factor decides.
float MatrixScale() { return glm::length(glm::vec2(GUI::matrix[1])); }

// Brings the screen point back into GUI space instead of transforming the rect, so a rotated
// button is hit by its real shape and not by its bounding box.
bool Contains(const Rect& r, glm::vec2 screenPoint) {
  const glm::vec4 p = glm::inverse(GUI::matrix) * glm::vec4(screenPoint, 0, 1);
  return r.Contains({p.x, p.y});
}

void DrawBox(const Rect& r, Color color, const Texture2D* texture, float radius) {
  // Outside a pass there is no list and drawing does nothing.
  if (!State().out || color.a <= 0) return;
  UiQuad q;
  q.corners = CornersOf(r);
  q.color = Multiply(color, GUI::color);
  q.texture = texture;
  q.cornerRadius = radius * MatrixScale();
  State().out->Add(q);
}

void DrawText(const Rect& r, std::string_view text, const GUIStyle& style, Color color) {
  if (!State().out || text.empty()) return;
  UiText t;
  t.text = std::string(text);
  t.corners = CornersOf(r);
  // A font size of 0 falls back to the default: under a scale of 2 the text is 14 * 2 = 28 pixels.
  t.pixelSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize) * MatrixScale();
  t.alignment = style.alignment;
  t.fontStyle = style.fontStyle;
  t.wrap = style.wordWrap;
  t.color = Multiply(color, GUI::color);
  State().out->Add(std::move(t));
}

// Tracks the pointers of this frame against one button; true when one clicked it.
bool TrackButton(int id, const Rect& r) {
  bool clicked = false;
  // Events are taken in order, so a down and an up within one frame still click. A later button
  // that also contains the down takes the pointer over. The enabled flag is applied only to the
  // result, so a disabled button still captures the pointer and looks pressed.
  for (const PointerRecord& e : UiSystem::Get().framePointerEvents()) {
    if (e.phase == PointerPhase::Down && Contains(r, e.position)) State().hot[e.pointerId] = id;
    if (e.phase == PointerPhase::Up) {
      auto it = State().hot.find(e.pointerId);
      if (it != State().hot.end() && it->second == id && Contains(r, e.position)) clicked = true;
    }
  }
  return clicked && GUI::enabled;
}

// Still true in the frame of the up, because EndPass removes the entry only after the widgets have
// run.
bool IsHot(int id) {
  for (const auto& [pointer, control] : State().hot)
    if (control == id) return true;
  return false;
}

}  // namespace

GUISkin GUI::skin;

GUISkin::GUISkin() {
  label.wordWrap = true;
  button.alignment = TextAnchor::MiddleCenter;
  button.boxColor = Color(0.22f, 0.24f, 0.28f, 0.92f);
  button.normal.textColor = Color(0.92f, 0.92f, 0.92f, 1);
  button.active.textColor = Color::White();
  button.cornerRadius = 4;
  box.alignment = TextAnchor::UpperCenter;
  box.boxColor = Color(0, 0, 0, 0.55f);
  box.cornerRadius = 3;
}

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, skin.label); }

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  // A background picture is drawn in white to keep its own colours; the box colour applies only
  // without one.
  if (style.boxColor.a > 0 || style.normal.background)
    DrawBox(position, style.normal.background ? Color::White() : style.boxColor, style.normal.background,
            style.cornerRadius);
  DrawText(position, text, style, style.normal.textColor);
}

void GUI::Box(const Rect& position, std::string_view text) { Label(position, text, skin.box); }

bool GUI::Button(const Rect& position, std::string_view text) { return Button(position, text, skin.button); }

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
  // Numbers start at 1, leaving 0 for "no control". While a pointer is held, the sequence of
  // Button calls must stay the same: if an earlier button is skipped, number 3 becomes 2 and the
  // press belongs to another button.
  const int id = ++State().nextControlId;
  const bool clicked = TrackButton(id, position);
  const bool pressed = IsHot(id);
  Color box = style.normal.background ? Color::White() : style.boxColor;
  // With the default skin, pressing takes red from 0.22 to about 0.17, and disabling halves the
  // alpha from 0.92 to 0.46.
  if (pressed) box = Multiply(box, Color(0.78f, 0.78f, 0.78f, 1));
  if (!enabled) box.a *= 0.5f;
  // Without a picture for the pressed state, the normal one stays and only the darkening shows the
  // press.
  const GUIStyleState& state = pressed && style.active.background ? style.active : style.normal;
  DrawBox(position, box, state.background, style.cornerRadius);
  Color textColor = pressed ? style.active.textColor : style.normal.textColor;
  if (!enabled) textColor.a *= 0.5f;
  DrawText(position, text, style, textColor);
  return clicked;
}

bool GUI::Button(const Rect& position, const Texture2D* image) {
  const int id = ++State().nextControlId;
  const bool clicked = TrackButton(id, position);
  DrawBox(position, IsHot(id) ? Color(0.78f, 0.78f, 0.78f, 1) : Color::White(), image, 0);
  return clicked;
}

void GUI::DrawTexture(const Rect& position, const Texture2D* image) {
  // Without this test a null picture would be drawn as a plain white box.
  if (image) DrawBox(position, Color::White(), image, 0);
}

void GUI::BeginPass(UiDrawList* out) {
  State().out = out;
  State().nextControlId = 0;
}

void GUI::BeginComponent() {
  matrix = glm::mat4(1.0f);
  color = Color::White();
  enabled = true;
}

void GUI::EndPass() {
  // Pointers are released only here, after the buttons have compared the up with the map. A cancel
  // therefore ends a press without a click.
  for (const PointerRecord& e : UiSystem::Get().framePointerEvents())
    if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) State().hot.erase(e.pointerId);
  State().out = nullptr;
}

void GUI::ResetState() {
  State() = PassState{};
  BeginComponent();
}

void GUIUtility::RotateAroundPivot(float angle, glm::vec2 pivot) {
  // The last factor acts first: the pivot moves to the origin, the rotation follows, then the
  // pivot moves back. About (100, 100), 90 degrees takes (110, 100) to (100, 110), clockwise
  // because y points down.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0));
  m = glm::rotate(m, glm::radians(angle), glm::vec3(0, 0, 1));
  m = glm::translate(m, glm::vec3(-pivot, 0));
  // Multiplying from the left applies the new rotation after whatever the matrix already does.
  GUI::matrix = m * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(glm::vec2 scale, glm::vec2 pivot) {
  // Same pivot order as the rotation: a scale of 2 about (100, 100) takes (110, 100) to (120,
  // 100).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0));
  m = glm::scale(m, glm::vec3(scale, 1));
  m = glm::translate(m, glm::vec3(-pivot, 0));
  GUI::matrix = m * GUI::matrix;
}

int GUIUtility::hotControl() {
  // The map is sorted by pointer id, so with several presses the lowest id wins, the mouse (-1)
  // before fingers.
  for (const auto& [pointer, control] : State().hot) return control;
  return 0;
}

}  // namespace fh
