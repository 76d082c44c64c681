#pragma once
// Particles for weather and small effects (rain, snowfall, smoke): emitted at `emissionRate`
// per second from a box around the object, moving with `startSpeed` along `direction` plus
// gravity, for `startLifetime` seconds. Simulated every frame in game time, headless too, with
// its own seeded generator so it never disturbs the game's random sequence.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace fh {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretch };

class ParticleSystem final : public Renderer {
  FH_COMPONENT(ParticleSystem)

 public:
  struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};  // metres per second
    float age = 0;             // seconds
    float lifetime = 1;        // seconds
    float size = 0.1f;         // metres
  };

  float emissionRate = 50.0f;  // particles per second
  float startLifetime = 2.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second
  float speedJitter = 0.2f;    // 0..1, fraction of startSpeed varied per particle
  float startSize = 0.1f;      // metres
  Color startColor = Color::White();
  glm::vec3 direction{0, -1, 0};  // local direction of the start velocity
  float gravityModifier = 0.0f;   // times 9.81 m/s^2 downwards
  glm::vec3 shapeBox{1, 0, 1};    // emission box size in local metres, centred on the object
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission when not looping
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 0.05f;  // Stretch: streak length per m/s of speed
  uint32_t randomSeed = 1;

  ParticleSystem() { castShadows = false; }

  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes every live particle
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation (OnFrame calls it with the frame's game time).
  void Simulate(float dt);

  // Ready-made looks: fast streaks falling around the object, or slow drifting flakes.
  void ApplyRainPreset();
  void ApplySnowPreset();

  void OnCreate() override;
  void OnFrame() override;
  RendererKind kind() const override { return RendererKind::Particles; }
  Bounds bounds() const override;
  void Inspect(Inspector& in) override;

 private:
  float NextRandom();  // 0..1
  void Emit(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;
  float playedTime_ = 0;
  uint32_t rng_ = 0;
  uint32_t seededWith_ = 0;
};

}  // namespace fh
