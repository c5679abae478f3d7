#pragma once

#include <memory>

#include "track/prop.h"

namespace zeno {

class ContentPack;
class GameObject;
class Mesh;
class PropGraphics;

// Low-poly skins for every prop type, the registry's default prop graphics, and the shape of
// each prop's body so contents can give their props matching colliders.
class TrackPropKit {
 public:
  static void Register(ContentPack& pack);
  // The default skin set (every prop type but Unique has one once Register ran).
  static const std::shared_ptr<PropGraphics>& Defaults();
  // The shared mesh of a prop type's skin (built once), tinted by `tint` through vertex colours.
  static std::shared_ptr<Mesh> SkinMesh(Prop::PropType type);
  // Size of the prop's box in its local space (width, height, length), as contents place them.
  static glm::vec3 Size(Prop::PropType type);
  static void BuildSkin(GameObject& root, Prop::PropType type);
};

}  // namespace zeno
