#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace zeno {

class GameObject;

// Told when a watched transform's world placement may have changed (it or something above it
// moved) or its object's layer was set, so that a watcher can keep a list of what changed instead
// of comparing every version it holds.
class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
  virtual void TransformChanged() = 0;
};

// Placement of a scene object relative to its parent. A negative x scale mirrors the object and
// everything under it. World values are computed lazily and cached until something above changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalScale(const glm::vec3& scale);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  // Scale in world space, ignoring any skew from rotated parents.
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  const glm::mat4& localToWorldMatrix() const;
  // Kept until the transform or a parent changes: children placed in world space ask for it each time.
  const glm::mat4& worldToLocalMatrix() const;

  // Points take position, rotation and scale; directions rotation only; vectors rotation and scale.
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 TransformVector(const glm::vec3& vector) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view childName) const;
  int GetSiblingIndex() const;
  // Moves this transform to `index` among its parent's children (clamped; the others keep their
  // order). Sibling order is the UI's draw order, so this brings a widget forward or back.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

  // Re-parents; with worldPositionStays the world placement is kept, else the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  // Bumped whenever the world matrix may have changed; renderers and colliders compare it.
  unsigned version() const {
    SeeVersion();
    return version_;
  }
  // A watcher is told of every later bump of the version, and of layer changes of the object. It
  // must be removed before it is destroyed.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

  // --- the pose as drawn
  // Physics steps run at a fixed rate and frames at any rate, so something that moves only in
  // steps would stand still for a frame or two and then jump. An interpolated object is drawn
  // between where it stood before and after the last physics step, by the part of a step that has
  // passed since (Engine::interpolationAlpha()); everything below it is carried along. Only motion
  // made inside physics steps is interpolated: an object moved in a frame pass is drawn where it is.
  // The Transform itself always holds the simulated pose, which is what game logic reads.
  bool interpolated() const { return interpolated_; }
  void SetInterpolated(bool interpolated);
  // A jump (respawn, placement, a new parent): the object is drawn where it is, without sliding
  // from its old place, until the end of the next physics step, from which interpolation resumes.
  void ResetInterpolation();

  // The rigid motion that takes the simulated pose to the drawn one: `to + rotation x (p - from)`.
  struct RenderShift {
    glm::vec3 from{0};
    glm::vec3 to{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::mat4 matrix() const;
    glm::vec3 Apply(const glm::vec3& point) const { return to + rotation * (point - from); }
  };
  // The shift of the nearest interpolated object at or above this one; false when it is drawn
  // where it stands (nothing interpolated above, or nothing moved in the last step).
  bool GetRenderShift(RenderShift& shift) const;
  glm::mat4 renderMatrix() const;
  glm::vec3 renderPosition() const;
  glm::quat renderRotation() const;

 private:
  friend class GameObject;
  friend class Engine;
  // After a change of the local values: the local matrix is made again too.
  void MarkLocalDirty();
  void MarkDirty();
  // Nothing has been read of it since it was last marked, so it needs no further mark, nor does
  // anything below it: reading anything of a transform reads its parent's too (SeeVersion makes
  // the version no exception), so whatever was read below was read here as well.
  bool Unread() const { return dirty_ && rotationDirty_ && inverseDirty_ && !versionSeen_; }
  void SeeVersion() const {
    for (const Transform* t = this; t && !t->versionSeen_; t = t->parent_)
      t->versionSeen_ = true;
  }
  void TellWatchers() const;
  void DetachChild(Transform* child);
  // Called by the engine around every physics step for interpolated objects.
  void BeginStep();
  void EndStep();
  enum class ShiftSource { None, Own, Parent };
  ShiftSource OwnRenderShift(RenderShift& shift) const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<TransformWatcher*> watchers_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable glm::mat4 local_{1};
  mutable bool localDirty_ = true;
  mutable glm::mat4 world_{1};
  mutable bool dirty_ = true;
  mutable glm::mat4 inverseWorld_{1};
  mutable bool inverseDirty_ = true;
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable bool rotationDirty_ = true;
  mutable unsigned version_ = 1;
  mutable bool versionSeen_ = false;  // read since the last bump
  // Interpolation: the pose before the last step, and the versions before and after it.
  bool interpolated_ = false;
  bool restartInterpolation_ = true;
  glm::vec3 previousPosition_{0};
  glm::quat previousRotation_{1, 0, 0, 0};
  unsigned previousVersion_ = 0;
  unsigned steppedVersion_ = 0;
};

}  // namespace zeno
