/*
 * Records where the object has been and rebuilds a camera-facing ribbon from those points late in
 * each frame. Advance drops old points and lays new ones, then BuildMesh turns two or more of them
 * into a strip. The ribbon sits on a separate object, created on first need, which this component
 * must hide when the trail is cleared and destroy when it is itself destroyed.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

void TrailRenderer::Clear() {
  points_.clear();
  if (renderer_) renderer_->SetEnabled(false);
}

void TrailRenderer::OnDisabled() {
  Clear();
}

void TrailRenderer::OnDestroyed() {
  // The ribbon is not a child of this object, so it has to be destroyed explicitly.
  if (MeshRenderer* ribbon = renderer_.get()) engine().Destroy(ribbon->gameObject());
  renderer_.Reset();
}

void TrailRenderer::Advance(float now) {
  // Expiry comes before the emitting check, so a trail that has stopped emitting still runs out.
  std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) {
    // The head follows the object between laid points, so the ribbon never lags behind it.
    if (points_.size() > 1) points_.back().position = here;
    return;
  }
  points_.push_back({here, now});
}

void TrailRenderer::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
}

void TrailRenderer::OnLateFrame() {
  if (!drawn_) return;
  const float now = Time::time();
  Advance(now);
  // A strip needs two points, so with fewer the old mesh is hidden.
  if (points_.size() < 2) {
    if (renderer_) renderer_->SetEnabled(false);
    return;
  }
  if (const Camera* camera = Camera::main()) BuildMesh(*camera, now);
}

void TrailRenderer::BuildMesh(const Camera& camera, float now) {
  if (!renderer_) {
    // A root object of its own, since the ribbon's vertices are world positions; made again if a
    // scene change took the old one.
    GameObject& ribbon = engine().CreateObject(gameObject().name() + " Trail");
    mesh_ = std::make_shared<Mesh>("Trail");
    mesh_->MarkDynamic();
    ribbon.AddComponent<MeshFilter>(mesh_);
    renderer_ = &ribbon.AddComponent<MeshRenderer>(RibbonMaterial());
  }
  const glm::vec3 eye = camera.transform().position();
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    // Newest point is the head.
    const Point& p = points_[n - 1 - i];
    // The neighbours are clamped at both ends, so the head and tail take their direction from the
    // one neighbour they have.
    const glm::vec3 next = points_[n - 1 - std::min(i + 1, n - 1)].position;
    const glm::vec3 prev = points_[n - 1 - (i == 0 ? 0 : i - 1)].position;
    glm::vec3 along = prev - next;
    // Points that coincide give no direction, and normalising a zero vector would spoil the
    // vertices.
    if (glm::length(along) < 1e-5f) along = glm::vec3(0, 0, 1);
    glm::vec3 side = glm::cross(glm::normalize(along), glm::normalize(eye - p.position));
    // Travel straight towards or away from the eye makes the cross product vanish, so a fixed side
    // is used.
    if (glm::length(side) < 1e-5f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    const float age = std::clamp((now - p.born) / std::max(0.001f, time), 0.0f, 1.0f);
    // The width goes linearly from head to tail: with width 0.3, widthEnd 0 and age 0.5, half is
    // 0.075.
    const float half = 0.5f * width * (1 + (widthEnd - 1) * age);
    const Color c = gradient.Evaluate(age);
    positions.push_back(p.position - side * half);
    positions.push_back(p.position + side * half);
    normals.insert(normals.end(), 2, glm::vec3(0, 1, 0));
    colors.insert(colors.end(), 2, c);
    if (i == 0) continue;
    // Point i owns vertices 2i and 2i + 1. For i = 1, b is 2 and the two triangles are 0, 1, 3 and
    // 0, 3, 2, joining it to the point before.
    const auto b = static_cast<std::uint32_t>(2 * i);
    indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
  }
  // The old triangles go first, since a shorter trail has fewer vertices than they may refer to.
  mesh_->SetTriangles({});
  mesh_->SetPositions(std::move(positions));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetUvs({});
  mesh_->SetColors(std::move(colors));
  mesh_->SetTriangles(std::move(indices));
  mesh_->RecalculateBounds();
  renderer_->SetEnabled(true);
}

}  // namespace zeno
