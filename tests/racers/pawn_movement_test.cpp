#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "racers/pawn_test_track.h"
#include "track/jump_ramp.h"
#include "track/liquid.h"
#include "track/prop.h"

namespace zeno {
namespace {

using testing_pawn::PawnTrackTest;
using Mode = Pawn::PhysicsMode;
using Segment = TrackPieceSegmentType;
constexpr float TOP = Pawn::RAMP_START_TO_TOP_DISTANCE;
// Unrolled lateral coordinate at 70% of the way up the side: 25.4 above the bottom.
constexpr float UPPER_X = 6.8f + 0.7f * (TOP - 6.8f);

class PawnMovementTest : public PawnTrackTest {
 protected:
  void SetUp() override {
    PawnTrackTest::SetUp();
    BuildStraight(6);
  }
};

// A track whose first node is 20 along: distances below it exist.
class PawnOffsetTrackTest : public PawnTrackTest {
 protected:
  void SetUp() override {
    PawnTrackTest::SetUp();
    BuildStraight(2, 4, 10, 20);
  }
};

TEST_F(PawnMovementTest, EndOfTrackPushesBackAndKeepsTheLastSegment) {
  Pawn& pawn = Spawn({0, 0, length - 5});
  pawn.velocity = {0, 0, 300};
  Steps(4);
  EXPECT_EQ(pawn.velocity.z, -10);
  EXPECT_LE(pawn.position.z, length);
  ASSERT_NE(pawn.previousPathNode, nullptr);
  ASSERT_NE(pawn.nextPathNode, nullptr);
  EXPECT_EQ(pawn.nextPathNode, nodes.back());
}

TEST_F(PawnMovementTest, ShortSegmentsAreSteppedOneNodePerStep) {
  for (PathNode* node : nodes)
    node->position = static_cast<float>(node->index);  // 1 apart
  length = nodes.back()->position;
  Pawn& pawn = Spawn({0, 0, 0.5f});
  pawn.velocity = {0, 0, 200};  // 4 nodes per step
  Steps(1);
  for (int step = 1; step <= 4; ++step) {
    Steps(1);
    EXPECT_EQ(pawn.previousPathNode->index, step);
    // The path space carries on along the segment just entered, as far as its end, never back at
    // the node just reached.
    const float z = pawn.pathSpace->position().z;
    EXPECT_GE(z, nodes[static_cast<size_t>(step)]->transform().position().z - 1e-4f);
    EXPECT_LE(z, nodes[static_cast<size_t>(step) + 1]->transform().position().z + 1e-4f);
  }
}

TEST_F(PawnMovementTest, ThePathFrameAdvancesEvenlyAcrossANode) {
  Pawn& pawn = Spawn({0, 0, 5});
  pawn.velocity = {0, 0, 20};
  std::vector<float> zs;
  for (int step = 0; step < 60; ++step) {
    Steps(1);
    zs.push_back(pawn.pathSpace->position().z);
  }
  ASSERT_GT(pawn.previousPathNode->index, 1) << "the run crossed nodes";
  for (size_t i = 2; i < zs.size(); ++i)
    EXPECT_NEAR(zs[i] - zs[i - 1], zs[i - 1] - zs[i - 2], 0.05f) << "step " << i;
}

TEST_F(PawnMovementTest, ZeroLengthSegmentsWherePiecesMeetArePassed) {
  nodes[4]->position = nodes[3]->position;  // the next piece starts where this one ends
  nodes[4]->transform().SetPosition(nodes[3]->transform().position());
  Pawn& pawn = Spawn({0, 0, 25});
  pawn.velocity = {0, 0, 50};
  Steps(12);  // on to 37
  EXPECT_GE(pawn.previousPathNode->index, 4);
  EXPECT_LE(pawn.previousPathNode->position, pawn.position.z);
  EXPECT_EQ(pawn.currentTrackPiece, pieces[1]);
}

TEST_F(PawnOffsetTrackTest, PositionsBeforeTheFirstNodeKeepTheFirstSegment) {
  Pawn& pawn = Spawn({0, 0, 25});
  ASSERT_EQ(pawn.previousPathNode, nodes[0]);
  pawn.velocity = {0, 0, -100};
  Steps(6);
  EXPECT_EQ(pawn.previousPathNode, nodes[0]);
  EXPECT_EQ(pawn.nextPathNode, nodes[1]);
  // The path space extrapolates behind the first node instead of standing still.
  EXPECT_LT(pawn.pathSpace->position().z, 20);
  EXPECT_TRUE(std::isfinite(pawn.transform().position().z));
}

TEST_F(PawnMovementTest, SetPositionOnTrackFindsTheSegmentAndItsPiece) {
  Pawn& pawn = Spawn({0, 0, 35});
  EXPECT_EQ(pawn.previousPathNode, nodes[3]);
  EXPECT_EQ(pawn.nextPathNode, nodes[4]);
  EXPECT_EQ(pawn.currentTrackPiece, pieces[0]);
  ASSERT_EQ(pieces[0]->pawns.size(), 1u);
  pawn.SetPositionOnTrack({0, 0, length + 50});  // no segment: the old one stays
  EXPECT_EQ(pawn.previousPathNode, nodes[3]);
  pawn.SetPositionOnTrack({0, 0, 45});
  EXPECT_EQ(pawn.currentTrackPiece, pieces[1]);
  EXPECT_TRUE(pieces[0]->pawns.empty());
  EXPECT_EQ(pieces[1]->pawns.size(), 1u);
}

TEST_F(PawnMovementTest, GroundedPawnOverABottomHoleFallsOut) {
  SetLane(false, 2, Segment::Hole);
  Pawn& pawn = Spawn({0, 0, 5});
  pawn.velocity = {0, 0, 30};
  Steps(3);
  EXPECT_TRUE(pawn.dead);
  EXPECT_EQ(pawn.deathType, Pawn::DeathType::Fallout);
}

TEST_F(PawnMovementTest, UpperSideHolesBounceBackOrDropThePawnOff) {
  SetAllLanes(Segment::Normal);
  Pawn& pawn = Spawn({UPPER_X, 0, 5});
  pawn.velocity = {0, 0, 30};
  Steps(2);
  ASSERT_TRUE(pawn.grounded);
  ASSERT_NEAR(pawn.pathLocalPosition.y, 25.4f, 0.1f);
  for (PathNode* node : nodes)
    node->allowSideJumps = false;
  SetLane(true, 4, Segment::Hole);
  Steps(1);
  EXPECT_EQ(pawn.velocity.x, -5);  // turned back towards the bottom
  EXPECT_TRUE(pawn.grounded);
  Steps(1);
  // Still over the hole and slow sideways: it drops off the upper wall, lateral velocity reversed.
  EXPECT_FALSE(pawn.grounded);
  EXPECT_EQ(pawn.physicsMode, Mode::Normal);
  EXPECT_EQ(pawn.velocity.x, 5);
  EXPECT_FALSE(pawn.dead);
}

TEST_F(PawnMovementTest, UpperSideHoleWithSideJumpsIsJumpedAndLandedBeyond) {
  SetAllLanes(Segment::Normal);
  Pawn& pawn = Spawn({UPPER_X, 0, 5});
  pawn.velocity = {0, 0, 30};
  Steps(2);
  SetLane(true, 4, Segment::Hole);
  Steps(1);
  EXPECT_FALSE(pawn.grounded);
  EXPECT_TRUE(pawn.jump);
  EXPECT_EQ(pawn.physicsMode, Mode::HalfPipe);
  bool landed = false;
  for (int i = 0; i < 100 && !landed; ++i) {
    Steps(1);
    landed = pawn.grounded;
  }
  EXPECT_TRUE(landed);
  EXPECT_NE(pawn.currentGroundSegmentType, Segment::Hole);
  EXPECT_FALSE(pawn.dead);
}

TEST_F(PawnMovementTest, LowerSideHoleIsFlownOverAlongThePipe) {
  constexpr float LOWER_X = 6.8f + 0.3f * (TOP - 6.8f);
  Pawn& pawn = Spawn({LOWER_X, 0, 12});
  pawn.velocity = {20, 0, 100};
  Steps(1);
  pieces[0]->trackPieceSkin->floorSegmentTypes[4] = Segment::Hole;
  Steps(2);
  EXPECT_FALSE(pawn.grounded);
  EXPECT_EQ(pawn.physicsMode, Mode::HalfPipe);
  for (int i = 0; i < 30 && !pawn.grounded; ++i)
    Steps(1);
  EXPECT_TRUE(pawn.grounded);
  EXPECT_FALSE(pawn.dead);
  EXPECT_EQ(pawn.currentTrackPiece, pieces[1]);
}

TEST_F(PawnMovementTest, CrossingTheCeilingCentreFlipsTheSideButNotTheVelocity) {
  SetAllLanes(Segment::Normal);
  Pawn& pawn = Spawn({TOP + 6.7f, 0, 5});
  pawn.velocity = {10, 0, 30};
  Steps(1);
  EXPECT_LT(pawn.position.x, 0);
  // Mirrored about the centre line: at most one step's lateral travel past it.
  EXPECT_NEAR(std::fabs(pawn.position.x), TOP + 6.8f, 10 * 0.02f);
  EXPECT_EQ(pawn.velocity.x, 10);
  const float before = std::fabs(pawn.position.x);
  Steps(1);
  EXPECT_LT(std::fabs(pawn.position.x), before);  // on down the other side
}

TEST_F(PawnMovementTest, SlowPawnFallsOffTheUpperPart) {
  SetAllLanes(Segment::Normal);
  Pawn& pawn = Spawn({UPPER_X, 0, 5});
  pawn.velocity = {0, 0, 2};
  Steps(2);
  EXPECT_FALSE(pawn.grounded);
  EXPECT_EQ(pawn.physicsMode, Mode::Normal);
}

TEST_F(PawnMovementTest, FreeFlightIsKeptInsideThePipeWidth) {
  Pawn& pawn = Spawn({21.5f, 0, 5});
  pawn.physicsMode = Mode::Normal;
  pawn.grounded = false;
  pawn.position.y = 10;
  pawn.velocity = {30, 0, 10};
  Steps(1);
  EXPECT_EQ(pawn.position.x, 21.8f);
  EXPECT_EQ(pawn.velocity.x, 0);
}

TEST_F(PawnMovementTest, TouchingPawnsArePartedToExactlyTwoApart) {
  struct Case {
    glm::vec3 offset;
    glm::vec3 expectedDirection;
  };
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}},
      {{0, 0, -1.5f}, {0, 0, -1}},
      {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
      {{0, 0, 0}, {1, 0, 0}},  // the same spot: parted sideways, never by a zero-length direction
  };
  Pawn& a = Spawn({0, 0, 15});
  Pawn& b = Spawn({0, 0, 15});
  for (const Case& c : cases) {
    b.position = {0, 0, 15};
    a.position = b.position + c.offset;
    a.velocity = b.velocity = glm::vec3(0);
    a.OnPawnCollisionStay(b);
    b.OnPawnCollisionStay(a);
    const glm::vec3 apart = a.position - b.position;
    ASSERT_TRUE(std::isfinite(apart.x) && std::isfinite(apart.z));
    EXPECT_NEAR(glm::length(glm::vec2(apart.x, apart.z)), 2, 1e-4f);
    EXPECT_NEAR(apart.x, 2 * c.expectedDirection.x, 1e-4f);
    EXPECT_NEAR(apart.z, 2 * c.expectedDirection.z, 1e-4f);
    EXPECT_EQ(a.velocity.x, c.offset.x);  // the raw difference, not normalised
  }
}

TEST_F(PawnMovementTest, PawnsOnTheSameSpotPartDuringTheStep) {
  Pawn& a = Spawn({0, 0, 15});
  Pawn& b = Spawn({0, 0, 15});
  Steps(1);
  EXPECT_TRUE(std::isfinite(a.position.x) && std::isfinite(b.position.x));
  EXPECT_GT(glm::distance(a.position, b.position), 1.9f);
}

TEST_F(PawnMovementTest, JumpsLandingsAndTakeOffsIgnoreRepeats) {
  Pawn& pawn = Spawn({0, 0, 5});
  pawn.Land(Mode::Normal);  // already grounded: nothing
  EXPECT_EQ(pawn.physicsMode, Mode::HalfPipe);
  pawn.Jump(12, Mode::Normal);
  EXPECT_FALSE(pawn.grounded);
  EXPECT_EQ(pawn.velocity.y, 12);
  pawn.Jump(30, Mode::Normal);
  EXPECT_EQ(pawn.velocity.y, 12);
  pawn.LeaveGround(Mode::HalfPipe);  // already airborne: nothing
  EXPECT_EQ(pawn.physicsMode, Mode::Normal);
  pawn.flipCount = 3;
  pawn.Land(Mode::HalfPipe);
  EXPECT_TRUE(pawn.grounded);
  EXPECT_FALSE(pawn.jump);
  EXPECT_EQ(pawn.flipCount, 0);
  EXPECT_EQ(pawn.nextFlipGoal, -360);
}

// A ramp deck on the pipe's floor: the pawn climbs onto it, drives along its top and is launched
// when the floor ray runs off its end.
TEST_F(PawnMovementTest, RampIsClimbedAndLaunchesThePawn) {
  GameObject& rampObject = engine.CreateObject("Ramp");
  rampObject.transform().SetPosition({0, 1, 40});
  rampObject.AddComponent<BoxCollider>(glm::vec3(10, 2, 10));
  auto& ramp = rampObject.AddComponent<JumpRamp>();
  GameObject& jumpPoint = engine.CreateObject("Jump Point", &rampObject.transform());
  jumpPoint.transform().SetRotation(math::LookRotation({0, 0.5f, 0.8660254f}));
  ramp.jumpPoint = &jumpPoint.transform();
  auto& deck = rampObject.AddComponent<Surface>();
  deck.useAsFloor = true;
  deck.isJumpRamp = true;
  deck.jumpRamp = &ramp;

  Pawn& pawn = Spawn({0, 0, 25});
  // Its own sensing collider lies under the floor ray's origin: the ray must see past it.
  pawn.gameObject().AddComponent<RigidBody>().SetKinematic(true);
  pawn.gameObject().AddComponent<SphereCollider>(1.2f, glm::vec3(0, 1, 0));
  pawn.driving = true;
  pawn.velocity = {0, 0, 40};
  bool onDeck = false;
  for (int i = 0; i < 40 && !pawn.jump; ++i) {
    Steps(1);
    if (pawn.floorObjectFound && pawn.physicsMode == Mode::Normal && pawn.grounded) {
      onDeck = true;
      EXPECT_EQ(pawn.currentRamp.get(), &ramp);
    }
  }
  EXPECT_TRUE(onDeck);
  ASSERT_TRUE(pawn.jump);
  EXPECT_FALSE(pawn.grounded);
  EXPECT_EQ(pawn.physicsMode, Mode::Normal);
  // Launched at half the speed upwards (the jump point climbs at 30 degrees), less one step of gravity.
  EXPECT_NEAR(pawn.velocity.y, 0.5f * 40 + PhysicsWorld::DEFAULT_GRAVITY.y * 0.02f, 0.5f);
  EXPECT_FALSE(pawn.currentRamp);
  bool landed = false;
  for (int i = 0; i < 200 && !landed; ++i) {
    Steps(1);
    landed = pawn.grounded;
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(pawn.physicsMode, Mode::HalfPipe);
}

// A prop standing across the lane: a fixed one turns the pawn back off its face, a loose one is
// knocked flying while the pawn drives on.
TEST_F(PawnMovementTest, WallRaysBounceOffFixedPropsAndKnockLooseOnesAway) {
  for (const bool loose : {false, true}) {
    GameObject& propObject = engine.CreateObject(loose ? "Box" : "Wall");
    propObject.transform().SetPosition({0, 3, 60});
    propObject.AddComponent<BoxCollider>(glm::vec3(6, 6, 2));
    auto& prop = propObject.AddComponent<Prop>();
    propObject.AddComponent<Surface>();
    RigidBody* body = nullptr;
    if (loose) {
      body = &propObject.AddComponent<RigidBody>();
      prop.body = body;
    }
    Pawn& pawn = Spawn({0, 0, 45});
    pawn.driving = true;
    pawn.velocity = {0, 0, 40};
    bool turnedBack = false;
    for (int i = 0; i < 40 && !turnedBack; ++i) {
      Steps(1);
      turnedBack = pawn.velocity.z < 0;
      if (loose && body->velocity().y > 5) break;
    }
    if (loose) {
      EXPECT_GT(body->velocity().y, 5) << "the box flies";
      EXPECT_GT(pawn.velocity.z, 39) << "the pawn drives on";
    } else {
      EXPECT_TRUE(turnedBack);
      EXPECT_NEAR(pawn.velocity.z, -5, 1e-3f);  // slid along the face and pushed 5 off it
      EXPECT_LT(pawn.position.z, 61) << "never through the wall";
    }
    engine.DestroyImmediate(propObject);
    engine.DestroyImmediate(pawn.gameObject());
  }
}

// Liquids are trigger volumes: a pawn stays in the first one it entered until it leaves that one.
TEST_F(PawnMovementTest, LiquidLastsFromEnteringToLeavingTheSameVolume) {
  auto makeLiquid = [&](float z, float depth) -> Liquid& {
    GameObject& object = engine.CreateObject("Water");
    object.transform().SetPosition({0, 2, z});
    object.AddComponent<BoxCollider>(glm::vec3(30, 6, depth)).SetTrigger(true);
    return object.AddComponent<Liquid>();
  };
  Liquid& outer = makeLiquid(60, 40);  // 40 .. 80
  makeLiquid(55, 10);                  // 50 .. 60, inside the outer one
  Pawn& pawn = Spawn({0, 0, 30});
  auto& body = pawn.gameObject().AddComponent<RigidBody>();
  body.SetKinematic(true);
  pawn.gameObject().AddComponent<SphereCollider>(1.0f, glm::vec3(0, 1, 0));
  pawn.velocity = {0, 0, 50};
  float enteredAt = -1, leftAt = -1;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    if (pawn.inLiquid && enteredAt < 0) {
      enteredAt = pawn.position.z;
      EXPECT_EQ(pawn.liquidSurface.get(), &outer);
    }
    if (!pawn.inLiquid && enteredAt >= 0 && leftAt < 0) leftAt = pawn.position.z;
  }
  EXPECT_NEAR(enteredAt, 40, 3);
  EXPECT_NEAR(leftAt, 80, 3);
}

}  // namespace
}  // namespace zeno
