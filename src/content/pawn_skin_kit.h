#pragma once

namespace zeno {

class ContentPack;
class PawnLooks;

// Builds a vehicle template (PawnSkin) for every entry of assets/content/vehicles.json and a rider
// template (CharSkin) for every entry of riders.json. A vehicle is one mesh whose wheels spin and
// steer, a rider a jointed figure on the sixteen-bone skeleton, each in one draw call, with their
// team-coloured shapes apart so the team colour can paint them.
class PawnSkinKit {
 public:
  static void Register(ContentPack& pack);
  // The templates of these looks; tests build their own.
  static void Register(ContentPack& pack, const PawnLooks& looks);
};

}  // namespace zeno
