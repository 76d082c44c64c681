/*
 * Plays audio through real SDL drivers instead of a fake device. One test sends a short sine
 * through the disk driver and measures the raw samples SDL wrote; the other names a driver that
 * does not exist and expects the dummy one. SDL takes the driver from environment variables, so
 * they are set before OpenDevice(). Both tests put the variable back to "dummy" after closing, so
 * that later tests in the process open no real output.
 */
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"

namespace fh::test {
namespace {

using SdlDevice = AudioTest;

std::filesystem::path TempDir() {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("fh-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops trailing bytes that do not fill a float: 10 bytes give 2 floats.
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

TEST_F(SdlDevice, APlayedClipReachesTheDeviceOutput) {
  const auto file = TempDir() / "out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_TRUE(AudioSystem::Get().OpenDevice());
  EXPECT_EQ(AudioSystem::Get().device()->driverName(), "disk");

  AudioSource* s = SceneObject::Create("speaker")->AddComponent<AudioSource>();
  s->set_volume(0.5f);
  s->set_clip(SineClip(0.3));
  s->Play();
  // The clip lasts 0.3 s, so 700 ms leaves the device's thread ample slack to finish it.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_FALSE(s->isPlaying()) << "the device's clock ran the clip to its end";
  AudioSystem::Get().CloseDevice();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  const std::vector<float> out = ReadFloats(file);
  // 2 * 44100 / 4 is 22050 floats, a quarter second of stereo.
  ASSERT_GT(out.size(), 2u * 44100 / 4);
  float peak = 0;
  size_t loud = 0;
  // Samples are interleaved stereo; stepping by two reads one channel, so loud / 44100 is in
  // seconds.
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    peak = std::max(peak, std::fabs(out[i]));
    loud += std::fabs(out[i]) > 0.25f;
  }
  EXPECT_NEAR(peak, 0.5f, 0.01f);
  // A sine spends two thirds of its time above half its peak: 0.2 s of the 0.3 s clip.
  EXPECT_NEAR(static_cast<double>(loud) / 44100, 0.2, 0.01);
  std::filesystem::remove_all(file.parent_path());
}

TEST_F(SdlDevice, WithoutAUsableDriverItFallsBackToSilentDummyWithOneLogLine) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_TRUE(AudioSystem::Get().OpenDevice());
  EXPECT_EQ(AudioSystem::Get().device()->driverName(), "dummy");
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("dummy"), std::string::npos);
  AudioSystem::Get().CloseDevice();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace fh::test
