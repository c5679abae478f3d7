#pragma once

#include <any>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/scene/engine.h"

namespace zeno {

// A named builder of an object hierarchy: a designer-made piece of the game. The builder receives
// the fresh root object (already named after the template) and adds children and components to it.
// Data that code reads before instantiating lives in the record.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder, std::any record = {})
      : name_(std::move(name)), builder_(std::move(builder)), record_(std::move(record)) {}

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(builder_); }

  template <class R>
  const R* record() const {
    return std::any_cast<R>(&record_);
  }
  template <class R>
  R* mutableRecord() {
    return std::any_cast<R>(&record_);
  }
  // Gives a template its record after it was made: content whose settings come from data read
  // later than the code that builds it.
  void SetRecord(std::any record) { record_ = std::move(record); }

  // Builds a new instance. Its components' OnCreated hooks run after the whole hierarchy is built.
  GameObject& Instantiate(Transform* parent = nullptr) const {
    return Instantiate(glm::vec3(0), glm::quat(1, 0, 0, 0), parent, false);
  }
  // Places the instance at a world position and rotation (under `parent` if given).
  GameObject& Instantiate(const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr) const {
    return Instantiate(position, rotation, parent, true);
  }

 private:
  GameObject& Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                          bool placeInWorld) const {
    Engine& engine = Engine::Current();
    engine.HoldCreation();
    GameObject& root = engine.CreateObject(name_, parent);
    if (placeInWorld) root.transform().SetPositionAndRotation(position, rotation);
    if (builder_) builder_(root);
    engine.ReleaseCreation();
    return root;
  }

  std::string name_;
  Builder builder_;
  std::any record_;
};

}  // namespace zeno
