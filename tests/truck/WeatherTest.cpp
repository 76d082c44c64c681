// The level weather on the real gameplay scene: the look of the truck's first frame by texture
// set and level, the rain spells of the rain zones (sky, sun, fog, headlights, minimap camera),
// the rain light, the minimap's fog switch, and the sound switch heard through the mixer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../level/GameplayFixture.h"
#include "level/SoundManagerLink.h"
#include "menu/Pause_Panel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/VehicleController.h"
#include "props/Fog.h"
#include "props/Lightning.h"
#include "props/lightChange.h"
#include "truck/DriveButtons.h"
#include "truck/SoundManager.h"
#include "truck/TruckInteractionPoints.h"

namespace fh::test {
namespace {

class WeatherTest : public GameplayTest {
 protected:
  // The frame run here is the one in which the truck sets the level's look. A failed fatal check
  // leaves this helper but not the test that called it.
  void Begin(int level) {
    StartLevel(level);
    ASSERT_TRUE(GameManager::instance && gm().levelReady());
    ASSERT_NE(TruckInteractionPoints::instance, nullptr);
    Time::timeScale = 1;
    Engine::Get().Frame(kFrame);
    ASSERT_TRUE(points().UIButtons);
  }
  static TruckInteractionPoints& points() { return *TruckInteractionPoints::instance; }
  static Light& sun() { return *gm().DirectionalLight; }
  static bool Active(const Ref<SceneObject>& object) { return object && object->activeSelf(); }
  static bool HeadlightsOn() { return Active(points().Light_RT) && Active(points().Light_LT); }
  // Hands the truck a bare tagged object in place of a real zone, so no collider is needed and the
  // truck need not be driven there. The handler has run by the time this returns.
  static void EnterZone(const char* tag) {
    SceneObject* zone = SceneObject::Create(tag);
    zone->tag = tag;
    points().EnterZone(*zone);
  }
  static float MinimapNear() {
    SceneObject* eye = SceneObject::Find(TruckInteractionPoints::kMinimapCamera);
    // A missing camera gives a value far from the expected near planes, so the check fails instead
    // of reading through null.
    return eye ? eye->GetComponent<Camera>()->nearClipPlane : 1e9f;
  }
  static bool RainLightEnabled() {
    const lightChange* change = sun().sceneObject()->GetComponent<lightChange>();
    return change && change->enabled();
  }
};

// The tolerance is well below one step of an 8-bit channel, about 0.0039, so a colour off by a
// single step fails.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// The values index the skies array in LevelLook, so both must keep the same order.
enum class Sky { Snow, Rain, Clear, Sunny, Race };

struct LookCase {
  int level;
  int textureSet;
  Color sunColor;
  float sunIntensity;
  Sky sky;
  Color fogColor;  // alpha 0: whatever the level start left
  float fogDensity;
  bool snowfall, rain, rainLight;
};

// gtest finds this by argument lookup and prints the level for a failing case, not the raw bytes
// of the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << "level " << c.level; }

// Rows with this colour skip the fog colour check, but their fog density is still compared.
constexpr Color kKept{0, 0, 0, 0};
// Neighbouring rows separate what depends on the level from what depends on the texture set:
// levels 3 and 4 share set 2 but differ in sun colour and sky, and of 15, 16 and 17, all on set 3,
// just 17 has the rain light.
const LookCase kLooks[] = {
    {0, 1, Color::Rgb(58, 58, 58), 0, Sky::Snow, Color::Rgb(156, 156, 156), 0.01f, true, false, false},
    {1, 0, Color::Rgb(192, 223, 255), 0, Sky::Rain, Color::Rgb(56, 73, 98), 0.005f, false, true, false},
    {3, 2, Color::Rgb(185, 185, 185), 1, Sky::Clear, kKept, 0, false, false, false},
    {4, 2, Color::White(), 1, Sky::Sunny, kKept, 0, false, false, false},
    {15, 3, Color::White(), 1, Sky::Sunny, kKept, 0, false, false, false},
    {16, 3, Color::White(), 1, Sky::Clear, kKept, 0, false, false, false},
    {17, 3, Color::White(), 1, Sky::Sunny, kKept, 0, false, false, true},
    {25, 2, Color::White(), 1, Sky::Sunny, kKept, 0, false, false, false},
    {26, 3, Color::White(), 0, Sky::Race, kKept, 0, false, false, false},
    {29, 3, Color::White(), 0, Sky::Clear, kKept, 0, false, false, false},
};

class LevelLook : public WeatherTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelLook, FirstFrameSetsSunSkyFogAndFallingWeather) {
  const LookCase& c = GetParam();
  Begin(c.level);
  // Fatal, because the expected look means nothing if the level loaded another texture set.
  ASSERT_EQ(gm().currentEnvTex, c.textureSet);
  ExpectColor(sun().color, c.sunColor);
  EXPECT_FLOAT_EQ(sun().intensity, c.sunIntensity);
  const std::shared_ptr<Material> skies[] = {points().SkyBoxSnow, points().SkyBoxRain, points().Default, gm().SunnyFor3,
                                             points().RacingSkyBox};
  // Compares pointers, so it must be the very same material and not one that looks alike.
  EXPECT_EQ(RenderSettings::skybox, skies[static_cast<int>(c.sky)]);
  if (c.fogColor.a > 0) ExpectColor(RenderSettings::fogColor, c.fogColor);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, c.fogDensity);
  EXPECT_EQ(Active(points().snowfall), c.snowfall);
  EXPECT_EQ(Active(points().rain), c.rain);
  EXPECT_EQ(RainLightEnabled(), c.rainLight);
  EXPECT_EQ(Active(points().RacingObj), c.level >= 26);
}

// The level number forms the test name, and gtest requires these names to be unique, so a level
// can have one row here.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLook, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(WeatherTest, RainSpellDarkensTheSunThickensTheFogAndSwitchesTheHeadlights) {
  // Level 4 starts under the sunny sky with no fog, so the spell's changes to both can be seen.
  Begin(4);
  ASSERT_FALSE(HeadlightsOn());
  EnterZone(TruckInteractionPoints::kRainCollider);
  AdvanceGameTime(1.0);  // fading out the sunny sky
  EXPECT_LT(gm().SunnyFor3->GetFloat("_Exposure"), 0.6f);
  AdvanceGameTime(3.5);  // the rain sky is in and fading up
  EXPECT_EQ(RenderSettings::skybox, points().SkyBoxRain);
  AdvanceGameTime(2.0);
  // The sun goes to zero in alpha too, 6.5 s into the spell.
  ExpectColor(sun().color, Color{0, 0, 0, 0});
  EXPECT_TRUE(gm().RandomRainON);
  EXPECT_FALSE(gm().RandomRainOFF);
  EXPECT_GT(points().SkyBoxRain->GetFloat("_Exposure"), 1.0f);
  AdvanceGameTime(6.0);
  ExpectColor(RenderSettings::fogColor, Color::Rgb(37, 70, 93));
  EXPECT_TRUE(HeadlightsOn());
  EXPECT_TRUE(points().LightOn);
  EXPECT_TRUE(Active(points().rain));
  // Reached gradually from 0, so the density is checked within a margin, 12.5 s into the spell.
  EXPECT_NEAR(RenderSettings::fogDensity, 0.005f, 0.0004f);

  EnterZone(TruckInteractionPoints::kRaincolliderEnd);
  // No frame has run since the zone was entered: the rain stops at once, while the sky, sun and
  // fog take seconds to follow.
  EXPECT_FALSE(Active(points().rain));
  AdvanceGameTime(8.0);
  // The spell ends on the default sky, not on the sunny one it began with.
  EXPECT_EQ(RenderSettings::skybox, points().Default);
  EXPECT_FALSE(gm().RandomRainON);
  EXPECT_TRUE(gm().RandomRainOFF);
  AdvanceGameTime(2.5);
  ExpectColor(sun().color, Color::White());
  EXPECT_FALSE(HeadlightsOn());
  AdvanceGameTime(8.0);
  // The fog thins towards zero without reaching it, so 18.5 s after the end a small remainder is
  // still expected.
  EXPECT_LT(RenderSettings::fogDensity, 0.0005f);
  EXPECT_GT(RenderSettings::fogDensity, 0.0f);

  // LightOn stays set: a second spell that finds the lights on leaves them on at its start and
  // still switches them at its end.
  points().UIButtons->Dipper->onClick.Fire();
  ASSERT_TRUE(HeadlightsOn());
  EnterZone(TruckInteractionPoints::kRainCollider);
  AdvanceGameTime(14.0);
  EXPECT_TRUE(HeadlightsOn());
  EnterZone(TruckInteractionPoints::kRaincolliderEnd);
  AdvanceGameTime(14.0);
  EXPECT_FALSE(HeadlightsOn());
}

TEST_F(WeatherTest, LightsAlreadyOnAreLeftAloneByTheSpell) {
  Begin(3);
  points().UIButtons->Dipper->onClick.Fire();
  ASSERT_TRUE(HeadlightsOn());
  // The button must reach the vehicle's own state as well as the lamp objects.
  ASSERT_TRUE(points().GetComponent<VehicleController>()->headLightsOn);
  EnterZone(TruckInteractionPoints::kRainCollider);
  AdvanceGameTime(14.0);
  EXPECT_TRUE(HeadlightsOn());
  // LightOn records that a spell switched the lights on itself. Here it stays false, and so the
  // end of the spell leaves them burning.
  EXPECT_FALSE(points().LightOn);
  EnterZone(TruckInteractionPoints::kRaincolliderEnd);
  AdvanceGameTime(14.0);
  EXPECT_TRUE(HeadlightsOn());
}

TEST_F(WeatherTest, RainLightFollowsTheRainFlagsOnly) {
  Begin(17);
  ASSERT_TRUE(RainLightEnabled());
  const lightChange& change = *sun().sceneObject()->GetComponent<lightChange>();
  AdvanceGameTime(2.0);
  ExpectColor(sun().color, Color::White());  // both flags clear
  // The flags are set by hand and no zone is entered, so the spell's own change of the sun can't
  // be mistaken for the rain light's.
  gm().RandomRainON = true;
  AdvanceGameTime(20.0);
  EXPECT_NEAR(sun().color.r, change.EndColor.r, 0.01f);
  EXPECT_NEAR(sun().color.b, change.EndColor.b, 0.01f);
  // ON is cleared before OFF is set, so the two are not both true when the next frame runs.
  gm().RandomRainON = false;
  gm().RandomRainOFF = true;
  AdvanceGameTime(20.0);
  EXPECT_NEAR(sun().color.g, 1.0f, 0.01f);
}

TEST_F(WeatherTest, RainSpellsMoveTheMinimapCamerasNearPlane) {
  Begin(15);
  EnterZone(TruckInteractionPoints::kRainCollider);
  // Read straight after the zone call, without a frame between: the near plane jumps and does not
  // fade.
  EXPECT_FLOAT_EQ(MinimapNear(), 0.0f);
  EnterZone(TruckInteractionPoints::kRaincolliderEnd);
  EXPECT_FLOAT_EQ(MinimapNear(), -16.0f);
}

TEST_F(WeatherTest, MinimapDrawsWithoutFogAndRainZonesAddRegistrations) {
  Begin(15);
  SceneObject* eye = SceneObject::Find(TruckInteractionPoints::kMinimapCamera);
  ASSERT_NE(eye, nullptr);
  Fog* fog = eye->GetComponent<Fog>();
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->registrations(), 1);
  Camera* main = gm().mainCamera ? gm().mainCamera->GetComponentInChildren<Camera>() : nullptr;
  ASSERT_NE(main, nullptr);
  // The event is fired by hand for one camera at a time. Fog is a global render setting, so the
  // switch made for the minimap has to be undone before the main camera draws.
  Camera::onPreRender.Fire(*eye->GetComponent<Camera>());
  EXPECT_FALSE(RenderSettings::fog);
  Camera::onPreRender.Fire(*main);
  EXPECT_TRUE(RenderSettings::fog);

  SceneObject* rainZone = SceneObject::Create("zone");
  rainZone->tag = TruckInteractionPoints::kRainCollider;
  Collider& rainCollider = *rainZone->AddComponent<BoxCollider>();
  for (int entry = 0; entry < 2; ++entry) {
    fog->OnTriggerEnter(rainCollider);
    AdvanceGameTime(1.1);
  }
  // The one registration from the start plus one for each of the two entries.
  EXPECT_EQ(fog->registrations(), 3);
  // With three registrations answering, the outcome must stay the same: fog off for the minimap
  // and on for the main camera.
  Camera::onPreRender.Fire(*eye->GetComponent<Camera>());
  EXPECT_FALSE(RenderSettings::fog);
  Camera::onPreRender.Fire(*main);
  EXPECT_TRUE(RenderSettings::fog);
}

// ---- the sound switch, heard through the mixer ----------------------------------------------

float MixPeak(double seconds) {
  // Stereo, so there are two floats per frame, and Mix is given the frame count, half the buffer
  // size. The mixer is read directly, so no audio device is needed.
  std::vector<float> out(static_cast<size_t>(seconds * Mixer::kDefaultRate) * 2);
  AudioSystem::Get().mixer().Mix(out.data(), static_cast<int>(out.size() / 2));
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST_F(WeatherTest, SoundOffSilencesEveryEffectWhileMusicPlaysOn) {
  // A stored 1 means effects off, the opposite of the argument of _SoundSettings, where 1 turns
  // them on. That is why the mix falls to zero below as soon as the music is off.
  Prefs::SetInt(keys::Sound, 1);
  Begin(1);  // a rain level: rain sound and thunder too
  AdvanceGameTime(0.5);
  Pause_Panel* pause = gm().UI_Panels.pausedPanel->GetComponent<Pause_Panel>();
  ASSERT_NE(pause, nullptr);
  SoundManager& sounds = *SoundManager::instance;
  // Starts effects on purpose, so that the silence checked later has something to silence.
  sounds.SoundHorn();
  sounds.IndicatorSound->Play();
  points().rain->GetComponentInChildren<Lightning>()->Strike();
  AudioSource* music = level::BackgroundMusic();
  ASSERT_TRUE(music && music->isPlaying());
  EXPECT_GT(MixPeak(0.2), 0.01f);  // the music

  pause->_MusicSettings(0);
  // The effects are muted and not stopped: their sources still report playing while the mix is
  // exactly zero.
  EXPECT_TRUE(sounds.truckHorn->isPlaying());
  EXPECT_TRUE(sounds.IndicatorSound->isPlaying());
  EXPECT_EQ(MixPeak(0.2), 0.0f);

  pause->_SoundSettings(1);
  AdvanceGameTime(0.2);
  EXPECT_TRUE(level::RaceTruckSound()->isPlaying());  // the engine is back with the truck's group
  EXPECT_GT(MixPeak(0.2), 0.01f);
  pause->_SoundSettings(0);
  EXPECT_EQ(MixPeak(0.2), 0.0f);
  // Effects are still off here, so the sound that returns is the music, which shows that the two
  // switches work independently.
  pause->_MusicSettings(1);
  EXPECT_GT(MixPeak(0.2), 0.01f);
}

TEST_F(WeatherTest, AStopHoldSilencesTheEngine) {
  Begin(3);
  AdvanceGameTime(0.5);
  ASSERT_TRUE(level::RaceTruckSound()->isPlaying());
  ASSERT_FALSE(gm().stops.empty());
  points().EnterZone(*gm().stops[0]);
  AdvanceGameTime(0.2);
  // Unlike the sound switch, which mutes sources that go on playing, the hold at a stop ends the
  // engine source's playback.
  EXPECT_FALSE(level::RaceTruckSound()->isPlaying());
}

}  // namespace
}  // namespace fh::test
