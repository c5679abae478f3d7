#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "racers/pawn_state_hash.h"
#include "racers/pawn_test_track.h"
#include "track/surface.h"

namespace zeno {
namespace {

using testing_pawn::PawnTestScene;

// A pawn that drives itself from a seeded script: a new steering target every half second, full
// throttle, and the speed limit after it, as the subclasses do.
class ScriptedPawn : public Pawn {
 public:
  RandomStream* script = nullptr;
  std::vector<std::uint64_t>* stepLog = nullptr;

 protected:
  void OnPhysicsStep() override {
    if (stepLog) stepLog->push_back(stepOrder());
    Pawn::OnPhysicsStep();
    const float dt = 0.02f;
    if (script && Time::physicsTick() % 25 == 0) directionTarget = script->Range(-40.0f, 40.0f);
    Accelerate(dt, 1, false);
    LimitVelocity(dt);
  }
};

struct RaceRecord {
  std::vector<std::uint64_t> hashes;
  std::vector<std::uint64_t> firstStepOrder;
};

// Five pawns close together on a track with a hole strip and a floor deck, so they push each other,
// fly and land. Returns the hash of every pawn's state after every step.
RaceRecord RaceScripted(std::uint32_t seed, float firstPawnLateral) {
  Random::InitState(seed);
  PawnTestScene scene;
  scene.BuildStraight(12, 4, 10);
  scene.pieces[3]->trackPieceSkin->floorSegmentTypes[3] = TrackPieceSegmentType::Hole;
  scene.pieces[5]->trackPieceSkin->floorSegmentTypes[2] = TrackPieceSegmentType::SpeedLane;
  GameObject& deck = scene.engine.CreateObject("Deck");
  deck.transform().SetPosition({-4, 1, 200});
  deck.AddComponent<BoxCollider>(glm::vec3(8, 2, 20));
  deck.AddComponent<Surface>().useAsFloor = true;

  RandomStream script(seed);
  RaceRecord run;
  std::vector<std::uint64_t> stepLog;
  const float lateral[] = {firstPawnLateral, 1, -1, 3, -3};
  for (int i = 0; i < 5; ++i) {
    auto& pawn = scene.Spawn<ScriptedPawn>({lateral[i], 0, 5 + 1.5f * static_cast<float>(i)});
    pawn.script = &script;
    pawn.stepLog = &stepLog;
    pawn.driving = true;
    pawn.velocity.z = 20;
  }
  for (int step = 0; step < 400; ++step) {
    scene.Steps(1);
    if (step == 0) run.firstStepOrder = stepLog;
    run.hashes.push_back(PawnStateHash::OfAll(Pawn::AllInStepOrder()));
  }
  return run;
}

TEST(PawnDeterminismTest, TheSameScriptedRaceGivesTheSameStateAtEveryStep) {
  const RaceRecord first = RaceScripted(1234, 0);
  const RaceRecord second = RaceScripted(1234, 0);
  ASSERT_EQ(first.hashes.size(), second.hashes.size());
  for (size_t i = 0; i < first.hashes.size(); ++i)
    ASSERT_EQ(first.hashes[i], second.hashes[i]) << "step " << i;

  // Pawns step in their creation order, every step.
  ASSERT_EQ(first.firstStepOrder.size(), 5u);
  for (size_t i = 1; i < first.firstStepOrder.size(); ++i)
    EXPECT_LT(first.firstStepOrder[i - 1], first.firstStepOrder[i]);

  // The hash sees the state: a different start or script changes it.
  EXPECT_NE(RaceScripted(1234, 0.001f).hashes.back(), first.hashes.back());
  EXPECT_NE(RaceScripted(99, 0).hashes.back(), first.hashes.back());
}

}  // namespace
}  // namespace zeno
