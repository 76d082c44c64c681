#pragma once
// The building blocks of the menu scene's screens: rects, flat or pictured images, labels,
// big rounded buttons, panels (a canvas with its graphic raycaster) and stat bars, in the
// colours of the menu. Units are canvas units of the 1280x720 reference screen, y up.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fh {
class Texture2D;
}

namespace fh::content::widgets {

namespace palette {
inline constexpr Color kNight = Color::Rgb(14, 27, 51);
inline constexpr Color kDusk = Color::Rgb(36, 70, 128);
inline constexpr Color kCard = Color::Rgb(24, 38, 66, 235);
inline constexpr Color kCardLight = Color::Rgb(44, 66, 108);
inline constexpr Color kStrip = Color::Rgb(8, 16, 32, 190);
inline constexpr Color kDim = Color::Rgb(0, 0, 0, 170);
inline constexpr Color kGo = Color::Rgb(67, 176, 71);     // play, select, yes
inline constexpr Color kBuy = Color::Rgb(255, 145, 0);    // buy, unlock
inline constexpr Color kStop = Color::Rgb(222, 55, 48);   // back, no, close
inline constexpr Color kInfo = Color::Rgb(30, 136, 229);  // side buttons
inline constexpr Color kCoin = Color::Rgb(255, 200, 40);
inline constexpr Color kMuted = Color::Rgb(96, 108, 130);
inline constexpr Color kText = Color::White();
inline constexpr Color kSoftText = Color::Rgb(190, 206, 230);
}  // namespace palette

inline constexpr float kButtonRadius = 18;
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
inline constexpr glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// A child with a UiRect anchored at one point of the parent (pivot there too).
SceneObject* MakeRect(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A child filling its parent, inset on every side.
SceneObject* MakeFill(Transform* parent, std::string name, float inset = 0);

Image* AddImage(SceneObject* object, Color color, float cornerRadius = 0, std::shared_ptr<Texture2D> sprite = nullptr);
Image* MakeImage(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color,
                 float cornerRadius = 0, std::shared_ptr<Texture2D> sprite = nullptr);

struct TextStyle {
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color color = palette::kText;
  bool bold = true;
};
Text* MakeText(Transform* parent, std::string name, std::string text, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, TextStyle style = {});

// A rounded button with a centred bold label (its child "Label").
Button* MakeButton(Transform* parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, int fontSize = 34);
// Binds a named operation of the menu to a button, with its arguments when given.
void OnClick(Button* button, Component* target, std::string operation);
void OnClick(Button* button, Component* target, std::string operation, int argument);

// A full-screen panel: a nested canvas with its graphic raycaster, shown or hidden.
Canvas* MakePanel(Transform* parent, std::string name, bool shown);

// A stat bar 0..1: a dark track and a fill (no handle); not touchable.
Slider* MakeBar(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color fill);

// A panel's entry animation: each time the animator is enabled (or its object activated) the
// object grows from 92 % to full size over a quarter of a second of real time.
Animator* AddPopIn(SceneObject* object, bool enabled);

// The coin balance pill: a coin icon and the label the menu writes.
Text* MakeCoinPill(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 position);

}  // namespace fh::content::widgets
