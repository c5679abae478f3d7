/*
 * Reads the race track service once and packs what pawns need into a PawnTrack.
 */
#include "racers/pawn_track.h"

#include "platform/scene/component.h"
#include "track/race_track.h"

namespace zeno {

PawnTrack PawnTrack::Of(const Component& part) {
  RaceTrack& track = part.Service<RaceTrack>();
  return {track.Length(), track.PathNodes(), track.PawnSpaceHolder()};
}

}  // namespace zeno
