#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zeno {

// A set of layers, one bit per layer (bit n = layer n).
using LayerMask = std::uint32_t;

// The 32 physics layers of a world: their names and which pairs of layers collide. A GameObject's
// layer picks the row; queries take a LayerMask. Every pair collides until switched off.
class PhysicsLayers {
 public:
  static constexpr int COUNT = 32;
  static constexpr LayerMask ALL = 0xFFFFFFFFu;
  static constexpr LayerMask NONE = 0u;

  PhysicsLayers();

  // The bit of one layer; 0 for a layer outside 0..31.
  static constexpr LayerMask Bit(int layer) {
    return IsValid(layer) ? LayerMask{1} << static_cast<unsigned>(layer) : LayerMask{0};
  }
  static constexpr bool IsValid(int layer) { return layer >= 0 && layer < COUNT; }

  // Layer 0 is called "Default"; other layers are unnamed until the game names them.
  void SetName(int layer, std::string name);
  const std::string& Name(int layer) const;
  // -1 when no layer has this name.
  int NameToLayer(std::string_view name) const;
  // The mask of the named layers; unknown names are logged and add nothing.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  // The layers that layer `layer` collides with.
  LayerMask CollisionMask(int layer) const;
  // True when some layer of `a` collides with some layer of `b`.
  bool MasksCollide(LayerMask a, LayerMask b) const;
  // Bumped by every change of the matrix, so the world can refresh its pairs.
  unsigned version() const { return version_; }

 private:
  std::array<std::string, COUNT> names_;
  std::array<LayerMask, COUNT> matrix_;
  unsigned version_ = 1;
};

}  // namespace zeno
