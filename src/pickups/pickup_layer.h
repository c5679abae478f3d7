#pragma once

#include "platform/physics/physics_layers.h"

namespace zeno {

// The physics layer of pickup triggers. The race's ground, wall and solid queries leave it out, so
// a coin line never bends a pawn's rays; only the player's trigger contact sees it.
inline constexpr int PICKUP_LAYER = 12;
inline constexpr LayerMask PICKUP_LAYER_BIT = PhysicsLayers::Bit(PICKUP_LAYER);
// The sword ring's trigger: it meets the racers and props of the default layer and nothing else.
inline constexpr int WEAPON_LAYER = 13;
inline constexpr LayerMask WEAPON_LAYER_BIT = PhysicsLayers::Bit(WEAPON_LAYER);

}  // namespace zeno
