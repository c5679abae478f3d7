#include "content/track_pipe_mesh.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "content/track_shape_path.h"
#include "platform/physics/collision_mesh.h"
#include "platform/render/mesh.h"

namespace zeno {

namespace {

constexpr float QUARTER = (pipe::TOP_EDGE - pipe::BOTTOM_HALF_WIDTH) / 4;
constexpr float CEILING_END = pipe::TOP_EDGE + 2 * pipe::BOTTOM_HALF_WIDTH;

int Columns(bool /*roof*/, int lane) {
  return lane == 2 ? 2 : 4;
}

// Lateral coordinates of the strip's column edges, left to right in pipe space.
std::vector<float> ColumnEdges(bool roof, int lane) {
  auto [from, to] = TrackPipeMesh::LaneRange(roof, lane);
  int columns = Columns(roof, lane);
  std::vector<float> edges;
  for (int c = 0; c <= columns; ++c)
    edges.push_back(from + (to - from) * c / columns);
  return edges;
}

struct Ring {
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> normals;
};

std::vector<Ring> Rings(TrackShapeType shape, bool roof, int lane) {
  std::vector<float> edges = ColumnEdges(roof, lane);
  std::vector<Ring> rings;
  for (const TrackShapePath::Frame& frame : TrackShapePath::For(shape).frames()) {
    Ring ring;
    for (float lateral : edges) {
      ring.points.push_back(frame.position + frame.rotation * pipe::Point(lateral));
      ring.normals.push_back(frame.rotation * pipe::Normal(lateral));
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

Color Shade(bool speed, int ring, int column) {
  if (speed) return (ring % 2 == 0) ? Color(1.f, 0.55f, 0.1f) : Color(1.f, 0.86f, 0.22f);
  return ((ring + column) % 2 == 0) ? Color(0.95f, 0.95f, 0.97f) : Color(0.86f, 0.87f, 0.9f);
}

std::shared_ptr<Mesh> BuildLane(TrackShapeType shape, bool roof, int lane, bool speed) {
  std::vector<Ring> rings = Rings(shape, roof, lane);
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  auto quad = [&](const std::array<glm::vec3, 4>& p, const glm::vec3& n, const Color& c) {
    // Both faces, so the pipe reads from inside and outside and under a mirroring scale.
    for (int face = 0; face < 2; ++face) {
      auto base = static_cast<std::uint32_t>(positions.size());
      for (int k = 0; k < 4; ++k) {
        positions.push_back(p[static_cast<size_t>(k)]);
        normals.push_back(face == 0 ? n : -n);
        uvs.emplace_back(k == 1 || k == 2 ? 1.f : 0.f, k >= 2 ? 1.f : 0.f);
        colors.push_back(c);
      }
      if (face == 0)
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      else
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const Ring& a = rings[r];
    const Ring& b = rings[r + 1];
    for (size_t c = 0; c + 1 < a.points.size(); ++c) {
      glm::vec3 n = glm::normalize(a.normals[c] + a.normals[c + 1] + b.normals[c] + b.normals[c + 1]);
      quad({a.points[c], a.points[c + 1], b.points[c + 1], b.points[c]}, n,
           Shade(speed, static_cast<int>(r), static_cast<int>(c)));
    }
  }
  auto mesh = std::make_shared<Mesh>(std::string("Pipe") + (roof ? "Roof" : "Floor") + std::to_string(lane) +
                                     (speed ? "Speed" : ""));
  if (positions.size() > Mesh::MAX_UINT16_VERTICES) mesh->SetIndexFormat(Mesh::IndexFormat::UInt32);
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUvs(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<const CollisionMesh> BuildCollision(TrackShapeType shape, bool roof, int lane) {
  std::vector<Ring> rings = Rings(shape, roof, lane);
  auto mesh = std::make_shared<CollisionMesh>();
  size_t columns = rings.front().points.size();
  for (const Ring& ring : rings)
    mesh->vertices.insert(mesh->vertices.end(), ring.points.begin(), ring.points.end());
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (size_t c = 0; c + 1 < columns; ++c) {
      auto i = static_cast<std::uint32_t>(r * columns + c);
      auto w = static_cast<std::uint32_t>(columns);
      mesh->indices.insert(mesh->indices.end(), {i, i + w, i + 1, i + 1, i + w, i + w + 1});
    }
  return mesh;
}

}  // namespace

std::pair<float, float> TrackPipeMesh::LaneRange(bool roof, int lane) {
  constexpr float B = pipe::BOTTOM_HALF_WIDTH;
  lane = std::clamp(lane, 0, LANE_COUNT - 1);
  if (!roof) {
    switch (lane) {
      case 0:
        return {-(B + 2 * QUARTER), -(B + QUARTER)};
      case 1:
        return {-(B + QUARTER), -B};
      case 2:
        return {-B, B};
      case 3:
        return {B, B + QUARTER};
      default:
        return {B + QUARTER, B + 2 * QUARTER};
    }
  }
  switch (lane) {
    case 0:
      return {-pipe::TOP_EDGE + QUARTER, -(B + 2 * QUARTER)};
    case 1:
      return {-pipe::TOP_EDGE, -pipe::TOP_EDGE + QUARTER};
    case 2:
      return {pipe::TOP_EDGE, CEILING_END};
    case 3:
      return {pipe::TOP_EDGE - QUARTER, pipe::TOP_EDGE};
    default:
      return {B + 2 * QUARTER, pipe::TOP_EDGE - QUARTER};
  }
}

std::shared_ptr<Mesh> TrackPipeMesh::Lane(TrackShapeType shape, bool roof, int lane, bool speed) {
  static std::map<std::tuple<int, bool, int, bool>, std::shared_ptr<Mesh>> cache;
  auto key = std::make_tuple(static_cast<int>(shape), roof, lane, speed);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = BuildLane(shape, roof, lane, speed);
}

std::shared_ptr<const CollisionMesh> TrackPipeMesh::LaneCollision(TrackShapeType shape, bool roof, int lane) {
  static std::map<std::tuple<int, bool, int>, std::shared_ptr<const CollisionMesh>> cache;
  auto key = std::make_tuple(static_cast<int>(shape), roof, lane);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = BuildCollision(shape, roof, lane);
}

}  // namespace zeno
