/*
 * Runs particle effects from emission to drawing. Each late frame a live system goes through
 * Simulate, which spawns due bursts and the steady rate through EmitOne, moves the particles and
 * removes expired ones. The survivors become pixel squares in the screen list or a mesh rebuilt to
 * face the main camera. Playing and paused are never both set; the cycle clock, burst cursor and
 * emission debt restart together when a stopped system is played. Particles are stored in the
 * space the settings choose, so local ones are converted wherever world values are needed.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {
namespace {

constexpr float GRAVITY = 9.81f;

// Equal bounds return without drawing from the stream, so making a range vary also shifts the
// random values that follow for the same seed.
float Pick(RandomStream& random, const FloatRange& range) {
  return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

glm::vec3 RandomDirection(RandomStream& random) {
  // Uniform on the sphere: a random height and a random angle around it.
  float z = random.Range(-1.0f, 1.0f);
  float a = random.Range(0.0f, glm::two_pi<float>());
  // The circle at height z has radius sqrt(1 - z * z): z = 0.6 gives 0.8, so the result has length
  // 1. The max keeps rounding from handing sqrt a negative.
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

}  // namespace

Color ColorRamp::Evaluate(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // A middle key at or beyond either end is ignored, which also keeps the divisions below away
  // from zero. With middleAt 0.25, t = 0.625 gives 0.375 / 0.75, halfway from middle to end.
  if (middleAt <= 0 || middleAt >= 1) return Color::Lerp(start, end, t);
  if (t < middleAt) return Color::Lerp(start, middle, t / middleAt);
  return Color::Lerp(middle, end, (t - middleAt) / (1 - middleAt));
}

std::shared_ptr<Material> ParticleMaterial() {
  // Built on the first call and shared from then on, so a change to the returned material reaches
  // each system drawn with it.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(Material::Shader::SimpleTransparent);
    m->SetName("Particles");
    // A soft round spot, so a quad reads as a puff rather than a square.
    constexpr int SIZE = 32;
    auto spot = std::make_shared<Texture>(SIZE, SIZE, Texture::Format::Rgba8, "ParticleSpot");
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2 - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2 - 1;
        // Opaque out to 0.6 of the radius, then a smoothstep down to zero at the rim; at distance
        // 0.8 edge is 0.5 and so is the alpha. The corners lie beyond 1 and clamp to zero.
        const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 2.5f, 0.0f, 1.0f);
        spot->SetPixel(x, y, Color(1, 1, 1, edge * edge * (3 - 2 * edge)));
      }
    spot->Apply();
    m->SetTexture("_MainTex", spot);
    return m;
  }();
  return material;
}

std::shared_ptr<Material> RibbonMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Material::Shader::SimpleTransparent, "Ribbons");
  return material;
}

void ParticleSystem::OnCreated() {
  if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() {
  // A pooled effect put away stops at once and shows nothing when it comes back.
  playing_ = false;
  paused_ = false;
  particles_.clear();
  if (renderer_) renderer_->SetEnabled(false);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// A paused system resumes with its clock, debt and burst cursor intact, a playing one is left
// alone, and a stopped one starts a new cycle. Particles still in flight are kept in each case.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    if (s->paused_) {
      s->paused_ = false;
      s->playing_ = true;
      continue;
    }
    if (s->playing_) continue;
    s->playing_ = true;
    s->time_ = 0;
    s->emitDebt_ = 0;
    s->nextBurst_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->playing_ = false;
    // Dropping the pause lets frozen particles finish their lives, and makes the next Play start a
    // new cycle instead of resuming.
    s->paused_ = false;
    if (clear) s->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    // An idle system must not be marked paused, or the next Play would resume its old clock
    // instead of starting at zero.
    if (!s->playing_ && s->particles_.empty()) continue;
    s->paused_ = true;
    s->playing_ = false;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    s->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not postponed: Simulate takes it off the debt all the
  // same.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  Particle p;
  glm::vec3 direction(0, 1, 0);
  glm::vec3 start(0);
  switch (settings_.shape) {
    case EmitShape::Point:
      direction = RandomDirection(random_);
      break;
    case EmitShape::Sphere:
      direction = RandomDirection(random_);
      // Volume grows with the cube of the radius, so the cube root spreads starts evenly through
      // the ball instead of crowding the centre.
      start = direction * settings_.radius * std::cbrt(random_.value());
      break;
    case EmitShape::Cone: {
      // The square roots here and for r offset the growth of area with distance from the axis.
      // Start and direction share the same angle around, so a particle leaves on the side it
      // starts from.
      float spread = glm::radians(settings_.angle) * std::sqrt(random_.value());
      float around = random_.Range(0.0f, glm::two_pi<float>());
      direction = {std::sin(spread) * std::cos(around), std::cos(spread),
                   std::sin(spread) * std::sin(around)};
      float r = settings_.radius * std::sqrt(random_.value());
      start = {r * std::cos(around), 0, r * std::sin(around)};
      break;
    }
  }
  p.velocity = direction * Pick(random_, settings_.startSpeed);
  p.position = start;
  // World particles take the object's transform once, at birth; local ones stay untransformed
  // until they are drawn or tested against the plane.
  if (settings_.space == SimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.TransformPoint(start);
    p.velocity = t.TransformDirection(p.velocity);
  } else if (settings_.space == SimulationSpace::Canvas) {
    // Canvas systems live in pixels, upward on screen, from the object's x and y.
    p.position = glm::vec3(transform().position().x, transform().position().y, 0) + start;
  }
  // The floor keeps age / lifetime finite when the settings ask for a zero lifetime.
  p.lifetime = std::max(0.01f, Pick(random_, settings_.startLifetime));
  p.size = Pick(random_, settings_.startSize);
  p.color = Color::Lerp(settings_.startColorA, settings_.startColorB, random_.value());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_ || seconds <= 0) return;
  if (playing_) {
    const float before = time_;
    time_ += seconds;
    // The cursor stops at the first burst not yet due, so bursts must be listed in ascending time.
    for (; nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= time_; ++nextBurst_)
      Emit(settings_.bursts[nextBurst_].count);
    // Counts just the part of the step inside the duration: from 0.9 by 0.3 with duration 1, that
    // is 0.1 seconds. The fraction of a particle left over stays in the debt, so a rate of 10 at
    // 0.016 seconds a step emits its first particle on the seventh step.
    const float emitting = std::max(0.0f, std::min(time_, settings_.duration) - before);
    emitDebt_ += settings_.rateOverTime * emitting;
    const int whole = static_cast<int>(emitDebt_);
    Emit(whole);
    emitDebt_ -= static_cast<float>(whole);
    if (time_ >= settings_.duration) {
      if (settings_.looping) {
        // The overshoot carries into the next cycle, 1.2 becoming 0.2 for a duration of 1. The
        // floor avoids fmod by zero, which would turn the clock into NaN.
        time_ = std::fmod(time_, std::max(0.001f, settings_.duration));
        nextBurst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  // Gravity pulls down in the world; a local or canvas system's "down" is its own.
  glm::vec3 pull(0, -GRAVITY * settings_.gravity, 0);
  if (settings_.space == SimulationSpace::Local) pull = transform().InverseTransformDirection(pull);
  // Clamped so that strong drag over a long step stops a particle rather than reversing it. Drag 2
  // over 0.1 seconds keeps 0.8 of the speed.
  const float keep = std::max(0.0f, 1 - settings_.drag * seconds);
  // A zero normal cannot be normalized without producing NaN, so it falls back to straight up.
  const glm::vec3 normal =
      glm::length(settings_.planeNormal) > 0 ? glm::normalize(settings_.planeNormal) : glm::vec3(0, 1, 0);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + pull * seconds) * keep;
    p.position += p.velocity * seconds;
    if (!settings_.collideWithPlane) continue;
    glm::vec3 world = WorldPosition(p);
    float depth = glm::dot(world - settings_.planePoint, normal);
    if (depth >= 0) continue;
    // Back onto the plane and bounce: the speed into the plane reverses, damped.
    glm::vec3 lift = -depth * normal;
    glm::vec3 v =
        settings_.space == SimulationSpace::Local ? transform().TransformDirection(p.velocity) : p.velocity;
    float into = glm::dot(v, normal);
    // With bounce 0.4, a speed of -4 along the normal becomes -4 + 1.4 * 4 = 1.6, while motion
    // along the plane is unchanged. A particle already moving out is lifted but not bounced again.
    if (into < 0) v -= (1 + settings_.bounce) * into * normal;
    if (settings_.space == SimulationSpace::Local) {
      p.position += transform().InverseTransformVector(lift);
      p.velocity = transform().InverseTransformDirection(v);
    } else {
      p.position += lift;
      p.velocity = v;
    }
  }
  // Removing expired particles before drawing keeps age / lifetime below 1 there.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return settings_.space == SimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::OnLateFrame() {
  if (!isAlive()) {
    // Hides the last mesh once; meshEmpty_ then spares later idle frames the call.
    if (!meshEmpty_ && renderer_) renderer_->SetEnabled(false);
    meshEmpty_ = true;
    return;
  }
  // A paused system returns at once from Simulate but is still drawn below, so its frozen
  // particles keep facing a moving camera.
  Simulate(settings_.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (settings_.space == SimulationSpace::Canvas) {
    DrawOnCanvas();
    return;
  }
  if (const Camera* camera = Camera::main()) BuildMesh(*camera);
}

void ParticleSystem::DrawOnCanvas() {
  Renderer* renderer = engine().Get<Renderer>();
  if (!renderer) return;
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float half = 0.5f * p.size * (settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * life);
    Color c = p.color * settings_.colorOverLife.Evaluate(life);
    renderer->screen().AddQuad({p.position.x - half, p.position.y - half},
                               {p.position.x + half, p.position.y + half}, c);
  }
}

void ParticleSystem::BuildMesh(const Camera& camera) {
  // The mesh and its components are made at the first build, so a canvas system or one never
  // played adds none. renderer_ stays null until then.
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>("Particles");
    mesh_->MarkDynamic();
    gameObject().AddComponent<MeshFilter>(mesh_);
    renderer_ = &gameObject().AddComponent<MeshRenderer>(ParticleMaterial());
  }
  const Transform& self = transform();
  const Transform& eye = camera.transform();
  const glm::vec3 right = eye.right();
  const glm::vec3 up = eye.up();
  const glm::vec3 toEye = -eye.forward();
  const glm::vec3 normal = self.InverseTransformDirection(glm::vec3(0, 1, 0));
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  const size_t n = particles_.size();
  positions.reserve(n * 4);
  normals.reserve(n * 4);
  uvs.reserve(n * 4);
  colors.reserve(n * 4);
  indices.reserve(n * 6);
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float half = 0.5f * p.size * (settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * life);
    Color c = p.color * settings_.colorOverLife.Evaluate(life);
    glm::vec3 centre = WorldPosition(p);
    glm::vec3 a = right * half;
    glm::vec3 b = up * half;
    if (settings_.stretchAlongVelocity) {
      glm::vec3 v =
          settings_.space == SimulationSpace::Local ? self.TransformDirection(p.velocity) : p.velocity;
      float speed = glm::length(v);
      if (speed > 0.001f) {
        glm::vec3 along = v / speed;
        glm::vec3 side = glm::cross(along, toEye);
        // Flying straight at or away from the eye leaves no sideways axis, so the plain square is
        // kept. Otherwise a speed of 10 with stretch 0.08 adds 0.4 to each half of the length.
        if (glm::length(side) > 0.001f) {
          b = along * (half + 0.5f * speed * settings_.stretch);
          a = glm::normalize(side) * half;
        }
      }
    }
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (glm::vec3 corner : {centre - a - b, centre + a - b, centre + a + b, centre - a + b}) {
      // Corners are worked out in world space, then taken back into the object's space because the
      // mesh is drawn through the object's transform.
      positions.push_back(self.InverseTransformPoint(corner));
      normals.push_back(normal);
      colors.push_back(c);
    }
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Old indices go first: after a drop in particle count they would point past the end of the
  // shorter vertex arrays.
  mesh_->SetTriangles({});
  mesh_->SetPositions(std::move(positions));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetUvs(std::move(uvs));
  mesh_->SetColors(std::move(colors));
  mesh_->SetTriangles(std::move(indices));
  mesh_->RecalculateBounds();
  meshEmpty_ = n == 0;
  renderer_->SetEnabled(n > 0);
}

}  // namespace zeno
