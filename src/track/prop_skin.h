#pragma once

#include <functional>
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

  // How the skin reaches the rest of the game; each may be empty (headless tests, no audio).
  struct Hooks {
    std::function<void(const std::string& sound, const glm::vec3& at)> playSound;
    std::function<void(GameObject& effect, const glm::vec3& force)> blowUp;
    std::function<void(GameObject& effect)> flash;
    std::function<Transform*()> garbageHolder;
    std::function<double()> clock;
  };
  static Hooks& hooks();

  // At most one destruction sound plays per this many seconds, game-wide.
  static constexpr double DESTROY_SOUND_INTERVAL = 0.25;
  // Game-clock time of the last destruction sound (GameLogic.lastPlayedDestroySoundTime).
  static double lastPlayedDestroySoundTime;

  void Break(const glm::vec3& force);
  void Impact();
};

}  // namespace zeno
