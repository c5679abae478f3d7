/*
 * Drives a pawn through the events of a race. Death strips power-ups, throws the riders and the
 * wreck, then hands over to Respawn, whose sequence waits, slides the pawn back along the track
 * and makes it reappear. CrossFinishline starts a run-out that steers to a stop point and ends in
 * win or lose animations, and GrabThrowObject starts a sequence that kills another pawn and flings
 * its riders. The longer actions are coroutines that hold Refs and test them again after a wait,
 * because the pawn, player or rider may be gone by then. State is shared through flags on the
 * pawn, such as dead, raceFinished and grabThrowing, and through one list of stop points already
 * handed out.
 */
#include "racers/pawn_race_events.h"

#include "config/orvo_game_config.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "racers/opponent.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_track.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/race_hud.h"
#include "racers/race_logic.h"
#include "racers/race_sound_requests.h"
#include "racers/ragdoll.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"
#include "track/path_node.h"
#include "track/race_track.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_finish.h"
#include "track/world.h"

namespace zeno {

namespace {

// The ease-out of the respawn move: fast first, settling at the end.
const math::Curve& RespawnEase() {
  static const math::Curve curve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  return curve;
}

// Null when the pawn has no riders or its first slot is empty, and also when that rider has no
// animator, so callers test the result.
PawnAnimator* FirstRiderAnimator(const Pawn& pawn) {
  if (pawn.charSkins.empty() || !pawn.charSkins.front()) return nullptr;
  return pawn.charSkins.front()->animator;
}

void SetBoolOnRiders(Pawn& pawn, int id, bool value) {
  for (CharSkin* rider : pawn.charSkins)
    if (rider && rider->animator) rider->animator->SetBool(id, value);
}

// Adds to the list without clearing it, so Death can gather several subtrees into one flash.
void AppendRenderers(Transform* root, std::vector<MeshRenderer*>& renderers) {
  if (!root) return;
  for (MeshRenderer* renderer : root->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    renderers.push_back(renderer);
}

// A bone of a rider's skeleton, looked up by name anywhere below the rider.
Transform* FindBone(Transform& root, std::string_view name) {
  // Depth first, with the root itself tested before its children: when a name occurs twice, the
  // first one met wins.
  if (root.gameObject().name() == name) return &root;
  for (Transform* child : root.children())
    if (Transform* found = FindBone(*child, name)) return found;
  return nullptr;
}

// A null node, or a node without an owning piece, counts as allowed; only a piece that says no
// blocks a respawn.
bool AllowsRespawn(const PathNode* node) {
  return !node || !node->owner || node->owner->canRespawnOn;
}

// The track distance of the finish piece's centre, else a little past the finish node.
float FinishCenter(const Pawn& pawn) {
  const PawnTrack track = PawnTrack::Of(pawn);
  if (track.hasNodes()) {
    for (PathNode* node : *track.pathNodes) {
      // The first finish node on the path decides. If its owner is no finish piece, or has no
      // centre node, a node at 480 gives 500.
      if (!node || node->nodeType != PathNode::PathNodeType::Finish) continue;
      if (auto* piece = dynamic_cast<FinishTrackPiece*>(node->owner); piece && piece->centerNode)
        return piece->centerNode->position;
      return node->position + 20;
    }
  }
  return pawn.position.z + 20;
}

bool OnBonusTrack(const Pawn& pawn) {
  return pawn.Service<RaceTrack>().IsBonusTrack();
}

Task RespawnSequence(Ref<Pawn> pawn) {
  if (!pawn) co_return;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float respawnTime =
      PawnRaceEvents::IsPlayer(*pawn) ? config.playerRespawnTime : config.opponentRespawnTime;
  pawn->velocity = glm::vec3(0);
  // A step of 0 leaves t at 0 for a normal duration, but gives 1 for a respawn time of 0 or less,
  // which skips the wait altogether.
  for (float t = PawnRaceEvents::Advance(0, 0, respawnTime); t < 1;) {
    co_await Wait::NextFrame();
    if (!pawn) co_return;
    t = PawnRaceEvents::Advance(t, Time::deltaTime(), respawnTime);
  }

  pawn->SwitchPhysicsMode(Pawn::PhysicsMode::HalfPipe);
  // Read after the wait, so the move starts from wherever the pawn has come to rest by now rather
  // than from the place of death.
  const glm::vec3 start = pawn->position;
  const PawnTrack track = PawnTrack::Of(*pawn);
  // Without path nodes only the start of the track limits the way back: a wreck at 60 gives max(0,
  // 60 - 100) = 0.
  const float backZ = track.hasNodes() ? PawnRaceEvents::RespawnDistance(*track.pathNodes, start.z)
                                       : std::max(0.0f, start.z - PawnRaceEvents::RESPAWN_BACK_DISTANCE);
  const float lateral = PawnRaceEvents::RESPAWN_LATERAL_RANGE;
  const glm::vec3 end{Random::Range(-lateral, lateral), 0, backZ};
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    if (!pawn) co_return;
    t = PawnRaceEvents::Advance(t, Time::deltaTime(), PawnRaceEvents::RESPAWN_MOVE_TIME);
    pawn->position = math::LerpUnclamped(start, end, RespawnEase().Evaluate(t));
  }
  // The path follows a moving pawn one node per step; after a long move back it would still sit on
  // the piece of the death (a hole, say), so the pawn takes up its new segment at once.
  pawn->SetPositionOnTrack(end);
  co_await Wait::Seconds(PawnRaceEvents::RESPAWN_SETTLE_TIME);
  // The settling wait may have outlived the pawn, so the pointer is fetched anew before use.
  Pawn* p = pawn.get();
  if (!p) co_return;
  // Seated before the pawn's own reappearance so every pawn class gets its riders back.
  PawnRagdoll::AttachCharSkins(*p);
  p->RespawnReappear();
}

Task JumpOffSequence(Ref<Pawn> pawn) {
  Pawn* p = pawn.get();
  if (!p || p->charSkins.empty() || !p->charSkins.front()) co_return;
  // The rider gets its own Ref because it can go away separately from the pawn, and the loops
  // below test both.
  Ref<CharSkin> rider(p->charSkins.front());
  Transform* holder = rider->transform().parent();
  const glm::vec3 start = rider->transform().position();
  const glm::quat pathRotation = p->pathSpace ? p->pathSpace->rotation() : glm::quat(1, 0, 0, 0);
  // A fixed 1.9 units sideways from the start, turned by a random yaw from 0 to 180 degrees and
  // then into the path's frame. The height is then replaced by that of the path's origin, so the
  // rider lands at track level.
  glm::vec3 landing = start + pathRotation * math::Euler(0, Random::Range(0.0f, 180.0f), 0) *
                                  glm::vec3(PawnRaceEvents::JUMP_OFF_DISTANCE, 0, 0);
  if (p->pathSpace) landing.y = p->pathSpace->position().y;
  const glm::quat holderStart = holder ? holder->localRotation() : glm::quat(1, 0, 0, 0);
  if (rider->animator) rider->animator->SetBool(Pawn::FLAILING_BOOL, true);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    if (!pawn || !rider) co_return;
    // The doubled step over a duration of 1 makes the jump last half a second.
    t = PawnRaceEvents::Advance(t, 2 * Time::deltaTime(), 1);
    // Half a sine wave on top of the straight line: 0 at t = 0, the full height of 2 at t = 0.5,
    // and back to 0 at t = 1.
    const float hop = PawnRaceEvents::JUMP_OFF_HEIGHT * std::sin(t * 180 * math::DEG2RAD);
    rider->transform().SetPosition(math::Lerp(start, landing, t) + glm::vec3(0, hop, 0));
    // The seat turns back to no local rotation during the jump, so a tilt of the seat is gone by
    // the landing.
    if (holder) holder->SetLocalRotation(math::Slerp(holderStart, glm::quat(1, 0, 0, 0), t));
  }
  if (rider->animator) {
    rider->animator->SetTrigger(Pawn::LANDING_ON_FEET_TRIGGER);
    rider->animator->SetBool(Pawn::FLAILING_BOOL, false);
  }
  PawnRaceEvents::SetFinishAnimations(*pawn);
  // Pins the rider to its landing point frame after frame, since it was not detached from its seat
  // and would otherwise be carried along when the pawn moves. The loop ends by itself only once
  // the rider is gone.
  while (rider) {
    rider->transform().SetPosition(landing);
    co_await Wait::NextFrame();
  }
}

// Run-out stop points handed out this race. Drawn independently, two could fall within a pawn of
// each other: the later pawn would then bump the stopped one for ever and never settle.
std::vector<std::pair<Ref<Pawn>, glm::vec3>>& TakenStopPoints() {
  static std::vector<std::pair<Ref<Pawn>, glm::vec3>> taken;
  return taken;
}

// Counts the first draw too, so at most 11 redraws follow. After those the last point is accepted
// even if it is still close to another.
constexpr int STOP_POINT_DRAWS = 12;

// Compares on the ground plane only, ignoring height. Two points are too close when two circles of
// a pawn's radius around them would overlap.
bool StopPointTaken(const glm::vec3& stop) {
  for (const auto& [pawn, point] : TakenStopPoints())
    if (glm::length(glm::vec2(point.x - stop.x, point.z - stop.z)) < 2 * Pawn::RADIUS) return true;
  return false;
}

glm::vec3 ClearStopPoint(Pawn& pawn, bool isPlayer, float centerZ) {
  auto& taken = TakenStopPoints();
  // Pawns of an earlier scene have gone (their refs read null); a pawn drawing again gives its old one up.
  std::erase_if(taken, [&pawn](const auto& entry) { return !entry.first || entry.first.get() == &pawn; });
  glm::vec3 stop = PawnRaceEvents::FinishStopPoint(isPlayer, centerZ);
  // The player's point is fixed, so redrawing could not change it. It is still recorded below, and
  // later opponents keep clear of it.
  for (int draw = 1; draw < STOP_POINT_DRAWS && !isPlayer && StopPointTaken(stop); ++draw)
    stop = PawnRaceEvents::FinishStopPoint(isPlayer, centerZ);
  taken.emplace_back(Ref<Pawn>(&pawn), stop);
  return stop;
}

bool IsSkating(const Pawn& pawn) {
  return pawn.vehicleSkin && pawn.vehicleSkin->characterPosition == PawnSkin::CharacterPositionType::Skating;
}

Task CrossFinishlineSequence(Ref<Pawn> pawn) {
  const bool isPlayer = pawn && PawnRaceEvents::IsPlayer(*pawn);
  // Each pass is one run-out. If cheap mode comes on midway, the inner loop ends and the pawn goes
  // back to waiting, then draws a new stop point when it resumes.
  for (;;) {
    // Far ahead of the player the pawn waits, still, until the player comes within range.
    while (pawn && pawn->cheapMode) {
      pawn->velocity = glm::vec3(0);
      co_await Wait::NextFrame();
    }
    Pawn* p = pawn.get();
    if (!p) co_return;
    if (PawnAnimator* animator = FirstRiderAnimator(*p)) animator->SetTrigger(Pawn::RESET_TRIGGER);
    p->velocity = {p->velocity.x, -5, p->velocity.z};
    const glm::vec3 stop = ClearStopPoint(*p, isPlayer, FinishCenter(*p));
    bool endReached = false;
    while ((p = pawn.get()) && !p->cheapMode) {
      // The fixed step matches the wait at the end of the loop, which resumes once per physics
      // step.
      const float dt = Time::fixedDeltaTime();
      const glm::vec2 toStop{stop.x - p->position.x, stop.z - p->position.z};
      const float d = glm::length(toStop);
      if (d > PawnRaceEvents::FINISH_NEAR) {
        // Turns the mathematical angle into a heading measured from the track's forward axis: a
        // stop straight ahead gives 90 - 90 = 0, one directly towards positive x gives 90 - 0 =
        // 90.
        p->directionTarget = 90 - std::atan2(toStop.y, toStop.x) * math::RAD2DEG;
        // Throttle fades out on the approach: 1.5 from a distance of 5 upwards, 0.75 at 3.5, and 0
        // at the near limit of 2.
        p->Accelerate(dt, 1.5f * math::Clamp01((d - PawnRaceEvents::FINISH_NEAR) / 3), true);
        if (p->pathLocalPosition.y < 16) {
          // Drag in proportion to speed: at a step of 0.02 the horizontal velocity loses 2 percent
          // each time.
          p->velocity.x -= p->velocity.x * dt;
          p->velocity.z -= p->velocity.z * dt;
        }
      } else {
        p->accelerating = false;
        // Inside the near range the pawn swings round to heading 180, facing back down the track.
        p->directionTarget = math::LerpAngle(p->directionTarget, 180, 5 * dt);
        // Runs until the stop is reached once, so the pull towards the point and the finish
        // animation do not start again while the loop goes on.
        if (!endReached) {
          p->position = math::Lerp(p->position, stop, 2 * dt);
          if (glm::length(glm::vec2(p->velocity.x, p->velocity.z)) < PawnRaceEvents::FINISH_STOPPED_SPEED) {
            endReached = true;
            // Skaters stay on and celebrate at once. Other riders jump off first, and
            // JumpOffSequence plays the same animations after the landing.
            if (IsSkating(*p))
              PawnRaceEvents::SetFinishAnimations(*p);
            else
              p->StartSequence(JumpOffSequence(pawn));
            // An opponent is frozen and its sequence ends here. The player's loop carries on,
            // still turning the pawn and able to drive it back if it is pushed away from the stop.
            if (!isPlayer && !p->cheapMode) {
              p->velocity = glm::vec3(0);
              p->isStatic = true;
              co_return;
            }
          }
        }
      }
      co_await Wait::PhysicsSteps(1);
    }
  }
}

Task GrabThrowSequence(Ref<Player> player, Ref<Pawn> grabbed) {
  {
    // These raw pointers live in a block of their own so that they cannot be used after the first
    // wait, when either pawn may be gone.
    Player* p = player.get();
    Pawn* g = grabbed.get();
    if (!p || !g) {
      // GrabThrowObject has already set the flag. Left set, it would block further grabs by this
      // player.
      if (p) p->grabThrowing = false;
      co_return;
    }
    g->beingGrabbed = true;
    // Remembers that this grab may earn a place: either the player has finished, or the victim has
    // while the player is not first.
    if (p->raceFinished || (g->raceFinished && p->racePosition != 1)) p->grabbedOnFinish = true;
    if (PawnAnimator* animator = FirstRiderAnimator(*p)) animator->SetTrigger(Player::GRAB_THROW_TRIGGER);
  }
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    if (!player) co_return;
    t = PawnRaceEvents::Advance(t, Time::deltaTime(), 0.1f);
  }

  // The throw: the grabbed pawn dies and its first rider is held in the player's hands.
  if (Pawn* g = grabbed.get()) {
    // The death has to come first, because it detaches and throws the riders; Hold then takes them
    // over for the player's hands.
    g->Death(player->worldSpaceVelocity * 0.3f, Pawn::DeathType::BruhGrab, player.get());
    for (CharSkin* rider : g->charSkins)
      if (rider) PawnRagdoll::Hold(*rider);
  }
  Ref<CharSkin> held(grabbed && !grabbed->charSkins.empty() ? grabbed->charSkins.front() : nullptr);
  Ref<CharSkin> thrower(!player->charSkins.empty() ? player->charSkins.front() : nullptr);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    Player* p = player.get();
    if (!p) co_return;
    const float dt = Time::deltaTime();
    t = PawnRaceEvents::Advance(t, dt, PawnRaceEvents::GRAB_HOLD_TIME);
    // Without a thrower there is nothing to pose, but the hold time still runs down, so the throw
    // comes at the same moment.
    if (!thrower) continue;
    Transform* handR = FindBone(thrower->transform(), "handR");
    Transform* handL = FindBone(thrower->transform(), "handL");
    if (held && handR && handL) {
      const glm::vec3 across = handL->position() - handR->position();
      // With the hands in almost the same spot there is no direction to look along, so the last
      // rotation is kept.
      if (glm::length(across) > 1e-4f)
        held->transform().SetRotation(math::LookRotation(across) * math::Euler(90, 0, 0));
      // One hand span beyond the right hand, on the line through both: with the left hand at 0 and
      // the right at 1, the rider is held at 2.
      held->transform().SetPosition(2.0f * handR->position() - handL->position());
    }
    if (Pawn* target = p->GetNearestThrowTarget(); target && p->pathSpace) {
      const glm::vec3 toTarget =
          p->pathSpace->InverseTransformDirection(target->transform().position() - p->transform().position());
      // The bearing of the target in path space, less the player's own heading: a target 3 across
      // and 3 ahead lies at 45 degrees, and with the player heading 10 the thrower turns 35.
      const float yaw = std::atan2(toTarget.x, toTarget.z) * math::RAD2DEG - p->direction;
      thrower->transform().SetLocalRotation(glm::normalize(
          glm::slerp(thrower->transform().localRotation(), math::Euler(0, yaw, 0), math::Clamp01(15 * dt))));
    }
  }

  Player* p = player.get();
  if (!p) co_return;
  if (p->grabbedOnFinish) {
    // First place has no place above it: a leader's throw at the finish keeps place 1.
    if (p->racePosition > 1) p->SetRacePosition(p->racePosition - 1, true);
    p->grabbedOnFinish = false;
  }
  PawnRaceEvents::PlaySound(*p, "throwObject", p->transform().position());
  // Up 15 and forward at the player's speed plus 50, turned into world space: at a speed of 20 the
  // riders leave at 70 forward.
  const glm::vec3 w = p->transform().rotation() * glm::vec3(0, 15, glm::length(p->velocity) + 50);
  const glm::vec3 along = glm::length(w) > 0 ? glm::normalize(w) : glm::vec3(0);
  const Transform& hands = p->transform();
  // One unit further along the throw from the nominal hand point, whatever pose the animation has
  // reached.
  const glm::vec3 release = hands.position() + hands.rotation() * PawnRaceEvents::THROW_FROM + along;
  const glm::quat lying = math::LookRotation(hands.rotation() * glm::vec3(-1, 0, 0)) * math::Euler(90, 0, 0);
  if (Pawn* g = grabbed.get()) {
    for (CharSkin* rider : g->charSkins) {
      if (!rider) continue;
      rider->transform().SetPositionAndRotation(release, lying);
      const glm::vec3 axis = PawnRaceEvents::RandomUnitDirection();
      // Each rider draws its own axis and a whole-number spin from 10 to 13, so several riders
      // tumble differently from the same point.
      PawnRagdoll::Fling(*rider, w, axis * static_cast<float>(Random::Range(10, 14)));
    }
  }
  co_await Wait::Seconds(0.2);
  if (thrower) {
    const glm::quat from = thrower->transform().localRotation();
    for (float t = 0; t < 1;) {
      co_await Wait::NextFrame();
      // Leaves the loop instead of the sequence: if only the thrower is gone, the player's
      // grabThrowing flag must still be cleared at the end.
      if (!player || !thrower) break;
      t = PawnRaceEvents::Advance(t, Time::deltaTime(), 0.4f);
      thrower->transform().SetLocalRotation(
          math::Slerp(from, glm::quat(1, 0, 0, 0), player->smoothCurve.Evaluate(t)));
    }
  }
  co_await Wait::Seconds(0.15);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    if (!player) co_return;
    t = PawnRaceEvents::Advance(t, Time::deltaTime(), 0.2f);
  }
  // Cleared last, so with a thrower present a new grab is possible after roughly 0.1 + 0.8 + 0.2 +
  // 0.4 + 0.15 + 0.2 = 1.85 seconds.
  if (Player* done = player.get()) done->grabThrowing = false;
}

}  // namespace

// The values follow the order of the fields in DeathEffect: sound, kick, lowest spin, spin limit,
// flash, explosion. An empty sound plays nothing, and equal spin bounds mean no spin.
PawnRaceEvents::DeathEffect PawnRaceEvents::EffectOf(Pawn::DeathType type) {
  switch (type) {
    case Pawn::DeathType::Explosion:
      return {"vehicleKilled", 14, 8, 14, true, true};
    case Pawn::DeathType::BruhGrab:
      return {"grabObject", 25, 10, 14, true, false};
    case Pawn::DeathType::Fallout:
      return {"pawnFall", 0, 3, 4, false, false};
    case Pawn::DeathType::None:
    case Pawn::DeathType::WallSplat:
      return {"", 0, 0, 0, true, false};
  }
  return {};
}

// ---------------------------------------------------------------- death and respawn

void PawnRaceEvents::Death(Pawn& pawn, glm::vec3 ragdollVelocity, Pawn::DeathType type,
                           Pawn* /*killerPawn*/) {
  if (pawn.dead || pawn.cheapMode) return;
  pawn.ResetFlipping();
  pawn.beingGrabbed = false;
  // A power-up ends with its pawn's life, so a respawned pawn does not pull coins it never earned.
  pawn.RemoveMagnet();
  pawn.RemoveWeapon();
  if (auto* player = dynamic_cast<Player*>(&pawn)) {
    player->Service<RaceEffects>().SetSpeedParticles(*player, false, glm::quat(1, 0, 0, 0));
    player->speedParticlesPlaying = false;
  }
  pawn.ToggleSkidding(false);
  pawn.ToggleRigidbodyPhysics(true);
  // The disabled collider reports no trigger exit, so the liquid is left here.
  if (pawn.inLiquid) pawn.LeaveLiquid();
  pawn.deathType = type;

  const DeathEffect effect = EffectOf(type);
  const glm::vec3 center = pawn.transform().position();
  if (!effect.sound.empty()) {
    // In a fall the sound comes from the first rider if there is one, otherwise from the pawn's
    // centre.
    const bool onRider =
        type == Pawn::DeathType::Fallout && !pawn.charSkins.empty() && pawn.charSkins.front();
    PlaySound(pawn, effect.sound, onRider ? pawn.charSkins.front()->transform().position() : center);
  }
  if (effect.explosion && !ZenoRallyInitializer::badDevice)
    pawn.Service<RaceEffects>().PlayEffect("explosion", center, glm::quat(1, 0, 0, 0));
  // The upper bound is excluded, so an explosion spins at 8 to 13 and a fall at exactly 3. Equal
  // bounds skip the draw.
  const float spin = effect.spinMax > effect.spinMin
                         ? static_cast<float>(Random::Range(effect.spinMin, effect.spinMax))
                         : 0.0f;
  // Combined before the pawn's velocity is cleared below. An explosion at a world velocity of (0,
  // 0, 20) gives (0, 14, 20) plus the caller's ragdoll velocity.
  const glm::vec3 v = pawn.worldSpaceVelocity + glm::vec3(0, effect.kick, 0) + ragdollVelocity;

  if (!pawn.charSkins.empty()) {
    PawnRagdoll::DetatchCharSkins(pawn);
    PawnRagdoll::Throw(pawn, v, spin);
    SetBoolOnRiders(pawn, Pawn::FLIPPING_BOOL, false);
    SetBoolOnRiders(pawn, Pawn::FLAILING_BOOL, true);
    // A fall does not flash. For other deaths the riders and the vehicle graphics go into one
    // list, and an empty list is not sent.
    if (type != Pawn::DeathType::Fallout) {
      std::vector<MeshRenderer*> renderers;
      for (CharSkin* rider : pawn.charSkins)
        if (rider) AppendRenderers(&rider->transform(), renderers);
      AppendRenderers(pawn.graphicsHolder, renderers);
      if (GameLogic* logic = The::gameLogic.get(); logic && !renderers.empty())
        logic->FlashRenderers(renderers);
    }
  }
  if (RigidBody* body = pawn.body) {
    // The wreck gets the same velocity and spin rate as the riders, though about a random axis of
    // its own.
    body->SetVelocity(v);
    body->SetAngularVelocity(spin * RandomUnitDirection());
    body->SetMaxAngularVelocity(MAX_RAGDOLL_SPIN);
  }
  pawn.ToggleRewardObject(false);
  pawn.velocity = glm::vec3(0);
  // This call sets the dead flag, which is what makes a second Death do nothing. Setting it
  // earlier would make Respawn return without starting the sequence.
  Respawn(pawn);
}

void PawnRaceEvents::Respawn(Pawn& pawn) {
  if (pawn.dead) return;
  pawn.dead = true;
  if (IsPlayer(pawn)) {
    const TrackPieceContent* content =
        pawn.currentTrackPiece ? pawn.currentTrackPiece->trackPieceContent : nullptr;
    // The name stays empty when the pawn is on no piece or the piece has no content; the reports
    // are sent all the same.
    const std::string name = content ? content->gameObject().name() : std::string();
    GameServices& services = GameServices::Current();
    services.ReportTrackChunkStarted(name, 1);
    services.ReportTrackChunkFailed(name, 1);
    services.ReportTrackChunkCompleted(name, 1);
  }
  // The sequence gets a Ref because its runner may be the game logic, which can outlive the pawn.
  SequenceRunner(pawn).StartSequence(RespawnSequence(Ref<Pawn>(&pawn)));
}

void PawnRaceEvents::Reappear(Pawn& pawn) {
  pawn.dead = false;
  // From where the wreck lay to the respawn point is a jump, not a slide.
  pawn.transform().ResetInterpolation();
  pawn.SnapDirection(0);
  PawnRagdoll::AttachCharSkins(pawn);
  pawn.ToggleRigidbodyPhysics(false);
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider || !rider->animator) continue;
    // Posture and flags are restored together: Death left the riders flailing, and they must
    // return to the vehicle's sitting or standing pose.
    if (pawn.vehicleSkin)
      rider->animator->SetInteger(Pawn::POSTURE_ID, static_cast<int>(pawn.vehicleSkin->characterPosition));
    rider->animator->SetBool(Pawn::FLIPPING_BOOL, false);
    rider->animator->SetBool(Pawn::FLAILING_BOOL, false);
  }
  if (pawn.effects) pawn.effects->PlayEngineSound();
  pawn.grounded = false;
  pawn.velocity = glm::vec3(0);
  pawn.StopAccelerating();
}

float PawnRaceEvents::Advance(float t, float step, float duration) {
  // Written as a negated comparison so that a NaN duration also counts as finished. The cap at 1
  // lets the callers' loops end on exactly their final value.
  if (!(duration > 0)) return 1;
  return std::min(1.0f, t + step / duration);
}

float PawnRaceEvents::RespawnDistance(const std::vector<PathNode*>& pathNodes, float deathZ) {
  if (pathNodes.empty() || !pathNodes.front()) return std::max(0.0f, deathZ - RESPAWN_BACK_DISTANCE);
  // Not before the first node of the path, even when the distance back would reach past it.
  const float target = std::max(pathNodes.front()->position, deathZ - RESPAWN_BACK_DISTANCE);
  // The binary search needs the nodes in ascending order of position. It finds the first node
  // beyond the target, so the one before it starts the piece the target lies on.
  const auto after =
      std::upper_bound(pathNodes.begin(), pathNodes.end(), target,
                       [](float z, const PathNode* node) { return node && z < node->position; });
  // With nodes at 0, 50, 100 and 150 and a death at 180, the target is 80, the search stops at
  // 100, and the index is 1. A target before every node is held at index 0.
  const size_t at = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (after - pathNodes.begin()) - 1));
  if (AllowsRespawn(pathNodes[at])) return target;
  for (size_t j = at + 1; j < pathNodes.size(); ++j) {
    if (!pathNodes[j] || !AllowsRespawn(pathNodes[j])) continue;
    float z = pathNodes[j]->position;
    if (j + 1 < pathNodes.size() && pathNodes[j + 1])
      z += std::min(RESPAWN_PIECE_MARGIN, 0.5f * (pathNodes[j + 1]->position - z));
    return z;
  }
  // Walks back from the piece before the target's. The test comes before the decrement, so an
  // index of 0 ends the loop without wrapping round.
  for (size_t j = at; j-- > 0;)
    if (pathNodes[j] && AllowsRespawn(pathNodes[j])) return pathNodes[j]->position;
  return target;
}

// ---------------------------------------------------------------- the finish

void PawnRaceEvents::CrossFinishline(Pawn& pawn) {
  if (pawn.raceFinished) return;
  // Also what makes later unforced place changes ignored and lets SetFinishAnimations act, so it
  // is set before the run-out starts.
  pawn.raceFinished = true;
  pawn.RemoveWeapon();
  pawn.RemoveMagnet();
  pawn.powerUpActive = false;
  pawn.StopRacing();
  pawn.ToggleSpeedBoost(false, false, nullptr);
  if (RaceLogic* race = The::raceLogic.get()) race->RecordFinish(pawn);
  pawn.StartSequence(CrossFinishlineSequence(Ref<Pawn>(&pawn)));
}

glm::vec3 PawnRaceEvents::FinishStopPoint(bool isPlayer, float centerZ) {
  // The player stops on the centre line at the finish centre; the others spread out beyond it. For
  // a centre at 500 the player gets 500 and opponents 506 to 530.
  if (isPlayer) return {0, 0, centerZ};
  const float x = Random::Range(-FINISH_STOP_LATERAL, FINISH_STOP_LATERAL);
  return {x, 0, centerZ + Random::Range(FINISH_STOP_MIN_AHEAD, FINISH_STOP_MAX_AHEAD)};
}

void PawnRaceEvents::SetFinishAnimations(Pawn& pawn) {
  if (!pawn.raceFinished) return;
  // The place is read when the animation starts, after the run-out, so a forced change made in
  // between still counts.
  if (pawn.racePosition == 1 || OnBonusTrack(pawn))
    pawn.Win();
  else
    Lose(pawn);
}

void PawnRaceEvents::Lose(Pawn& pawn) {
  for (CharSkin* rider : pawn.charSkins) {
    if (!rider || !rider->animator) continue;
    // Draws 0 or 1 for each rider, and sets it before the trigger so the animator has the choice
    // when the trigger fires.
    rider->animator->SetInteger(Pawn::EMOTE_ID_INTEGER, Random::Range(0, 2));
    rider->animator->SetTrigger(Pawn::LOSE_TRIGGER);
  }
}

// ---------------------------------------------------------------- places and the crown

int PawnRaceEvents::ClampPlace(int place, int pawnCount) {
  // A count of 0 means no race is known, so only the lower limit applies; clamping between 1 and 0
  // would be undefined. With 8 pawns, place 0 becomes 1 and place 9 becomes 8.
  if (pawnCount < 1) return std::max(place, 1);
  return std::clamp(place, 1, pawnCount);
}

void PawnRaceEvents::SetRacePosition(Pawn& pawn, int newPos, bool force) {
  if (pawn.raceFinished && !force) return;
  // Kept so the crown and the HUD react to a change only, not to each repeat of the same place.
  const int oldPos = pawn.racePosition;
  pawn.racePosition = ClampPlace(newPos, PawnCount());
  if (!force && !InState(static_cast<int>(GameLogic::GameState::Gameplay))) return;
  if (oldPos == 1 && pawn.racePosition != 1) pawn.ToggleRewardObject(false);
  if (oldPos != 1 && pawn.racePosition == 1) pawn.ToggleRewardObject(true);
  if (oldPos != pawn.racePosition && IsPlayer(pawn)) pawn.Service<RaceHud>().Refresh();
}

// ---------------------------------------------------------------- grab and throw

void PawnRaceEvents::GrabThrowObject(Player& player, Pawn& target) {
  if (player.grabThrowing || &target == &player) return;
  GameLogic* logic = The::gameLogic.get();
  if (player.raceFinished && !(logic && logic->finishThrowTime)) return;
  // Set before the sequence starts, so a second call in the same frame is turned away.
  player.grabThrowing = true;
  player.StartSequence(GrabThrowSequence(Ref<Player>(&player), Ref<Pawn>(&target)));
}

Opponent* PawnRaceEvents::NearestThrowTarget(const Player& player, const std::vector<Opponent*>& opponents) {
  Opponent* nearest = nullptr;
  float best = 0;
  const glm::vec3 from = player.transform().position();
  for (Opponent* opponent : opponents) {
    if (!opponent || opponent->dead || !opponent->gameObject().activeInHierarchy()) continue;
    // Being ahead is judged by track distance, while nearness below is judged in world space.
    if (opponent->position.z <= player.position.z + THROW_TARGET_MIN_AHEAD) continue;
    const float d = glm::distance(from, opponent->transform().position());
    // On equal distances the opponent earlier in the list stays chosen.
    if (nearest && d >= best) continue;
    nearest = opponent;
    best = d;
  }
  return nearest;
}

// ---------------------------------------------------------------- helpers

bool PawnRaceEvents::IsPlayer(const Pawn& pawn) {
  return dynamic_cast<const Player*>(&pawn) != nullptr;
}

bool PawnRaceEvents::InState(int gameState) {
  GameLogic* logic = The::gameLogic.get();
  return logic && static_cast<int>(logic->CurrentGameState()) == gameState;
}

Component& PawnRaceEvents::SequenceRunner(Pawn& pawn) {
  if (GameLogic* logic = The::gameLogic.get(); logic && logic->isActiveAndEnabled()) return *logic;
  return pawn;
}

int PawnRaceEvents::PawnCount() {
  RaceLogic* race = The::raceLogic.get();
  // Returns 0 without a race, which ClampPlace takes as no upper limit.
  return race ? static_cast<int>(race->pawns.size()) : 0;
}

void PawnRaceEvents::PlaySound(const Pawn& pawn, std::string_view sound, const glm::vec3& at) {
  pawn.Service<RaceSoundRequests>().PlaySound(sound, at, true);
}

glm::vec3 PawnRaceEvents::RandomUnitDirection() {
  // A random point inside the unit sphere, normalised.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    const float length = glm::length(p);
    // Points outside the sphere are drawn again, since normalising them would favour the cube's
    // corners. Points near zero are refused because dividing by their length is unreliable.
    if (length > 1e-4f && length <= 1) return p / length;
  }
  // About half of the draws are accepted, so sixteen misses in a row are very rare; straight up
  // then stands in as a valid unit vector.
  return {0, 1, 0};
}

}  // namespace zeno
