/*
 * Runs a particle effect on the CPU. Each frame OnFrame hands the frame time to Simulate, which
 * moves and ages the live particles, erases the expired ones and then, while playing, asks Emit
 * for new ones. Emit takes its variation from NextRandom, whose state belongs to this object, so
 * equal seeds and equal steps give equal particles. Stopping ends emission only, so the remaining
 * particles keep moving until they expire.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Inspector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralTexture.h"

namespace fh {
namespace {
constexpr float kGravity = 9.81f;  // m/s^2
}

void ParticleSystem::OnCreate() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::frameTime); }

// Restarts the duration timer only from a stopped state; calling it while playing does not prolong
// the effect.
void ParticleSystem::Play() {
  if (!playing_) playedTime_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

// Reseeds on first use and whenever randomSeed has changed since the last seeding.
float ParticleSystem::NextRandom() {
  // xorshift32: small, fast and the same on every machine.
  if (rng_ == 0 || seededWith_ != randomSeed) {
    rng_ = (randomSeed * 2654435761u) ^ 0x9E3779B9u;
    // Zero is a fixed point of the shifts below, so the generator would return 0 forever.
    if (rng_ == 0) rng_ = 1;
    seededWith_ = randomSeed;
  }
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Stops at maxParticles and drops the rest of the request. Each particle takes six random numbers
// in a fixed order (x, y, z, speed, lifetime, size), so reordering these lines changes the look
// for a given seed.
void ParticleSystem::Emit(int count) {
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const glm::mat4& m = WorldMatrix();
  glm::vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, -1, 0);
  // The zero w leaves out the object's position, and normalising again keeps its scale from
  // changing the speed.
  if (world) dir = glm::normalize(glm::vec3(m * glm::vec4(dir, 0.0f)));
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    glm::vec3 local{(NextRandom() - 0.5f) * shapeBox.x, (NextRandom() - 0.5f) * shapeBox.y,
                    (NextRandom() - 0.5f) * shapeBox.z};
    p.position = world ? glm::vec3(m * glm::vec4(local, 1.0f)) : local;
    // With startSpeed 5 and speedJitter 0.2 the speed falls between 4 and 6. Lifetime varies by
    // 20% and size by 25% either way.
    const float speed = startSpeed * (1.0f + speedJitter * (NextRandom() * 2.0f - 1.0f));
    p.velocity = dir * speed;
    p.lifetime = startLifetime * (0.8f + 0.4f * NextRandom());
    p.size = startSize * (0.75f + 0.5f * NextRandom());
    particles_.push_back(p);
  }
}

// A step of zero or less does nothing, so a paused game freezes the particles. New ones are
// emitted after the move and therefore start inside the box at age 0.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const glm::vec3 gravity{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;
  playedTime_ += dt;
  // Particles already alive are kept when the duration runs out; only emission ends.
  if (!looping && playedTime_ > duration) {
    playing_ = false;
    return;
  }
  // Carries fractions of a particle between frames. At 50 per second and 1/60 s the debt is 0.83
  // and emits none, then 1.67 and emits one, leaving 0.67. The debt is spent even when the pool is
  // full, so no burst follows once room appears.
  emitDebt_ += emissionRate * dt;
  const int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  Emit(count);
}

// Without particles this is a point at the object. Otherwise it encloses the particle centres in
// world space, widened by the largest size plus streak length: size 0.02 at 22 m/s with
// lengthScale 0.03 adds 0.68 m.
Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const glm::mat4& m = WorldMatrix();
  auto toWorld = [&](glm::vec3 p) { return world ? p : glm::vec3(m * glm::vec4(p, 1.0f)); };
  Bounds b(toWorld(particles_[0].position), glm::vec3(0.0f));
  float biggest = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(toWorld(p.position));
    biggest = std::max(biggest, p.size + glm::length(p.velocity) * lengthScale);
  }
  b.extents += glm::vec3(biggest);
  return b;
}

// About 1500 x 0.9 = 1350 drops are alive at once, well under the cap, and each falls roughly 20
// m. World space lets drops already falling stay on course when the object moves.
void ParticleSystem::ApplyRainPreset() {
  emissionRate = 1500;
  startLifetime = 0.9f;
  startSpeed = 22;
  speedJitter = 0.15f;
  startSize = 0.02f;
  startColor = Color(0.75f, 0.8f, 0.9f, 0.55f);
  direction = {0.05f, -1, 0.1f};
  gravityModifier = 0;
  shapeBox = {40, 2, 40};
  maxParticles = 3000;
  simulationSpace = ParticleSimulationSpace::World;
  renderMode = ParticleRenderMode::Stretch;
  lengthScale = 0.03f;
  auto m = Material::Create(ShaderKind::Transparent, "Rain");
  m->set_mainTexture(ProceduralTexture::RainStreak());
  set_sharedMaterial(m);
}

// 500 x 6 gives about 3000 flakes, right at maxParticles, so raising the rate or lifetime alone
// adds few more. A flake drifts roughly 10 m.
void ParticleSystem::ApplySnowPreset() {
  emissionRate = 500;
  startLifetime = 6;
  startSpeed = 1.6f;
  speedJitter = 0.4f;
  startSize = 0.08f;
  startColor = Color(1, 1, 1, 0.9f);
  direction = {0.15f, -1, 0.05f};
  gravityModifier = 0;
  shapeBox = {40, 2, 40};
  maxParticles = 3000;
  simulationSpace = ParticleSimulationSpace::World;
  renderMode = ParticleRenderMode::Billboard;
  auto m = Material::Create(ShaderKind::Transparent, "Snow");
  m->set_mainTexture(ProceduralTexture::SoftDot());
  set_sharedMaterial(m);
}

void ParticleSystem::Inspect(Inspector& in) {
  Renderer::Inspect(in);
  // Writes go through Play and Stop, so switching it on again also restarts the duration timer.
  in.Property(
      "isPlaying", [this] { return isPlaying(); }, [this](bool v) { v ? Play() : Stop(); });
  in.ReadOnly("particleCount", particleCount());
  in.Field("emissionRate", emissionRate);
  in.Field("startLifetime", startLifetime);
  in.Field("startSpeed", startSpeed);
  in.Field("startSize", startSize);
  in.Field("startColor", startColor);
  in.Field("direction", direction);
  in.Field("gravityModifier", gravityModifier);
  in.Field("shapeBox", shapeBox);
  in.Field("maxParticles", maxParticles);
  in.Field("looping", looping);
  in.Field("simulationSpace", simulationSpace);
  in.Field("renderMode", renderMode);
}

}  // namespace fh
