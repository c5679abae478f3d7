#pragma once

#include <cstdint>
#include <vector>

namespace zeno {

class Pawn;

// A hash of everything that decides a pawn's future motion: track position and velocity, steering,
// mode and flags, the raised speed terms, the path segment and the world placement. Two runs of the
// same race agree step by step exactly when these agree, so the determinism check compares them.
// Floats are hashed by their bits: any difference at all shows.
class PawnStateHash {
 public:
  static std::uint64_t Of(const Pawn& pawn);
  // The pawns in the order given (use Pawn::AllInStepOrder for a fixed one).
  static std::uint64_t OfAll(const std::vector<Pawn*>& pawns);
  static std::uint64_t Combine(std::uint64_t seed, std::uint64_t value);
};

}  // namespace zeno
