#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/collision_listener.h"
#include "track/track_element.h"

namespace zeno {

class Material;
class Pawn;
class PropGraphics;
class PropSkin;
class RandomStream;
class RigidBody;

// A loose or fixed object of a content (box, barrel, wall, ramp, ...). It takes its look from the
// current environment's skin for its type and may break when hit.
class Prop : public TrackElement, public CollisionListener {
 public:
  enum class PropType {
    Unique = 0,
    Box = 1,
    Barrel = 2,
    RoadBlocker = 3,
    Pole = 4,
    Cone = 5,
    RotatingWallOutline = 9,
    Water = 10,
    RotatingWall = 11,
    CrossWall = 12,
    BlockSide = 13,
    BlockCenter = 14,
    BlockSideSpeed = 15,
    BlockCenterSpeed = 16,
    TrackPieceCenter = 17,
    TrackPieceSide1 = 18,
    TrackPieceSide2 = 19,
    BlockSideWedge = 21,
    BlockCenterWedge = 22,
    BlockDoubleWedge = 23,
    SpiralTrack = 24,
    SpiralTrackSpeed = 25,
    RollingWall = 100,
    MovingWall = 101,
    QuarterWall = 102,
    SwingingBall = 103,
    RampMidPipeBasic = 1000,
    RampSidePipeBasic = 1001,
    RampMidSidePipeBasic = 1002,
    RampFullPipeBasic = 1003,
    RampMidPipe = 2000,
    RampSidePipe = 2001,
    RampMidSidePipe = 2002,
    RampFullPipe = 2003,
  };

  // Impulses above this make the skin's impact sound and effect.
  static constexpr float IMPACT_IMPULSE = 2;
  static constexpr float MAX_ANGULAR_SPEED = 20;

  PropType type = PropType::Unique;
  bool pawnBlocker = false;
  bool breakable = true;
  RigidBody* body = nullptr;
  bool customMass = false;
  glm::vec3 centerOfMass{0};
  Transform* skinHolder = nullptr;
  PropSkin* skin = nullptr;
  bool shakeCameraOnBreak = false;
  bool randomYRotation = false;
  bool broken = false;
  float timeSinceHitByPawn = 0;

  // Takes the skin of this type from `environment` (else `defaults`) unless one is already set;
  // Unique props keep their own look.
  void SetupSkin(const PropGraphics* environment, const PropGraphics* defaults,
                 RandomStream* random = nullptr);
  // Every mesh renderer under the skin, hidden ones included, not tagged "Shadow".
  void SetupPalette(const std::shared_ptr<Material>& material);
  // Breaking by the player shakes the camera when shakeCameraOnBreak is set.
  void Break(const glm::vec3& force, Pawn* pawn);
  // A collision of the prop's collider with the given impulse: an impact within the effects range.
  void OnHit(float impulse);
  // The physics reports every solid contact of the prop's colliders as a hit.
  void OnCollisionEnter(const Collision& collision) override;

  static const char* TypeName(PropType type);

 protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace zeno
