#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/scene/component.h"
#include "racers/pawn_animator.h"

namespace zeno {

class MeshRenderer;
class Pawn;
class Template;
class PawnSkeleton;
class Transform;

// A rider seated on a vehicle: its skeleton and animation controller and the head bone the info
// point can follow. Thrown off as a loose body, what it hits is hit by its pawn (PawnRagdoll).
class CharSkin : public Component, public CollisionListener {
 public:
  // The limbs clothing is worn on; each names the skeleton bone of the same name.
  enum class CharLimbType {
    Head = 0,
    Chest = 1,
    Belly = 2,
    ForearmL = 10,
    ArmL = 11,
    HandL = 12,
    ForearmR = 20,
    ArmR = 21,
    HandR = 22,
    ThighL = 30,
    LegL = 31,
    FootL = 32,
    ThighR = 40,
    LegR = 41,
    FootR = 42,
  };

  PawnSkeleton* skeleton = nullptr;
  PawnAnimator* animator = nullptr;
  Transform* headCenter = nullptr;
  glm::vec3 infoPointOffset{0, 1, 0};
  // The parts drawn in the pawn's team colour; the skeleton's are added by Setup.
  std::vector<MeshRenderer*> teamColorRenderers;
  bool usedForBoss = false;
  Pawn* pawnOwner = nullptr;
  // Index of the vehicle seat the rider sits on, and that seat's scale when it was seated.
  int parentHolder = -1;
  glm::vec3 originalScale{1};

  void Setup(Pawn* newOwner);
  // Pins how finely the rider is posed (PoseDetail: 0 every frame, higher the far rate) wherever
  // the camera is, for a rider shown inside the UI; -1 gives the choice back to the camera.
  void ForceLod(int lodID);
  // The skeleton's bone a limb names, or null.
  Transform* Bone(CharLimbType limb) const;

  // The registry's riders: by name, one for an opponent (not onlyForPlayer) and one for a boss
  // (usedForBoss). Null when none fits.
  static const Template* GetCharSkin(std::string_view skinName);
  static const Template* GetRandomCharSkin();
  static const Template* GetRandomBossCharSkin();

 protected:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace zeno
