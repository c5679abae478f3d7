#pragma once

#include <glm/vec3.hpp>

namespace zeno {

class CharSkin;
class Collider;
struct Collision;
class GameObject;
class Pawn;
class RigidBody;

// The riders a dead pawn leaves behind: loose physics bodies thrown off the vehicle, put back in
// their seats when the pawn reappears. A rider's body and collider are the ones on its own object;
// while it rides both are off, so a seated rider costs the physics world nothing. Thrown, it flies
// in the race's physics steps, drawn or headless alike, until `ThrownRider` sees it lie still or
// fall off the track. It is one body, so a crash stays cheap, and its limbs go limp on the animator
// ("Limp"), swinging with how the body tumbles.
class PawnRagdoll {
 public:
  static constexpr float MAX_SPIN = 15;
  static const int LIMP_BOOL;
  // Loose riders' own layer: the racers' rays never meet them, and they meet neither each other,
  // pickups, weapons nor the debris that only drawn frames make.
  static constexpr int RIDER_LAYER = 14;
  // The rider's body: a block from its soles to the top of its head, shoulder wide and chest deep. A
  // block, not a rounded shape: limp, it tumbles and comes to lie flat instead of rolling on.
  static constexpr float BODY_WIDTH = 0.5f;
  static constexpr float BODY_DEPTH = 0.3f;
  static constexpr float BODY_MASS = 1;
  static constexpr float BODY_BOUNCE = 0.3f;
  static constexpr float BODY_FRICTION = 0.6f;
  // How quickly a limp body's spin dies away (per second).
  static constexpr float BODY_SPIN_DRAG = 1;

  // Gives a rider template its body, collider and flight, all off until it is thrown.
  static void AddBody(GameObject& rider, float height);

  static RigidBody* BodyOf(const CharSkin& rider);
  static Collider* ColliderOf(const CharSkin& rider);

  // Frees every rider: collider on, body simulated under gravity, taken out of its seat with its
  // world placement kept and its seated scale restored.
  static void DetatchCharSkins(Pawn& pawn);
  // Seats every rider again (collider off, body kinematic without gravity, identity pose in its
  // seat). Riders that were loose burst in the pawn's colour where they lay.
  static void AttachCharSkins(Pawn& pawn);
  // Throws every loose rider with velocity v and a spin of `spin` about a random axis.
  static void Throw(Pawn& pawn, const glm::vec3& v, float spin);
  // Lets one rider go as a body of its own, flying with `velocity` and `spin` (radians a second
  // about a world axis): collider on, simulated under gravity, limbs limp.
  static void Fling(CharSkin& rider, const glm::vec3& velocity, const glm::vec3& spin);
  // Lets a rider's limbs swing loose, or takes them back for riding.
  static void SetLimp(CharSkin& rider, bool limp);
  // Holds a rider in the air: collider and body off (a grabbed pawn's riders).
  static void Hold(CharSkin& rider);
  // A loose rider whose body is simulated ran into something: another pawn dies of it, killed by
  // the pawn the rider came from, so only the player's own rider earns the player a knock-out, and
  // the player is never knocked out by one. A prop it meets breaks for the same pawn.
  static void Touch(CharSkin& rider, const Collision& contact);
};

}  // namespace zeno
