#pragma once

#include <glm/vec3.hpp>

namespace zeno {

class CharSkin;
class Collider;
struct Collision;
class Pawn;
class RigidBody;

// The riders a dead pawn leaves behind: loose physics bodies thrown off the vehicle, put back in
// their seats when the pawn reappears. A rider's body and collider are the ones on its own object.
// A rider without a body of its own flies as a `ThrownRider` where frames are drawn (headless it
// stays where it let go, unseen); either way it is one body, so a crash stays cheap, and its limbs
// go limp on the animator ("Limp"), swinging with how the body tumbles.
class PawnRagdoll {
 public:
  static constexpr float MAX_SPIN = 15;
  static const int LIMP_BOOL;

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
  // Throws one loose rider whose body the caller set going (or, without a body, flies it with `v`
  // and `spin`, radians a second about a world axis).
  static void Fling(CharSkin& rider, const glm::vec3& v, const glm::vec3& spin);
  // Lets a rider's limbs swing loose, or takes them back for riding.
  static void SetLimp(CharSkin& rider, bool limp);
  // Holds a rider in the air: collider off and body kinematic (a grabbed pawn's riders).
  static void Hold(CharSkin& rider);
  // A loose rider whose body is simulated ran into something: another pawn dies of it, killed by
  // the pawn the rider came from, so only the player's own rider earns the player a knock-out, and
  // the player is never knocked out by one. A prop it meets breaks for the same pawn.
  static void Touch(CharSkin& rider, const Collision& contact);
};

}  // namespace zeno
