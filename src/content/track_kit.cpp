/*
 * Hands the caller's content pack to the four track kits in turn, so one call covers them all.
 */
#include "content/track_kit.h"

#include "content/environment_kit.h"
#include "content/track_content_kit.h"
#include "content/track_piece_kit.h"
#include "content/track_prop_kit.h"

namespace zeno {

void RegisterTrackKit(ContentPack& pack) {
  TrackPieceKit::Register(pack);
  TrackPropKit::Register(pack);
  TrackContentKit::Register(pack);
  EnvironmentKit::Register(pack);
}

}  // namespace zeno
