/*
 * Looks effect names up among the resource manager's templates and starts them from the pool, as a
 * free-standing object, or as a child of the player that is kept and restarted. The three toggles
 * go through Toggle and Attached, each with its own Ref to the kept object. A name without a
 * template starts nothing and leaves played_ as it was.
 */
#include "effects/race_effect_player.h"

#include "effects/destruction_effect.h"
#include "effects/object_pooling.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"

namespace zeno {
namespace {

const Template* Slot(std::string_view effect) {
  ResourceManager* resources = The::resources.get();
  return resources ? resources->effects.Find(effect) : nullptr;
}

}  // namespace

void RaceEffectPlayer::OnCreated() {
  OfferService<RaceEffects>(*this);
  OfferService<TrackEffects>(*this);
}

void RaceEffectPlayer::PlayEffect(std::string_view effect, const glm::vec3& at, const glm::quat& rotation) {
  const Template* look = Slot(effect);
  ObjectPooling* pool = context().Find<ObjectPooling>();
  if (!look || !pool) return;
  pool->GetEffectObject(*look, at, rotation);
  ++played_;
}

GameObject* RaceEffectPlayer::CreateEffect(std::string_view effect, const glm::vec3& at) {
  const Template* look = Slot(effect);
  if (!look) return nullptr;
  GameObject& made = look->Instantiate(at, glm::quat(1, 0, 0, 0));
  if (auto* own = made.GetComponent<GameEffect>()) own->PlayAllParticleSystems();
  ++played_;
  return &made;
}

// The bodies are added together with the component, so a second call on the same object applies
// its force without adding them again.
void RaceEffectPlayer::BlowUp(GameObject& effect, const glm::vec3& force) {
  auto* debris = effect.GetComponent<DestructionEffect>();
  if (!debris) {
    debris = &effect.AddComponent<DestructionEffect>();
    // The fade ends it; the clock must not hide it first.
    debris->garbageCollectType = GameEffect::GarbageCollectType::Manually;
    debris->AddBodies(Player::DEBRIS_LAYER);
  }
  debris->BlowUp(force);
  ++played_;
}

// A kept object is reused only while it still hangs under this player; for another player it is
// destroyed and made anew. The result is null when there is no template or the instance carries no
// GameEffect.
GameEffect* RaceEffectPlayer::Attached(const Player& player, std::string_view effect, Ref<GameObject>& slot) {
  if (GameObject* made = slot.get()) {
    if (made->transform().parent() == &player.transform()) return made->GetComponent<GameEffect>();
    engine().Destroy(*made);
  }
  const Template* look = Slot(effect);
  if (!look) return nullptr;
  GameObject& made = look->Instantiate(&player.transform());
  slot = &made;
  return made.GetComponent<GameEffect>();
}

void RaceEffectPlayer::Toggle(const Player& player, std::string_view effect, Ref<GameObject>& slot,
                              bool playing) {
  // Stopping an effect that was never started must not create it first.
  if (!playing && !slot) return;
  GameEffect* systems = Attached(player, effect, slot);
  if (!systems) return;
  if (playing) {
    systems->PlayAllParticleSystems();
    ++played_;
  } else {
    systems->StopAllParticleSystems();
  }
}

void RaceEffectPlayer::ToggleAccelerationEffects(const Player& player, bool playing) {
  Toggle(player, "boostEffect", boost_, playing);
}

void RaceEffectPlayer::ToggleBoosterRound(const Player& player, bool playing) {
  Toggle(player, "boosterRing", ring_, playing);
}

void RaceEffectPlayer::SetSpeedParticles(const Player& player, bool playing, const glm::quat& rotation) {
  Toggle(player, "speedLines", speedLines_, playing);
  // Comes after Toggle, which may only now have made the object that the Ref points to.
  if (GameObject* lines = speedLines_.get(); lines && playing) lines->transform().SetRotation(rotation);
}

}  // namespace zeno
