#pragma once

#include "platform/scene/component.h"

namespace zeno {

class TrackPiece;

// Something placed along the track that needs to know its track distance (props, animated
// obstacles). Set up by its piece once the path distances exist.
class TrackElement : public Component {
 public:
  float position = 0;
  TrackPiece* ownerTrackPiece = nullptr;

  // position = world distance to the owner's origin + the owner's startTrackPosition.
  virtual void Setup(TrackPiece& newOwner);
};

}  // namespace zeno
