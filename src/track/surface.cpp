#include "track/surface.h"

#include <unordered_map>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "track/jump_ramp.h"

namespace zeno {
namespace {

// Every surface that exists, attached or not, by the component it is.
std::unordered_map<const Component*, Surface*>& ExistingSurfaces() {
  static std::unordered_map<const Component*, Surface*> surfaces;
  return surfaces;
}

}  // namespace

Surface::Surface() {
  ExistingSurfaces().emplace(this, this);
}

Surface::~Surface() {
  ExistingSurfaces().erase(this);
}

Surface* Surface::Of(const Collider& collider) {
  const std::unordered_map<const Component*, Surface*>& surfaces = ExistingSurfaces();
  return collider.FindComponentBy<Surface>([&](const Component* c) -> Surface* {
    const auto found = surfaces.find(c);
    return found == surfaces.end() ? nullptr : found->second;
  });
}

void Surface::OnCreated() {
  transform_ = &transform();
  // A ramp's deck may be a child of the ramp object.
  if (isJumpRamp && !jumpRamp) jumpRamp = gameObject().GetComponentInParent<JumpRamp>(true);
}

}  // namespace zeno
