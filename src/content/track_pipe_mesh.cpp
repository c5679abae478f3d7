#include "content/track_pipe_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Light across the cross-section: the floor is brightest, the fillet where it meets the wall a
// little darker, the wall darkens as it rises and the roof is in shade. Worked out per vertex, so
// the pipe reads round without a texture.
float CrossLight(float lateral) {
  constexpr float B = pipe::BOTTOM_HALF_WIDTH;
  constexpr float SIDE = pipe::TOP_EDGE - B;
  const float x = std::abs(lateral);
  if (x <= B) return 1.0f - 0.05f * (x / B) * (x / B);
  if (x >= pipe::TOP_EDGE) return 0.6f;
  const float up = (x - B) / SIDE;  // 0 at the fillet, 0.5 where the wall stands upright, 1 at the top
  const float fillet = 0.07f * std::exp(-up * up * 400);
  return 0.95f - 0.28f * up - fillet;
}

// Each part of the pipe in its own tone, so floor, side lanes, walls and roof stand apart under
// any environment's tint: checks on the floor, stripes up the walls, a bright rim where the floor
// lanes end.
Color Shade(bool speed, bool roof, int lane, int ring, int column) {
  const bool even = ring % 2 == 0;
  if (speed) return even ? Color(1.f, 0.5f, 0.08f) : Color(1.f, 0.84f, 0.2f);
  if (roof) return even ? Color(0.86f, 0.88f, 0.96f) : Color(0.8f, 0.82f, 0.92f);
  switch (lane) {
    case 2:
      return ((ring + column) % 2 == 0) ? Color(1.f, 1.f, 1.f) : Color(0.86f, 0.87f, 0.9f);
    case 1:
    case 3:
      return ((ring + column) % 2 == 0) ? Color(0.9f, 0.93f, 1.f) : Color(0.8f, 0.84f, 0.94f);
    default: {
      // The column along the lane's outer edge is the rim.
      const bool rim = (lane == 0 && column == 0) || (lane == 4 && column == 3);
      if (rim) return Color(1.f, 1.f, 1.f);
      return even ? Color(0.82f, 0.86f, 0.98f) : Color(0.76f, 0.8f, 0.93f);
    }
  }
}

std::shared_ptr<Mesh> BuildLane(TrackShapeType shape, bool roof, int lane, bool speed) {
  std::vector<Ring> rings = Rings(shape, roof, lane);
  const std::vector<float> edges = ColumnEdges(roof, lane);
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  auto quad = [&](const std::array<glm::vec3, 4>& p, const glm::vec3& n, const std::array<Color, 4>& c) {
    // One face: the renderer draws both sides of every triangle and lights the side facing the
    // viewer, so the pipe reads from inside and outside (and under a mirroring scale) as it is. A
    // second, reversed copy would only double the pipe's vertices and the pixels it fills, by far
    // the largest share of a race frame.
    auto base = static_cast<std::uint32_t>(positions.size());
    for (int k = 0; k < 4; ++k) {
      positions.push_back(p[static_cast<size_t>(k)]);
      normals.push_back(n);
      uvs.emplace_back(k == 1 || k == 2 ? 1.f : 0.f, k >= 2 ? 1.f : 0.f);
      colors.push_back(c[static_cast<size_t>(k)]);
    }
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const Ring& a = rings[r];
    const Ring& b = rings[r + 1];
    for (size_t c = 0; c + 1 < a.points.size(); ++c) {
      glm::vec3 n = glm::normalize(a.normals[c] + a.normals[c + 1] + b.normals[c] + b.normals[c + 1]);
      const Color tone = Shade(speed, roof, lane, static_cast<int>(r), static_cast<int>(c));
      const Color left = (tone * CrossLight(edges[c])).WithAlpha(1);
      const Color right = (tone * CrossLight(edges[c + 1])).WithAlpha(1);
      quad({a.points[c], a.points[c + 1], b.points[c + 1], b.points[c]}, n, {left, right, right, left});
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
