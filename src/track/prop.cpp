/*
 * Gives a track prop its look and its reactions to being hit. SetupSkin comes before SetupPalette,
 * which recolours the skin's renderers, and impacts and breaking are passed on to the same skin.
 * Collisions arrive from the physics and are reduced to the strength of their impulse.
 */
#include "track/prop.h"

#include <glm/geometric.hpp>

#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "save/var.h"
#include "session/game_state_listener.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"

namespace zeno {

void Prop::OnEnabled() {
  // Sleeping keeps a loose prop at rest until something disturbs it.
  if (body) body->Sleep();
}

void Prop::OnFirstFrame() {
  if (!body) return;
  if (customMass) body->SetCenterOfMass(centerOfMass);
  body->SetMaxAngularVelocity(MAX_ANGULAR_SPEED);
}

void Prop::SetupSkin(const PropGraphics* environment, const PropGraphics* defaults, RandomStream* random) {
  if (!skinHolder) skinHolder = &transform();
  if (auto* placeholder = skinHolder->gameObject().GetComponent<MeshRenderer>())
    placeholder->SetEnabled(false);
  if (skin) return;
  const Template* skinTemplate =
      environment ? environment->GetByType(type, defaults) : (defaults ? defaults->Field(type) : nullptr);
  if (!skinTemplate) return;
  GameObject& created = skinTemplate->Instantiate(skinHolder);
  created.transform().SetLocalPosition(glm::vec3(0));
  created.transform().SetLocalScale(glm::vec3(1));
  skin = created.GetComponent<PropSkin>();
  if (!randomYRotation) return;
  float angle = random ? random->Range(0.f, 360.f) : Random::Range(0.f, 360.f);
  // A full turn equals none, so the upper end of the range folds to 0.
  if (angle >= 360.f) angle = 0;
  created.transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
}

void Prop::SetupPalette(const std::shared_ptr<Material>& material) {
  if (!material) return;
  GameObject* root = skin ? &skin->gameObject() : (skinHolder ? &skinHolder->gameObject() : nullptr);
  if (!root) return;
  for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
    if (!renderer->gameObject().CompareTag("Shadow")) renderer->SetSharedMaterials({material});
}

void Prop::OnHit(float impulse) {
  // An impulse of exactly 2 stays silent.
  if (impulse <= IMPACT_IMPULSE || !skin) return;
  if (!Var::WithinEffectsRange(transform().position())) return;
  skin->Impact();
}

void Prop::OnCollisionEnter(const Collision& collision) {
  OnHit(glm::length(collision.impulse));
}

void Prop::Break(const glm::vec3& force, Pawn* pawn) {
  // The broken flag makes a second hit do nothing, so the skin breaks and the camera shakes only
  // once.
  if (!breakable || broken) return;
  broken = true;
  if (skin) skin->Break(force);
  if (shakeCameraOnBreak && Service<GameRace>().IsPlayer(pawn))
    Service<GameCameraView>().Shake(0.6f, 0.3f, 15.f);
  gameObject().SetActive(false);
}

}  // namespace zeno
