/*
 * Maps each track piece shape to its fixed name through a single switch. The results are string
 * literals, so callers can keep the pointer and must not free it.
 */
#include "registry/track_shape_type.h"

namespace zeno {

const char* TrackShapeTypeName(TrackShapeType shape) {
  // There is no default label, so a compiler that checks enum switches can warn when a newly added
  // shape has no case here.
  switch (shape) {
    case TrackShapeType::Start:
      return "Start";
    case TrackShapeType::Finish:
      return "Finish";
    case TrackShapeType::Flat:
      return "Flat";
    case TrackShapeType::Pipe:
      return "Pipe";
    case TrackShapeType::WidePipe:
      return "WidePipe";
    case TrackShapeType::DownhillS:
      return "DownhillS";
    case TrackShapeType::DownhillM:
      return "DownhillM";
    case TrackShapeType::DownhillL:
      return "DownhillL";
    case TrackShapeType::Turn:
      return "Turn";
    case TrackShapeType::DeathLoop:
      return "DeathLoop";
    case TrackShapeType::Spiral:
      return "Spiral";
    case TrackShapeType::DownhillStart:
      return "DownhillStart";
    case TrackShapeType::DownhillFinish:
      return "DownhillFinish";
    case TrackShapeType::DownhillTurn90:
      return "DownhillTurn90";
    case TrackShapeType::DownhillTurn270:
      return "DownhillTurn270";
    case TrackShapeType::DownhillSpiral:
      return "DownhillSpiral";
    case TrackShapeType::UphillStraight:
      return "UphillStraight";
    case TrackShapeType::UphillTurn:
      return "UphillTurn";
  }
  // Reached when the value matches no enumerator, for example 18 cast to the enum.
  return "Unknown";
}

}  // namespace zeno
