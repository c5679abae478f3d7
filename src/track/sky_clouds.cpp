#include "track/sky_clouds.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_globals.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

namespace {

// Where each cloud sits seen from the camera: bearing in degrees from straight ahead, elevation in
// degrees above the camera's level, distance and width. They keep low over the pipe's rim and
// leave the sky straight above the track open.
struct Placement {
  float bearing, elevation, distance, width;
};
constexpr Placement CLOUDS[SkyClouds::CLOUD_COUNT] = {
    {-34, 12, 185, 34}, {-21, 7, 200, 26}, {-6, 5, 210, 30},  {9, 8, 195, 24},   {22, 13, 180, 32},
    {36, 9, 170, 28},   {-48, 9, 160, 24}, {50, 15, 165, 30}, {14, 17, 205, 22},
};

// Puffs of a cluster: offset along its width, up and towards the camera, as shares of the width,
// and radius as a share of the width.
constexpr float PUFFS[][4] = {
    {0.0f, 0.08f, 0.0f, 0.3f},     {-0.3f, 0.0f, 0.05f, 0.22f},  {0.32f, 0.0f, 0.0f, 0.24f},
    {-0.08f, 0.18f, -0.05f, 0.2f}, {0.5f, -0.03f, 0.02f, 0.15f},
};

constexpr float CLOUD_GAIN = 1.3f;

// How far past edge-on a face may turn from the camera and still be kept. The clouds ride with the
// camera, so a puff's far side is always hidden behind its near side; the margin covers the curved
// world's bend, which tilts faces this far ahead by about a tenth.
constexpr float KEPT_PAST_EDGE = 0.25f;

// The puff placed by `m`, keeping only the faces that can be seen from the clouds' origin (the
// camera): the far half of every puff never shows, and drawing it cost as much as the near half.
// Faces with no area (the puff's poles) go too.
Mesh FacingPuff(const Mesh& puff, const glm::mat4& m) {
  Mesh placed;
  placed.Append(puff, m);
  const glm::vec3 centre(m[3]);
  const std::vector<glm::vec3>& ps = placed.positions();
  std::vector<std::uint32_t> remap(ps.size(), ~std::uint32_t{0});
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  const std::vector<std::uint32_t>& tris = placed.triangles();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const glm::vec3 &a = ps[tris[t]], &b = ps[tris[t + 1]], &c = ps[tris[t + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) <= 1e-6f) continue;
    const glm::vec3 middle = (a + b + c) / 3.0f;
    n = glm::normalize(n);
    // Wound outwards, so the renderer can drop what is left of the far side (Mesh::SetOneSided).
    const bool inwards = glm::dot(n, middle - centre) < 0;
    if (inwards) n = -n;
    if (glm::dot(n, glm::normalize(middle)) > KEPT_PAST_EDGE) continue;
    for (size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = tris[t + (inwards && k > 0 ? 3 - k : k)];
      if (remap[v] == ~std::uint32_t{0}) {
        remap[v] = static_cast<std::uint32_t>(positions.size());
        positions.push_back(ps[v]);
        if (v < placed.normals().size()) normals.push_back(placed.normals()[v]);
        if (v < placed.uvs().size()) uvs.push_back(placed.uvs()[v]);
        if (v < placed.colors().size()) colors.push_back(placed.colors()[v]);
      }
      indices.push_back(remap[v]);
    }
  }
  Mesh kept;
  kept.SetPositions(std::move(positions));
  kept.SetNormals(std::move(normals));
  kept.SetUvs(std::move(uvs));
  kept.SetColors(std::move(colors));
  kept.SetTriangles(std::move(indices));
  return kept;
}

std::shared_ptr<Mesh> CloudMesh() {
  static const auto puff = Primitives::Sphere(1, 7, 4, Color::WHITE);
  auto mesh = std::make_shared<Mesh>("Clouds");
  for (const Placement& c : CLOUDS) {
    const glm::quat bearing = math::Euler(0, c.bearing, 0);
    const float height = c.distance * std::tan(glm::radians(c.elevation));
    const glm::vec3 centre = bearing * glm::vec3(0, height, c.distance);
    const glm::vec3 across = bearing * glm::vec3(1, 0, 0), towards = bearing * glm::vec3(0, 0, -1);
    for (const auto& p : PUFFS) {
      const glm::vec3 at = centre + c.width * (p[0] * across + p[1] * glm::vec3(0, 1, 0) + p[2] * towards);
      const float r = c.width * p[3];
      // Flattened underneath, as clouds are.
      glm::mat4 m = glm::translate(glm::mat4(1), at) * glm::mat4_cast(bearing) *
                    glm::scale(glm::mat4(1), glm::vec3(r * 1.3f, r * 0.62f, r));
      mesh->Append(FacingPuff(*puff, m), glm::mat4(1));
    }
  }
  mesh->RecalculateBounds();
  // Each puff is convex and every face of its near side is kept: a face turned away is always
  // behind one of them.
  mesh->SetOneSided(true);
  return mesh;
}

}  // namespace

void SkyClouds::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
  if (drawn_) Build();
}

void SkyClouds::Build() {
  static const std::shared_ptr<Mesh> mesh = CloudMesh();
  material_ = std::make_shared<Material>(Material::Shader::Simple, "Clouds");
  GameObject& clouds = engine().CreateObject("Clouds", &transform());
  clouds.AddComponent<MeshFilter>(mesh);
  clouds.AddComponent<MeshRenderer>(material_);
}

void SkyClouds::OnLateFrame() {
  if (!drawn_) return;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform& eye = camera->transform();
  const glm::vec3 forward = eye.renderRotation() * math::FORWARD;
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  transform().SetPositionAndRotation(eye.renderPosition(), math::Euler(0, yaw, 0));
  const Color sky = ShaderGlobals::GetColor("_SkyTopColor");
  if (sky.r == sky_.r && sky.g == sky_.g && sky.b == sky_.b) return;
  sky_ = sky;
  // Bright skies get white clouds; night skies keep them dim, a little lighter than the sky.
  const float light = 0.299f * sky.r + 0.587f * sky.g + 0.114f * sky.b;
  // The sun and the ambient light stay below full brightness; clouds are brighter than the sky.
  const Color white = Color::Lerp(sky, Color::WHITE, light < 0.35f ? 0.3f : 0.85f) * CLOUD_GAIN;
  material_->SetColor(white.WithAlpha(1));
}

}  // namespace zeno
