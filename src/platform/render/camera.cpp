/*
 * Keeps one list of enabled cameras for the whole process and converts points between the world
 * and the screen for a camera. A camera joins the list when enabled and leaves it when disabled or
 * destroyed, and the main camera is picked from that list. World points pass through camera space,
 * clip space and the viewport to screen pixels; the way back skips the matrices and rebuilds the
 * point from field of view, aspect and render pose. Both directions read the screen size and
 * rectangle, so these must be current first.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {
namespace {

std::vector<Camera*>& ActiveList() {
  static std::vector<Camera*> list;
  return list;
}

}  // namespace

Camera::~Camera() {
  // Inside a destructor this runs Camera's own version, which takes a still listed camera off the
  // list so that no dangling pointer remains.
  OnDisabled();
}

const std::vector<Camera*>& Camera::Active() {
  return ActiveList();
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine* engine = &Engine::Current();
  Camera* first = nullptr;
  for (Camera* c : ActiveList()) {
    // The list spans engines, so cameras of others are skipped, as are those the UI places.
    if (&c->engine() != engine || c->drawnByUi()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnabled() {
  // Without this flag a repeated call would list the camera twice.
  if (listed_) return;
  listed_ = true;
  ActiveList().push_back(this);
}

void Camera::OnDisabled() {
  if (!listed_) return;
  listed_ = false;
  auto& list = ActiveList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::SetFieldOfView(float degrees) {
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
  near_ = std::max(distance, 0.001f);
  // Pushes the far plane out so the depth range never becomes empty: with far at 10, a near plane
  // of 20 moves far to 20.01.
  if (far_ <= near_) far_ = near_ + 0.01f;
}

void Camera::SetFarClipPlane(float distance) {
  far_ = std::max(distance, near_ + 0.01f);
}

void Camera::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

int Camera::pixelWidth() const {
  // The fraction is cut off, and the minimum of 1 keeps aspect() from dividing by zero when the
  // rectangle is empty.
  return std::max(1, static_cast<int>(static_cast<float>(screenWidth_) * rect_.width));
}
int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(static_cast<float>(screenHeight_) * rect_.height));
}
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::vec3 Camera::viewPosition() const {
  return transform().renderPosition();
}

glm::quat Camera::viewRotation() const {
  return transform().renderRotation();
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Position and rotation only: a scaled or mirrored parent must not distort the view.
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), viewPosition()) * glm::mat4_cast(viewRotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  // Camera space looks along +z, so the left-handed projection applies.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec2 Camera::ViewportOrigin() const {
  return {rect_.x * static_cast<float>(screenWidth_), rect_.y * static_cast<float>(screenHeight_)};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // Behind the camera w is negative; dividing by |w| keeps the point on the mirrored side.
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::vec2 origin = ViewportOrigin();
  return {origin.x + v.x * static_cast<float>(pixelWidth()),
          origin.y + v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 origin = ViewportOrigin();
  float nx = (screen.x - origin.x) / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ny = (screen.y - origin.y) / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // Half the view's height at distance 1. At 60 degrees it is about 0.577, so the top edge 10
  // units ahead lies 5.77 above the centre.
  float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  glm::vec3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
  return viewPosition() + viewRotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  Ray ray;
  ray.origin = viewPosition();
  glm::vec3 through = ScreenToWorldPoint(glm::vec3(screen, 1.0f));
  ray.direction = glm::normalize(through - ray.origin);
  // Moved only after the direction is taken from the eye, so the ray starts on the near plane.
  ray.origin = ScreenToWorldPoint(glm::vec3(screen, near_));
  return ray;
}

}  // namespace zeno
