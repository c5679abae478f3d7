#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Bullet's own types, seen here by name only: its headers stay in the physics sources.
class btBvhTriangleMeshShape;
class btQuantizedBvh;
class btTriangleCallback;
class btVector3;

namespace zeno {

// A grid over a triangle tree's quantised space that lists, per cell, the tree's leaves whose boxes
// reach into it, in the tree's own order. A short ray (a racer's floor and wall probes) then tests
// the few leaves of the cells it crosses instead of walking the tree from its root, and reaches the
// very triangles the tree walk would, in the same order, through the same box tests: the hits, and
// which of two equal hits wins, stay exactly what the walk gives.
class TriangleRayIndex {
 public:
  // `tree` must outlive the index and keep its triangles.
  explicit TriangleRayIndex(const btBvhTriangleMeshShape& tree);
  ~TriangleRayIndex();
  TriangleRayIndex(const TriangleRayIndex&) = delete;
  TriangleRayIndex& operator=(const TriangleRayIndex&) = delete;

  // Feeds the triangles the tree walk would feed for the ray from `from` to `to` (in the tree's
  // frame) to `callback`; false, having fed nothing, when the ray crosses too many cells to be
  // worth it (the caller walks the tree instead).
  bool Cast(const btVector3& from, const btVector3& to, btTriangleCallback& callback) const;
  // Whether a leaf's box meets the box from `lo` to `hi` (in the tree's frame) as the walk compares
  // them; true when the box is too big to tell. Where it is false, no ray inside that box meets a
  // triangle: a fan of rays asks once for all of them.
  bool MayTouch(const btVector3& lo, const btVector3& hi) const;

  // The longest run of cells a ray may cross before the tree walk is the cheaper way.
  static constexpr int MAX_CELLS = 48;
  // The most leaves a cast gathers from its cells; beyond that it walks the tree.
  static constexpr int MAX_GATHERED = 256;

 private:
  struct Leaf;
  // A box in the tree's quantised space and the cells it reaches, first to last on each axis.
  struct Query {
    unsigned short min[3];
    unsigned short max[3];
    std::array<unsigned, 3> first;
    std::array<unsigned, 3> last;
    unsigned cellCount() const {
      return (last[0] - first[0] + 1) * (last[1] - first[1] + 1) * (last[2] - first[2] + 1);
    }
  };

  std::array<unsigned, 3> CellOf(const unsigned short* quantized) const;
  Query QueryOf(const btVector3& lo, const btVector3& hi) const;

  const btQuantizedBvh& tree_;
  std::vector<Leaf> leaves_;  // in the tree's order
  std::array<int, 3> shift_{};
  std::array<unsigned, 3> cells_{};
  std::vector<std::uint32_t> cellStart_;  // leaves of cell c: cellLeaves_[cellStart_[c], cellStart_[c+1])
  std::vector<std::uint32_t> cellLeaves_;
};

}  // namespace zeno
