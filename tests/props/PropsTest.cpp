// The scenery components on small scenes: quality by device memory, the thunder schedule with
// its flash, and the turning, scrolling and companion props.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/system/Device.h"
#include "progress/Keys.h"
#include "props/Device_Spec.h"
#include "props/Lightning.h"
#include "props/Rotators.h"
#include "props/cubeactive.h"
#include "props/fountain.h"

namespace fh::test {
namespace {

class PropsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  void SetUp() override {
    Engine::Get().Reset();
    AudioSystem::Get().CloseDevice();
    Log::TakeLines();
  }
  void TearDown() override {
    Device::SetMemoryOverride(std::nullopt);
    QualitySettings::Reset();
    Engine::Get().Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(kFrame);
  }
};

struct MemoryCase {
  int memoryMb;
  int textureLimit;
  int pixelLights;
  bool shadows;
};

TEST_F(PropsTest, QualityFollowsTheDevicesMemory) {
  const MemoryCase cases[] = {
      {1024, 3, 0, false}, {1200, 0, 4, true}, {1201, 2, 0, false}, {2048, 2, 0, false}, {2049, 0, 4, true},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.memoryMb);
    QualitySettings::SetQualityLevel(2);
    Device::SetMemoryOverride(c.memoryMb);
    {
      Engine::BuildScope scope;
      SceneObject::Create("DeviceSpec")->AddComponent<Device_Spec>();
    }
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::masterTextureLimit, c.textureLimit);
    EXPECT_EQ(QualitySettings::pixelLightCount, c.pixelLights);
    EXPECT_EQ(QualitySettings::ShadowsEnabled(), c.shadows);
  }
}

TEST_F(PropsTest, ThunderEveryOffTimePlusDelayPlusOnTimeWithAFlashBeforeIt) {
  SceneObject* object = nullptr;
  Lightning* lightning = nullptr;
  {
    Engine::BuildScope scope;
    object = SceneObject::Create("Lightning");
    object->AddComponent<AudioSource>()->playOnAwake = false;
    lightning = object->AddComponent<Lightning>();
    lightning->offMin = lightning->offMax = 10.0f;
    lightning->Thunder = {AudioClip::FromFloat("thunder", 44100, 1, std::vector<float>(4410, 0.0f))};
  }
  RenderSettings::ambientIntensity = 1.0f;
  Frames(1);

  std::vector<double> claps;
  bool flashed = false;
  int last = lightning->strikes;
  while (Time::time < 60.0) {
    Frames(1);
    flashed = flashed || lightning->flashing();
    if (lightning->flashing()) {
      EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, Lightning::kFlashAmbient);
    }
    if (lightning->strikes != last) claps.push_back(Time::time);
    last = lightning->strikes;
  }
  EXPECT_TRUE(flashed);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1.0f);
  ASSERT_GE(claps.size(), 4u);
  EXPECT_GE(claps[0], 10.25 - kFrame);
  EXPECT_LE(claps[0], 11.0 + 2 * kFrame);
  for (size_t i = 1; i < claps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(claps[i] - claps[i - 1], 10.3 - 2 * kFrame);
    EXPECT_LE(claps[i] - claps[i - 1], 11.1 + 2 * kFrame);
  }
  object->SetActive(false);
  const int stopped = lightning->strikes;
  Frames(60 * 15);
  EXPECT_EQ(lightning->strikes, stopped);
}

TEST_F(PropsTest, RotatorsScrollingWaterAndCompanionObjects) {
  SceneObject* sky = SceneObject::Create("Sky");
  sky->AddComponent<SkyRotate>()->speed = 30.0f;
  SceneObject* turbine = SceneObject::Create("Turbine");
  turbine->AddComponent<WindRotate>()->speed = 60.0f;
  SceneObject* spinner = SceneObject::Create("Spinner");
  spinner->AddComponent<Rotate>()->yAngle = 1.0f;
  SceneObject* rotorHolder = SceneObject::Create("Rotors");
  SceneObject* rotor = SceneObject::Create("Rotor");
  rotor->transform()->set_position({10, 0, 0});
  rotorHolder->AddComponent<RotorsRotate>()->centerpoint = rotor->transform();
  SceneObject* fixed = SceneObject::Create("Fixed");
  fixed->transform()->set_localAngles({0, 45, 0});
  auto* simple = fixed->AddComponent<SimpleRotator>();
  simple->direction = {0, 1, 0};
  SceneObject* water = SceneObject::Create("Water");
  MeshRenderer::AddTo(water, ProceduralMesh::Box({1, 1, 1}), Material::Create(ShaderKind::Standard, "Water"));
  water->AddComponent<fountain>()->scrollSpeed = 0.25f;
  SceneObject* cube = SceneObject::Create("Cube");
  cube->SetActive(false);
  SceneObject* holder = SceneObject::Create("Holder");
  holder->SetActive(false);
  holder->AddComponent<cubeactive>()->cube = cube;

  Frames(60);  // one second
  const auto angle = [](const SceneObject* o, glm::vec3 axis) {
    const glm::quat q = o->transform()->rotation();
    return glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
  };
  EXPECT_NEAR(angle(sky, {0, 0, 1}), 30.0f, 1.0f);
  EXPECT_NEAR(angle(turbine, {1, 0, 0}), 60.0f, 1.5f);
  EXPECT_NEAR(angle(spinner, {0, 1, 0}), 60.0f, 0.5f);  // a degree a frame
  EXPECT_NEAR(glm::length(rotor->transform()->position()), 10.0f, 1e-3f);
  EXPECT_NEAR(glm::degrees(std::atan2(-rotor->transform()->position().z, rotor->transform()->position().x)), 20.0f, 1.0f);
  EXPECT_NEAR(angle(fixed, {0, 1, 0}), 10.0f, 1.0f);  // reset to identity, then 10 degrees a second
  const glm::vec2 offset = water->GetComponent<MeshRenderer>()->material()->mainTextureOffset();
  EXPECT_FLOAT_EQ(offset.x, 0.0f);
  EXPECT_NEAR(offset.y, static_cast<float>(Time::time) * 0.25f, 1e-4f);
  holder->SetActive(true);
  EXPECT_TRUE(cube->activeSelf());
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

TEST_F(PropsTest, AStoredShadowsChoiceWinsOverTheDevicesDefault) {
  for (int stored : {0, 1}) {
    Prefs::SetInt(keys::GraphicsShadows, stored);
    Device::SetMemoryOverride(stored == 1 ? 1024 : 4096);  // the device would choose the other way
    {
      Engine::BuildScope scope;
      SceneObject::Create("DeviceSpec")->AddComponent<Device_Spec>();
    }
    EXPECT_EQ(QualitySettings::ShadowsEnabled(), stored == 1);
  }
  Prefs::DeleteKey(keys::GraphicsShadows);
}

}  // namespace
}  // namespace fh::test
