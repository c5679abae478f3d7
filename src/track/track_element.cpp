/*
 * Gives an element its owner and track distance, measured straight from the piece's origin, so
 * startTrackPosition must be set already.
 */
#include "track/track_element.h"

#include <glm/geometric.hpp>

#include "platform/scene/transform.h"
#include "track/track_piece.h"

namespace zeno {

void TrackElement::Setup(TrackPiece& newOwner) {
  ownerTrackPiece = &newOwner;
  position =
      glm::distance(transform().position(), newOwner.transform().position()) + newOwner.startTrackPosition;
}

}  // namespace zeno
