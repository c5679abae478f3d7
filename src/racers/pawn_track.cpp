#include "racers/pawn_track.h"

#include <utility>

namespace zeno {

namespace {
PawnTrack::Source& InstalledSource() {
  static PawnTrack::Source source;
  return source;
}
}  // namespace

void PawnTrack::SetSource(Source source) { InstalledSource() = std::move(source); }

PawnTrack PawnTrack::Current() {
  const Source& source = InstalledSource();
  return source ? source() : PawnTrack{};
}

}  // namespace zeno
