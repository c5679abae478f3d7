#include "racers/pawn_track.h"

#include <utility>

#include "platform/scene/engine.h"
#include "platform/scene/ref.h"
#include "track/track.h"

namespace zeno {

namespace {

PawnTrack::Source& InstalledSource() {
  static PawnTrack::Source source;
  return source;
}

// The scene's track, looked up once per scene: the reference turns null when a reload destroys it.
Track* SceneTrack() {
  static Ref<Track> cached;
  if (Track* track = cached.get()) return track;
  if (!Engine::HasCurrent()) return nullptr;
  Track* found = Engine::Current().FindComponent<Track>(true);
  cached.Reset(found);
  return found;
}

}  // namespace

void PawnTrack::SetSource(Source source) {
  InstalledSource() = std::move(source);
}

PawnTrack PawnTrack::Current() {
  if (const Source& source = InstalledSource()) return source();
  Track* track = SceneTrack();
  if (!track) return {};
  return {track->length, &track->pathNodes, track->pawnSpaceHolder};
}

}  // namespace zeno
