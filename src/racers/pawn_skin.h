#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "racers/pawn_animator.h"

namespace zeno {

class MeshRenderer;
class Pawn;
class Template;
class Transform;
class Wheel;

// A vehicle: where its riders sit, their posture, its wheels, its own animation and the point
// above it where labels attach. Created from a vehicle template under the pawn's graphics holder.
class PawnSkin : public Component {
 public:
  enum class VehicleCategory {
    Generic = 0,
    Kart = 1,
    Scooter = 2,
    Car = 3,
    Bike = 4,
    Military = 5,
    Board = 6,
    Wacky = 7
  };
  enum class CharacterPositionType {
    Car = 0,
    Scooter = 1,
    CrossSitting = 2,
    Surfing = 3,
    SurfingLong = 4,
    Running = 5,
    Pumping = 6,
    Skating = 7,
  };
  enum class FlipAxis { X = 0, Y = 1, Z = 2 };

  // One rider seat.
  class PawnHolder {
   public:
    Transform* transform = nullptr;
    float animationOffset = 0;
    // Where the seat sits in its parent while the vehicle stands still, noted by the first Setup:
    // a thrown rider leaves from there, however the drawn vehicle rocked it.
    glm::vec3 restPosition{0};
    glm::quat restRotation{1, 0, 0, 0};
    bool restNoted = false;
  };

  static const int FLIPPING_LEFT_BOOL;
  static const int FLIPPING_RIGHT_BOOL;
  static const int MOVING_BOOL;
  static const int JUMP_TRIGGER;
  static const int GROUNDED_BOOL;

  PawnAnimator* animator = nullptr;
  VehicleCategory category = VehicleCategory::Generic;
  CharacterPositionType characterPosition = CharacterPositionType::Car;
  std::vector<Wheel*> wheels;
  // The wheels that skid; set by Setup.
  std::vector<Wheel*> skiddingWheels;
  Transform* vehicleTransform = nullptr;
  Transform* centerPivot = nullptr;
  Transform* flipPivot = nullptr;
  Transform* trailPosition = nullptr;
  std::vector<PawnHolder> charSkinHolders;
  // The parts drawn in the pawn's team colour.
  std::vector<MeshRenderer*> teamColorRenderers;
  glm::vec3 infoPointOffset{0, 1.5f, 0};
  bool bobbing = true;
  // The info point follows the first rider's head instead of the vehicle.
  bool headInfoPoint = false;
  bool alignVehicleToGround = false;
  bool allowFlipping = true;
  FlipAxis normalFlipAxis = FlipAxis::X;
  FlipAxis sideRampFlipAxis = FlipAxis::X;
  bool onlyForPlayer = false;
  bool usedForBoss = false;
  Pawn* pawnOwner = nullptr;

  // The registry's vehicles (their shop settings are the template's InventoryItem): by name, a
  // random one of a category, one for an opponent (not onlyForPlayer) and one for a boss
  // (usedForBoss). Null when no vehicle fits, never an index out of range.
  static const Template* GetPawnSkin(std::string_view skinName);
  static const Template* GetPawnSkin(VehicleCategory cat);
  static const Template* GetRandomPawnSkin();
  static const Template* GetRandomBossPawnSkin();

  // Attaches the vehicle to its pawn: the wheels learn their owner and the team colour is painted.
  void Setup(Pawn* newOwner);
  virtual void UpdateGraphics() {}
  // Before the riders go: takes back what the vehicle hung on them.
  virtual void ReleaseRiders() {}
  // Spins and steers the wheels (the pawn's graphics step).
  void UpdateWheels(float dt);
};

}  // namespace zeno
