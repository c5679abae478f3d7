#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace zeno {

class Pawn;
class PawnAnimator;
class Transform;

// A rider seated on a vehicle: its animation controller and the head bone the info point can
// follow.
class CharSkin : public Component {
 public:
  PawnAnimator* animator = nullptr;
  Transform* headCenter = nullptr;
  glm::vec3 infoPointOffset{0, 1, 0};
  bool usedForBoss = false;
  Pawn* pawnOwner = nullptr;
  // Index of the vehicle seat the rider sits on, and that seat's scale when it was seated.
  int parentHolder = -1;
  glm::vec3 originalScale{1};

  void Setup(Pawn* newOwner) { pawnOwner = newOwner; }
};

}  // namespace zeno
