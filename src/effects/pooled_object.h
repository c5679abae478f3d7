#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace zeno {

// An object the scene's pool hands out and takes back. Free objects are hidden; a hand-out places
// and shows it (Initialize), a return hides it again.
class PooledObject : public Component {
 public:
  // The kinds of pooled objects, so the pool can find a free one of a kind without asking types.
  enum class Kind { Basic, Audio, Effect };

  class PooledObjectSettings {
   public:
    glm::vec3 position{0};
    bool enabled = true;
  };

  explicit PooledObject(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }
  // Between a hand-out and its return; a second return of the same hand-out is refused.
  bool handedOut() const { return handedOut_; }

  // Made by the pool: hides its object.
  virtual void OnCreate();
  // Placed at the settings' world position, shown or hidden per `enabled`.
  virtual void Initialize(const PooledObjectSettings& settings);
  virtual void OnReturn() {}

 private:
  friend class ObjectPooling;
  Kind kind_;
  bool handedOut_ = false;
};

class BasicPooledObject : public PooledObject {
 public:
  static constexpr Kind KIND = Kind::Basic;
  BasicPooledObject() : PooledObject(KIND) {}
};

}  // namespace zeno
