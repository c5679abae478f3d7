#pragma once

#include "platform/scene/component.h"
#include "racers/race_sound_requests.h"

namespace zeno {

// The sound side of the race's effects: named sound groups played through Audio (positioned ones
// only within effects range of the camera, fully 3D), and the player's engine and ground loops.
// Offered on the scene context as RaceSoundRequests and TrackSoundRequests.
class RaceSounds : public Component, public RaceSoundRequests {
 public:
  // How positioned race sounds fall off: full within SOUND_MIN_DISTANCE, quietest at the max.
  static constexpr float SOUND_MIN_DISTANCE = 20;
  static constexpr float SOUND_MAX_DISTANCE = 150;

  void PlaySound(std::string_view sound, const glm::vec3& at, bool positioned) override;
  void SetEngineSound(const Player& player, float volume, float pitch) override;
  void SetGroundSound(const Player& player, float volume, float pitch) override;

 protected:
  void OnCreated() override;
};

}  // namespace zeno
