// The pawn's base race operations: attacks, the leader's crown, currency carried in the race, looks
// (vehicle and riders), name and place. Death, respawn, the finish run-out and places are the race
// events' (PawnRaceEvents); the pawn's operations hand over to them.
#include <cmath>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/power_up.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/path_node.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_finish.h"

namespace zeno {

namespace {

// ToggleRewardObject uses this one runner both to stop and to start the crown's hiding sequence.
Component* SequenceRunnerFor(Pawn& pawn) {
  GameLogic* logic = The::gameLogic.get();
  return logic ? static_cast<Component*>(logic) : static_cast<Component*>(&pawn);
}

}  // namespace

void Pawn::Attack(float attackDirection) {
  // timeSinceAttack holds the clock time of the last attack, not the time elapsed, and zero or
  // less means no wait. After an attack at 10.0, further ones are ignored up to and including
  // 10.5.
  if (timeSinceAttack > 0 && Clock() <= timeSinceAttack + 0.5f) return;
  // A direction of exactly 0 counts as right.
  FireOnRiders(attackDirection < 0 ? ATTACK_LEFT_TRIGGER : ATTACK_RIGHT_TRIGGER);
  timeSinceAttack = Clock();
}

// --- death, respawn and the finish: the race events own them

void Pawn::Death(glm::vec3 ragdollVelocity, DeathType type, Pawn* killerPawn) {
  PawnRaceEvents::Death(*this, ragdollVelocity, type, killerPawn);
}

void Pawn::Respawn() {
  PawnRaceEvents::Respawn(*this);
}

void Pawn::RespawnReappear() {
  PawnRaceEvents::Reappear(*this);
}

void Pawn::CrossFinishline() {
  PawnRaceEvents::CrossFinishline(*this);
}

void Pawn::SetFinishAnimations() {
  PawnRaceEvents::SetFinishAnimations(*this);
}

void Pawn::Win() {
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    // Each rider draws its own emote, set before the trigger so that it is in place when the win
    // starts.
    rider->animator->SetInteger(EMOTE_ID_INTEGER, Random::Range(0, 7));
    rider->animator->SetTrigger(WIN_TRIGGER);
  }
}

void Pawn::Lose() {
  PawnRaceEvents::Lose(*this);
}

// --- crown, currency, name, place, weapon

void Pawn::GenerateRewardObject() {
  if (rewardObject) engine().Destroy(*rewardObject);
  // Cleared at once, because the returns below would otherwise leave a pointer to the destroyed
  // crown.
  rewardObject = nullptr;
  ResourceManager* resources = The::resources.get();
  const Template* crown = resources ? resources->templates.crownPawnReward : nullptr;
  if (!crown || !crown->valid()) return;
  GameObject& made = crown->Instantiate(infoPoint ? infoPoint : &transform());
  made.transform().SetLocalPosition(glm::vec3(0));
  made.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  made.transform().SetLocalScale(glm::vec3(1));
  // Made hidden; ToggleRewardObject switches it on.
  made.SetActive(false);
  rewardObject = &made;
}

void Pawn::ToggleRewardObject(bool toggle) {
  // The crown is made on first use. If there is no template for it, the toggle does nothing.
  if (!rewardObject) GenerateRewardObject();
  if (!rewardObject) return;
  Component* runner = SequenceRunnerFor(*this);
  // A hide still waiting is cancelled, or a crown shown again within a quarter second would be
  // switched off.
  if (rewardHiding_ != 0) runner->StopSequence(rewardHiding_);
  rewardHiding_ = 0;
  auto* animator = rewardObject->GetComponent<PawnAnimator>();
  if (toggle) {
    rewardObject->SetActive(true);
    if (animator) animator->SetTrigger(ENABLE_TRIGGER);
    return;
  }
  if (animator) animator->SetTrigger(DISABLE_TRIGGER);
  // A crown that is already off needs no delayed hiding.
  if (rewardObject->activeSelf())
    rewardHiding_ = runner->StartSequence(RewardDisableSequence(Ref<GameObject>(rewardObject)));
}

// Leaves a quarter second after the disable trigger before the object goes off. The crown may be
// destroyed and remade during the wait, so it is held by a Ref and looked up again afterwards.
Task Pawn::RewardDisableSequence(Ref<GameObject> reward) {
  co_await Wait::Seconds(0.25);
  if (GameObject* object = reward.get()) object->SetActive(false);
}

// The amount is added as it comes, so a negative one takes currency away and the total may fall
// below zero.
void Pawn::AddCurrency(CurrencyType currencyType, float amount) {
  switch (currencyType) {
    case CurrencyType::Coins:
      coins += amount;
      return;
    case CurrencyType::Gems:
      gems += amount;
      return;
  }
  // Reached only by a value outside the handled cases, since both of them return.
  log::Error("Pawn::AddCurrency: currencyType {} out of range", static_cast<int>(currencyType));
}

void Pawn::SetRacePosition(int newPos, bool force) {
  PawnRaceEvents::SetRacePosition(*this, newPos, force);
}

void Pawn::SetPawnName(const std::string& newName) {
  pawnName = newName;
}

void Pawn::RemoveWeapon() {
  if (!powerUp) {
    powerUpActive = false;
    return;
  }
  // Weapon and magnet share the one powerUp slot, so a request to remove the weapon must leave a
  // magnet in place.
  if (powerUp->type == PowerUpType::Magnet) return;
  DropPowerUp();
}

void Pawn::SetWeapon(const Template& weaponTemplate) {
  CarryPowerUp(weaponTemplate);
}

void Pawn::SetMagnet(const Template& magnetTemplate) {
  CarryPowerUp(magnetTemplate);
}

void Pawn::RemoveMagnet() {
  // The reverse of RemoveWeapon: a weapon stays. With nothing carried, powerUpActive is left as it
  // is.
  if (!powerUp || powerUp->type == PowerUpType::Weapon) return;
  DropPowerUp();
}

void Pawn::CarryPowerUp(const Template& powerUpTemplate) {
  // Only one power-up is carried at a time, so a new magnet replaces a weapon and the other way
  // round.
  if (powerUp) engine().Destroy(powerUp->gameObject());
  powerUp = nullptr;
  // Already set while the power-up is being made and set up; withdrawn below if the template turns
  // out to have none.
  powerUpActive = true;
  Transform* holder = graphicsHolder ? graphicsHolder : &transform();
  GameObject& made = powerUpTemplate.Instantiate(holder->position(), holder->rotation(), holder);
  powerUp = made.GetComponent<PowerUp>();
  if (!powerUp) {
    log::Error("Power-up template {} carries no power-up", powerUpTemplate.name());
    // Without a PowerUp component nothing would keep track of the object, so it is removed again.
    engine().Destroy(made);
    powerUpActive = false;
    return;
  }
  powerUp->Setup(*this);
}

void Pawn::DropPowerUp() {
  powerUpActive = false;
  if (powerUp) engine().Destroy(powerUp->gameObject());
  powerUp = nullptr;
}

// --- looks

void Pawn::DestroyCharSkins() {
  // The vehicle lets go of its riders before they are destroyed. SetSkin has already cleared
  // vehicleSkin when it calls this, so the step is skipped there.
  if (vehicleSkin) vehicleSkin->ReleaseRiders();
  for (CharSkin* rider : charSkins)
    if (rider) engine().Destroy(rider->gameObject());
  charSkins.clear();
}

void Pawn::SetSkin(const Template* vehicleTemplate) {
  // The old vehicle and its riders go before the new template is checked, so a null template
  // strips the pawn bare.
  if (vehicleSkin) engine().Destroy(vehicleSkin->gameObject());
  vehicleSkin = nullptr;
  DestroyCharSkins();
  if (!vehicleTemplate || !vehicleTemplate->valid()) return;
  Transform* holder = graphicsHolder ? graphicsHolder : &transform();
  GameObject& made = vehicleTemplate->Instantiate(holder->position(), holder->rotation(), holder);
  vehicleSkin = made.GetComponent<PawnSkin>();
  if (!vehicleSkin) {
    log::Error("Pawn::SetSkin: template \"{}\" has no vehicle", vehicleTemplate->name());
    return;
  }
  vehicleSkin->Setup(this);
  // A board put on while the pawn is already under way rocks and rolls at once, as the old one did.
  if (vehicleSkin->animator) vehicleSkin->animator->SetBool(PawnSkin::MOVING_BOOL, driving);
  // With no rider in the registry the vehicle goes out empty rather than seating nothing.
  ResourceManager* resources = The::resources.get();
  // Every new vehicle starts with the registry's first rider; a later SetCharSkin call replaces
  // it.
  if (resources && !resources->allCharSkins.empty()) SetCharSkin(resources->allCharSkins.front());
}

void Pawn::SetCharSkin(const Template* charTemplate) {
  // Checked before anything is destroyed, so an unusable template or a vehicle without seats
  // leaves the present riders alone.
  if (!vehicleSkin || vehicleSkin->charSkinHolders.empty() || !charTemplate || !charTemplate->valid()) return;
  DestroyCharSkins();
  charsAttached = true;
  for (size_t i = 0; i < vehicleSkin->charSkinHolders.size(); ++i) {
    Transform* seat = vehicleSkin->charSkinHolders[i].transform;
    // Seats without a transform stay empty, so charSkins can be shorter than the seat list.
    if (!seat) continue;
    GameObject& made = charTemplate->Instantiate(seat->position(), seat->rotation(), seat);
    auto* rider = made.GetComponent<CharSkin>();
    if (!rider) rider = &made.AddComponent<CharSkin>();
    // The seat's index, not the rider's place in charSkins: if seat 1 of three has no transform,
    // the second rider gets 2.
    rider->parentHolder = static_cast<int>(i);
    rider->originalScale = seat->localScale();
    rider->Setup(this);
    // Painted after Setup, which adds the skeleton's parts to the list of team-coloured renderers.
    if (teamSkin) PaintRider(*rider);
    charSkins.push_back(rider);
  }
  // Runs once all riders are in charSkins, since it goes through that list.
  RefreshCharSkinAnimators();
  vehicleSkin->UpdateGraphics();
}

void Pawn::SetTeamSkin(const Template* newSkin) {
  // Remembered so that riders seated later are painted too. A null skin changes no colours now:
  // the trail, vehicle and riders keep what they have.
  teamSkin = newSkin;
  const auto* colour = newSkin ? newSkin->record<TeamSkin>() : nullptr;
  // Shows on the ribbon at the next ApplyTrail.
  if (colour && effects) effects->defaultGradient = colour->trailGradient;
  // The vehicle too: a colour switch would otherwise leave the board in the old colour.
  if (vehicleSkin) PaintTeamColour(vehicleSkin->teamColorRenderers, teamSkin);
  for (CharSkin* rider : charSkins)
    if (rider) PaintRider(*rider);
}

void Pawn::PaintTeamColour(const std::vector<MeshRenderer*>& renderers, const Template* skin) {
  const auto* colour = skin ? skin->record<TeamSkin>() : nullptr;
  // Without a colour record or material the renderers keep their present material.
  if (!colour || !colour->material) return;
  for (MeshRenderer* renderer : renderers)
    if (renderer) renderer->SetSharedMaterial(colour->material);
}

void Pawn::PaintRider(CharSkin& rider) const {
  PaintTeamColour(rider.teamColorRenderers, teamSkin);
}

void Pawn::RefreshCharSkinAnimators() {
  for (CharSkin* rider : charSkins) {
    if (!rider || !rider->animator) continue;
    PawnAnimator& animator = *rider->animator;
    if (vehicleSkin) {
      // Posture comes from the vehicle, so all its riders share it, while the cycle offset below
      // belongs to the seat and can set riders apart.
      animator.SetInteger(POSTURE_ID, static_cast<int>(vehicleSkin->characterPosition));
      const int seat = rider->parentHolder;
      // parentHolder is -1 until a rider is seated, so it must be checked before it is used as an
      // index.
      if (seat >= 0 && seat < static_cast<int>(vehicleSkin->charSkinHolders.size()))
        animator.SetFloat(CYCLE_OFFSET_FLOAT,
                          vehicleSkin->charSkinHolders[static_cast<size_t>(seat)].animationOffset);
    }
    animator.SetBool(FLIPPING_BOOL, false);
    animator.SetBool(FLAILING_BOOL, false);
  }
  // Comes after the resets above, so that nothing it sets on the animators is overwritten by them.
  SetFinishAnimations();
}

}  // namespace zeno
