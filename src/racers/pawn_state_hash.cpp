/*
 * Folds a pawn's state into one 64-bit number and the numbers of several pawns into another. Of
 * feeds the fields one by one into a fresh Hasher, and OfAll chains the results through Combine in
 * the order of the vector, starting from 0. The order of the Add calls is part of the result, so
 * adding, removing or moving a field changes the hashes, and two runs can be compared just when
 * both use the same list.
 */
#include "racers/pawn_state_hash.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/math/bit_cast.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "track/path_node.h"

namespace zeno {

namespace {

// FNV-1a over 64-bit words.
class Hasher {
 public:
  void Add(std::uint64_t value) {
    // Bytes are taken by shifting, lowest first, so the result does not hang on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (i * 8)) & 0xFFu;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(float value) { Add(static_cast<std::uint64_t>(BitCast<std::uint32_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  // Going through 32 bits first keeps -1 from filling the upper half with ones.
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(const glm::vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const glm::quat& q) {
    Add(q.w);
    Add(q.x);
    Add(q.y);
    Add(q.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t PawnStateHash::Of(const Pawn& pawn) {
  Hasher h;
  h.Add(pawn.position);
  h.Add(pawn.velocity);
  h.Add(pawn.direction);
  h.Add(pawn.directionTarget);
  h.Add(pawn.roll);
  h.Add(pawn.pitch);
  h.Add(pawn.lean);
  h.Add(pawn.addedDownhillMaxSpeed);
  h.Add(pawn.addedTempMaxSpeed);
  h.Add(pawn.raceProgress);
  h.Add(pawn.pathLocalPosition);
  h.Add(pawn.pathLocalRotation);
  h.Add(static_cast<int>(pawn.physicsMode));
  h.Add(static_cast<int>(pawn.currentGroundSegmentType));
  h.Add(static_cast<int>(pawn.deathType));
  h.Add(pawn.grounded);
  h.Add(pawn.driving);
  h.Add(pawn.dead);
  h.Add(pawn.jump);
  h.Add(pawn.accelerating);
  h.Add(pawn.speedBoost);
  h.Add(pawn.groundSpeedBoost);
  h.Add(pawn.raceFinished);
  h.Add(pawn.cheapMode);
  h.Add(pawn.flipCount);
  h.Add(pawn.flipRot);
  h.Add(pawn.coins);
  h.Add(pawn.gems);
  h.Add(pawn.racePosition);
  // -1 marks a missing node and stays distinct from index 0.
  h.Add(pawn.previousPathNode ? pawn.previousPathNode->index : -1);
  h.Add(pawn.nextPathNode ? pawn.nextPathNode->index : -1);
  const Transform& placed = pawn.gameObject().transform();
  h.Add(placed.position());
  h.Add(placed.rotation());
  return h.value();
}

std::uint64_t PawnStateHash::Combine(std::uint64_t seed, std::uint64_t value) {
  // The boost-style mix: order matters, so swapping two pawns changes the result.
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// Null entries leave no trace, and an empty list gives 0.
std::uint64_t PawnStateHash::OfAll(const std::vector<Pawn*>& pawns) {
  std::uint64_t seed = 0;
  for (const Pawn* pawn : pawns)
    if (pawn) seed = Combine(seed, Of(*pawn));
  return seed;
}

}  // namespace zeno
