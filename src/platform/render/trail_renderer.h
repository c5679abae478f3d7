#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class Camera;
class Mesh;
class MeshRenderer;

// A ribbon behind its object: a point is kept every `minVertexDistance` of travel and dropped
// `time` seconds later; the ribbon faces the camera, `width` wide at the head, and is coloured by
// `gradient` from head (0) to tail (1). It is drawn as one mesh on a child object that stays put,
// so the trail is in the world while the object moves on.
class TrailRenderer : public Component {
 public:
  struct Point {
    glm::vec3 position{0};
    float born = 0;
  };

  float time = 0.5f;
  float width = 0.3f;
  float widthEnd = 0;  // width at the tail, as a fraction of `width`
  float minVertexDistance = 0.1f;
  ColorRamp gradient = ColorRamp::Fade(Color::WHITE);
  // When false no new points are laid, and the trail shrinks away behind the object.
  bool emitting = true;

  const std::vector<Point>& points() const { return points_; }
  void Clear();
  // Lays a point where the object is now and drops the expired ones (the frame hook calls it).
  void Advance(float now);

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void BuildMesh(const Camera& camera, float now);

  std::vector<Point> points_;
  std::shared_ptr<Mesh> mesh_;
  Ref<MeshRenderer> renderer_;
  // A run that draws no frames lays no ribbon.
  bool drawn_ = true;
};

}  // namespace zeno
