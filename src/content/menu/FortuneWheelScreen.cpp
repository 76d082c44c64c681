// The fortune wheel's panel: a lit wheel of prize segments on the left, the title, the wheel's
// counters and the spin buttons on the right, confetti and the prize's line over everything.
#include "content/menu/FortuneWheelScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/menu/MenuIcons.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuWidgets.h"
#include "menu/FortuneWheel.h"
#include "menu/FortuneWheelConfig.h"
#include "menu/MainMenuManager.h"
#include "menu/TimerForSpin.h"
#include "menu/WheelPieces.h"
#include "menu/WinBurst.h"
#include "content/sound/GameSounds.h"
#include "platform/render/Texture2D.h"

namespace fh::content {

using namespace widgets;
using namespace Brightvane;

namespace {

// Diameters in canvas units. The wheel's edge is at radius 245 and the rim's at 281, so the lights
// at 263 sit midway on the visible ring. Change the three together.
constexpr float kWheelDiameter = 490;
constexpr float kRimDiameter = 562;
constexpr float kLightRadius = 263;
constexpr int kLights = 29;  // with the gap of seven steps the ring has 36 steps of 10 degrees
constexpr glm::vec2 kWheelCentre{-200, -8};
constexpr float kColumnX = 340;

// ---- pictures -------------------------------------------------------------------------------

// A square picture from a shader of 0..1 coordinates (y up).
std::shared_ptr<Texture2D> Paint(int size, const std::function<Color(glm::vec2)>& shade) {
  // The shader runs once per pixel, at the pixel's centre: a 512 picture takes 262,144 calls. That
  // is why the pictures used repeatedly are kept in statics.
  auto texture = Texture2D::Create(size, size, TextureFormat::RGBA32, false);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, shade({(x + 0.5f) / size, (y + 0.5f) / size}));
  texture->Apply();
  return texture;
}

// Coverage of a disc of radius r (0..0.5 of the picture) at p, with an edge of `soft` units.
float DiscCover(glm::vec2 p, float r, float soft) {
  // Exactly on the radius the cover is one half, and it fades over half of `soft` to either side.
  // Callers pass 1.5 divided by the picture's size, an edge of one and a half pixels.
  return std::clamp((r - glm::length(p - glm::vec2(0.5f))) / soft + 0.5f, 0.0f, 1.0f);
}

// k may be above 1 to brighten, so each channel is capped. The alpha of c is dropped in favour of
// a.
Color Shaded(Color c, float k, float a) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), a};
}

// White disc, a little darker towards its edge: tinted by each segment.
std::shared_ptr<Texture2D> SliceDisc() {
  // Painted on the first call and then shared by all segments, whose own tints colour it.
  static const auto t = Paint(512, [](glm::vec2 p) {
    // Twice the distance from the middle, so r is 1 at the disc's edge and about 1.41 in the
    // corners.
    const float r = glm::length(p - glm::vec2(0.5f)) * 2;
    // Brightness falls with the square of r, from 1 in the middle to about 0.84 at r = 0.9, then
    // drops to 0.72 for a thin outline.
    const float k = r > 0.965f ? 0.72f : 1.0f - 0.2f * r * r;
    return Shaded(Color::White(), k, DiscCover(p, 0.5f, 1.5f / 512));
  });
  return t;
}

// The gold rim with a dark inner lip.
std::shared_ptr<Texture2D> RimDisc() {
  static const auto t = Paint(512, [](glm::vec2 p) {
    const float r = glm::length(p - glm::vec2(0.5f)) * 2;
    const Color gold = Color::Rgb(246, 186, 52), deep = Color::Rgb(150, 84, 18), lip = Color::Rgb(70, 30, 10);
    // Runs from 0.775 at the bottom to 1.025 at the top, as if lit from above.
    const float shine = 0.9f + 0.25f * (p.y - 0.5f);
    // On the 562-unit rim the lip ends at radius 250, so about 5 units of it show around the
    // wheel. The hub uses the same picture, where the lip forms the dark ground behind the star.
    Color c = r > 0.94f ? deep : r > 0.89f ? Shaded(gold, shine, 1) : lip;
    return Color(c.r, c.g, c.b, DiscCover(p, 0.5f, 1.5f / 512));
  });
  return t;
}

std::shared_ptr<Texture2D> Glow() {
  static const auto t = Paint(128, [](glm::vec2 p) {
    const float r = glm::length(p - glm::vec2(0.5f)) * 2;
    // Cut off at 0 so the corners stay clear. Squaring it lets the glow die away softly: halfway
    // out the alpha is 0.25, not 0.5.
    const float a = std::clamp(1 - r, 0.0f, 1.0f);
    return Color(1, 0.85f, 0.45f, a * a);
  });
  return t;
}

// A rim light: a dim bulb (off) or a lit one with a halo (on).
std::shared_ptr<Texture2D> Bulb(bool lit) {
  // Not kept in a static, unlike the other pictures, because the result depends on `lit`. Each
  // call paints a new texture, so make the two faces once and share them.
  return Paint(64, [lit](glm::vec2 p) {
    const float r = glm::length(p - glm::vec2(0.5f)) * 2;
    const float core = DiscCover(p, 0.27f, 1.5f / 64);
    if (!lit) return Color(0.45f, 0.26f, 0.08f, core);
    const float halo = std::clamp(1 - r, 0.0f, 1.0f);
    const Color bulb(1, 0.98f, 0.8f, 1), glow(1, 0.8f, 0.3f, halo * halo * 0.9f);
    // The bulb's soft edge takes at least the halo's alpha. With the core's cover alone, a faint
    // gap would ring the bulb where the cover nears 0.
    return core > 0 ? Color(bulb.r, bulb.g, bulb.b, std::max(core, glow.a)) : glow;
  });
}

// The pointer: a red arrow head pointing down with a white edge.
std::shared_ptr<Texture2D> PointerArrow() {
  static const auto t = Paint(128, [](glm::vec2 p) {
    // Distance inside a triangle with corners (0.1, 0.95), (0.9, 0.95), (0.5, 0.05).
    const glm::vec2 a(0.1f, 0.95f), b(0.9f, 0.95f), c(0.5f, 0.05f);
    // Signed distance from the line through u and v, positive on one side of it. The normal has
    // unit length, so the result is in picture units.
    auto edge = [&](glm::vec2 u, glm::vec2 v) {
      const glm::vec2 n = glm::normalize(glm::vec2(v.y - u.y, u.x - v.x));
      return glm::dot(p - u, n);
    };
    // Positive inside, whichever way round the corners go.
    const float e1 = edge(a, b), e2 = edge(b, c), e3 = edge(c, a);
    // The smallest of three same-signed edge distances is the distance to the nearest edge. One of
    // the two groups is positive inside, depending on the winding, and outside the triangle both
    // are negative.
    const float inside = std::max(std::min({e1, e2, e3}), std::min({-e1, -e2, -e3}));
    // Times the picture's size turns the distance into pixels, for an edge one pixel wide.
    const float cover = std::clamp(inside * 128 + 0.5f, 0.0f, 1.0f);
    const Color red = Color::Rgb(220, 38, 38), white = Color::White();
    // The white border is 0.06 of the picture, nearly 8 pixels. The red brightens from left to
    // right.
    const Color body = inside > 0.06f ? Shaded(red, 0.85f + 0.3f * p.x, 1) : white;
    return Color(body.r, body.g, body.b, cover);
  });
  return t;
}

// ---- the wheel ------------------------------------------------------------------------------

constexpr Color kSegmentColours[] = {Color::Rgb(229, 57, 53),  Color::Rgb(251, 140, 0),  Color::Rgb(253, 216, 53),
                                     Color::Rgb(67, 160, 71),  Color::Rgb(0, 172, 193),  Color::Rgb(30, 106, 229),
                                     Color::Rgb(142, 68, 173), Color::Rgb(236, 64, 122)};
// Kept out of the list above so that a blank segment never shares a prize's colour.
constexpr Color kTryAgainColour = Color::Rgb(58, 66, 88);

// Uses the same turning sense as the z angles below: 0 is (0, 1), 90 is (-1, 0) on the left, and
// negative angles go clockwise.
glm::vec2 Direction(float degreesCcwFromUp) {
  const float a = glm::radians(degreesCcwFromUp);
  return {-std::sin(a), std::cos(a)};
}

// Makes the segment with its middle straight up. BuildWheelFace then turns it into place, so
// nothing here depends on the final position.
void BuildSegment(Transform* parts, int index, const std::string& prize, float degrees, float diameter) {
  SceneObject* segment = MakeFill(parts, "Segment" + std::to_string(index));
  auto* part = segment->AddComponent<WheelPart>();
  // Compares the text itself, so a blank entry in the prize list has to be spelled exactly like
  // kTryAgain to get its grey and its smaller lettering.
  const bool tryAgain = prize == FortuneWheelConfig::kTryAgain;
  // Colours repeat after eight segments. A ninth would take the first one's colour and lie next to
  // it.
  const Color colour = tryAgain ? kTryAgainColour : kSegmentColours[index % std::size(kSegmentColours)];

  Image* slice = MakeImage(segment->transform(), "Slice", kCentre, {0, 0}, {diameter, diameter}, colour, 0, SliceDisc());
  slice->raycastTarget = false;
  slice->type = Image::Type::Filled;
  slice->fillMethod = Image::FillMethod::Radial360;
  slice->fillOrigin = static_cast<int>(Image::Origin360::Top);
  slice->fillClockwise = true;
  // The slice is a full disc of which only this share is drawn: 45 degrees is 0.125.
  slice->set_fillAmount(degrees / 360.0f);
  // Filling starts at the top and runs clockwise, so a 45-degree slice covers 0 to -45. Turning it
  // back by 22.5 centres it on the top.
  slice->transform()->set_localAngles({0, 0, degrees / 2});

  // The label reads outwards from the hub along the segment's middle.
  const float radius = diameter * 0.5f;
  const bool dark = colour.r + colour.g + colour.b > 2.2f;
  // Centred at 0.6 of the radius and 0.66 long, the label spans 0.27 to 0.93 of it. On the 490
  // wheel that is 66 to 228 units, clear of the hub's 59.
  Text* label = MakeText(segment->transform(), "Value", prize, kCentre, {0, radius * 0.6f}, {radius * 0.66f, 56},
                         {tryAgain ? 22 : 40, TextAnchor::MiddleCenter,
                          dark ? Color::Rgb(90, 40, 0) : palette::kText});
  label->transform()->set_localAngles({0, 0, 90});
  label->sceneObject()->AddComponent<SetSortOrder>();
  part->valueText = label;
}

void BuildPins(Transform* pins, int count, float degrees, float diameter) {
  for (int i = 0; i < count; ++i) {
    // Half a step off the segments' middles, so pins mark the borders. With eight prizes pin 0 is
    // 22.5 degrees left of the top, between the last segment and the first.
    const glm::vec2 at = Direction(-degrees * static_cast<float>(i) + degrees / 2) * (diameter * 0.5f - 10);
    Image* pin = MakeImage(pins, "Pin" + std::to_string(i), kCentre, at, {14, 14}, Color::Rgb(255, 244, 214), 0, DotIcon());
    pin->raycastTarget = false;
    pin->sceneObject()->AddComponent<DotForSound>()->pointSprite = pin;
  }
}

void BuildLights(Transform* lights, const std::array<std::shared_ptr<Texture2D>, 2>& faces) {
  for (int k = 0; k < kLights; ++k) {
    // An empty holder at the wheel's centre carries a bulb offset upwards, so turning the holder
    // swings its bulb round the ring. All holders are left unturned here, with their bulbs stacked
    // at the top.
    SceneObject* holder = MakeRect(lights, "Light" + std::to_string(k), kCentre, {0, 0}, {0, 0});
    Image* bulb = MakeImage(holder->transform(), "Bulb", kCentre, {0, kLightRadius}, {34, 34}, Color::White(), 0, faces[0]);
    bulb->raycastTarget = false;
    holder->AddComponent<DotLight>()->spRend = bulb;
  }
}

// Later children are drawn over earlier ones, so the order is glow, rim, lights, wheel, hub,
// pointer. The config's prizes and light faces are read here and must be filled in before the
// call.
Transform* BuildWheel(Transform* panel, FortuneWheel& wheel, FortuneWheelConfig& config) {
  SceneObject* frame = MakeRect(panel, "WheelFrame", kCentre, kWheelCentre, {kRimDiameter, kRimDiameter});
  MakeImage(frame->transform(), "Glow", kCentre, {0, 0}, {kRimDiameter * 1.35f, kRimDiameter * 1.35f},
            Color(1, 1, 1, 0.55f), 0, Glow())
      ->raycastTarget = false;
  MakeImage(frame->transform(), "Rim", kCentre, {0, 0}, {kRimDiameter, kRimDiameter}, Color::White(), 0, RimDisc())
      ->raycastTarget = false;
  SceneObject* lights = MakeRect(frame->transform(), "Lights", kCentre, {0, 0}, {0, 0});
  BuildLights(lights->transform(), config.illuminatiDots);

  // Segments and pins hang under this object and turn with it. Rim, lights, hub and pointer are
  // its siblings and stay still.
  SceneObject* turning = MakeRect(frame->transform(), "Wheel", kCentre, {0, 0}, {kWheelDiameter, kWheelDiameter});
  SceneObject* parts = MakeFill(turning->transform(), "Parts");
  // Pins have a parent of their own, made after the segments', so they lie on top and don't
  // disturb the child numbers BuildWheelFace relies on.
  SceneObject* pins = MakeFill(turning->transform(), "Pins");
  BuildWheelFace(parts->transform(), pins->transform(), config.prizes, kWheelDiameter);

  Image* hub = MakeImage(frame->transform(), "Hub", kCentre, {0, 0}, {118, 118}, Color::White(), 0, RimDisc());
  hub->raycastTarget = false;
  MakeText(hub->transform(), "Star", kStarGlyph, kCentre, {0, 2}, {100, 100}, {60, TextAnchor::MiddleCenter, palette::kCoin});

  // The arrow spans radius 221 to 293 and its tip ends near 225, inside the ring of pins at 235,
  // so each pin passes beneath it.
  Image* arrow = MakeImage(frame->transform(), "Pointer", kCentre, {0, kWheelDiameter / 2 + 12}, {64, 72},
                           Color::White(), 0, PointerArrow());
  arrow->raycastTarget = false;
  auto* pointer = arrow->sceneObject()->AddComponent<WheelPointer>();
  pointer->wheelCentre = turning->transform();

  wheel.anim = AddPopIn(frame, false);
  wheel.wheelToRotate = turning->transform();
  wheel.wheelPartsParent = parts->transform();
  wheel.lightsParent = lights->transform();
  wheel.pointer = pointer;
  return frame->transform();
}

// ---- the column beside the wheel ------------------------------------------------------------

Text* BuildCounter(Transform* panel, const char* name, const char* caption, glm::vec2 at, bool coin) {
  // The returned text is the amount, which the caller stores in the wheel. With a coin the number
  // moves 22 units right to make room.
  Image* card = MakeImage(panel, name, kCentre, at, {200, 96}, palette::kStrip, 22);
  card->raycastTarget = false;
  MakeText(card->transform(), "Caption", caption, kTop, {0, -8}, {190, 30},
           {20, TextAnchor::MiddleCenter, palette::kSoftText});
  if (coin) MakeImage(card->transform(), "Coin", kBottom, {-62, 12}, {40, 40}, Color::White(), 0, CoinIcon())->raycastTarget = false;
  return MakeText(card->transform(), "Amount", "0", kBottom, {coin ? 22.0f : 0.0f, 10}, {140, 46},
                  {34, TextAnchor::MiddleCenter, palette::kCoin});
}

void BuildColumn(Transform* panel, FortuneWheel& wheel) {
  MakeText(panel, "Title", "SPIN & WIN", kCentre, {kColumnX, 250}, {520, 100},
           {78, TextAnchor::MiddleCenter, palette::kCoin});
  MakeText(panel, "Subtitle", "Watch a video, spin the wheel, win coins!", kCentre, {kColumnX, 190}, {520, 40},
           {24, TextAnchor::MiddleCenter, palette::kSoftText, false});
  wheel.coinsText = BuildCounter(panel, "WheelCoins", "WHEEL COINS", {kColumnX - 110, 100}, true);
  wheel.totalScoreText = BuildCounter(panel, "TotalWon", "TOTAL WON", {kColumnX + 110, 100}, true);

  // Occupies the same rectangle as the spin button and is made before it, so the button hides it
  // for as long as it is shown.
  MakeText(panel, "GoodLuck", "GOOD LUCK!", kCentre, {kColumnX, -30}, {420, 124},
           {56, TextAnchor::MiddleCenter, palette::kCoin});
  // The button's own caption stays empty because two texts of different sizes are laid over it.
  Button* spin = MakeButton(panel, "SpinBtn", "", kCentre, {kColumnX, -30}, {420, 124}, palette::kGo);
  MakeText(spin->transform(), "Label", "SPIN", kCentre, {0, 14}, {400, 70}, {60});
  MakeText(spin->transform(), "Hint", std::string(kNextGlyph) + " WATCH A VIDEO", kCentre, {0, -36}, {400, 30},
           {22, TextAnchor::MiddleCenter, Color::Rgb(220, 255, 220)});
  // Two fields that differ only in the capital: this one holds the button component, the next its
  // scene object.
  wheel.spinButton = spin;
  wheel.SpinButton = spin->sceneObject();

  Button* free = MakeButton(panel, "FreeSpinBtn", "FREE SPIN", kCentre, {kColumnX, -168}, {420, 92}, palette::kBuy, 40);
  OnClick(free, &wheel, FortuneWheel::kFreeSpin);
  // The countdown covers the free spin until it runs out, and takes its touches meanwhile.
  Image* cover = MakeImage(panel, "FreeSpinTimer", kCentre, {kColumnX, -168}, {420, 92}, Color::Rgb(22, 30, 56),
                           kButtonRadius);
  auto* timer = cover->sceneObject()->AddComponent<TimerForSpin>();
  // Starts out showing the full waiting time, so the cover isn't blank before the timer first
  // writes to it.
  timer->timerText = MakeText(cover->transform(), "Text", TimerForSpin::Format(TimerForSpin::kNextFreeTurnSeconds),
                              kCentre, {0, 0}, {400, 80}, {30, TextAnchor::MiddleCenter, palette::kSoftText});
  wheel.timer = timer;
}

// Confetti from the wheel's centre and the prize's line across it.
void BuildWin(Transform* panel, FortuneWheel& wheel) {
  SceneObject* win = MakeFill(panel, "WinParticles");
  SceneObject* confetti = MakeRect(win->transform(), "Confetti", kCentre, kWheelCentre, {0, 0});
  // Tied to the wheel's own win time, so the burst and the win display can't drift apart when that
  // changes.
  confetti->AddComponent<WinBurst>()->lifetime = FortuneWheel::kWinSeconds;
  // All pieces start at the centre. Widths cycle through 14, 18 and 22 while colours cycle through
  // eight, so a pairing repeats after 24 pieces.
  for (int i = 0; i < 60; ++i)
    MakeImage(confetti->transform(), "Piece" + std::to_string(i), kCentre, {0, 0}, {14.0f + i % 3 * 4, 9},
              kSegmentColours[i % std::size(kSegmentColours)], 2)
        ->raycastTarget = false;
  Image* ribbon = MakeImage(win->transform(), "Banner", kCentre, {kWheelCentre.x, kWheelCentre.y - 10}, {620, 110},
                            Color::Rgb(198, 40, 40, 240), 26);
  ribbon->raycastTarget = false;
  // Empty until a win, because the line depends on the prize.
  wheel.winText = MakeText(ribbon->transform(), "Text", "", kCentre, {0, 0}, {600, 100},
                           {58, TextAnchor::MiddleCenter, palette::kCoin});
  // Over the spin button's place, where "GOOD LUCK!" stood while the wheel turned.
  Image* note = MakeImage(win->transform(), "Added", kCentre, {kColumnX, -30}, {420, 124}, Color::Rgb(24, 38, 66),
                          kButtonRadius);
  // With raycasting off, the note doesn't swallow touches although it covers the button's place.
  note->raycastTarget = false;
  MakeImage(note->transform(), "Coin", kLeft, {24, 0}, {64, 64}, Color::White(), 0, CoinIcon())->raycastTarget = false;
  MakeText(note->transform(), "Text", "ADDED TO\nYOUR COINS!", kLeft, {104, 0}, {300, 110},
           {32, TextAnchor::MiddleCenter, palette::kText});
  // Hidden once everything is in it. The wheel gets the whole group as one object to show.
  win->SetActive(false);
  wheel.winParticles = win;
}

}  // namespace

// Listed clockwise, with the first entry at the top. The static keeps the returned reference valid
// for callers that hold on to it.
const std::vector<std::string>& WheelPrizes() {
  static const std::vector<std::string> prizes = {"200", "500",  "Try Again", "100",
                                                  "1000", "300", "Try Again", "250"};
  return prizes;
}

void BuildWheelFace(Transform* parts, Transform* pins, const std::vector<std::string>& prizes, float diameter) {
  // Also guards the division below against a count of 0.
  if (prizes.empty()) return;
  // Whole degrees, so the segments close the circle just for counts that divide 360: 8 gives 45,
  // while 7 gives 51 and covers 357.
  const float degrees = static_cast<float>(360 / static_cast<int>(prizes.size()));
  for (size_t i = 0; i < prizes.size(); ++i) {
    BuildSegment(parts, static_cast<int>(i), prizes[i], degrees, diameter);
    // Child i is the segment just built only if `parts` was empty at the start. The minus sign
    // goes clockwise: with eight prizes, segment 2 turns by -90 to three o'clock.
    parts->GetChild(static_cast<int>(i))->set_localAngles({0, 0, -degrees * static_cast<float>(i)});
  }
  BuildPins(pins, static_cast<int>(prizes.size()), degrees, diameter);
}

// The order matters twice: the config is filled before BuildWheel reads it, and children made
// later cover earlier ones, from the background up to the win display.
void BuildFortuneWheelScreen(Transform* canvas, MainMenuManager& m) {
  SceneObject* panel = MakeFill(canvas, "SpinAndWin");
  AddImage(MakeFill(panel->transform(), "Background"), Color::White(), 0,
           VerticalGradient(Color::Rgb(92, 36, 132), Color::Rgb(20, 14, 48)));

  auto* config = panel->AddComponent<FortuneWheelConfig>();
  // The face is drawn from this same list, so labels and config can't disagree.
  config->prizes = WheelPrizes();
  config->tingSound = GameSounds::Get(GameSounds::kWheelTick);
  config->speedMultiplier = 5;
  config->duration = 6;
  // Index 0 is the dim face and 1 the lit one. BuildLights starts every bulb with index 0.
  config->illuminatiDots = {Bulb(false), Bulb(true)};
  // Fast at first, easing into a slow crawl over the last segments.
  config->animationCurve.keys = {{0, 0, 2.6f}, {0.55f, 0.9f, 0.5f}, {1, 1, 0}};
  // Copied at this moment, so the main menu's panel has to be set in m before this screen is
  // built.
  config->MENU = m.mainMenuPanel;
  config->WHEEL = panel;

  auto* wheel = panel->AddComponent<FortuneWheel>();
  BuildWheel(panel->transform(), *wheel, *config);
  BuildColumn(panel->transform(), *wheel);
  wheel->selectedText = MakeText(panel->transform(), "Selected", "", kCentre, {kColumnX, -250}, {400, 40}, {26});
  // The click goes to the config, which holds both panels, and not to the wheel.
  OnClick(MakeButton(panel->transform(), "BackBtn", std::string(kPreviousGlyph) + " BACK", kTopLeft, {24, -18},
                     {180, 68}, palette::kStop, 28),
          config, FortuneWheelConfig::kNoThanksbtn);
  // Made last so that confetti and banner lie over the wheel and the column.
  BuildWin(panel->transform(), *wheel);
  // Starts hidden, and m keeps the panel so the menu can open it.
  panel->SetActive(false);
  m.SpinAndWin = panel;
}

}  // namespace fh::content
