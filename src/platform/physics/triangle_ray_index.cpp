/*
 * Builds a grid over the quantised leaf boxes of a Bullet triangle tree and answers short ray
 * casts and box tests from it. The constructor copies the leaves with their scaled corners, picks
 * a cell count per axis, then packs the cells' leaf lists into cellStart_ and cellLeaves_. Cast
 * and MayTouch turn their input into a Query, look up the cells it reaches and test the leaves
 * listed there. The corners are copies, so a later change to the mesh does not reach them.
 */
#include "platform/physics/triangle_ray_index.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace zeno {
namespace {

// About the length of a racer's wall probe: most probes then cross one to four cells.
constexpr btScalar CELL_SIZE = 2;
constexpr unsigned MAX_CELLS_PER_AXIS = 128;
constexpr unsigned MAX_CELLS_IN_ALL = 16384;
constexpr int QUANTIZED_BITS = 16;

// The mesh's vertices and faces as the tree walk reads them, fetched once per part.
class MeshReader {
 public:
  explicit MeshReader(const btStridingMeshInterface& mesh) : mesh_(mesh), scaling_(mesh.getScaling()) {}
  ~MeshReader() { Release(); }
  MeshReader(const MeshReader&) = delete;
  MeshReader& operator=(const MeshReader&) = delete;

  // The triangle's corners, each scaled as the walk scales it.
  void Corners(int part, int triangle, btVector3 corners[3]) {
    // Locks again only when the part changes, so a run of leaves from one part costs one lock.
    if (part != part_) Lock(part);
    const unsigned char* face = indexBase_ + triangle * indexStride_;
    for (int j = 2; j >= 0; --j) {
      int index = 0;
      if (indexType_ == PHY_SHORT)
        index = reinterpret_cast<const unsigned short*>(face)[j];
      else if (indexType_ == PHY_UCHAR)
        index = face[j];
      else
        index = static_cast<int>(reinterpret_cast<const unsigned int*>(face)[j]);
      if (vertexType_ == PHY_DOUBLE) {
        const auto* v = reinterpret_cast<const double*>(vertexBase_ + index * vertexStride_);
        // Narrowed to btScalar before scaling, not after: the order can change the rounding, and
        // the corners must equal the walk's.
        corners[j] = btVector3(static_cast<btScalar>(v[0]) * scaling_.getX(),
                               static_cast<btScalar>(v[1]) * scaling_.getY(),
                               static_cast<btScalar>(v[2]) * scaling_.getZ());
      } else {
        const auto* v = reinterpret_cast<const float*>(vertexBase_ + index * vertexStride_);
        corners[j] = btVector3(v[0] * scaling_.getX(), v[1] * scaling_.getY(), v[2] * scaling_.getZ());
      }
    }
  }

 private:
  void Lock(int part) {
    Release();
    int vertexCount = 0;
    int faceCount = 0;
    mesh_.getLockedReadOnlyVertexIndexBase(&vertexBase_, vertexCount, vertexType_, vertexStride_, &indexBase_,
                                           indexStride_, faceCount, indexType_, part);
    part_ = part;
  }
  // part_ records what is locked, with -1 for nothing, so a repeated call does nothing.
  void Release() {
    if (part_ >= 0) mesh_.unLockReadOnlyVertexBase(part_);
    part_ = -1;
  }

  const btStridingMeshInterface& mesh_;
  const btVector3 scaling_;
  int part_ = -1;
  const unsigned char* vertexBase_ = nullptr;
  const unsigned char* indexBase_ = nullptr;
  int vertexStride_ = 0;
  int indexStride_ = 0;
  PHY_ScalarType vertexType_ = PHY_FLOAT;
  PHY_ScalarType indexType_ = PHY_INTEGER;
};

// Rounds up to a power of two between 1 and MAX_CELLS_PER_AXIS: 0 gives 1, 5.3 gives 8 and 500
// gives 128.
unsigned CeilPowerOfTwo(btScalar value) {
  unsigned n = 1;
  while (n < MAX_CELLS_PER_AXIS && static_cast<btScalar>(n) < value)
    n *= 2;
  return n;
}

int Log2(unsigned powerOfTwo) {
  int bits = 0;
  while ((1u << bits) < powerOfTwo)
    ++bits;
  return bits;
}

}  // namespace

// Holds the box in both forms: quantised for the overlap test, and in the tree's frame for the ray
// test.
struct TriangleRayIndex::Leaf {
  unsigned short quantizedMin[3];
  unsigned short quantizedMax[3];
  int part = 0;
  int triangle = 0;
  btVector3 bounds[2];
  btVector3 corners[3];
};
TriangleRayIndex::TriangleRayIndex(const btBvhTriangleMeshShape& tree)
    : tree_(*const_cast<btBvhTriangleMeshShape&>(tree).getOptimizedBvh()) {
  const QuantizedNodeArray& nodes = const_cast<btQuantizedBvh&>(tree_).getQuantizedNodeArray();
  MeshReader mesh(*tree.getMeshInterface());
  // The root's escape index is the size of the whole tree, the walk's end.
  const int nodeCount = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  // A binary tree with n leaves has 2n - 1 nodes, so 7 nodes reserve room for 4 leaves.
  leaves_.reserve(static_cast<std::size_t>(nodeCount / 2 + 1));
  for (int i = 0; i < nodeCount; ++i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (!node.isLeafNode()) continue;
    Leaf leaf;
    std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, leaf.quantizedMin);
    std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, leaf.quantizedMax);
    leaf.part = node.getPartId();
    leaf.triangle = node.getTriangleIndex();
    leaf.bounds[0] = tree_.unQuantize(node.m_quantizedAabbMin);
    leaf.bounds[1] = tree_.unQuantize(node.m_quantizedAabbMax);
    mesh.Corners(leaf.part, leaf.triangle, leaf.corners);
    leaves_.push_back(leaf);
  }

  // Cells about a probe long, and no smaller than the mean leaf across each axis: finer cells
  // would only list each leaf many times over.
  const unsigned short lowest[3] = {0, 0, 0};
  const unsigned short highest[3] = {0xffff, 0xffff, 0xffff};
  const btVector3 extent = tree_.unQuantize(highest) - tree_.unQuantize(lowest);
  for (int a = 0; a < 3; ++a) {
    double spans = 0;
    for (const Leaf& leaf : leaves_)
      spans += leaf.quantizedMax[a] - leaf.quantizedMin[a];
    // Dividing by 65536 turns a quantised span into a fraction of the whole extent. With an extent
    // of 100 and a mean fraction of 0.03, the cell is 3 and the 33.3 cells round up to 64.
    const double meanLeaf = leaves_.empty() ? 0 : spans / static_cast<double>(leaves_.size()) / 65536.0;
    const btScalar cell = std::max(CELL_SIZE, static_cast<btScalar>(meanLeaf) * extent[a]);
    cells_[a] = CeilPowerOfTwo(extent[a] / cell);
  }
  // Halving keeps the counts powers of two, which the shifts below rely on. 128 x 128 x 128 ends
  // as 16 x 32 x 32, exactly the limit.
  while (cells_[0] * cells_[1] * cells_[2] > MAX_CELLS_IN_ALL) {
    auto widest = std::max_element(cells_.begin(), cells_.end());
    *widest /= 2;
  }
  // The top bits of a 16-bit coordinate are its cell number: 64 cells give a shift of 10, and
  // 65535 >> 10 is 63.
  for (int a = 0; a < 3; ++a)
    shift_[a] = QUANTIZED_BITS - Log2(cells_[a]);

  // Two passes: count each cell's leaves, then list them; leaves go in in tree order.
  cellStart_.assign(cells_[0] * cells_[1] * cells_[2] + 1, 0);
  const auto forEachCell = [&](const Leaf& leaf, auto&& visit) {
    const std::array<unsigned, 3> lo = CellOf(leaf.quantizedMin);
    const std::array<unsigned, 3> hi = CellOf(leaf.quantizedMax);
    for (unsigned z = lo[2]; z <= hi[2]; ++z)
      for (unsigned y = lo[1]; y <= hi[1]; ++y)
        for (unsigned x = lo[0]; x <= hi[0]; ++x)
          visit((z * cells_[1] + y) * cells_[0] + x);
  };
  // Counts go one slot late so that the running sum turns them into starts: counts 2, 0, 3 are
  // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
  for (const Leaf& leaf : leaves_)
    forEachCell(leaf, [&](unsigned cell) { ++cellStart_[cell + 1]; });
  for (std::size_t c = 1; c < cellStart_.size(); ++c)
    cellStart_[c] += cellStart_[c - 1];
  cellLeaves_.resize(cellStart_.back());
  // The next free slot of each cell; a copy, because cellStart_ must keep the starts for the
  // queries.
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < leaves_.size(); ++i)
    forEachCell(leaves_[i], [&](unsigned cell) { cellLeaves_[fill[cell]++] = i; });
}

TriangleRayIndex::~TriangleRayIndex() = default;

std::array<unsigned, 3> TriangleRayIndex::CellOf(const unsigned short* quantized) const {
  std::array<unsigned, 3> cell{};
  for (int a = 0; a < 3; ++a)
    cell[a] = std::min<unsigned>(static_cast<unsigned>(quantized[a]) >> shift_[a], cells_[a] - 1);
  return cell;
}

TriangleRayIndex::Query TriangleRayIndex::QueryOf(const btVector3& lo, const btVector3& hi) const {
  Query q;
  // The lower corner rounds down and the upper one up, so quantising does not shrink the box.
  // Corners outside the tree are clamped to its border.
  tree_.quantizeWithClamp(q.min, lo, 0);
  tree_.quantizeWithClamp(q.max, hi, 1);
  q.first = CellOf(q.min);
  q.last = CellOf(q.max);
  return q;
}

bool TriangleRayIndex::MayTouch(const btVector3& lo, const btVector3& hi) const {
  // Quantising keeps order, so any ray whose box lies inside this one quantises inside it too.
  const Query q = QueryOf(lo, hi);
  if (q.cellCount() > static_cast<unsigned>(MAX_CELLS)) return true;
  for (unsigned z = q.first[2]; z <= q.last[2]; ++z)
    for (unsigned y = q.first[1]; y <= q.last[1]; ++y) {
      const unsigned row = (z * cells_[1] + y) * cells_[0];
      // x runs fastest in the cell number, so a row's cells lie side by side and one range covers
      // them. A leaf may come up twice, which is harmless as the first match ends the search.
      for (unsigned i = cellStart_[row + q.first[0]]; i < cellStart_[row + q.last[0] + 1]; ++i) {
        const Leaf& leaf = leaves_[cellLeaves_[i]];
        if (testQuantizedAabbAgainstQuantizedAabb(q.min, q.max, leaf.quantizedMin, leaf.quantizedMax))
          return true;
      }
    }
  return false;
}

bool TriangleRayIndex::Cast(const btVector3& from, const btVector3& to, btTriangleCallback& callback) const {
  btVector3 boxMin = from;
  btVector3 boxMax = from;
  boxMin.setMin(to);
  boxMax.setMax(to);
  const Query q = QueryOf(boxMin, boxMax);
  if (q.cellCount() > static_cast<unsigned>(MAX_CELLS)) return false;
  const std::array<unsigned, 3>& lo = q.first;
  const std::array<unsigned, 3>& hi = q.last;

  // The leaves of every cell crossed, each once, in tree order. Each cell's list is in tree order,
  // so only leaves from two or more cells need sorting.
  std::uint32_t gathered[MAX_GATHERED];
  std::size_t count = 0;
  int listsUsed = 0;
  for (unsigned z = lo[2]; z <= hi[2]; ++z)
    for (unsigned y = lo[1]; y <= hi[1]; ++y) {
      const unsigned row = (z * cells_[1] + y) * cells_[0];
      for (unsigned x = lo[0]; x <= hi[0]; ++x) {
        const std::uint32_t begin = cellStart_[row + x];
        const std::uint32_t end = cellStart_[row + x + 1];
        if (begin == end) continue;
        // Repeats count too, since they are removed only later. Testing before the copy keeps
        // gathered within its size, and no triangle has been fed yet, so returning false is still
        // allowed.
        if (count + (end - begin) > static_cast<std::size_t>(MAX_GATHERED)) return false;
        for (std::uint32_t i = begin; i < end; ++i)
          gathered[count++] = cellLeaves_[i];
        ++listsUsed;
      }
    }
  // Lists 2, 7 and 2, 5 are gathered as 2, 7, 2, 5 and become 2, 5, 7. Without this a shared
  // triangle would reach the callback twice.
  if (listsUsed > 1) {
    std::sort(gathered, gathered + count);
    count = static_cast<std::size_t>(std::unique(gathered, gathered + count) - gathered);
  }

  // The tree walk's ray set-up, step by step, so that its box test gives the same answers here;
  // made only once a leaf's box meets the ray's.
  bool ready = false;
  btVector3 inverse;
  btScalar lambdaMax = 0;
  unsigned sign[3] = {0, 0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    const Leaf& leaf = leaves_[gathered[i]];
    if (!testQuantizedAabbAgainstQuantizedAabb(q.min, q.max, leaf.quantizedMin, leaf.quantizedMax)) continue;
    if (!ready) {
      inverse = to - from;
      inverse.safeNormalize();
      // The ray's length: from the origin to (3, 0, 4) the direction is (0.6, 0, 0.8) and
      // lambdaMax is 5.
      lambdaMax = inverse.dot(to - from);
      for (int a = 0; a < 3; ++a) {
        // A large finite number stands in for 1 / 0, as infinity times a zero distance would give
        // NaN in the box test.
        inverse[a] = inverse[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / inverse[a];
        sign[a] = inverse[a] < 0;
      }
      ready = true;
    }
    btScalar enter = 1;
    if (!btRayAabb2(from, inverse, sign, leaf.bounds, enter, 0, lambdaMax)) continue;
    // processTriangle takes a pointer to non-const corners, so it gets a copy and the stored leaf
    // stays as built.
    btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
    callback.processTriangle(corners, leaf.part, leaf.triangle);
  }
  return true;
}

}  // namespace zeno
