#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zeno {

class GameObject;
class Transform;

// The look of a prop in an environment: its meshes, its hit and break effects and sounds.
class PropSkin : public Component {
 public:
  // Sound names the audio layer plays (empty: none).
  std::string impactSound;
  std::string breakSound;
  // Shown on impact; moved to the world's garbage holder, shown and blown apart on break.
  GameObject* impactEffect = nullptr;
  GameObject* breakEffect = nullptr;

  // At most one destruction sound plays per this many seconds, game-wide: the game state object
  // keeps the time of the last one.
  static constexpr float DESTROY_SOUND_INTERVAL = 0.25f;

  // The break effect goes under the world's garbage holder (so it outlives the hidden prop), shows,
  // flashes white and is asked of the race's effects to blow apart; then the break sound, if the
  // last one is long enough ago.
  void Break(const glm::vec3& force);
  // While the skin is active: the impact sound and the impact effect.
  void Impact();
};

}  // namespace zeno
