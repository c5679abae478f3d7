#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/collision_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zeno {

class PhysicsWorld;
class RigidBody;

// A collision shape on a scene object, simulated by the engine's PhysicsWorld while the component
// is enabled on an active object. It follows its object's transform (position, rotation and scale;
// a negative scale mirrors it) and takes its layer from the object.
//
// A collider belongs to the nearest enabled RigidBody on its object or an ancestor (attachedBody());
// solid colliders, other than triangle meshes, then move with that body as one compound. Triggers
// detect and never push: a trigger pair is reported only when one side has an attached body
// (kinematic bodies count), so static triggers never report static scenery.
//
// Trigger hooks: after each physics step, OnTriggerEnter/OnTriggerExit run on the enabled components
// of both colliders' objects (and of each side's body object, when that differs). When a collider
// leaves the simulation while inside a trigger (disabled, deactivated, destroyed, scene unloaded),
// OnTriggerExit is delivered at once, once, to the enabled components of both sides, except those on
// an object that is being destroyed. The pair is then gone: nothing more is reported for it.
class Collider : public Component {
 public:
  enum class ShapeType { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

  // What the world builds the shape from, in the object's local units before scale.
  struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 size{1};  // box: full size
    float radius = 0.5f;
    float height = 2;   // capsule: full height, caps included
    int direction = 1;  // capsule: axis 0 = x, 1 = y, 2 = z
    std::shared_ptr<const CollisionMesh> mesh;
  };

  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape's centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  int layer() const { return gameObject().layer(); }
  // The nearest enabled body on this object or an ancestor, or null.
  RigidBody* attachedBody() const;
  // True while the collider is part of a world's simulation.
  bool simulated() const { return world_ != nullptr; }

  // The component that stands for this collider: on the attached body's object if it has one there,
  // else on the collider's own object or its nearest ancestor.
  template <class T>
  T* FindComponent() const {
    if (RigidBody* body = attachedBody())
      if (T* found = BodyObject(*body).template GetComponent<T>()) return found;
    return gameObject().template GetComponentInParent<T>(true);
  }
  // FindComponent's search with `pick` (a component to the T it is, or null) in place of the cast,
  // for a type that keeps a list of its own and is looked for on every ray hit.
  template <class T, class Pick>
  T* FindComponentBy(Pick pick) const {
    if (RigidBody* body = attachedBody())
      if (T* found = FirstOn<T>(BodyObject(*body), pick)) return found;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent())
      if (T* found = FirstOn<T>(*o, pick)) return found;
    return nullptr;
  }

  virtual ShapeDesc shape() const = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  // Subclasses call this after changing a shape parameter.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  static GameObject& BodyObject(const RigidBody& body);
  // GetComponent's walk of one object's components with `pick` for the cast.
  template <class T, class Pick>
  static T* FirstOn(const GameObject& object, Pick& pick) {
    for (const auto& c : object.components())
      if (!c->destroying())
        if (T* found = pick(c.get())) return found;
    return nullptr;
  }

  glm::vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  std::uint64_t physicsId_ = 0;
};

}  // namespace zeno
