// Draws a real canvas with the GL renderer into an offscreen context and checks the pixels.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/gl/UiRenderer.h"

namespace fh::test {
namespace {

// A hidden window with a GL 3.3 core context (SDL's offscreen driver when there is no display)
// and a framebuffer object of any size to draw into.
class GlTarget {
 public:
  bool Open(std::string* error) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return Fail(error, SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail(error, SDL_GetError());
    return true;
  }
  ~GlTarget() {
    Resize(0, 0);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void Resize(int w, int h) {
    if (fbo_) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(1, &colour_);
      fbo_ = colour_ = 0;
    }
    width_ = w;
    height_ = h;
    if (w <= 0) return;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  }
  // Stands in for the 3D pass: a sky-coloured clear.
  void Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    glClearColor(0.35f, 0.55f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // RGBA rows from the top.
  std::vector<uint8_t> Read() {
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
      std::copy_n(px.begin() + static_cast<long>(row * y), row,
                  flipped.begin() + static_cast<long>(row * (height_ - 1 - y)));
    return flipped;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  static bool Fail(std::string* error, const char* why) {
    *error = why;
    return false;
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint fbo_ = 0, colour_ = 0;
  int width_ = 0, height_ = 0;
};

struct Pixels {
  const std::vector<uint8_t>& rgba;
  int width;
  glm::u8vec4 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // Share of the rect's pixels that pass `test`.
  template <class Test>
  float Share(const Rect& r, Test test) const {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++total)
        if (test(At(x, y))) ++hits;
    return total ? static_cast<float>(hits) / total : 0;
  }
};

bool NearWhite(glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Partial(glm::u8vec4 c) { return c.r > 70 && c.r <= 200; }  // between the dark panel and the white text

// An immediate-mode readout and a dial turned about its centre, drawn over the canvases.
class Readout : public Component {
  FH_COMPONENT(Readout)
 public:
  static constexpr Rect kLabel{24, 650, 260, 50};
  static constexpr Rect kDial{1130, 40, 100, 100};
  void OnDrawGui() override {
    GUIStyle style = GUI::skin.label;
    style.fontSize = 34;
    GUI::Label(kLabel, "84 km/h", style);
    GUIUtility::RotateAroundPivot(30, kDial.center());
    GUI::Box(kDial, "N");
  }
};

class GlCanvasTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::string error;
    if (!target.Open(&error)) GTEST_SKIP() << "no GL context: " << error;
    renderer = gl::UiRenderer::Create(&error);
    ASSERT_TRUE(renderer) << error;
    renderer->Install();
    BuildCanvas();
  }
  void TearDown() override {
    renderer.reset();
    UiTest::TearDown();
  }
  void BuildCanvas() {
    panel = ui::CreateCanvas("Panel", 0);
    ui::CreateImage(panel->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {900, 560}, Color::Rgb(24, 28, 36, 235))
        ->cornerRadius = 28;
    title = ui::CreateText(panel->transform(), "Title", "Level Complete", 56, TextAnchor::MiddleCenter);
    title->fontStyle = FontStyle::Bold;
    title->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 200}, {800, 90});
    Text* score = ui::CreateText(panel->transform(), "Score", "Total score 315", 30, TextAnchor::MiddleCenter,
                                 Color::Rgb(255, 210, 60));
    score->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 110}, {800, 50});
    Slider* fuel = ui::CreateSlider(panel->transform(), "Fuel", {0.5f, 0.5f}, {-100, 20}, {500, 26});
    fuel->set_value(0.6f);
    Image* ring =
        ui::CreateImage(panel->transform(), "Ring", {0.5f, 0.5f}, {300, 20}, {110, 110}, Color::Rgb(80, 220, 90));
    ring->type = Image::Type::Filled;
    ring->set_fillAmount(0.7f);
    ring->cornerRadius = 55;  // a round dial
    button = ui::CreateButton(panel->transform(), "Next", "NEXT", {0.5f, 0.5f}, {0, -170}, {300, 90});
    button->onClick.AddListener([this] { ++clicks; });
    SceneObject::Create("Readout")->AddComponent<Readout>();
    // A 2x2 picture, row 0 at the bottom: red, green below blue, yellow.
    auto picture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    picture->filterMode = FilterMode::Point;
    picture->SetPixel(0, 0, Color::Red());
    picture->SetPixel(1, 0, Color::Green());
    picture->SetPixel(0, 1, Color(0, 0, 1, 1));
    picture->SetPixel(1, 1, Color::Yellow());
    picture->Apply();
    badge = ui::CreateImage(panel->transform(), "Badge", {0.5f, 0.5f}, {-330, -170}, {80, 80}, Color::White());
    badge->sprite = picture;
  }
  // A window of w x h with a drawable `density` times as large (high-DPI screens).
  std::vector<uint8_t> Draw(int w, int h, int density = 1) {
    if (target.width() != w * density) target.Resize(w * density, h * density);
    UiSystem::Get().SetScreenSize(w, h);
    Camera::SetScreenSize(w * density, h * density);  // the drawable, as the 3D renderer keeps it
    target.Clear();
    Frames();  // the UI draws at the end of the frame
    return target.Read();
  }
  void Save(const std::vector<uint8_t>& px, const std::string& name) {
    const std::filesystem::path dir = std::getenv("FH_SHOT_DIR") ? std::getenv("FH_SHOT_DIR") : FH_BINARY_DIR;
    stbi_write_png((dir / name).string().c_str(), target.width(), target.height(), 4, px.data(), target.width() * 4);
  }
  // A real pointer at the button's centre, as a player's click (down and up in two frames).
  void ClickButtonCentre() {
    const glm::vec2 at = EventSystem::ScreenRect(button->sceneObject())->center();
    Pointer(-1, PointerPhase::Down, at);
    Pointer(-1, PointerPhase::Up, at);
  }

  GlTarget target;
  std::unique_ptr<gl::UiRenderer> renderer;
  SceneObject* panel = nullptr;
  Text* title = nullptr;
  Button* button = nullptr;
  Image* badge = nullptr;
  int clicks = 0;
};

TEST_F(GlCanvasTest, TextIsDrawnAndStaysCrispAt4K) {
  const auto hd = Draw(1280, 720);
  Save(hd, "ui-test.png");
  const Rect titleHd = *EventSystem::ScreenRect(title->sceneObject());
  const float inkHd = Pixels{hd, 1280}.Share(titleHd, NearWhite);
  // Glyphs cover a part of the label's box, not none and not all of it.
  EXPECT_GT(inkHd, 0.04f);
  EXPECT_LT(inkHd, 0.5f);
  // The panel's colour where nothing is drawn over it, the button's blue, the sky outside.
  const Pixels p{hd, 1280};
  EXPECT_LT(p.At(200, 360).r, 40);
  const glm::vec2 b = EventSystem::ScreenRect(button->sceneObject())->center();
  const glm::u8vec4 face = p.At(static_cast<int>(b.x) - 120, static_cast<int>(b.y));
  EXPECT_GT(face.b, 150);
  EXPECT_LT(face.r, 60);  // the button's blue, not the sky's
  EXPECT_NEAR(p.At(10, 10).b, 204, 2);
  // The card's rounded corners (radius 28, card from 190,80 to 1090,640): its very corners show
  // the sky; the inside of a corner's arc and the middle of every edge are the card.
  for (const glm::ivec2 corner :
       {glm::ivec2(191, 81), glm::ivec2(1088, 81), glm::ivec2(191, 638), glm::ivec2(1088, 638)})
    EXPECT_NEAR(p.At(corner.x, corner.y).b, 204, 2) << corner.x << "," << corner.y;
  for (const glm::ivec2 card : {glm::ivec2(212, 102), glm::ivec2(192, 360), glm::ivec2(640, 82), glm::ivec2(1088, 360),
                                glm::ivec2(640, 638), glm::ivec2(1068, 618)}) {
    EXPECT_LT(p.At(card.x, card.y).r, 40) << card.x << "," << card.y;
    EXPECT_LT(p.At(card.x, card.y).b, 100) << card.x << "," << card.y;
  }
  // The picture keeps its orientation: its bottom row at the bottom of the image.
  const Rect r = *EventSystem::ScreenRect(badge->sceneObject());
  auto quarter = [&](float fx, float fy) {
    return p.At(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
  };
  EXPECT_EQ(quarter(0.25f, 0.75f), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(quarter(0.75f, 0.75f), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(quarter(0.25f, 0.25f), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(quarter(0.75f, 0.25f).r, 255);
  // The immediate-mode label and the turned box: the box's corner moved out of its rect.
  EXPECT_GT(p.Share(Readout::kLabel, NearWhite), 0.04f);
  EXPECT_LT(p.At(1180, 35).b, 150);       // above the unturned box, inside the turned one
  EXPECT_NEAR(p.At(1133, 43).b, 204, 2);  // the unturned corner is sky now

  const auto uhd = Draw(3840, 2160);
  const Rect title4k = *EventSystem::ScreenRect(title->sceneObject());
  EXPECT_NEAR(title4k.width, titleHd.width * 3, 0.1f);
  const Pixels q{uhd, 3840};
  const float ink4k = q.Share(title4k, NearWhite);
  EXPECT_NEAR(ink4k, inkHd, inkHd * 0.3f);
  // Baked at the drawn size, edges stay thin: few half-covered pixels for each fully inked one.
  EXPECT_LT(q.Share(title4k, Partial) / ink4k, 0.35f);

  // A high-DPI window: laid out in window pixels, drawn at twice the density, as sharp.
  const auto dense = Draw(1280, 720, 2);
  const Rect d = *EventSystem::ScreenRect(title->sceneObject());
  EXPECT_EQ(d, titleHd);
  const Pixels dp{dense, 2560};
  const Rect doubled{d.x * 2, d.y * 2, d.width * 2, d.height * 2};
  EXPECT_NEAR(dp.Share(doubled, NearWhite), inkHd, inkHd * 0.3f);
  EXPECT_EQ(dp.At(static_cast<int>(b.x - 120) * 2, static_cast<int>(b.y) * 2), face);

  // With no text the same box holds no ink: the statistics see the glyphs, not the panel.
  title->text.clear();
  const auto empty = Draw(1280, 720);
  EXPECT_LT((Pixels{empty, 1280}.Share(titleHd, NearWhite)), 0.001f);
}

// A flat colour of full alpha is drawn without blending: it covers the sky, while a translucent
// one and the text drawn after it (the button's label on its opaque face) still blend.
TEST_F(GlCanvasTest, AnOpaqueColourCoversWhatIsUnderItAndWhatFollowsStillBlends) {
  SceneObject* solid =
      ui::CreateImage(panel->transform(), "Solid", {0.5f, 0.5f}, {-560, 300}, {60, 60}, Color::Rgb(255, 0, 0))
          ->sceneObject();
  SceneObject* glass =
      ui::CreateImage(panel->transform(), "Glass", {0.5f, 0.5f}, {-560, 200}, {60, 60}, Color::Rgb(255, 0, 0, 128))
          ->sceneObject();
  const Pixels p{Draw(1280, 720), 1280};
  auto centre = [&](SceneObject* o) {
    const glm::vec2 c = EventSystem::ScreenRect(o)->center();
    return p.At(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  EXPECT_EQ(centre(solid), glm::u8vec4(255, 0, 0, 255));
  const glm::u8vec4 mixed = centre(glass);  // half red, half the sky (89, 140, 204)
  EXPECT_NEAR(mixed.r, 172, 3);
  EXPECT_NEAR(mixed.b, 102, 3);
  SceneObject* label = button->transform()->GetChild(0)->sceneObject();
  const float ink = p.Share(*EventSystem::ScreenRect(label), NearWhite);
  EXPECT_GT(ink, 0.02f);
  EXPECT_LT(ink, 0.5f);
}

// A camera's picture with its corners rounded to half its side is a disc: the round minimap.
TEST_F(GlCanvasTest, ARoundedRawImageIsCutToADisc) {
  auto white = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) white->SetPixel(x, y, Color::White());
  white->Apply();
  SceneObject* map = ui::CreateUiObject("Map", panel->transform());
  map->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {-250, 0}, {200, 200});
  auto* picture = map->AddComponent<RawImage>();
  picture->texture = white;
  picture->cornerRadius = 100;
  const Pixels p{Draw(1280, 720), 1280};
  const Rect r = *EventSystem::ScreenRect(map);
  auto at = [&](float dx, float dy) { return p.At(static_cast<int>(r.x + dx), static_cast<int>(r.y + dy)); };
  EXPECT_EQ(at(100, 100), glm::u8vec4(255, 255, 255, 255));
  for (auto [dx, dy] : {std::pair{100.0f, 4.0f}, {4.0f, 100.0f}, {196.0f, 100.0f}, {100.0f, 196.0f}})
    EXPECT_GT(at(dx, dy).r, 240) << "inside the rim at " << dx << "," << dy;
  for (auto [dx, dy] : {std::pair{12.0f, 12.0f}, {188.0f, 12.0f}, {12.0f, 188.0f}, {188.0f, 188.0f}})
    EXPECT_LT(at(dx, dy).r, 60) << "the card shows at the corner " << dx << "," << dy;

  picture->cornerRadius = 0;
  EXPECT_GT((Pixels{Draw(1280, 720), 1280}.At(static_cast<int>(r.x + 12), static_cast<int>(r.y + 12)).r), 240);
}

TEST_F(GlCanvasTest, AClickAtTheButtonFiresOnlyWhileCanvasAndRaycasterAreEnabled) {
  Draw(1280, 720);
  ClickButtonCentre();
  EXPECT_EQ(clicks, 1);
  panel->GetComponent<Canvas>()->set_enabled(false);
  const auto hidden = Draw(1280, 720);
  ClickButtonCentre();
  EXPECT_EQ(clicks, 1);
  const glm::vec2 b = EventSystem::ScreenRect(button->sceneObject())->center();
  const glm::u8vec4 behind = Pixels{hidden, 1280}.At(static_cast<int>(b.x), static_cast<int>(b.y));
  EXPECT_NEAR(behind.b, 204, 2);  // sky only
  panel->GetComponent<Canvas>()->set_enabled(true);
  panel->GetComponent<GraphicRaycaster>()->set_enabled(false);
  ClickButtonCentre();
  EXPECT_EQ(clicks, 1);
  panel->GetComponent<GraphicRaycaster>()->set_enabled(true);
  ClickButtonCentre();
  EXPECT_EQ(clicks, 2);

  // Held down the button darkens; not interactable it fades.
  const glm::ivec2 face(static_cast<int>(b.x) - 120, static_cast<int>(b.y));
  const int normal = Pixels{Draw(1280, 720), 1280}.At(face.x, face.y).b;
  EventSystem::InjectPointer(-1, PointerPhase::Down, b);
  const int pressed = Pixels{Draw(1280, 720), 1280}.At(face.x, face.y).b;
  EventSystem::InjectPointer(-1, PointerPhase::Up, b);
  Draw(1280, 720);
  EXPECT_EQ(clicks, 3);  // the held press ended with an up on the button
  button->set_interactable(false);
  const glm::u8vec4 disabled = Pixels{Draw(1280, 720), 1280}.At(face.x, face.y);
  EXPECT_LT(pressed, normal - 20);
  EXPECT_LT(disabled.b, normal - 20);
}

}  // namespace
}  // namespace fh::test
