/*
 * Checks generated meshes, textures, text layout and particles by properties that can be computed
 * by hand, such as sizes, counts, widths and brightness, not by stored pictures. Mesh tests pass
 * each result through ExpectSaneMesh first and then compare its numbers with the arguments it was
 * built from. Mesh and texture tests are plain TESTs with no fixture, while the font and particle
 * tests run on RenderTest, which resets the engine and empties the log around them.
 */
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderFixture.h"

namespace fh::test {
namespace {

// Every face's winding agrees with its vertex normals, and normals are unit length.
void ExpectSaneMesh(const Mesh& m, const std::string& label) {
  SCOPED_TRACE(label);
  // An ASSERT leaves this helper only, not the test that called it, so the caller carries on after
  // a failure here. The trace above puts the label into each failure message.
  ASSERT_EQ(m.Validate(), "");
  ASSERT_FALSE(m.triangles().empty());
  for (const auto& n : m.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    // The cross product points to the side from which the corners run counter-clockwise, and its
    // length is twice the triangle's area. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), a face
    // looking up.
    const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (glm::length(face) < 1e-8f) continue;  // a pole's degenerate sliver
    // The sum is not divided by three, because the check below uses nothing but the sign of the
    // dot product.
    const glm::vec3 avg = m.normals()[t[i]] + m.normals()[t[i + 1]] + m.normals()[t[i + 2]];
    ASSERT_GT(glm::dot(face, avg), 0.0f) << "triangle " << i / 3 << " is wound against its normals";
  }
}

TEST(ProceduralMeshTest, ShapesHaveUnitNormalsIndicesInRangeAndOutwardWinding) {
  struct Case {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 size;
  };
  // Sizes follow from the arguments: a radius of 0.5 and a height of 2 must measure 1 by 2 by 1,
  // and a plane has no thickness, hence its y of 0. Going round in 12 steps, a multiple of four,
  // lets a ring that starts on an axis reach its full diameter in both x and z; 10 steps would
  // fall about 5 percent short in one of them and miss the 0.02 tolerance.
  const std::vector<Case> cases = {
      {"box", ProceduralMesh::Box({2, 1, 4}), {2, 1, 4}},
      {"bevelled box", ProceduralMesh::Box({2, 1, 4}, 0.2f), {2, 1, 4}},
      {"cylinder", ProceduralMesh::Cylinder(0.5f, 2, 12), {1, 2, 1}},
      {"cone", ProceduralMesh::Cone(1, 3, 12), {2, 3, 2}},
      {"sphere", ProceduralMesh::Sphere(1.5f, 12, 8), {3, 3, 3}},
      {"plane", ProceduralMesh::Plane({10, 6}, {4, 3}), {10, 0, 6}},
  };
  for (const Case& c : cases) {
    ExpectSaneMesh(*c.mesh, c.name);
    const glm::vec3 size = c.mesh->bounds().size();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 0.02f) << c.name << " axis " << a;
  }
}

TEST(ProceduralMeshTest, HeightfieldFollowsTheHeightFunction) {
  auto slope = [](float x, float z) { return 0.5f * x + 0.1f * z; };
  auto mesh = ProceduralMesh::Heightfield({-10, -10}, {20, 20}, {8, 8}, slope, 5.0f);
  ExpectSaneMesh(*mesh, "heightfield");
  // 8 by 8 cells need 9 by 9 corners. Index 40 below is the middle one, row 4 and column 4, well
  // away from the border.
  EXPECT_EQ(mesh->vertexCount(), 81);
  for (size_t i = 0; i < mesh->vertices().size(); ++i) {
    const glm::vec3 p = mesh->vertices()[i];
    ASSERT_NEAR(p.y, slope(p.x, p.z), 1e-4f);
  }
  // Rising towards +x: the surface leans back towards -x.
  const glm::vec3 n = mesh->normals()[40];
  // The surface y = 0.5x + 0.1z has the normal (-0.5, 1, -0.1) divided by its length, the root of
  // 1.26, so x comes to about -0.445.
  EXPECT_NEAR(n.x, -0.5f / std::sqrt(1 + 0.25f + 0.01f), 1e-3f);
  EXPECT_LT(n.z, 0);
  // Neighbouring vertices are 20 / 8 = 2.5 m apart, and the texture repeats every 5 m, so u grows
  // by half a repeat per cell.
  EXPECT_FLOAT_EQ(mesh->uv()[1].x - mesh->uv()[0].x, 2.5f / 5.0f);
}

// Relies on the ribbon's vertex order: each row holds its left vertex, then its right one, so row
// 2 is vertices 4 and 5.
float RibbonWidthAt(const Mesh& m, size_t row) {
  return glm::length(m.vertices()[row * 2 + 1] - m.vertices()[row * 2]);
}

TEST(ProceduralMeshTest, RoadRibbonKeepsItsWidthAndRunsUvAlongTheRoad) {
  ProceduralMesh::RoadOptions options;
  options.width = 8;
  options.uvLength = 10;
  // Straight, then a right-angle bend to the right (towards +x).
  auto road = ProceduralMesh::RoadRibbon({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}}, options);
  ExpectSaneMesh(*road, "road");
  // Three points make three rows of two vertices; the bend gets a single shared row and not one
  // for each leg.
  ASSERT_EQ(road->vertexCount(), 6);
  EXPECT_NEAR(RibbonWidthAt(*road, 0), 8, 1e-4);
  EXPECT_NEAR(RibbonWidthAt(*road, 2), 8, 1e-4);
  // At the bend the mitre is longer, so that the road stays 8 m wide square to each leg.
  EXPECT_NEAR(RibbonWidthAt(*road, 1), 8 * std::sqrt(2.0f), 1e-3);
  const glm::vec3 left = road->vertices()[0], right = road->vertices()[1];
  EXPECT_LT(left.x, right.x);  // u = 0 on the left of the direction of travel
  EXPECT_EQ(road->uv()[0].x, 0);
  EXPECT_EQ(road->uv()[1].x, 1);
  EXPECT_NEAR(road->uv()[4].y, 4.0f, 1e-4);  // 40 m of road / 10 m per repeat
  EXPECT_NEAR(left.y, options.lift, 1e-6);

  // The last value closes the loop. All four corners of this square then turn by a right angle,
  // the first included, so each row has the mitred width of 8 / cos 45°, about 11.31. The first
  // corner needs a second row at the end because one vertex cannot hold both the v of the start
  // and the v after a full lap.
  auto loop = ProceduralMesh::RoadRibbon({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}, {8, 10, 0, 0, 0, true});
  ExpectSaneMesh(*loop, "closed road");
  EXPECT_EQ(loop->vertexCount(), 10);  // four corners and the first one again
  for (size_t row = 0; row < 5; ++row) EXPECT_NEAR(RibbonWidthAt(*loop, row), 8 * std::sqrt(2.0f), 1e-3);
}

TEST(ProceduralMeshTest, RoadRibbonWithTooFewPointsLogsAndIsEmpty) {
  // No fixture empties the log for this test, so lines left by earlier ones are taken away first.
  Log::TakeLines();
  // Two equal points have no direction between them and count as too few. The result is still a
  // mesh object with no vertices, not null, so callers can use it without a check.
  auto road = ProceduralMesh::RoadRibbon({{1, 0, 1}, {1, 0, 1}});
  EXPECT_EQ(road->vertexCount(), 0);
  bool logged = false;
  for (const auto& line : Log::TakeLines()) logged |= line.find("RoadRibbon") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(ProceduralTextureTest, SeededTexturesRepeatAndSetsDiffer) {
  using Maker = std::function<std::shared_ptr<Texture2D>(int set)>;
  const std::vector<std::pair<std::string, Maker>> makers = {
      {"grass", [](int s) { return ProceduralTexture::Grass(s, 64); }},
      {"cliff", [](int s) { return ProceduralTexture::Cliff(s, 64); }},
      {"road", [](int s) { return ProceduralTexture::Road(s, 64); }},
      {"block", [](int s) { return ProceduralTexture::Block(s, 64); }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    // A set number has to give the same pixels on each call, so nothing random from outside the
    // set may enter the texture.
    EXPECT_EQ(make(0)->data(), make(0)->data());
    // Starting b at a + 1 compares each pair once: three sets would give 0-1, 0-2 and 1-2.
    for (int a = 0; a < ProceduralTexture::kSetCount; ++a)
      for (int b = a + 1; b < ProceduralTexture::kSetCount; ++b) EXPECT_NE(make(a)->data(), make(b)->data());
  }
}

TEST(ProceduralTextureTest, NoiseTilesAcrossItsPeriod) {
  for (float x : {0.3f, 1.7f, 4.2f})
    for (float y : {0.1f, 2.9f}) {
      EXPECT_FLOAT_EQ(ProceduralTexture::TileNoise(x, y, 5, 9), ProceduralTexture::TileNoise(x + 5, y, 5, 9));
      // Going down by 5 makes y negative, for example 0.1 becomes -4.9, so the wrap has to work
      // below zero too, where a plain remainder would come out negative.
      EXPECT_FLOAT_EQ(ProceduralTexture::TileNoise(x, y, 5, 9), ProceduralTexture::TileNoise(x, y - 5, 5, 9));
    }
}

TEST(ProceduralTextureTest, RoadMarkingsAreBrightOnDarkAsphalt) {
  auto road = ProceduralTexture::Road(2, 256);
  // The weights add up to 1, so a grey of 0.5 has a luma of 0.5 and the 0.3 margins below are on
  // the same scale as the colour channels.
  auto luma = [&](float u, float v) {
    const Color c = road->GetPixelBilinear(u, v);
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  };
  // Each comparison moves along one axis only: across the road at v = 0.7 here, along the centre
  // line at u = 0.5 below.
  EXPECT_GT(luma(0.06f, 0.7f), luma(0.3f, 0.7f) + 0.3f);  // edge line
  EXPECT_GT(luma(0.5f, 0.3f), luma(0.5f, 0.75f) + 0.3f);  // a dash, then the gap
}

using FontTest = RenderTest;

TEST_F(FontTest, MeasuresAndLaysOutText) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  // The bounds are loose because the exact width depends on the default font's shapes. The later
  // checks compare measurements with each other instead.
  const glm::vec2 hello = font->Measure("Hello", 32);
  EXPECT_GT(hello.x, 50);
  EXPECT_LT(hello.x, 110);
  EXPECT_GT(font->Measure("Hello, world", 32).x, hello.x);
  EXPECT_NEAR(font->Measure("Hello", 64).x, hello.x * 2, 3);
  EXPECT_NEAR(font->Measure("a\nb", 32).y, 2 * font->LineHeight(32), 1e-3);

  std::vector<GlyphQuad> quads;
  // The position is the pen's start on the baseline, with y growing downwards, so a top edge below
  // 40 in number lies above the baseline.
  font->Layout("A b", 32, {10, 40}, quads);
  ASSERT_EQ(quads.size(), 2u);    // the blank has no quad
  EXPECT_LT(quads[0].min.y, 40);  // capitals rise above the baseline
  // A blank leaves no quad yet still moves the pen on, which keeps b clear of A.
  EXPECT_GT(quads[1].min.x, quads[0].max.x);
  const FontAtlas& atlas = font->Atlas(32);
  EXPECT_EQ(atlas.texture->format(), TextureFormat::Digit8);
  EXPECT_NE(atlas.Find(0x00E9), nullptr);  // Latin-1 (e acute)
  // Comparing addresses shows that a second request for a size returns the stored atlas.
  EXPECT_EQ(&font->Atlas(32), &atlas);     // baked once
  EXPECT_NE(Font::DefaultBold(), nullptr);
}

TEST_F(FontTest, UnreadableFileLogsAndGivesNull) {
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(LogContains("/nonexistent/font.ttf"));
}

using ParticleTest = RenderTest;

TEST_F(ParticleTest, EmitsAtItsRateStopsAndParticlesExpire) {
  auto* go = SceneObject::Create("Rain");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->emissionRate = 120;
  ps->startLifetime = 2.0f;
  // The system plays as soon as it is added; no call starts it.
  EXPECT_TRUE(ps->isPlaying());
  for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);  // half a second
  // 120 a second over 30 steps of 1/60 s is 2 per step, 60 in all, and none has reached its 2 s
  // life yet.
  EXPECT_NEAR(ps->particleCount(), 60, 2);
  // Stopping ends the emission but leaves living particles in place, so the steps that follow are
  // needed to age them out.
  ps->Stop();
  for (int i = 0; i < 180; ++i) ps->Simulate(1.0f / 60);  // longer than the longest life
  EXPECT_EQ(ps->particleCount(), 0);

  // The same seed gives the same particles.
  auto* twin = SceneObject::Create("Twin")->AddComponent<ParticleSystem>();
  auto* third = SceneObject::Create("Third")->AddComponent<ParticleSystem>();
  // Both systems get their seed before their first step and then the same ten steps, so their
  // random draws line up.
  for (auto* p : {twin, third}) {
    p->randomSeed = 42;
    for (int i = 0; i < 10; ++i) p->Simulate(0.05f);
  }
  ASSERT_GT(twin->particleCount(), 0);
  EXPECT_EQ(twin->particles()[3].position, third->particles()[3].position);
}

}  // namespace
}  // namespace fh::test
