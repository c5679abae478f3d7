#pragma once

namespace zeno {

class GameObject;
class Player;

// The pickups on the track, as the player reaches them. Without them nothing is collected.
class RacePickups {
 public:
  virtual ~RacePickups() = default;
  // Collects the item carried by `object` for the player, if it carries one not yet collected.
  virtual void Collect(GameObject& /*object*/, Player& /*player*/) {}
};

}  // namespace zeno
