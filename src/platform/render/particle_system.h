#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/random/random.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace zeno {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

// A colour over a 0..1 range: two ends and an optional middle key, alpha included.
struct ColorRamp {
  Color start = Color::WHITE;
  Color end = Color::WHITE;
  float middleAt = -1;  // below 0: no middle key
  Color middle = Color::WHITE;

  static ColorRamp Solid(const Color& color) { return {color, color}; }
  static ColorRamp Fade(const Color& color) { return {color, color.WithAlpha(0)}; }
  Color Evaluate(float t) const;
};

// A value picked between two bounds for each particle.
struct FloatRange {
  float min = 0;
  float max = 0;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a single value reads naturally
  FloatRange(float low, float high) : min(low), max(high) {}
};

// Where new particles start and which way they fly, in the system's own space.
enum class EmitShape {
  Point,   // from the origin, in every direction
  Sphere,  // from inside a ball of `radius`, outwards
  Cone,    // from a disc of `radius`, along +Y spread by `angle` degrees
};

enum class SimulationSpace {
  Local,  // particles move with the system's object
  World,  // particles stay where they were born when the object moves
  Canvas  // screen pixels, drawn with the screen quads over the view (UI effects)
};

// What a particle system does; every field has a sensible default so a caller sets only a few.
struct ParticleSettings {
  float duration = 1;  // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = false;
  bool unscaledTime = false;
  int maxParticles = 200;
  FloatRange startLifetime{1};
  FloatRange startSpeed{3};
  FloatRange startSize{0.3f};
  // Each particle's start colour is picked between these two.
  Color startColorA = Color::WHITE;
  Color startColorB = Color::WHITE;
  // Multiplies the start colour over the particle's life, and its size from `sizeStart` to `sizeEnd`.
  ColorRamp colorOverLife = ColorRamp::Fade(Color::WHITE);
  float sizeStart = 1;
  float sizeEnd = 1;
  float gravity = 0;  // in units of the world's 9.81
  float drag = 0;     // fraction of speed lost per second
  float rateOverTime = 0;
  struct Burst {
    float time = 0;
    int count = 10;
  };
  std::vector<Burst> bursts;
  EmitShape shape = EmitShape::Sphere;
  float radius = 0.2f;
  float angle = 25;
  SimulationSpace space = SimulationSpace::World;
  // A ground plane particles bounce on (world space); `bounce` keeps that part of the speed.
  bool collideWithPlane = false;
  glm::vec3 planePoint{0};
  glm::vec3 planeNormal{0, 1, 0};
  float bounce = 0.4f;
  bool stretchAlongVelocity = false;  // long streaks (speed lines, sparks) instead of squares
  float stretch = 0.08f;              // seconds of travel the streak covers
};

// Emits, moves and draws particles as camera-facing quads in one mesh, so a system is one draw.
// Nothing is simulated or built while the system is idle. Children that are particle systems too
// follow Play, Stop, Pause and Clear when asked `withChildren`.
class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    Color color = Color::WHITE;
    float size = 1;
    float age = 0;
    float lifetime = 1;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  void Play(bool withChildren = true);
  // Stops emitting; the particles in flight finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Playing, or particles still in flight.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }
  void SetSeed(std::uint32_t seed) { random_.InitState(seed); }

  // Advances by `seconds`: emission, motion, collision and ageing (the frame hook calls it).
  void Simulate(float seconds);
  // The particles' world positions (canvas: pixels) for checks and drawing.
  glm::vec3 WorldPosition(const Particle& p) const;

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void EmitOne();
  void BuildMesh(const Camera& camera);
  void DrawOnCanvas();
  std::vector<ParticleSystem*> Family(bool withChildren);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  RandomStream random_{0x5eed};
  float time_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool meshEmpty_ = true;
  std::shared_ptr<Mesh> mesh_;
  MeshRenderer* renderer_ = nullptr;
};

// The material particles are drawn with: vertex colours on a soft round spot, blended, after the
// opaque geometry.
std::shared_ptr<Material> ParticleMaterial();
// The same for ribbons (trails), without the spot.
std::shared_ptr<Material> RibbonMaterial();

}  // namespace zeno
