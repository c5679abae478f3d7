#pragma once

#include "track/track_sound_requests.h"

namespace zeno {

class Player;

// The sounds of the race and of the player's vehicle: one-shot groups and the engine and ground
// loops. Offered by the race's sounds under both RaceSoundRequests and TrackSoundRequests; without
// them every call does nothing.
class RaceSoundRequests : public TrackSoundRequests {
 public:
  virtual void SetEngineSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
  virtual void SetGroundSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
};

}  // namespace zeno
