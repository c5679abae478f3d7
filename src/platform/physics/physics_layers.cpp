/*
 * Stores the layer names and a symmetric 32 by 32 collision table, one bit mask per row.
 * SetCollision writes both rows of a pair, so either order gives the same answer, and raises
 * version_, by which PhysicsWorld knows that its pairs are stale. Layers out of range collide with
 * nothing.
 */
#include "platform/physics/physics_layers.h"

#include "platform/log/log.h"

namespace zeno {

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  matrix_.fill(ALL);
}

void PhysicsLayers::SetName(int layer, std::string name) {
  if (!IsValid(layer)) {
    log::Error("Physics layer {} is out of range 0..31; its name \"{}\" is ignored", layer, name);
    return;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) const {
  static const std::string none;
  return IsValid(layer) ? names_[static_cast<size_t>(layer)] : none;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < COUNT; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = NONE;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      log::Error("Unknown physics layer \"{}\"", name);
      continue;
    }
    mask |= Bit(layer);
  }
  return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!IsValid(a) || !IsValid(b)) {
    log::Error("Physics layer pair ({}, {}) is out of range 0..31", a, b);
    return;
  }
  // An unchanged pair leaves before version_ rises, which spares the world a refresh of every
  // proxy.
  if (Collides(a, b) == collide) return;
  auto& rowA = matrix_[static_cast<size_t>(a)];
  auto& rowB = matrix_[static_cast<size_t>(b)];
  if (collide) {
    rowA |= Bit(b);
    rowB |= Bit(a);
  } else {
    rowA &= ~Bit(b);
    rowB &= ~Bit(a);
  }
  ++version_;
}

bool PhysicsLayers::Collides(int a, int b) const {
  if (!IsValid(a) || !IsValid(b)) return false;
  return (matrix_[static_cast<size_t>(a)] & Bit(b)) != 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) const {
  return IsValid(layer) ? matrix_[static_cast<size_t>(layer)] : NONE;
}

bool PhysicsLayers::MasksCollide(LayerMask a, LayerMask b) const {
  // Each tested bit is dropped from a, so a = 0b0101 looks at rows 0 and 2 and then stops.
  for (int i = 0; i < COUNT && a != 0; ++i) {
    if ((a & Bit(i)) == 0) continue;
    if ((matrix_[static_cast<size_t>(i)] & b) != 0) return true;
    a &= ~Bit(i);
  }
  return false;
}

}  // namespace zeno
