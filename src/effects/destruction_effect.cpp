/*
 * Turns a prop's child meshes into physics debris, throws them outward and fades them away.
 * AddBodies fills the body and renderer lists, BlowUp reads both, and the Fade sequence it starts
 * ends in Kill. During the fade the pieces share one material, so one colour change per frame
 * fades them together.
 */
#include "effects/destruction_effect.h"

#include <glm/geometric.hpp>

#include "audio/audio.h"
#include "audio/audio_group.h"
#include "effects/extended_rigidbody.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/sequence/task.h"
#include "platform/time/time.h"

namespace zeno {
namespace {

// Pieces clack where they land hard; gentle touches stay quiet.
ExtendedRigidbody::CollisionFeedback DebrisClack() {
  // The volume is a factor on the impact: a hit of 20 plays at 20 * 0.015 = 0.3. The pitch spreads
  // from 0.75 to 1.25.
  ExtendedRigidbody::CollisionFeedback clack;
  clack.Name = "Clack";
  clack.minImpact = 4;
  clack.maxImpact = 80;
  clack.volume = 0.015f;
  clack.randomPitch = 0.25f;
  if (const AudioGroup* group = Audio::FindGroup("collision"))
    for (const AudioClipRef& clip : group->clipList)
      if (clip) clack.sounds.push_back(clip);
  return clack;
}

// A direction from inside the unit ball; straight up when the pick is too short to normalise.
glm::vec3 RandomUnit(RandomStream& random) {
  // Picks outside the ball are dropped, since normalising them too would favour the cube's
  // corners. About 52% pass, so eight misses in a row are rare.
  for (int tries = 0; tries < 8; ++tries) {
    glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    float length = glm::length(v);
    if (length > 0.001f && length <= 1) return v / length;
  }
  return {0, 1, 0};
}

}  // namespace

void DestructionEffect::AddBodies(int layer) {
  if (!bodies.empty()) return;
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
    renderers.push_back(r);
    GameObject& piece = r->gameObject();
    // The root's own renderer joins the fade, but the root gets no body.
    if (&piece == &gameObject()) continue;
    RigidBody* body = piece.GetComponent<RigidBody>();
    if (!body) {
      glm::vec3 size(0.3f), centre(0);
      if (const Mesh* mesh = r->mesh()) {
        // A flat mesh still gets a box with some thickness: 1 x 0 x 1 becomes 1 x 0.05 x 1.
        size = glm::max(mesh->bounds().size(), glm::vec3(0.05f));
        centre = mesh->bounds().center;
      }
      piece.SetLayer(layer);
      piece.AddComponent<BoxCollider>(size, centre);
      body = &piece.AddComponent<RigidBody>();
      body->SetMass(0.2f);
      // A piece modelled away from its origin tumbles about its middle.
      auto& mass = piece.AddComponent<CenterMass>();
      mass.massCenter = centre;
      mass.rb = body;
      piece.AddComponent<ExtendedRigidbody>().collisionSets = {DebrisClack()};
    }
    bodies.push_back(body);
  }
}

void DestructionEffect::BlowUp(const glm::vec3& force) {
  glm::vec3 centre(0);
  for (RigidBody* b : bodies)
    centre += b->transform().position();
  if (!bodies.empty()) centre /= static_cast<float>(bodies.size());
  for (RigidBody* b : bodies) {
    glm::vec3 out = b->transform().position() - centre;
    // A piece at the centre (or the only piece) flies straight up rather than nowhere.
    out = glm::length(out) > 0.0001f ? glm::normalize(out) : glm::vec3(0, 1, 0);
    b->SetVelocity(force + out * static_cast<float>(random_.Range(15, 20)));
    b->SetMaxAngularVelocity(10);
    b->SetAngularVelocity(RandomUnit(random_) * static_cast<float>(random_.Range(5, 10)));
  }
  if (renderers.empty() || !renderers[0]->sharedMaterial()) return;
  // A copy keeps the fade off the material that other objects may share; every piece takes the
  // first renderer's look.
  material_ = std::make_shared<Material>(*renderers[0]->sharedMaterial());
  for (MeshRenderer* r : renderers)
    r->SetSharedMaterial(material_);
  StartSequence(Fade());
}

Task DestructionEffect::Fade() {
  // After this delay the fade itself takes 1 / 1.6 = 0.625 seconds.
  co_await Wait::Seconds(FADE_DELAY);
  material_->SetShader(Material::Shader::SimpleTransparent);
  const Color start = material_->color();
  const Color end = start.WithAlpha(0);
  float t = 0;
  co_await Wait::NextFrame();
  while (true) {
    t += Time::deltaTime() * FADE_SPEED;
    // The clamp makes the last step land on alpha 0 even when t overshoots to, say, 1.02.
    material_->SetColor("_Color", Color::Lerp(start, end, std::min(t, 1.0f)));
    if (t >= 1) break;
    co_await Wait::NextFrame();
  }
  Kill();
}

}  // namespace zeno
