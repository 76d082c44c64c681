#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "GameProcess.h"

namespace fh::test {
namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Image Load(const std::string& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
  if (data) {
    img.rgba.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
    stbi_image_free(data);
  }
  return img;
}

// Counts pixels in a box (fractions of the picture) that satisfy a test.
template <class Pred>
int Count(const Image& img, float x0, float y0, float x1, float y1, Pred pred) {
  int n = 0;
  for (int y = static_cast<int>(y0 * img.h); y < static_cast<int>(y1 * img.h); ++y)
    for (int x = static_cast<int>(x0 * img.w); x < static_cast<int>(x1 * img.w); ++x)
      if (pred(img.At(x, y))) ++n;
  return n;
}

TEST(ScreenshotEndToEnd, HeadlessPictureShowsLitObjectsFogAndText) {
  const std::string dir = FreshDir("fh-shot");
  const std::string file = dir + "/shot.png";
  const ProcessResult r =
      RunGame({"--headless", "--scene", "RenderTest", "--screenshot", file, "--after", "0.3", "--data-dir", dir}, {});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  const Image img = Load(file);
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);
  // The lit red box in the middle: red, and shaded (its faces differ in brightness).
  auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; };
  auto darkRed = [](const unsigned char* p) { return p[0] > 60 && p[0] < 170 && p[1] < 50 && p[2] < 50; };
  EXPECT_GT(Count(img, 0.4f, 0.3f, 0.6f, 0.6f, red), 5000);
  EXPECT_GT(Count(img, 0.4f, 0.3f, 0.6f, 0.6f, darkRed), 50);
  // Fog: far away the green ground and the white tower fade into the grey-blue fog colour.
  auto foggy = [](const unsigned char* p) {
    return std::abs(p[0] - 150) < 30 && std::abs(p[1] - 160) < 30 && std::abs(p[2] - 175) < 30;
  };
  EXPECT_GT(Count(img, 0.0f, 0.0f, 1.0f, 0.25f, foggy), 20000);
  // Text: the title banner holds white glyph pixels on its dark blue.
  auto white = [](const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
  auto navy = [](const unsigned char* p) { return p[0] < 50 && p[1] < 60 && p[2] > 50 && p[2] < 110; };
  const int ink = Count(img, 0.3f, 0.1f, 0.7f, 0.19f, white);
  EXPECT_GT(ink, 1500);
  EXPECT_GT(Count(img, 0.3f, 0.1f, 0.7f, 0.19f, navy), ink);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fh::test
