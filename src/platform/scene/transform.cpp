/*
 * Turns local position, rotation and scale into world values, computed when read and cached until
 * marked stale. Setters store local values, then mark this transform and those descendants that
 * were read since their last mark; readers climb the parents for what they need and clear the
 * marks. The version counter rises with each mark, which is how the interpolation code notices
 * motion. Around a physics step BeginStep keeps the old pose and EndStep the new version, and the
 * render methods blend from these without touching the simulated pose.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {

glm::vec3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation_);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkLocalDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkLocalDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(math::Euler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkLocalDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (!dirty_) return world_;
  // Most recomputations follow a move of something above, which leaves the local part as it was.
  if (localDirty_) {
    local_ = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(glm::mat4(1), localScale_);
    localDirty_ = false;
  }
  // Climbs only as far as the first ancestor whose matrix is still current.
  world_ = parent_ ? parent_->localToWorldMatrix() * local_ : local_;
  dirty_ = false;
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  if (inverseDirty_ || dirty_) {
    inverseWorld_ = glm::inverse(localToWorldMatrix());
    inverseDirty_ = false;
  }
  return inverseWorld_;
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  if (rotationDirty_) {
    // Composed from the rotations alone rather than taken out of the matrix, where scale is mixed
    // in. Normalizing keeps rounding errors from building up down a deep hierarchy.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
  return math::ToEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& position) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(position, 1)) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  // World rotation is parent times local, so the parent's inverse has to stand on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  // SetPosition then SetRotation, with one walk of the children instead of two: neither reads
  // anything of this transform's own.
  localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(position, 1)) : position;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  MarkLocalDirty();
}

glm::vec3 Transform::forward() const {
  return rotation() * math::FORWARD;
}
glm::vec3 Transform::right() const {
  return rotation() * math::RIGHT;
}
glm::vec3 Transform::up() const {
  return rotation() * math::UP;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  return rotation() * direction;
}
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  // The zero fourth component drops the matrix's translation; points pass 1 to keep it.
  return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(rotation()) * direction;
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  // Looks at direct children only, and the first of several with the same name wins.
  for (Transform* child : children_)
    if (child->gameObject().name() == childName) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto from = std::find(siblings.begin(), siblings.end(), this);
  if (from == siblings.end()) return;
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Rotating just the range between the two places keeps the others in order. In A B C D, moving A
  // to index 2 gives B C A D, and moving D to index 1 gives A D B C.
  if (from < to)
    std::rotate(from, from + 1, to + 1);
  else if (to < from)
    std::rotate(to, from, from + 1);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

// Counts a transform as a child of itself, so SetParent also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: an object cannot become a child of its own descendant.
  if (newParent && newParent->IsChildOf(*this)) return;
  // The world pose and active state are read while the old parent is still linked; after the
  // switch they could no longer be worked out.
  glm::vec3 worldPosition = position();
  glm::quat worldRotation = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  // Taking up the new parent's space moves the object at once: it must not slide there.
  if (!worldPositionStays) ResetInterpolation();
  if (parent_) parent_->DetachChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent's
    // scale is 0 can't be divided, so it takes the world scale unchanged.
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    dirty_ = true;
    rotationDirty_ = true;
    localPosition_ =
        parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(worldPosition, 1)) : worldPosition;
  }
  // Needed even when the local values stay the same, because the new parent alone changes the
  // world pose of this transform and everything below it.
  MarkLocalDirty();
  owner_.RefreshActiveInHierarchy();
  owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

// Duplicates aren't filtered: a watcher added twice is told twice, and one RemoveWatcher call
// clears both entries.
void Transform::AddWatcher(TransformWatcher& watcher) {
  watchers_.push_back(&watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  std::erase(watchers_, &watcher);
}

void Transform::TellWatchers() const {
  // Walks the live list, so a watcher must not add or remove watchers of this transform from its
  // callback.
  for (TransformWatcher* watcher : watchers_)
    watcher->TransformChanged();
}

void Transform::SetInterpolated(bool interpolated) {
  // Only a real change reaches the engine's tracking and restarts interpolation.
  if (interpolated == interpolated_) return;
  interpolated_ = interpolated;
  restartInterpolation_ = true;
  owner_.engine().TrackInterpolated(*this, interpolated);
}

void Transform::ResetInterpolation() {
  restartInterpolation_ = true;
}

void Transform::BeginStep() {
  if (!owner_.activeInHierarchy()) {
    // Whatever happened while it was hidden (a reveal somewhere else) is not motion to draw.
    restartInterpolation_ = true;
    return;
  }
  // An equal version means the pose kept from an earlier step still holds.
  if (version_ == previousVersion_) return;
  previousPosition_ = position();
  previousRotation_ = rotation();
  previousVersion_ = version_;
}

void Transform::EndStep() {
  if (!owner_.activeInHierarchy()) return;
  // Making the previous pose and version equal to the current ones leaves OwnRenderShift nothing
  // to blend, so the object is drawn in place until a later step moves it.
  if (restartInterpolation_) {
    previousPosition_ = position();
    previousRotation_ = rotation();
    previousVersion_ = version_;
    restartInterpolation_ = false;
  }
  // Without this, a transform whose version nobody read could count as unread, and MarkDirty on
  // its parent would skip it. A later move above would then leave version_ equal to
  // steppedVersion_ and pass for motion made in the step.
  SeeVersion();
  steppedVersion_ = version_;
}

// Compares three versions. If BeginStep kept 5 and the step raised it to 6, EndStep stores 6 and
// the result is Own. A move in a later frame pass makes it 7, which gives Parent; had the step
// moved nothing, 5 would equal 5 and give None.
Transform::ShiftSource Transform::OwnRenderShift(RenderShift& shift) const {
  if (restartInterpolation_ || version_ == previousVersion_) return ShiftSource::None;
  // Moved since the last step by a frame pass: what it stands on may still have moved in the step.
  if (version_ != steppedVersion_) return ShiftSource::Parent;
  const float alpha = static_cast<float>(owner_.engine().interpolationAlpha());
  const glm::vec3 position = this->position();
  const glm::quat rotation = this->rotation();
  shift.from = position;
  // Moving from x = 0 to x = 2 with alpha 0.25 draws the object at x = 0.5.
  shift.to = previousPosition_ + (position - previousPosition_) * alpha;
  // This is the turn from the simulated rotation to the blended one; multiplied by the current
  // rotation it gives the blend exactly, so children can use it too.
  shift.rotation = glm::slerp(previousRotation_, rotation, alpha) * glm::inverse(rotation);
  return ShiftSource::Own;
}

bool Transform::GetRenderShift(RenderShift& shift) const {
  // The nearest interpolated transform decides, and None ends the search even if one higher up is
  // interpolated. Only Parent lets the climb go on.
  for (const Transform* t = this; t; t = t->parent_) {
    if (!t->interpolated_) continue;
    switch (t->OwnRenderShift(shift)) {
      case ShiftSource::None:
        return false;
      case ShiftSource::Own:
        return true;
      case ShiftSource::Parent:
        break;
    }
  }
  return false;
}

glm::mat4 Transform::RenderShift::matrix() const {
  // Applied right to left: move the pivot to the origin, turn, then move to the drawn place.
  return glm::translate(glm::mat4(1), to) * glm::mat4_cast(rotation) * glm::translate(glm::mat4(1), -from);
}

glm::mat4 Transform::renderMatrix() const {
  RenderShift shift;
  if (!GetRenderShift(shift)) return localToWorldMatrix();
  // The shift is expressed in world space, so it goes on the left of the world matrix.
  return shift.matrix() * localToWorldMatrix();
}

glm::vec3 Transform::renderPosition() const {
  RenderShift shift;
  if (!GetRenderShift(shift)) return position();
  return shift.Apply(position());
}

glm::quat Transform::renderRotation() const {
  RenderShift shift;
  if (!GetRenderShift(shift)) return rotation();
  return glm::normalize(shift.rotation * rotation());
}

void Transform::MarkLocalDirty() {
  localDirty_ = true;
  MarkDirty();
}

void Transform::MarkDirty() {
  dirty_ = true;
  rotationDirty_ = true;
  inverseDirty_ = true;
  // Cleared along with the caches, so a child that nothing reads before the next mark is skipped,
  // together with its whole subtree. The transform being changed itself is always bumped.
  versionSeen_ = false;
  ++version_;
  TellWatchers();
  // A model that moves every step marks all its parts each time; a part that nothing read since
  // the last mark needs no other.
  for (Transform* child : children_)
    if (!child->Unread()) child->MarkDirty();
}

void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace zeno
